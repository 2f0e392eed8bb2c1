#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ServicesFixture.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"

namespace fs = std::filesystem;
using eng::FileError;
namespace DF = eng::DataFolder;

using DataFolderTest = TempDataFolder;

TEST_F(DataFolderTest, FolderIsCreatedOwnerOnlyOnFirstUse) {
    ::umask(022);
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(DF::Path(), dir);
    struct stat st{};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DataFolderTest, DefaultFolderFollowsXdgThenHome) {
    DF::SetPath({});
    eng::World w;
    eng::Project p;
    p.gameId = "some-game";
    w.SetProject(p);
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    EXPECT_EQ(DF::Path(), root + "/xdg/some-game");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    ::setenv("HOME", (root + "/home").c_str(), 1);
    EXPECT_EQ(DF::Path(), root + "/home/.local/share/some-game");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DF::Path(), root + "/home/.local/share/some-game");
    struct stat st{};
    ASSERT_EQ(::stat((root + "/home/.local").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    if (oldXdg.empty()) ::unsetenv("XDG_DATA_HOME"); else ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(DataFolderTest, WriteReadRemoveRoundTrip) {
    EXPECT_FALSE(DF::Exists("save.dat"));
    EXPECT_EQ(DF::Read("save.dat"), std::nullopt);
    std::string bytes("a\0b\xff", 4);
    DF::WriteAtomic("save.dat", bytes);
    EXPECT_TRUE(DF::Exists("save.dat"));
    EXPECT_EQ(DF::Read("save.dat"), bytes);
    DF::WriteAtomic("save.dat", "second");
    EXPECT_EQ(DF::Read("save.dat"), "second");
    DF::WriteAtomic("empty", "");
    EXPECT_EQ(DF::Read("empty"), "");
    EXPECT_TRUE(DF::Remove("save.dat"));
    EXPECT_FALSE(DF::Remove("save.dat"));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"empty"});

    auto writes = recordsOf("file.write");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0]["name"], "save.dat");
    EXPECT_EQ(writes[0]["bytes"], 4);
    EXPECT_EQ(writes[2]["bytes"], 0);
}

TEST_F(DataFolderTest, UnsafeFileNamesAreRefused) {
    DF::WriteAtomic("keep", "x");
    const std::string names[] = {"", ".", "..", "../escape", "a/b", "/etc/passwd", "..hidden", "x..",
                                 "back\\slash", std::string("nul\0name", 8)};
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(DF::IsPlainFileName(n));
        EXPECT_THROW(DF::WriteAtomic(n, "x"), FileError);
        EXPECT_THROW(DF::Read(n), FileError);
        EXPECT_THROW(DF::Exists(n), FileError);
        EXPECT_THROW(DF::Remove(n), FileError);
        EXPECT_THROW(DF::MoveAside(n, ".old"), FileError);
    }
    EXPECT_FALSE(fs::exists(root + "/escape"));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"keep"});
    for (const char* ok : {"prefs.json", ".hidden", "a.b.c", "Player Record"}) EXPECT_TRUE(DF::IsPlainFileName(ok)) << ok;
    try {
        DF::CheckFileName("../x");
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("../x"), std::string::npos);
    }
}

TEST_F(DataFolderTest, FailureBeforeRenameKeepsOldFileWholeAndLeavesNoTemporary) {
    DF::WriteAtomic("save.dat", "old contents");
    std::string seenTemp;
    DF::SetBeforeRenameHook([&](const std::string& t) {
        seenTemp = t;
        // The new bytes are complete in the temporary file before it replaces the old one.
        std::ifstream in(t, std::ios::binary);
        std::string got((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(got, "new contents");
        throw FileError("simulated crash");
    });
    EXPECT_THROW(DF::WriteAtomic("save.dat", "new contents"), FileError);
    EXPECT_EQ(fs::path(seenTemp).parent_path(), fs::path(dir));
    EXPECT_EQ(DF::Read("save.dat"), "old contents");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"save.dat"});
}

TEST_F(DataFolderTest, ProcessDyingBeforeRenameKeepsOldFile) {
    DF::WriteAtomic("save.dat", "old contents");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DF::SetBeforeRenameHook([](const std::string&) { ::_exit(42); });
        DF::WriteAtomic("save.dat", std::string(100000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
    EXPECT_EQ(DF::Read("save.dat"), "old contents");
    DF::WriteAtomic("save.dat", "after");
    EXPECT_EQ(DF::Read("save.dat"), "after");
}

TEST_F(DataFolderTest, KilledWriterNeverLeavesAPartialFile) {
    constexpr size_t kSize = 2 << 20;
    DF::WriteAtomic("big.dat", std::string(kSize, 'A'));
    for (int round = 0; round < 5; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (char c = 'B';; c = c == 'Z' ? 'B' : static_cast<char>(c + 1)) DF::WriteAtomic("big.dat", std::string(kSize, c));
        }
        ::usleep(15000 + 7000 * round);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        auto got = DF::Read("big.dat");
        ASSERT_TRUE(got);
        ASSERT_EQ(got->size(), kSize);
        EXPECT_EQ(got->find_first_not_of((*got)[0]), std::string::npos) << "mixed contents in round " << round;
    }
    // What the killed writers left behind goes once it is old, at the folder's first use in a run.
    std::ofstream(dir + "/.big.dat.tmp-zzzzzz") << "as a kill would leave it";
    auto files = filesInFolder();
    std::ofstream(dir + "/.other.tmp-abcdef") << "recent: may be another copy of the game writing";
    for (const auto& f : files)
        if (f != "big.dat") fs::last_write_time(dir + "/" + f, fs::file_time_type::clock::now() - std::chrono::hours(1));
    DF::SetPath(dir);
    DF::Path();
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{".other.tmp-abcdef", "big.dat"}));
}

TEST_F(DataFolderTest, MoveAsideKeepsTheBytes) {
    DF::WriteAtomic("prefs.json", "{broken");
    EXPECT_EQ(DF::MoveAside("prefs.json", ".damaged"), "prefs.json.damaged");
    EXPECT_FALSE(DF::Exists("prefs.json"));
    EXPECT_EQ(DF::Read("prefs.json.damaged"), "{broken");
    EXPECT_THROW(DF::MoveAside("missing", ".x"), FileError);
    EXPECT_THROW(DF::MoveAside("prefs.json.damaged", ""), FileError);
    EXPECT_THROW(DF::MoveAside("prefs.json.damaged", "/../x"), FileError);
}

TEST_F(DataFolderTest, FolderThatIsAFileIsAnError) {
    std::ofstream(root + "/file") << "x";
    DF::SetPath(root + "/file");
    EXPECT_THROW(DF::Path(), FileError);
    EXPECT_THROW(DF::WriteAtomic("a", "b"), FileError);
}

TEST_F(DataFolderTest, AFileOverItsReadersLimitIsRefusedBeforeItIsRead) {
    DF::WriteAtomic("save.dat", std::string(1000, 'x'));
    EXPECT_EQ(DF::Read("save.dat", 1000)->size(), 1000u);
    EXPECT_THROW(DF::Read("save.dat", 999), eng::FileTooLarge);
    // Sparse, so no disk is spent: 200 MiB must be refused by its size, not read to be refused.
    fs::resize_file(DF::PathOf("save.dat"), std::uintmax_t{200} << 20);
    try {
        DF::Read("save.dat");
        ADD_FAILURE() << "read whole";
    } catch (const eng::FileTooLarge& e) {
        EXPECT_NE(std::string(e.what()).find("save.dat is 209715200 bytes, more than the 67108864"), std::string::npos)
            << e.what();
    }
}
