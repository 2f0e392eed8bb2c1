// The inputs with which the fuzzers once found a fault (tools/fuzz/regressions/<target>/, one file
// each), replayed through the fuzzers' own probes in the sanitized test build: each must now be
// refused cleanly or run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/DataFolder.h"
#include "support/TempFolder.h"
#include "tools/fuzz/Probes.h"

namespace {

std::vector<std::filesystem::path> Kept(const std::string& target) {
    std::vector<std::filesystem::path> files;
    std::filesystem::path dir = std::filesystem::path(TEST_SOURCE_DIR) / "tools/fuzz/regressions" / target;
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(FuzzRegressions, KeptInputsAreRefusedCleanlyOrRun) {
    TempFolder work("fuzz-regressions");
    fuzz::SetUp(TEST_CONTENT_DIR, work.str());
    ASSERT_FALSE(Kept("scene").empty() || Kept("script").empty()) << "the kept inputs are missing";
    for (const auto& f : Kept("scene")) {
        SCOPED_TRACE(f.filename().string());
        fuzz::ProbeScene(Bytes(f));
    }
    for (const auto& f : Kept("script")) {
        SCOPED_TRACE(f.filename().string());
        fuzz::ProbeScript(Bytes(f));
    }
    eng::DataFolder::SetPath({});
}
