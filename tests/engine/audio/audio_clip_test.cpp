// Clips from files: what is read from them, and clear errors for bad ones.
#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestKit.h"
#include "engine/core/SceneFile.h"

using namespace audiotest;

namespace {

// One file to write and read back. The format joins a libsndfile container with a sample encoding,
// and the length is in seconds, which Tone rounds to whole frames.
struct ClipCase {
    const char* file;
    int format;
    int channels, rate;
    float seconds;
};

TEST(AudioClip, ReadsLengthChannelsAndFrequency) {
    TempDir dir;
    const ClipCase cases[] = {
        {"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.5f},
        {"stereo_float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 1.25f},
        {"mono24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 44100, 0.01f},
        {"voice.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 0.75f},
        {"music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 32000, 2.0f},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.file);
        WriteSound(dir.file(c.file), Tone(c.seconds, c.rate, c.channels, 0.5f), c.channels, c.rate, c.format);
        auto clip = eng::AudioClip::LoadFile(dir.file(c.file), c.file);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
        // Samples are interleaved, so a stereo clip holds two for each frame.
        EXPECT_EQ(clip->samples().size(), clip->frames() * c.channels);
        // The samples are the tone, not silence or noise: its peak is near 0.5.
        auto [lo, hi] = std::minmax_element(clip->samples().begin(), clip->samples().end());
        // Float, 24-bit and Vorbis files are all measured on the 16-bit scale here, so 0.5 means
        // about 16384. The tolerance leaves room for what Vorbis changes in the wave.
        EXPECT_NEAR(*hi / 32768.0, 0.5, 0.03);
        EXPECT_NEAR(*lo / 32768.0, -0.5, 0.03);
    }
}

TEST(AudioClip, StereoIsAveragedForMono) {
    auto clip = eng::AudioClip::Create("lr", {1000, 3000, -2000, 0}, 2, 8000);
    EXPECT_EQ(clip->frames(), 2u);
    // Each frame becomes the mean of its two samples: (1000 + 3000) / 2 = 2000 and (-2000 + 0) / 2
    // = -1000.
    EXPECT_EQ(clip->monoSamples(), (std::vector<std::int16_t>{2000, -1000}));
    // Three samples in two channels would leave half a frame.
    EXPECT_THROW(eng::AudioClip::Create("odd", {1, 2, 3}, 2, 8000), std::invalid_argument);
    EXPECT_THROW(eng::AudioClip::Create("empty", {}, 1, 8000), std::invalid_argument);
    // Three samples are one whole frame of three channels, so it is the channel count itself that
    // is refused.
    EXPECT_THROW(eng::AudioClip::Create("surround", {1, 2, 3}, 3, 8000), std::invalid_argument);
    EXPECT_THROW(eng::AudioClip::Create("rate", {1}, 1, 0), std::invalid_argument);
}

TEST(AudioClip, BadFilesGiveAnErrorNamingTheFile) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(dir.file("text.wav")) << "this is not a sound file, only text";
    std::ofstream(dir.file("empty.ogg"));
    WriteSound(dir.file("surround.wav"), Tone(0.1f, 8000, 6), 6, 8000);
    // A valid header with no frames after it: the file opens, and the error has to come from the
    // missing samples.
    WriteSound(dir.file("silent.wav"), {}, 1, 8000);
    {   // a real file cut in the middle of its header
        WriteSound(dir.file("whole.wav"), Tone(0.5f, 8000, 1), 1, 8000);
        std::ifstream in(dir.file("whole.wav"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Twenty bytes is less than the 44 of a plain PCM WAV header, so the format cannot be read
        // in full.
        std::ofstream(dir.file("cut.wav"), std::ios::binary) << bytes.substr(0, 20);
    }
    struct Bad {
        const char* file;
        const char* says;
    } cases[] = {
        {"missing.wav", "cannot read the sound file"},
        {"text.wav", "cannot read the sound file"},
        {"empty.ogg", "cannot read the sound file"},
        {"cut.wav", "cannot read the sound file"},
        {"surround.wav", "has 6 channels"},
        {"silent.wav", "holds no samples"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.file);
        // Differs from the path on disk, so the check below proves that the message names the path
        // passed for display and not the temporary one.
        std::string shown = std::string("sounds/") + c.file;
        try {
            eng::AudioClip::LoadFile(dir.file(c.file), shown);
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "loaded a bad file";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(shown + ": "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, SceneFieldsLoadClipsByContentPath) {
    TempDir dir;
    fs::create_directories(dir.path() / "sounds");
    WriteSound(dir.file("sounds/step.wav"), Tone(0.2f, 22050, 1), 1, 22050);
    // Chosen before the world exists, as the loopback fixture does too, and set back to Auto at
    // the end for the tests that follow.
    eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
    eng::World w;
    // The clip field holds a path relative to this root, so it must be set before the objects are
    // built.
    w.assets().setRoot(dir.path().string());
    auto doc = eng::ParseJsonText(R"({"format": 1, "objects": [
        {"id": "step", "name": "Step", "components": [
          {"type": "AudioSource", "clip": "sounds/step.wav", "volume": 0.4, "rolloffMode": "Linear",
           "spatialBlend": 1, "minDistance": 0, "maxDistance": 7, "outputGroup": "Master"}]}]})",
                                  "test.json");
    auto roots = eng::BuildObjects(w, doc, "test.json", w.activeScene().handle).roots;
    w.activateBuilt(roots);
    auto* s = roots.at(0)->GetComponent<eng::AudioSource>();
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->name(), "sounds/step.wav");
    EXPECT_NEAR(s->clip->length(), 0.2f, 1e-3);
    EXPECT_EQ(s->rolloffMode, eng::AudioRolloff::Linear);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
    // Compares pointers: loading the same path again must return the clip the source already
    // holds, not a second copy.
    EXPECT_EQ(w.assets().Load<eng::AudioClip>("sounds/step.wav"), s->clip) << "loaded once";

    auto bad = eng::ParseJsonText(R"({"format": 1, "objects": [
        {"id": "door", "name": "Door", "components": [{"type": "AudioSource", "clip": "sounds/creak.wav"}]}]})",
                                  "level.json");
    // The clip is loaded while building, so the error comes from BuildObjects, before anything is
    // activated. The message has to lead from the scene file to the object, the field and the
    // missing path. Searching for "door" in lower case finds the object's id, not its name "Door".
    try {
        eng::BuildObjects(w, bad, "level.json", w.activeScene().handle);
        ADD_FAILURE() << "a missing clip was accepted";
    } catch (const eng::ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("level.json"), std::string::npos) << what;
        EXPECT_NE(what.find("door"), std::string::npos) << what;
        EXPECT_NE(what.find("clip"), std::string::npos) << what;
        EXPECT_NE(what.find("sounds/creak.wav"), std::string::npos) << what;
    }
    eng::AudioSystem::SetOutput(eng::AudioOutput::Auto);
}

}  // namespace
