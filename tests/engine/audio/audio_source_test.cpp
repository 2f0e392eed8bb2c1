// What a listener hears from sources, rendered through the loopback device.
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

using namespace audiotest;
using eng::AudioRolloff;

namespace {

// One point on a rolloff curve. The linear cases expect (max - distance) / (max - min), held
// between 0 and 1, so min 2, max 6 and distance 4 give 2 / 4 = 0.5. The logarithmic cases expect
// min / distance with the distance held at max, so min 1, max 4 and distance 8 give 1 / 4, not 1 /
// 8.
struct FallOffCase {
    const char* name;
    AudioRolloff rolloff;
    float minDistance, maxDistance, distance;
    double expected;  // share of the loudness next to the listener
};

class FallOff : public LoopbackTest, public ::testing::WithParamInterface<FallOffCase> {};

// Checks each curve twice: by the ratio of two rendered loudnesses, and by the gain the audio
// system reports for the far source. The ratio takes the clip's own level out of the result, and
// its tolerance is wider because it is measured from rendered sound.
TEST_P(FallOff, LoudnessFollowsTheDistanceCurve) {
    const FallOffCase& c = GetParam();
    // A millimetre away rather than at zero, so that the reference is still a placed 3D source.
    // With min 0 and max 7 its linear gain is about 0.9999, close enough to 1 to divide by.
    auto* near = MakeSource("Near", {0, 0, 0.001f});
    auto* far = MakeSource("Far", {0, 0, c.distance});
    for (auto* s : {near, far}) {
        s->spatialBlend = 1;
        s->rolloffMode = c.rolloff;
        s->minDistance = c.minDistance;
        s->maxDistance = c.maxDistance;
    }
    near->Play();
    double reference = Heard();
    // The two sources must not overlap, or the second measurement would hold the sum of both.
    near->Stop();
    far->Play();
    double heard = Heard();
    // Fails here if the reference is silent, since the division below would then say nothing about
    // the curve.
    ASSERT_GT(reference, 0.1);
    EXPECT_NEAR(heard / reference, c.expected, 0.02) << c.name;
    EXPECT_NEAR(audio().currentGain(*far), c.expected, 0.001) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Audio, FallOff,
    ::testing::Values(FallOffCase{"linear, halfway", AudioRolloff::Linear, 0, 7, 3.5f, 0.5},
                      FallOffCase{"linear, three quarters", AudioRolloff::Linear, 0, 7, 5.25f, 0.25},
                      FallOffCase{"linear, at max", AudioRolloff::Linear, 0, 7, 7.0f, 0.0},
                      FallOffCase{"linear, beyond max", AudioRolloff::Linear, 0, 7, 9.0f, 0.0},
                      FallOffCase{"linear, inside min", AudioRolloff::Linear, 2, 7, 1.5f, 1.0},
                      FallOffCase{"linear, from min", AudioRolloff::Linear, 2, 6, 4.0f, 0.5},
                      FallOffCase{"logarithmic, twice min", AudioRolloff::Logarithmic, 1, 500, 2.0f, 0.5},
                      FallOffCase{"logarithmic, four times min", AudioRolloff::Logarithmic, 1, 500, 4.0f, 0.25},
                      FallOffCase{"logarithmic, held beyond max", AudioRolloff::Logarithmic, 1, 4, 8.0f, 0.25}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in a parameter name, and the names must
        // differ from one another. "linear, at max" becomes "linear__at_max".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Calls the gain function directly with ranges that are empty, reversed or zero, where the plain
// formulas would divide by zero or leave 0..1.
TEST(AudioDistanceGain, EdgeCasesGiveAGainInRange) {
    EXPECT_FLOAT_EQ(eng::DistanceGain(AudioRolloff::Linear, 3, 3, 3), 1.0f);   // at min wins
    // With min equal to max the curve is a step: full gain up to 3, none just past it, and no
    // division by max - min = 0.
    EXPECT_FLOAT_EQ(eng::DistanceGain(AudioRolloff::Linear, 3, 3, 3.01f), 0.0f);
    EXPECT_FLOAT_EQ(eng::DistanceGain(AudioRolloff::Linear, 5, 2, 4), 1.0f);   // max below min
    EXPECT_FLOAT_EQ(eng::DistanceGain(AudioRolloff::Linear, 5, 2, 6), 0.0f);
    // A zero min distance makes min / distance 0 / 5, so the source is silent away from the
    // listener.
    EXPECT_FLOAT_EQ(eng::DistanceGain(AudioRolloff::Logarithmic, 0, 10, 5), 0.0f);
    EXPECT_FLOAT_EQ(eng::DistanceGain(AudioRolloff::Logarithmic, 5, 2, 4), 1.0f);
    // A distance that is not a number must come out as full gain; a NaN result would fail this
    // check, as NaN equals nothing.
    EXPECT_FLOAT_EQ(eng::DistanceGain(AudioRolloff::Linear, 0, 7, NAN), 1.0f);
}

TEST_F(LoopbackTest, TwoDimensionalSourceIgnoresDistance) {
    auto* s = MakeLinearSource("Flat", {0, 0, 0}, 0);
    double atListener = Heard();
    // About 108 units away, far past the range of 7 at which this source would be silent if it
    // were 3D.
    s->transform()->setPosition({100, 0, 40});
    double farAway = Heard();
    ASSERT_GT(atListener, 0.1);
    EXPECT_NEAR(farAway / atListener, 1.0, 0.01);
    // Partly 3D: that share of the 3D loss (still panned as 2D below one half).
    s->spatialBlend = 0.4f;
    // At this distance the 3D gain is 0, so the blend leaves 1 - 0.4 * (1 - 0) = 0.6 of the
    // loudness.
    EXPECT_NEAR(Heard() / atListener, 0.6, 0.02);
}

// Positions are changed while the source plays, so the gain has to follow the transforms and not
// the place where playback began.
TEST_F(LoopbackTest, SourcesAndListenerFollowTheirObjects) {
    auto* s = MakeLinearSource("Mover", {0, 0, 0.001f});
    double reference = Heard();
    s->transform()->setPosition({0, 0, 3.5f});
    EXPECT_NEAR(Heard() / reference, 0.5, 0.02);
    // Source at 3.5 and listener at -3.5 are 7 apart, which is the end of the linear range.
    ears->transform()->setPosition({0, 0, -3.5f});  // the listener walks away too
    EXPECT_NEAR(Heard() / reference, 0.0, 0.02);
    // A child object moves with its parent.
    s->transform()->SetParent(ears->transform(), false);
    s->transform()->setLocalPosition({0, 0, 0.001f});
    // Moves only the parent. The source keeps its local offset of 0.001 and so stays beside the
    // listener; left behind at its old place it would be 50 away and silent.
    ears->transform()->setPosition({50, 0, 0});
    EXPECT_NEAR(Heard() / reference, 1.0, 0.02);
}

// Compares the two channels of the output, 0 for left and 1 for right. Each change of place is
// followed by a Step() before rendering, so that a frame has run with the new transforms.
TEST_F(LoopbackTest, SoundIsPannedTowardsItsSide) {
    auto* s = MakeSource("Right", {3, 0, 0});
    s->spatialBlend = 1;
    s->Play();
    Step();
    std::vector<float> out = audio().Render(4410);
    EXPECT_GT(Rms(out, 1), 2 * Rms(out, 0)) << "a source to the listener's right is louder on the right";
    // Half a turn about the vertical axis puts the unmoved source on the listener's left, so the
    // louder channel must swap.
    ears->transform()->setEulerAngles({0, 180, 0});  // turn around
    Step();
    out = audio().Render(4410);
    EXPECT_GT(Rms(out, 0), 2 * Rms(out, 1));
    // Straight ahead: both sides alike.
    ears->transform()->setEulerAngles({0, 0, 0});
    s->transform()->setPosition({0, 0, 3});
    Step();
    out = audio().Render(4410);
    EXPECT_NEAR(Rms(out, 0) / Rms(out, 1), 1.0, 0.05);
}

TEST_F(LoopbackTest, MixerGroupsScaleTheirSourcesAndChildren) {
    eng::AudioMixer m = eng::AudioMixer::Parse(
        {{"groups", {{{"name", "Master"}}, {{"name", "World"}, {"parent", "Master"}}, {{"name", "Music"}, {"parent", "Master"}}}},
         {"exposed", {{"MasterVolume", "Master"}, {"WorldVolume", "World"}}}},
        "mixer.json");
    // Replaces the mixer in use. The volumes below are set through audio().mixer() for that
    // reason, and not on the local m.
    audio().mixer() = m;
    auto* s = MakeSource("Steps", {0, 0, 0});
    s->Play();
    // Measured before a group is set, so each ratio below shows just what the mixer does to the
    // sound.
    double direct = Heard();
    s->outputGroup = "World";
    EXPECT_NEAR(Heard() / direct, 1.0, 0.02);

    // Exposed volumes are in decibels: 10^(-6.0206 / 20) = 0.5.
    ASSERT_TRUE(audio().mixer().SetFloat("WorldVolume", -6.0206f));
    EXPECT_NEAR(Heard() / direct, 0.5, 0.02);
    // World is still at one half, so halving Master as well gives 0.5 * 0.5 = 0.25.
    ASSERT_TRUE(audio().mixer().SetFloat("MasterVolume", -6.0206f));  // a parent scales its children
    EXPECT_NEAR(Heard() / direct, 0.25, 0.02);
    ASSERT_TRUE(audio().mixer().SetFloat("MasterVolume", -80));
    EXPECT_LT(Heard(), 1e-4) << "-80 dB is silence";

    // A source in no group is not touched by the mixer.
    s->outputGroup.clear();
    // Master is still at -80 dB here and in the unknown-group check below, so full loudness shows
    // that the source goes around the mixer instead of falling back to the top group.
    EXPECT_NEAR(Heard() / direct, 1.0, 0.02);
    // An unknown group plays as if it had none (and says so).
    int errors = eng::Log::ErrorCount();
    s->outputGroup = "Nowhere";
    EXPECT_NEAR(Heard() / direct, 1.0, 0.02);
    EXPECT_EQ(eng::Log::ErrorCount(), errors);
}

TEST_F(LoopbackTest, MuteVolumeAndListenerVolume) {
    auto* s = MakeSource("Radio", {0, 0, 0});
    s->Play();
    double full = Heard();
    s->mute = true;
    EXPECT_LT(Heard(), 1e-4);
    EXPECT_TRUE(s->isPlaying()) << "a muted source keeps playing";
    s->mute = false;
    EXPECT_NEAR(Heard() / full, 1.0, 0.02);
    s->volume = 0.25f;
    EXPECT_NEAR(Heard() / full, 0.25, 0.02);
    s->volume = 3;  // clamped to 1
    EXPECT_NEAR(Heard() / full, 1.0, 0.02);
    // The listener's volume multiplies every source: the source counts as 1 after clamping, so 0.5
    // is heard.
    eng::AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Heard() / full, 0.5, 0.02);
    // Back to full before the listener is disabled, so that the silence checked next can have no
    // other cause. The setting is static and does not belong to this listener object.
    eng::AudioListener::SetVolume(1);
    listener->setEnabled(false);
    EXPECT_LT(Heard(), 1e-4) << "no listener, nothing heard";
}

// Separates the two kinds of voice: the source's own clip ends with the source, while a one-shot
// runs to its own end.
TEST_F(LoopbackTest, OneShotOutlivesItsSourceButTheClipDoesNot) {
    auto* s = MakeSource("Door", {0, 0, 0});
    s->Play();  // the looping clip
    s->PlayOneShot(ToneClip(0.5f), 1.0f);
    Step();
    EXPECT_EQ(audio().voiceCount(), 2);
    // The looping clip would never end by itself, so the drop from two voices to one can only come
    // from destroying its source.
    world->Destroy(s->object());
    double heard = Heard();
    EXPECT_GT(heard, 0.1) << "the one-shot plays on";
    EXPECT_EQ(audio().voiceCount(), 1) << "the clip stopped with its source";
    Step(30);  // past the one-shot's half second
    EXPECT_EQ(audio().voiceCount(), 0);
    EXPECT_LT(Heard(), 1e-4);
}

// The counterpart of destroying the source: an explicit Stop() also ends the one-shots it started,
// well before their one second is up.
TEST_F(LoopbackTest, StopEndsOneShotsOfTheSource) {
    auto* s = MakeSource("Gun", {0, 0, 0});
    s->PlayOneShot(ToneClip(1.0f), 0.5f);
    s->PlayOneShot(ToneClip(1.0f), 0.5f);
    EXPECT_GT(Heard(), 0.1);
    s->Stop();
    EXPECT_LT(Heard(), 1e-4);
    EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(LoopbackTest, LoopingAndEndingClips) {
    auto* looped = MakeSource("Hum", {0, 0, 0});
    looped->clip = ToneClip(0.1f);
    auto* once = MakeSource("Click", {0, 0, 0});
    once->clip = ToneClip(0.1f);
    once->loop = false;
    looped->Play();
    once->Play();
    // Playing is reported at once, before a frame has run.
    EXPECT_TRUE(once->isPlaying());
    Step(30);  // half a second: five times the clip
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FALSE(once->isPlaying());
    EXPECT_GT(Heard(), 0.1);
    // A clip that ran out leaves its time at 0, not at its length.
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    looped->loop = false;  // the current pass ends, then it stops
    // 12 frames are 0.2 s, twice the clip's length, so the pass under way ends whatever point it
    // had reached.
    Step(12);
    EXPECT_FALSE(looped->isPlaying());
}

// Follows the playback time through each change of state. Thirty frames are half a second, so the
// expected times are 0.5 while paused, 1.0 after resuming and 0 after Stop().
TEST_F(LoopbackTest, PauseResumeStopAndTime) {
    auto* s = MakeSource("Tape", {0, 0, 0});
    s->loop = false;
    s->Play();
    Step(30);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Step(30);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f) << "time holds while paused";
    EXPECT_LT(Rms(audio().Render(2205)), 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Step(30);
    EXPECT_NEAR(s->time(), 1.0f, 0.02f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->setTime(1.5f);  // while stopped: where the next Play starts
    s->Play();
    EXPECT_NEAR(s->time(), 1.5f, 0.01f);
    // 40 frames are about 0.67 s, more than the 0.5 s left after the start at 1.5.
    Step(40);
    EXPECT_FALSE(s->isPlaying()) << "half a second was left";
}

// A listener pause differs from AudioSource::Pause(): the sources still report that they are
// playing, but their time stands still, including that of a source started during the pause.
TEST_F(LoopbackTest, ListenerPauseHoldsEverythingAndResumes) {
    auto* s = MakeSource("Music", {0, 0, 0});
    s->loop = false;
    s->Play();
    Step(30);
    eng::AudioListener::SetPause(true);
    EXPECT_TRUE(eng::AudioListener::IsPaused());
    auto* later = MakeSource("Later", {0, 0, 0});
    later->Play();  // waits for the pause to end
    EXPECT_LT(Heard(), 1e-4);
    Step(60);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(later->time(), 0.0f);
    // The pause is static state, so it has to be lifted here for the sound to return and for
    // whatever runs next.
    eng::AudioListener::SetPause(false);
    EXPECT_GT(Heard(), 0.1);
    EXPECT_GT(later->time(), 0.0f);
}

TEST_F(LoopbackTest, PlayClipAtPointUsesATemporaryObject) {
    eng::AudioSource::PlayClipAtPoint(ToneClip(0.25f), {0, 0, 0.5f}, 0.8f);
    Step();
    // Asserted because the next line dereferences the result.
    ASSERT_NE(world->Find("One shot audio"), nullptr);
    auto* s = world->Find("One shot audio")->GetComponent<eng::AudioSource>();
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    EXPECT_TRUE(s->outputGroup.empty()) << "free one-shots bypass the mixer";
    EXPECT_GT(Rms(audio().Render(2205)), 0.05);
    // Half a second, twice the clip's length, which leaves time for the temporary object to be
    // removed after the sound ends.
    Step(30);
    EXPECT_EQ(world->Find("One shot audio"), nullptr) << "gone once the sound is over";
    EXPECT_EQ(audio().voiceCount(), 0);
    eng::AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0});  // logged, nothing made
    EXPECT_EQ(world->Find("One shot audio"), nullptr);
}

// Walks through the order of choice: the object given by the camera query comes first, then the
// one tagged MainCamera, then the first enabled listener.
TEST_F(LoopbackTest, ActiveListenerIsTheCamerasWhenSeveral) {
    MakeLinearSource("Bell", {0, 0, 0.001f});
    double reference = Heard();
    eng::SceneObject* camera = world->CreateObject("Camera");
    // Exactly 3.5 from the bell, half of the linear range of 7, so the loudness tells which
    // listener is in use: 0.5 for the camera, 1.0 for the first ears.
    camera->transform()->setPosition({0, 0, 3.5f + 0.001f});
    camera->transform()->setEulerAngles({0, 180, 0});  // facing the bell, as the first ears do
    camera->AddComponent<eng::AudioListener>();
    EXPECT_EQ(audio().activeListener(), listener) << "untagged: the first switched on";
    camera->setTag("MainCamera");
    EXPECT_NEAR(Heard() / reference, 0.5, 0.02);
    EXPECT_EQ(audio().activeListener()->object(), camera);
    eng::AudioListener::SetActiveCameraQuery([this] { return ears; });
    EXPECT_EQ(audio().activeListener(), listener);
    EXPECT_NEAR(Heard() / reference, 1.0, 0.02);
    // The query is static and its lambda holds this fixture's pointer, so it must not stay set
    // after the test.
    eng::AudioListener::SetActiveCameraQuery(nullptr);
    listener->setEnabled(false);
    EXPECT_EQ(audio().activeListener()->object(), camera);
}

TEST_F(LoopbackTest, SwitchedOffSourcesDoNotPlay) {
    auto* s = MakeSource("Off", {0, 0, 0});
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying()) << "switching off stops the clip";
    // Both calls are made while the source is disabled and must start no voice, not even a silent
    // one.
    s->Play();
    s->PlayOneShot(tone);
    EXPECT_EQ(audio().voiceCount(), 0);
    s->setEnabled(true);  // playOnAwake: plays again when switched on
    EXPECT_TRUE(s->isPlaying());
    auto* silent = MakeSource("NoClip", {0, 0, 0});
    silent->clip = nullptr;
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
}

// OpenAL by default plays a stereo buffer without placing it, so a 3D source needs its clip mixed
// down to one channel for left and right to differ.
TEST_F(LoopbackTest, StereoClipsArePlacedAsMono) {
    auto* s = MakeSource("Wide", {4, 0, 0});
    s->clip = ToneClip(1.0f, 2);
    s->spatialBlend = 1;
    s->Play();
    Step();
    std::vector<float> out = audio().Render(4410);
    EXPECT_GT(Rms(out, 1), 2 * Rms(out, 0)) << "a stereo clip on a 3D source is still placed";
}

TEST_F(LoopbackTest, SoundRecordsInTheTrace) {
    std::vector<nlohmann::json> sounds;
    // Collects sound records as they are raised, which happens inside the play calls: no frame is
    // run before they are counted.
    eng::Trace::SetListener([&](const nlohmann::json& r) {
        if (r.value("type", "") == "sound") sounds.push_back(r);
    });
    auto* s = MakeSource("Phone", {1, 2, 3});
    s->volume = 0.3f;
    s->outputGroup = "Master";
    s->Play();
    s->PlayOneShot(tone, 0.5f);
    eng::AudioSource::PlayClipAtPoint(tone, {4, 5, 6}, 0.7f);
    s->clip = nullptr;
    s->Play();  // nothing plays: no record
    // Detached before the checks, because the lambda refers to the local vector and would outlive
    // it.
    eng::Trace::SetListener(nullptr);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["clip"], "tone");
    EXPECT_EQ(sounds[0]["object"], "Phone");
    EXPECT_EQ(sounds[0]["position"], nlohmann::json({1.0, 2.0, 3.0}));
    EXPECT_NEAR(sounds[0]["volume"].get<double>(), 0.3, 1e-4);
    EXPECT_EQ(sounds[0]["group"], "Master");
    // The record holds the product of both volumes: 0.3 of the source times 0.5 of the one-shot.
    EXPECT_NEAR(sounds[1]["volume"].get<double>(), 0.15, 1e-4);
    EXPECT_EQ(sounds[2]["object"], "One shot audio");
    EXPECT_EQ(sounds[2]["position"], nlohmann::json({4.0, 5.0, 6.0}));
}

}  // namespace

namespace {

TEST_F(LoopbackTest, PitchChangesPlaybackSpeed) {
    auto* s = MakeSource("Fast", {0, 0, 0});
    s->clip = ToneClip(1.0f);
    s->loop = false;
    s->pitch = 2;
    s->Play();
    // 15 frames are 0.25 s, and at pitch 2 they cover 0.5 s of the clip.
    Step(15);  // a quarter second at double speed
    EXPECT_NEAR(s->time(), 0.5f, 0.03f);
    s->pitch = 0;  // held where it is
    Step(15);
    EXPECT_NEAR(s->time(), 0.5f, 0.03f);
    EXPECT_TRUE(s->isPlaying());
    s->pitch = 2;
    // 20 frames at double speed cover about 0.67 s, more than the 0.5 s left.
    Step(20);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(LoopbackTest, SoundsBeyondTheDeviceLimitAreDropped) {
    auto* s = MakeSource("Crowd", {0, 0, 0});
    int sounds = 0;
    eng::Trace::SetListener([&](const nlohmann::json& r) { sounds += r.value("type", "") == "sound"; });
    // No frame runs between the calls, so none of the sounds can end and free its place. The tiny
    // volume keeps the sum of all of them at 0.4 or less.
    for (int i = 0; i < 400; ++i) s->PlayOneShot(tone, 0.001f);
    eng::Trace::SetListener(nullptr);
    int playing = audio().voiceCount();
    EXPECT_GE(playing, 200) << "OpenAL Soft offers 256 sources";
    EXPECT_LT(playing, 400);
    EXPECT_EQ(sounds, playing) << "only sounds that play are recorded";
    s->Stop();
    EXPECT_EQ(audio().voiceCount(), 0);
    s->Play();  // the freed sources serve again
    EXPECT_TRUE(s->isPlaying());
}

// Without a sound card, or with no OpenAL device at all, the game goes on.
class AnyOutput : public ::testing::TestWithParam<eng::AudioOutput> {};

TEST_P(AnyOutput, PlaysWithoutFailing) {
    // Chosen before the World is created. The inner block destroys that World before the setting
    // goes back to Auto, so later tests do not inherit this output.
    eng::AudioSystem::SetOutput(GetParam());
    {
        eng::World w;
        w.CreateObject("Ears")->AddComponent<eng::AudioListener>();
        auto* s = w.CreateObject("Bell")->AddComponent<eng::AudioSource>();
        s->clip = ToneClip(5.0f);
        s->spatialBlend = 1;
        int records = 0;
        eng::Trace::SetListener([&](const nlohmann::json& r) { records += r.value("type", "") == "sound"; });
        s->Play();
        eng::AudioSource::PlayClipAtPoint(ToneClip(0.1f), {1, 0, 0});
        eng::Trace::SetListener(nullptr);
        EXPECT_EQ(records, 2) << "the game asked for two sounds, whatever the output";
        for (int i = 0; i < 5; ++i) w.Frame(1.0f / 60.0f);
        eng::AudioSystem& a = w.system<eng::AudioSystem>();
        // output() reports what was really opened, so Auto has to be resolved to a definite kind.
        // For the other parameters only None is pinned, as a machine without a sound card may end
        // up with a different output than it asked for.
        EXPECT_NE(a.output(), eng::AudioOutput::Auto);
        if (GetParam() == eng::AudioOutput::None) {
            EXPECT_EQ(a.output(), eng::AudioOutput::None);
            EXPECT_FALSE(s->isPlaying());
            // With no output the temporary object has no sound to wait for and must not linger in
            // the world.
            EXPECT_EQ(w.Find("One shot audio"), nullptr);
        } else {
            EXPECT_NE(a.output(), eng::AudioOutput::None);
            EXPECT_TRUE(s->isPlaying());
        }
        // 16 frames of two channels are 32 samples, whichever output is in use.
        EXPECT_EQ(a.Render(16).size(), 32u);
    }
    eng::AudioSystem::SetOutput(eng::AudioOutput::Auto);
}

// Indexed by the enum's value, so the order must match AudioOutput. Loopback is not among the
// values below, but its slot keeps None at index 4.
std::string OutputName(const ::testing::TestParamInfo<eng::AudioOutput>& info) {
    static const char* const names[] = {"Auto", "Device", "Null", "Loopback", "None"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Audio, AnyOutput,
                         ::testing::Values(eng::AudioOutput::Auto, eng::AudioOutput::Device, eng::AudioOutput::Null,
                                           eng::AudioOutput::None),
                         OutputName);

}  // namespace
