// What the fuzzers do with one input, shared with the test that replays the inputs they found
// (tests/game/core/fuzz_regressions_test.cpp). Each probe returns normally for an input that is
// refused with the error its reader promises, or that runs; anything else (another exception, a
// crash, a sanitizer report) is a fault.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Once, before any probe: the content folder (its project file and first room) and a private
// folder for the probes' files, which the caller removes.
void SetUp(const std::string& contentDir, const std::string& workDir);

// SetUp for a fuzzer's start: a private folder named after the fuzzer, removed at exit, and
// only errors logged (the many refusals need not be written).
void SetUpFuzzer(const std::string& contentDir, const std::string& name);

// The input as a scene file: built into a fresh world and run for a few frames, then copied at
// run time (each root, and the whole file as a prefab when it has one root).
void ProbeScene(std::string_view text);

// The input as an input script: parsed, then run against the first room in a fresh world.
void ProbeScript(std::string_view text);

}  // namespace fuzz
