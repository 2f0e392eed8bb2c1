// libFuzzer target for the scene and prefab loader: each input is a scene file, built into a
// fresh world on the game's project and run for a few frames, then copied at run time. A file
// refused with a ContentError is fine; anything else (a crash, a sanitizer report, another
// exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fuzz/Probes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpFuzzer(FUZZ_CONTENT_DIR, "scene-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProbeScene(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
