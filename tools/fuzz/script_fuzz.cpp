// libFuzzer target for the input-script parser: each input is a script, parsed and, when it is
// accepted, run against the first room in a fresh world. A script refused with a ScriptError is
// fine; anything else (a crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fuzz/Probes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpFuzzer(FUZZ_CONTENT_DIR, "script-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProbeScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
