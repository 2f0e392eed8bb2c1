// Timeline audio tracks are played by the audio module on the track's target object.
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelinePlayer.h"

namespace {
class TimelineAudio : public audiotest::LoopbackTest {};
}  // namespace

TEST_F(TimelineAudio, ATrackPlaysItsClipOnTheTargetAndStopsAtItsEnd) {
    audiotest::TempDir dir;
    audiotest::WriteSound(dir.file("beep.wav"), audiotest::Tone(2.0f, 44100, 1), 1, 44100);
    world->assets().setRoot(dir.path().string());
    eng::json doc = eng::json::parse(R"({"version": 1, "duration": 2, "tracks": [
        {"type": "audio", "name": "Voice", "clips": [{"start": 0.5, "end": 1.0, "clip": "beep.wav", "volume": 0.8}]}]})");
    auto timeline = eng::Timeline::FromJson(doc, "test timeline", world.get());
    eng::SceneObject* speaker = world->CreateObject("Speaker");
    auto* player = world->CreateObject("Director")->AddComponent<eng::TimelinePlayer>();
    player->timeline = timeline;
    player->bindings.push_back({"Voice", speaker});
    player->Play();
    Step(15);  // 0.25 s: not yet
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
