// The mixer file and its levels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Reflect.h"

namespace {

using nlohmann::json;

// A tree three levels deep: Steps under World under Master, with Music beside World. World gives
// no volume and counts as 0 dB.
json Sample() {
    return json::parse(R"({"format": 1,
        "groups": [{"name": "Master", "volume": -6},
                   {"name": "World", "parent": "Master"},
                   {"name": "Steps", "parent": "World", "volume": -6},
                   {"name": "Music", "parent": "Master", "volume": 0}],
        "exposed": {"MasterVolume": "Master", "MusicVolume": "Music"}})");
}

TEST(AudioMixer, GainsMultiplyDownTheTree) {
    eng::AudioMixer m = eng::AudioMixer::Parse(Sample(), "mixer.json");
    ASSERT_EQ(m.groups().size(), 4u);
    EXPECT_NEAR(m.gain(m.findGroup("Master")), std::pow(10.0, -6.0 / 20), 1e-5);
    EXPECT_NEAR(m.gain(m.findGroup("World")), std::pow(10.0, -6.0 / 20), 1e-5);
    // Decibels add along the path to the root: -6 + 0 - 6 = -12 dB, a gain of about 0.25.
    EXPECT_NEAR(m.gain(m.findGroup("Steps")), std::pow(10.0, -12.0 / 20), 1e-5);
    // The index findGroup gives for an unknown name is accepted here and means full gain.
    EXPECT_FLOAT_EQ(m.gain(-1), 1.0f);
    EXPECT_EQ(m.findGroup("Nope"), -1);
}

TEST(AudioMixer, ExposedParametersSetGetAndClearInDecibels) {
    eng::AudioMixer m = eng::AudioMixer::Parse(Sample(), "mixer.json");
    unsigned v0 = m.version();
    EXPECT_TRUE(m.SetFloat("MusicVolume", -20));
    // The version rises with a change of level, so code that kept the old number can tell that its
    // gains are out of date.
    EXPECT_GT(m.version(), v0);
    EXPECT_EQ(m.GetFloat("MusicVolume"), -20.0f);
    // The group's own -20 dB plus Master's -6 dB.
    EXPECT_NEAR(m.gain(m.findGroup("Music")), std::pow(10.0, -26.0 / 20), 1e-5);
    EXPECT_TRUE(m.SetFloat("MasterVolume", -80));
    // Plain conversion of -80 dB would give 0.0001, so the lowest level is treated as true
    // silence.
    EXPECT_FLOAT_EQ(m.gain(m.findGroup("Steps")), 0.0f) << "-80 dB on a parent silences its children";
    EXPECT_TRUE(m.SetFloat("MasterVolume", -200));
    EXPECT_EQ(m.GetFloat("MasterVolume"), -80.0f) << "clamped";
    EXPECT_TRUE(m.SetFloat("MasterVolume", 50));
    EXPECT_EQ(m.GetFloat("MasterVolume"), 20.0f);
    // NaN is refused and not clamped, and the last good level stays in force.
    EXPECT_FALSE(m.SetFloat("MasterVolume", NAN));
    EXPECT_EQ(m.GetFloat("MasterVolume"), 20.0f);

    EXPECT_FALSE(m.SetFloat("Volume", 0)) << "unknown parameter";
    // A value no call here would produce, to show that a failed read leaves the caller's variable
    // alone.
    float out = 7;
    EXPECT_FALSE(m.GetFloat("Volume", out));
    EXPECT_EQ(out, 7.0f);

    EXPECT_TRUE(m.ClearFloat("MasterVolume"));
    EXPECT_EQ(m.GetFloat("MasterVolume"), -6.0f) << "back to the file's value";
    // Unlike ClearFloat, which takes one parameter, this also drops the -20 dB still set on Music
    // and brings back the file's 0.
    m.ResetLevels();
    EXPECT_EQ(m.GetFloat("MusicVolume"), 0.0f);
}

TEST(AudioMixer, BadFilesNameThePlace) {
    // Each case pairs a document with a part of the message it must cause. Group B listed after
    // its child A counts as unknown, so parents must come before children. A volume of 30 in a
    // file is an error, though SetFloat would clamp it to 20. Format may be left out, but 2 is
    // refused.
    struct Bad {
        const char* doc;
        const char* says;
    } cases[] = {
        {R"([])", "mixer.json: top level"},
        {R"({"groups": []})", "mixer.json: groups: expected a non-empty list"},
        {R"({"format": 2, "groups": [{"name": "Master"}]})", "mixer.json: format"},
        {R"({"groups": [{"volume": 0}]})", "mixer.json: groups[0].name"},
        {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "groups[1].name: group 'A' is listed twice"},
        {R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})", "groups[0].parent: no group 'B'"},
        {R"({"groups": [{"name": "A", "volume": 30}]})", "groups[0].volume"},
        {R"({"groups": [{"name": "A", "volume": "loud"}]})", "groups[0].volume: expected decibels"},
        {R"({"groups": [{"name": "A", "colour": 1}]})", "groups[0]: unknown field 'colour'"},
        {R"({"groups": [{"name": "A"}], "exposed": {"P": "B"}})", "exposed.P: no group 'B'"},
        {R"({"groups": [{"name": "A"}], "exposed": ["A"]})", "mixer.json: exposed"},
        {R"({"groups": [{"name": "A"}], "snapshots": {}})", "unknown field 'snapshots'"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.doc);
        try {
            // The texts are all valid JSON, so the errors come from the mixer's own checks.
            eng::AudioMixer::Parse(json::parse(c.doc), "mixer.json");
            ADD_FAILURE() << "accepted";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(eng::AudioMixer::Load("/nonexistent/mixer.json", "mixer.json"), eng::ContentError);
}

TEST(AudioMixer, ProjectMixerFileIsValid) {
    eng::AudioMixer m = eng::AudioMixer::Load(TEST_CONTENT_DIR "/mixer.json", "mixer.json");
    ASSERT_GE(m.findGroup("Master"), 0);
    for (const auto& e : m.exposed()) {
        SCOPED_TRACE(e.name);
        // Takes each exposed name through to its group: a parameter tied to no working group would
        // fail to set or leave a gain above zero.
        EXPECT_TRUE(m.SetFloat(e.name, -80));
        EXPECT_FLOAT_EQ(m.gain(e.group), 0.0f);
    }
}

}  // namespace

#include <fstream>

#include "AudioTestKit.h"
#include "engine/core/Log.h"

namespace {

TEST(AudioMixer, SystemReadsTheContentMixerAndSurvivesABadOne) {
    audiotest::TempDir dir;
    eng::AudioSystem::SetOutput(eng::AudioOutput::None);
    std::ofstream(dir.file("mixer.json")) << R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
        "exposed": {"MusicVolume": "Music"}})";
    {
        eng::World w;
        // The mixer file is looked up in the content root, so the root is set before the audio
        // system is asked for its mixer.
        w.assets().setRoot(dir.path().string());
        eng::AudioMixer& m = w.system<eng::AudioSystem>().mixer();
        EXPECT_GE(m.findGroup("Music"), 0);
        EXPECT_TRUE(m.SetFloat("MusicVolume", -10));
    }
    // Replaces the first file once its world is gone; Music now names a parent that does not
    // exist.
    std::ofstream(dir.file("mixer.json")) << R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Loud"}]})";
    {
        eng::World w;
        w.assets().setRoot(dir.path().string());
        // The count runs on across tests, so only the difference from here is compared.
        int errors = eng::Log::ErrorCount();
        eng::AudioMixer& m = w.system<eng::AudioSystem>().mixer();
        EXPECT_EQ(eng::Log::ErrorCount(), errors + 1) << "the bad file is reported";
        // One group means that Music was not kept from the bad file.
        ASSERT_EQ(m.groups().size(), 1u) << "and the game goes on with the default mixer";
        EXPECT_EQ(m.groups()[0].name, "Master");
    }
    eng::AudioSystem::SetOutput(eng::AudioOutput::Auto);
}

}  // namespace
