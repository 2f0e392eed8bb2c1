// Timeline audio tracks are played by the audio module on the track's target object.
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelinePlayer.h"

namespace {
class TimelineAudio : public audiotest::LoopbackTest {};
}  // namespace

// The track plays from 0.5 to 1.0 s. The sound file is 2 s long, so when the source falls silent
// at 1.25 s it was the track that stopped it, not the end of the file.
TEST_F(TimelineAudio, ATrackPlaysItsClipOnTheTargetAndStopsAtItsEnd) {
    audiotest::TempDir dir;
    audiotest::WriteSound(dir.file("beep.wav"), audiotest::Tone(2.0f, 44100, 1), 1, 44100);
    // Set before the timeline is read, so that the relative name "beep.wav" is found in the
    // temporary folder.
    world->assets().setRoot(dir.path().string());
    eng::json doc = eng::json::parse(R"({"version": 1, "duration": 2, "tracks": [
        {"type": "audio", "name": "Voice", "clips": [{"start": 0.5, "end": 1.0, "clip": "beep.wav", "volume": 0.8}]}]})");
    auto timeline = eng::Timeline::FromJson(doc, "test timeline", world.get());
    eng::SceneObject* speaker = world->CreateObject("Speaker");
    auto* player = world->CreateObject("Director")->AddComponent<eng::TimelinePlayer>();
    player->timeline = timeline;
    // The binding is matched by the track's name, so "Voice" must be spelled as in the document.
    player->bindings.push_back({"Voice", speaker});
    player->Play();
    Step(15);  // 0.25 s: not yet
    // The speaker gets its source only once the track's clip begins; the test never adds one
    // itself.
    EXPECT_EQ(speaker->GetComponent<eng::AudioSource>(), nullptr);
    Step(30);  // 0.75 s: playing
    auto* source = speaker->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_GT(Heard(), 0.01);
    Step(30);  // 1.25 s: the clip on the track has ended
    EXPECT_FALSE(source->isPlaying());
}

namespace {

// A one-second timeline whose "Voice" track speaks from 0.25 to 0.75 s on a speaker object.
struct TimelineVoice : audiotest::LoopbackTest {
    audiotest::TempDir dir;
    eng::SceneObject* speaker = nullptr;
    eng::TimelinePlayer* player = nullptr;

    // Prepares the timeline but does not start it. Each test must call this first, since speaker
    // and player are null until then. The 2 s sound is longer than the 0.5 s clip on the track, so
    // the track decides when it ends.
    void Build(eng::TimelineWrapMode wrap) {
        audiotest::WriteSound(dir.file("beep.wav"), audiotest::Tone(2.0f, 44100, 1), 1, 44100);
        world->assets().setRoot(dir.path().string());
        eng::json doc = eng::json::parse(R"({"version": 1, "duration": 1, "tracks": [
            {"type": "audio", "name": "Voice", "clips": [{"start": 0.25, "end": 0.75, "clip": "beep.wav"}]}]})");
        speaker = world->CreateObject("Speaker");
        player = world->CreateObject("Director")->AddComponent<eng::TimelinePlayer>();
        player->timeline = eng::Timeline::FromJson(doc, "voice timeline", world.get());
        player->wrapMode = wrap;
        player->bindings.push_back({"Voice", speaker});
    }
    // Counts all the sources on the speaker, because GetComponent would hide a second one added by
    // mistake.
    size_t Sources() const { return speaker->GetComponents<eng::AudioSource>().size(); }
};

}  // namespace

// Each pass is 60 frames. After 30 the timeline is at 0.5 s, inside the clip; after 60 it has
// passed the clip's end at 0.75 s. A source added on each pass would make the count grow to 4.
TEST_F(TimelineVoice, ALoopingTimelineReusesOneSourcePerTrack) {
    Build(eng::TimelineWrapMode::Loop);
    player->Play();
    for (int pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE(pass);
        Step(30);  // half way through the pass: inside the clip
        EXPECT_EQ(Sources(), 1u);
        ASSERT_NE(speaker->GetComponent<eng::AudioSource>(), nullptr);
        EXPECT_TRUE(speaker->GetComponent<eng::AudioSource>()->isPlaying());
        Step(30);  // the clip has ended, the timeline wraps
        EXPECT_FALSE(speaker->GetComponent<eng::AudioSource>()->isPlaying());
    }
    EXPECT_EQ(Sources(), 1u);
    // Destroys the player component only. The speaker lives on, so its source has to be removed by
    // the timeline.
    world->Destroy(player);
    Step();
    EXPECT_EQ(Sources(), 0u) << "the source goes with its timeline";
}

TEST_F(TimelineVoice, AJumpWhilePausedIsSilentUntilResumed) {
    Build(eng::TimelineWrapMode::None);
    player->Play();
    Step(30);
    EXPECT_GT(Heard(), 0.01);
    player->Pause();
    EXPECT_LT(Heard(), 0.001);
    // Both jumps, to 0.3 and to 0.5, land inside the clip's 0.25 to 0.75 s, so the silence comes
    // from the pause and not from missing the clip.
    player->setTime(0.3);
    EXPECT_LT(Heard(), 0.001) << "a jump of a paused timeline plays nothing";
    EXPECT_FALSE(speaker->GetComponent<eng::AudioSource>()->isPlaying());
    player->setTime(0.5);
    EXPECT_LT(Heard(), 0.001);
    player->Resume();
    Step();
    // Started 0.25 s + one frame into the clip, then played for that frame.
    EXPECT_NEAR(speaker->GetComponent<eng::AudioSource>()->time(), 0.25f + 2.0f / 60.0f, 0.005f)
        << "resumed at the time it was jumped to";
    EXPECT_GT(Heard(), 0.01);
    EXPECT_EQ(Sources(), 1u);
}
