// libFuzzer target for the input-script parser: each input is a script, parsed and, when it is
// accepted, run against the first room in a fresh world. A script refused with a ScriptError is
// fine; anything else (a crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "tools/fuzz/Probes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static std::string work = (std::filesystem::temp_directory_path() / "script-fuzz-XXXXXX").string();
    if (!::mkdtemp(work.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(work); });
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);  // the many refusals need not be written
    fuzz::SetUp(FUZZ_CONTENT_DIR, work);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProbeScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
