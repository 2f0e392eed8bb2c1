/*
 * Checks the key-value store behind prefs.json: what one run leaves to the next, when changes
 * reach the disk, and what happens to bad files and bad values. A run is played by an eng::World
 * in its own scope: the store is read when the world starts, and changes still pending are written
 * when it ends. Save is held back by a minimum interval, so the tests step frames of 1/60 second
 * by hand and count the writes in the trace records. A hook that runs before the rename of an
 * atomic write lets them make a write fail.
 */
#include "engine/services/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"

namespace DF = eng::DataFolder;
using eng::Preferences;

using PreferencesTest = TempDataFolder;

TEST_F(PreferencesTest, ValuesOfOneRunAreReadByTheNext) {
    {
        eng::World w;
        auto& p = Preferences::Get();
        EXPECT_FALSE(p.HasKey("level"));
        EXPECT_EQ(p.GetInt("level", 7), 7);
        p.SetInt("level", 3);
        // The lowest int has to be written as a difference, since 2147483648 alone does not fit an
        // int.
        p.SetInt("negative", -2147483647 - 1);
        p.SetFloat("volume", 0.1f);
        p.SetString("name", "Zoë \"quoted\"\n");
        p.SetString("", "empty key");
        EXPECT_TRUE(p.Save());
    }
    eng::World w;
    auto& p = Preferences::Get();
    EXPECT_EQ(p.size(), 5u);
    EXPECT_EQ(p.GetInt("level"), 3);
    EXPECT_EQ(p.GetInt("negative"), -2147483647 - 1);
    // Compared exactly on purpose: the text in the file must bring back the same float, not a near
    // one.
    EXPECT_EQ(p.GetFloat("volume"), 0.1f);
    EXPECT_EQ(p.GetString("name"), "Zoë \"quoted\"\n");
    EXPECT_EQ(p.GetString(""), "empty key");
}

TEST_F(PreferencesTest, EachKeyKeepsItsType) {
    eng::World w;
    auto& p = Preferences::Get();
    p.SetInt("i", 5);
    p.SetFloat("f", 2.5f);
    p.SetString("s", "12");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asText;
    };
    // Each row holds what the three getters return when given -1, -1.0f and "d" as defaults. A
    // getter of another type gives the default and converts nothing: the text "12" does not read
    // as the int 12.
    const Case cases[] = {
        {"i", 5, -1.0f, "d"},
        {"f", -1, 2.5f, "d"},
        {"s", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(p.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(p.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(p.GetString(c.key, "d"), c.asText);
    }
    // Setting another type replaces the key's type.
    p.SetFloat("i", 1.5f);
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetFloat("i"), 1.5f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreSaved) {
    {
        eng::World w;
        auto& p = Preferences::Get();
        p.SetInt("a", 1);
        p.SetInt("b", 2);
        p.SetInt("c", 3);
        // Puts b into the file first, so that the next run can show the deletion reached the disk
        // too.
        p.Save();
        p.DeleteKey("b");
        p.DeleteKey("never there");
        EXPECT_FALSE(p.HasKey("b"));
        // No frame has run since the first Save, so this one is inside the interval and the write
        // may wait until the world ends.
        p.Save();
    }
    {
        eng::World w;
        auto& p = Preferences::Get();
        EXPECT_TRUE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("b"));
        p.DeleteAll();
        EXPECT_FALSE(p.HasKey("a"));
        p.Save();
    }
    eng::World w;
    EXPECT_EQ(Preferences::Get().size(), 0u);
}

TEST_F(PreferencesTest, UnsavedChangesAreWrittenWhenTheRunEnds) {
    {
        eng::World w;
        Preferences::Get().SetInt("cellar", 1);
        Preferences::Get().DeleteKey("cellar");
        Preferences::Get().SetInt("kept", 4);
    }
    eng::World w;
    EXPECT_FALSE(Preferences::Get().HasKey("cellar"));
    EXPECT_EQ(Preferences::Get().GetInt("kept"), 4);
}

// Sets two keys and saves on each update. While changeEachFrame is off it sets the same values
// again and again, which must not count as a change.
class SavesEveryFrame : public eng::Component {
public:
    int value = 1;
    bool changeEachFrame = false;

private:
    void Update() override {
        auto& p = Preferences::Get();
        if (changeEachFrame) ++value;
        p.SetInt("level", value);
        p.SetString("zone", "kitchen");
        p.Save();
    }
};
ENG_REGISTER(SavesEveryFrame) { r.base<eng::Component>(); }

TEST_F(PreferencesTest, SavingEveryFrameWritesOnlyWhenSomethingChanged) {
    eng::World w;
    // An interval of 0 lifts the throttle, so the number of writes shows the number of frames with
    // real changes.
    Preferences::Get().SetMinimumSaveInterval(0);
    auto* c = w.CreateObject("saver")->AddComponent<SavesEveryFrame>();
    for (int i = 0; i < 100; ++i) w.Frame(1 / 60.f);
    auto writes = recordsOf("prefs.write");
    // The first frame writes level and zone, hence 2 keys; the 99 frames after it set equal values
    // and write nothing.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["file"], "prefs.json");
    EXPECT_EQ(writes[0]["keys"], 2);
    EXPECT_EQ(recordsOf("file.write").size(), 1u);

    c->changeEachFrame = true;
    for (int i = 0; i < 10; ++i) w.Frame(1 / 60.f);
    // The 1 write from before plus one for each of the 10 changing frames.
    EXPECT_EQ(recordsOf("prefs.write").size(), 11u);
}

TEST_F(PreferencesTest, AValueChangedEveryFrameIsWrittenFourTimesASecondAndNothingIsLost) {
    {
        eng::World w;
        auto* c = w.CreateObject("saver")->AddComponent<SavesEveryFrame>();
        c->changeEachFrame = true;
        for (int i = 0; i < 60; ++i) w.Frame(1 / 60.f);  // one second of changes
        size_t writes = recordsOf("prefs.write").size();
        // 60 frames make one second, with writes at about 0, 0.25, 0.5 and 0.75 seconds.
        EXPECT_EQ(writes, 4u) << "at once, then every quarter of a second";
        EXPECT_EQ(Preferences::Get().GetInt("level"), c->value) << "the store holds the value as set";
        c->changeEachFrame = false;
        // From here on nothing calls Save any more, so the store itself has to send out the last
        // value. 16 frames are about 0.27 seconds, just over the interval.
        c->setEnabled(false);
        for (int i = 0; i < 16; ++i) w.Frame(1 / 60.f);  // the pending change goes out after the interval
        EXPECT_FALSE(Preferences::Get().dirty());
        EXPECT_EQ(recordsOf("prefs.write").size(), writes + 1);
        EXPECT_EQ(nlohmann::json::parse(*DF::Read("prefs.json"))["ints"]["level"], c->value);
        Preferences::Get().SetInt("late", 1);
        Preferences::Get().Save();  // inside the interval: pending until the world ends
    }
    eng::World w;
    EXPECT_EQ(Preferences::Get().GetInt("late"), 1);
}

TEST_F(PreferencesTest, PendingChangesAreWrittenAtAPauseAndBeforeASceneSwitch) {
    const std::string content = root + "/content";
    std::filesystem::create_directories(content + "/scenes");
    // The smallest scene used here, with no objects, so that the switch itself is what is tested.
    std::ofstream(content + "/scenes/next.json") << R"({"format": 1, "objects": []})";
    struct Case {
        const char* when;
        std::function<void(eng::World&)> act;
    };
    const Case cases[] = {
        {"the time scale drops to 0", [](eng::World&) { eng::Time::setTimeScale(0); }},
        {"a scene switch", [](eng::World& w) { w.LoadSceneFileNow("scenes/next.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Both cases share one folder. It is emptied while no world is alive, so the new store
        // starts without the level saved by the case before.
        std::filesystem::remove_all(dir);
        records.clear();
        eng::World w;
        w.assets().setRoot(content);
        w.Frame(1 / 60.f);
        auto& p = Preferences::Get();
        p.SetInt("level", 1);
        p.Save();  // the first write goes out at once
        p.SetInt("level", 2);
        p.Save();  // inside the interval: pending
        w.Frame(1 / 60.f);
        // One frame is much shorter than the interval, so the value 2 is still waiting.
        ASSERT_EQ(recordsOf("prefs.write").size(), 1u);
        c.act(w);
        // Again a single frame, too short for the interval to run out: the second write can only
        // come from the action.
        w.Frame(1 / 60.f);
        EXPECT_EQ(recordsOf("prefs.write").size(), 2u);
        EXPECT_EQ(nlohmann::json::parse(*DF::Read("prefs.json"))["ints"]["level"], 2);
        // The scale is set by a static call and not on the world, so it is put back for whatever
        // runs next.
        eng::Time::setTimeScale(1);
    }
}

TEST_F(PreferencesTest, AFolderThatCannotBeWrittenIsReportedOnceAndRetriedFourTimesASecond) {
    eng::World w;
    auto* c = w.CreateObject("saver")->AddComponent<SavesEveryFrame>();
    c->changeEachFrame = true;
    int attempts = 0;
    // Throwing here makes the write fail just before the new file would take its name, and
    // attempts counts how often the store tries.
    DF::SetBeforeRenameHook([&](const std::string&) {
        ++attempts;
        throw eng::FileError("read-only");
    });
    int errorsBefore = eng::Log::ErrorCount();
    for (int i = 0; i < 120; ++i) w.Frame(1 / 60.f);
    EXPECT_EQ(eng::Log::ErrorCount() - errorsBefore, 1) << "not once per frame";
    // 120 frames are two seconds, at four attempts a second.
    EXPECT_EQ(attempts, 8);
    EXPECT_FALSE(Preferences::Get().Save()) << "still failing";
    EXPECT_TRUE(Preferences::Get().dirty());
    // The hook refers to attempts, which is destroyed before w. It has to be gone by then, as the
    // end of the world may write again.
    DF::SetBeforeRenameHook(nullptr);
    c->setEnabled(false);
    // Long enough for one more retry, though the disabled component no longer calls Save.
    for (int i = 0; i < 16; ++i) w.Frame(1 / 60.f);
    EXPECT_FALSE(Preferences::Get().dirty()) << "the retry after the folder came back wrote everything";
    EXPECT_EQ(nlohmann::json::parse(*DF::Read("prefs.json"))["ints"]["level"], c->value);
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // 99999999999 is above the int maximum of 2147483647. The sixth text has the key a under both
    // ints and strings, which breaks the rule that a key has one type. The PNG bytes are given
    // with their length because they contain zero bytes, where a plain literal would end.
    const std::string damaged[] = {
        "{\"version\": 1, \"ints\": {\"a\": 1}",             // cut short
        "",                                                  // empty
        "[1, 2]",                                            // not an object
        "{\"version\": 1, \"ints\": {\"a\": \"one\"}}",      // wrong type
        "{\"version\": 1, \"ints\": {\"a\": 99999999999}}",  // out of range
        "{\"version\": 1, \"ints\": {\"a\": 1}, \"strings\": {\"a\": \"x\"}}",
        "{\"version\": 1, \"ints\": {\"a\": 1, \"a\": 2}}",  // a key twice in one section
        "{\"version\": 1, \"floats\": {\"a\": 1.5, \"a\": 2.5}}",
        "{\"ints\": {\"a\": 1}}",  // no version
        std::string("\x89PNG\r\n\x1a\n\0\0", 10),
        std::string(200000, '[') + std::string(200000, ']'),  // deep nesting must not exhaust the stack
    };
    int round = 0;
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(dir);
        // Written before the world exists, because the store reads the file when the world starts.
        DF::WriteAtomic("prefs.json", bytes);
        {
            eng::World w;
            auto& p = Preferences::Get();
            EXPECT_FALSE(p.HasKey("a"));
            EXPECT_EQ(p.size(), 0u);
            // Gives the store something to write, so a new prefs.json appears beside the one moved
            // aside.
            p.SetInt("fresh", 1);
        }
        auto files = filesInFolder();
        // The new file comes first, as its name is the beginning of the other's. The moved file
        // must still hold the damaged bytes unchanged.
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], "prefs.json");
        EXPECT_EQ(files[1].rfind("prefs.json.damaged-", 0), 0u) << files[1];
        EXPECT_EQ(DF::Read(files[1]), bytes);
        bool logged = false;
        // A record may quote bytes that are not valid UTF-8. The replace handler keeps dump from
        // throwing on them.
        for (const auto& r : records)
            if (r.value("type", "") == "log" &&
                r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).find("damaged") != std::string::npos)
                logged = true;
        EXPECT_TRUE(logged);
        // Otherwise the message of this round would satisfy the check in the next one.
        records.clear();
        eng::World w;
        EXPECT_EQ(Preferences::Get().GetInt("fresh"), 1);
        ++round;
    }
}

TEST_F(PreferencesTest, ValuesThatCannotBeStoredAreRefused) {
    eng::World w;
    auto& p = Preferences::Get();
    p.SetFloat("f", 1.0f);
    p.Save();
    // A refused value leaves the old one in place: f stays 1.0.
    p.SetFloat("f", std::numeric_limits<float>::infinity());
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // 1e38 is a valid float and still refused, so the store's range is narrower than the type's.
    // The next test shows that 1e9 is accepted, while -2e9 here is not.
    p.SetFloat("huge", 1e38f);
    p.SetFloat("negative huge", -2e9f);
    // The byte 0xff never occurs in UTF-8, and 0xc3 is a lead byte with nothing after it. Text is
    // checked both as a value and as a key.
    p.SetString("bad", "\xff\xfe");
    p.SetInt("\xc3", 1);
    EXPECT_EQ(p.GetFloat("f"), 1.0f);
    EXPECT_FALSE(p.HasKey("nan"));
    EXPECT_FALSE(p.HasKey("huge"));
    EXPECT_FALSE(p.HasKey("negative huge"));
    EXPECT_FALSE(p.HasKey("bad"));
    // Refused calls are no changes. This relies on the Save above having written at once, as the
    // first one of the run.
    EXPECT_FALSE(p.dirty());
}

TEST_F(PreferencesTest, AFloatOutOfRangeInTheFileCostsOnlyItsOwnKey) {
    // lookSensitivity is beyond any float, while volume and low fit a float but not the store's
    // range. edge lies at 1e9 and is kept.
    DF::WriteAtomic(Preferences::kFileName, R"({"version": 1, "ints": {"controls.crouchKey": 1},
        "floats": {"controls.lookSensitivity": 1e300, "volume": 1e38, "low": -3e9, "edge": 1e9, "ok": 2.5}})");
    {
        eng::World w;
        auto& p = Preferences::Get();
        EXPECT_FALSE(p.HasKey("controls.lookSensitivity"));
        EXPECT_FLOAT_EQ(p.GetFloat("controls.lookSensitivity", 1.75f), 1.75f);
        EXPECT_FALSE(p.HasKey("volume"));
        EXPECT_FALSE(p.HasKey("low"));
        EXPECT_EQ(p.GetFloat("edge"), 1e9f);
        EXPECT_EQ(p.GetFloat("ok"), 2.5f);
        EXPECT_EQ(p.GetInt("controls.crouchKey"), 1);
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"prefs.json"}) << "not a damaged file";
        // Makes the store write at the end of the run, so the check below sees a file without the
        // three refused floats.
        p.SetInt("saved", 1);
    }
    auto floats = nlohmann::json::parse(*DF::Read("prefs.json"))["floats"];
    EXPECT_EQ(floats, nlohmann::json::parse(R"({"edge": 1e9, "ok": 2.5})"));
}

TEST_F(PreferencesTest, FailedWriteKeepsChangesPending) {
    eng::World w;
    auto& p = Preferences::Get();
    p.SetInt("a", 1);
    DF::SetBeforeRenameHook([](const std::string&) { throw eng::FileError("disk full"); });
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(p.dirty());
    DF::SetBeforeRenameHook(nullptr);
    // No frame has run since the failed attempt, so Flush must write without waiting for the retry
    // interval.
    EXPECT_TRUE(p.Flush());
    EXPECT_FALSE(p.dirty());
}
