/*
 * Drives a TimelinePlayer through play, jumps, pause, stop, hold and loop, and checks what each
 * does to a small world. Results are read in three places: the state and pose of scene objects,
 * the values and pings that markers leave on an AnimProbe, and the audio cues a handler collects.
 * The fixture tests share one set of objects and a ten second timeline; two others build their own
 * world to start playback by waking an object. The audio handler and the trace listener capture
 * test data, so each is cleared before that data goes.
 */
#include "engine/anim/Timeline.h"

#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "engine/anim/TimelineAudio.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"

using eng::TimelinePlayer;
using eng::TimelineState;

namespace {

// Ten seconds: a banner on from 1 to 3 s, markers at 2 s (plain), 5 s (fires on jumps) on
// one track and 7 s on a track whose markers all fire on jumps, a lift moved from 0 to 4 m
// between 4 and 6 s, and a voice from 8 to 9 s.
const char* kIntro = R"({
  "version": 1,
  "duration": 10,
  "tracks": [
    {"type": "activation", "name": "Banner", "path": "Banner", "clips": [{"start": 1, "end": 3}]},
    {"type": "signal", "name": "Cues", "markers": [
      {"time": 2, "method": "Value", "arg": 2},
      {"time": 5, "method": "Value", "arg": 5, "fireOnJump": true}]},
    {"type": "signal", "name": "Late", "fireOnJump": true, "markers": [{"time": 7, "method": "Value", "arg": 7}]},
    {"type": "animation", "name": "Lift", "path": "Lift", "clips": [{"start": 4, "clip": {
      "curves": [{"property": "position.y", "keys": [[0, 0], [2, 4]]}]}}]},
    {"type": "audio", "name": "Voice", "path": "Lift", "clips": [{"start": 8, "end": 9, "clip": "audio/voice.wav", "volume": 0.5}]}
  ]
})";

// Player and probe sit on Intro itself, which receives the signal tracks' calls since those name
// no path; Banner and Lift are children that the other tracks find by path. The cue list and both
// counters add up over a whole test, so later checks include earlier steps.
struct TimelineTest : ::testing::Test {
    eng::World w;
    eng::SceneObject* root = nullptr;
    eng::SceneObject* banner = nullptr;
    eng::SceneObject* lift = nullptr;
    AnimProbe* probe = nullptr;
    TimelinePlayer* player = nullptr;
    std::vector<eng::TimelineAudioCue> cues;
    int ended = 0, stoppedCount = 0;

    void SetUp() override {
        eng::SetTimelineAudioHandler([this](const eng::TimelineAudioCue& c) { cues.push_back(c); });
        root = w.CreateObject("Intro");
        banner = w.CreateObject("Banner", root->transform());
        // Off at the start, so finding it active later can only be the activation track's work.
        banner->SetActive(false);
        lift = w.CreateObject("Lift", root->transform());
        probe = root->AddComponent<AnimProbe>();
        player = root->AddComponent<TimelinePlayer>();
        player->reachedEnd.AddListener([this](const eng::Value&) { ++ended; });
        player->stopped.AddListener([this](const eng::Value&) { ++stoppedCount; });
        player->timeline = eng::Timeline::FromJson(eng::ParseJsonText(kIntro, "intro.json"), "intro.json", &w);
    }
    // The world is a member and outlives this call, so the handler that captured the fixture has
    // to go first.
    void TearDown() override { eng::SetTimelineAudioHandler({}); }
};

TEST_F(TimelineTest, PlayingSwitchesObjectsCallsMarkersAndPosesTracks) {
    player->Play();
    EXPECT_EQ(player->state(), TimelineState::Playing);
    RunFor(w, 1.5f);
    EXPECT_TRUE(banner->activeSelf());
    RunFor(w, 1.0f);
    EXPECT_EQ(probe->values, std::vector<int>{2});
    RunFor(w, 1.0f);
    EXPECT_FALSE(banner->activeSelf()) << "off again after its clip";
    // Now at 5 s, one second into the lift's two second clip, hence halfway: 2 of 4 m. The marker
    // at 5 s falls on this same instant, so the probe is compared only after the next run, at 6.5
    // s.
    RunFor(w, 1.5f);
    EXPECT_NEAR(lift->transform()->localPosition().y, 2, 1e-3);
    RunFor(w, 1.5f);
    EXPECT_NEAR(lift->transform()->localPosition().y, 4, 1e-3) << "holds the end of the clip";
    EXPECT_EQ(probe->values, (std::vector<int>{2, 5}));
    RunFor(w, 1.0f);
    EXPECT_EQ(probe->values, (std::vector<int>{2, 5, 7}));
}

TEST_F(TimelineTest, JumpsFireOnlyTheMarkersMarkedForJumps) {
    player->Play();
    w.Frame(0.1f);
    // Passes all three markers: 5 fires by its own flag, 7 by its track's flag. The checks follow
    // with no frame between, so the jump itself must do the work.
    player->setTime(7.5);
    EXPECT_EQ(probe->values, (std::vector<int>{5, 7})) << "the marker at 2 s is not marked for jumps";
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_NEAR(lift->transform()->localPosition().y, 4, 1e-3) << "tracks are applied at the new time at once";
    player->setTime(1.5);
    EXPECT_EQ(probe->values.size(), 2u) << "a backward jump fires nothing";
    EXPECT_TRUE(banner->activeSelf());
    // From 1.5 to 2.1 s, over the marker at 2 s that the forward jump had skipped.
    RunFor(w, 0.6f);
    EXPECT_EQ(probe->values, (std::vector<int>{5, 7, 2})) << "playing on from there fires as usual";
}

TEST_F(TimelineTest, EndWithoutWrapRaisesEndThenStops) {
    player->Play();
    player->setTime(9.95);
    // 9.95 + 0.1 = 10.05 passes the 10 s duration. The player then stops by itself and its time
    // returns to 0; the second frame shows that the end is not raised again.
    w.Frame(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stoppedCount, 1);
    EXPECT_EQ(player->state(), TimelineState::Stopped);
    EXPECT_DOUBLE_EQ(player->time(), 0);
    w.Frame(0.1f);
    EXPECT_EQ(ended, 1);
}

TEST_F(TimelineTest, HoldKeepsTheLastFrameAndLoopStartsOver) {
    player->wrapMode = eng::TimelineWrapMode::Hold;
    player->Play();
    player->setTime(9.9);
    // Would reach 10.4 s, but the time stays at 10 and the state stays Playing until Stop is
    // called.
    RunFor(w, 0.5f);
    EXPECT_EQ(ended, 1) << "raised once";
    EXPECT_EQ(player->state(), TimelineState::Playing);
    EXPECT_DOUBLE_EQ(player->time(), 10);
    player->Stop();
    EXPECT_EQ(stoppedCount, 1);

    player->wrapMode = eng::TimelineWrapMode::Loop;
    player->Play();
    player->setTime(9.95);
    // Jumping toward the end has recorded the markers that fire on jumps; without this the list
    // could not show that the loop's first 1.95 s fire none.
    probe->values.clear();
    // 9.95 + 2 = 11.95, which wraps to 1.95: inside the banner's clip and just short of the marker
    // at 2 s. The end count of 2 is one from the hold above and one from this wrap.
    RunFor(w, 2.0f);
    EXPECT_EQ(ended, 2);
    EXPECT_NEAR(player->time(), 1.95, 1e-4);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(probe->values.empty());
    RunFor(w, 0.1f);
    EXPECT_EQ(probe->values, std::vector<int>{2}) << "markers fire again in the next loop";
}

TEST_F(TimelineTest, PauseResumeStopAndPostPlayback) {
    player->Play();
    RunFor(w, 1.5f);
    player->Pause();
    EXPECT_EQ(player->state(), TimelineState::Paused);
    RunFor(w, 1.0f);
    EXPECT_NEAR(player->time(), 1.5, 1e-4);
    player->Resume();
    RunFor(w, 0.2f);
    EXPECT_NEAR(player->time(), 1.7, 1e-4);
    player->Stop();
    EXPECT_TRUE(banner->activeSelf()) << "the default post-playback leaves the object as it is";
    EXPECT_EQ(stoppedCount, 1);
    player->Stop();
    EXPECT_EQ(stoppedCount, 1) << "stopping a stopped timeline raises nothing";

    player->timeline = eng::Timeline::FromJson(eng::ParseJsonText(R"({"duration": 4, "tracks": [
        {"type": "activation", "path": "Banner", "postPlayback": "revert", "clips": [{"start": 0, "end": 2}]},
        {"type": "activation", "path": "Lift", "postPlayback": "inactive", "clips": [{"start": 3, "duration": 1}]}]})",
                                                                  "t.json"),
                                               "t.json", &w);
    // The first timeline left the banner on; it must be off before Play so that revert has an off
    // state to return to.
    banner->SetActive(false);
    player->Play();
    w.Frame(0.1f);
    EXPECT_TRUE(banner->activeSelf());
    // At 0.1 s the lift is outside its clip from 3 to 4 s, so the track holds it off. It was on
    // before Play, so still being off after Stop tells "inactive" apart from "revert".
    EXPECT_FALSE(lift->activeSelf());
    player->Stop();
    EXPECT_FALSE(banner->activeSelf()) << "reverted";
    EXPECT_FALSE(lift->activeSelf());
}

TEST_F(TimelineTest, AudioTracksGoThroughTheHook) {
    player->Play();
    player->setTime(8.5);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].action, eng::TimelineAudioAction::Play);
    EXPECT_EQ(cues[0].clip, "audio/voice.wav");
    EXPECT_EQ(cues[0].target.get(), lift);
    EXPECT_FLOAT_EQ(cues[0].volume, 0.5f);
    EXPECT_NEAR(cues[0].offset, 0.5f, 1e-5) << "a jump into a clip starts it part way";
    player->Pause();
    player->Resume();
    // Runs to 9.1 s, past the voice's end at 9 s, which gives the Stop after the Pause and Resume
    // cues.
    RunFor(w, 0.6f);
    ASSERT_EQ(cues.size(), 4u);
    EXPECT_EQ(cues[1].action, eng::TimelineAudioAction::Pause);
    EXPECT_EQ(cues[2].action, eng::TimelineAudioAction::Resume);
    EXPECT_EQ(cues[3].action, eng::TimelineAudioAction::Stop);
    EXPECT_EQ(cues[3].id, cues[0].id);

    // Jumping back into the clip sends a fifth cue, a new Play, so the Stop below is the sixth.
    player->setTime(8.2);
    player->Stop();
    ASSERT_EQ(cues.size(), 6u);
    EXPECT_EQ(cues[5].action, eng::TimelineAudioAction::Stop) << "stopping the timeline stops its sounds";
}

TEST_F(TimelineTest, WhileStoppedSetTimeOnlyMovesTheStartAndEvaluatePosesWithoutSideEffects) {
    player->setTime(8.5);
    EXPECT_EQ(player->state(), TimelineState::Stopped);
    // Poses the tracks at 8.5 s. The lift's clip ended at 6 s, so it shows its last value, 4.
    player->Evaluate();
    EXPECT_NEAR(lift->transform()->localPosition().y, 4, 1e-3);
    EXPECT_TRUE(cues.empty()) << "no sound from a scrub";
    EXPECT_TRUE(probe->values.empty()) << "no markers from a scrub";
    player->Play();
    // The voice is cued at the time reached after the frame: 8.5 + 0.1 - 8 = 0.6 s into the clip.
    w.Frame(0.1f);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_NEAR(cues[0].offset, 0.6f, 1e-4) << "play starts where the time was set";
    player->setTime(-3);
    EXPECT_DOUBLE_EQ(player->time(), 0) << "clamped";
}

TEST_F(TimelineTest, BindingsByTrackNameAndPlayOnAwake) {
    auto* other = w.CreateObject("Elsewhere");
    auto* otherProbe = other->AddComponent<AnimProbe>();
    auto* o = w.CreateObject("Director");
    auto* p = o->AddComponent<TimelinePlayer>();
    // The binding goes by track name and takes the place of the player's own object as the
    // receiver of the marker calls.
    p->SetBinding("Cues", other);
    p->timeline = player->timeline;
    p->Play();
    RunFor(w, 2.1f);
    EXPECT_EQ(otherProbe->values, std::vector<int>{2});
    EXPECT_TRUE(probe->values.empty());
}

TEST(TimelinePlayOnAwake, StartsWhenItsObjectWakes) {
    eng::World w;
    auto* o = w.CreateObject("Holder");
    // Kept off while the component and its timeline are set up, so that waking finds a timeline
    // ready to play.
    o->SetActive(false);
    auto* probe = o->AddComponent<AnimProbe>();
    auto* p = o->AddComponent<TimelinePlayer>();
    p->timeline = eng::Timeline::FromJson(
        eng::ParseJsonText(
            R"({"tracks": [{"type": "signal", "markers": [{"time": 0, "method": "Ping"}, {"time": 1, "method": "Ping"}]}]})",
            "m.json"),
        "m.json", &w);
    // The document gives no duration, so it comes from the last marker, at 1 s.
    EXPECT_DOUBLE_EQ(p->duration(), 1);
    o->SetActive(true);
    EXPECT_EQ(p->state(), TimelineState::Playing);
    w.Frame(0.1f);
    EXPECT_EQ(probe->pings, 1) << "a marker at the very start fires";
}

}  // namespace

namespace {

TEST(TimelineScene, BindingsAndEndListenersComeFromTheSceneFile) {
    eng::World w;
    w.LoadProject(TEST_CONTENT_DIR);
    std::vector<nlohmann::json> records;
    // Captures the local list by reference, so the listener is cleared below before the list goes
    // out of scope.
    eng::Trace::SetListener([&](const nlohmann::json& r) {
        if (r["type"] == "timeline") records.push_back(r);
    });
    auto doc = eng::ParseJsonText(R"({"format": 1, "objects": [
        {"id": "lamp", "name": "Lamp", "active": false},
        {"id": "probe", "name": "Probe", "components": [{"type": "AnimProbe"}]},
        {"id": "dir", "name": "Director", "components": [{"type": "TimelinePlayer",
          "timeline": "animators/test_timeline.json",
          "bindings": [{"track": "Light", "target": "#lamp"}, {"track": "Cue", "target": "#probe"}],
          "reachedEnd": [{"target": "#probe", "component": "AnimProbe", "method": "Ping"}]}]}]})",
                                  "intro_scene.json");
    // Building only creates the objects and returns them by scene id; activating the roots is what
    // wakes them and starts the player.
    auto built = eng::BuildObjects(w, doc, "intro_scene.json", w.activeScene().handle);
    w.activateBuilt(built.roots);
    auto* lamp = built.ids.at("lamp");
    auto* probe = built.ids.at("probe")->GetComponent<AnimProbe>();
    w.Frame(0.1f);
    EXPECT_TRUE(lamp->activeSelf()) << "played on awake, bound by track name";
    RunFor(w, 2.0f);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(probe->values, std::vector<int>{15});
    EXPECT_EQ(probe->pings, 1) << "the end listener from the scene ran";
    eng::Trace::SetListener({});
    // Three records keep the first one distinct from the last two, which must be the end and then
    // the stop.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front()["action"], "play");
    EXPECT_EQ(records.front()["object"], "Director");
    EXPECT_EQ(records[records.size() - 2]["action"], "end");
    EXPECT_EQ(records.back()["action"], "stop");
}

}  // namespace

TEST_F(TimelineTest, AudioOfATrackKeepsOneIdAndAPausedJumpWaitsForResume) {
    player->wrapMode = eng::TimelineWrapMode::Loop;
    player->Play();
    RunFor(w, 8.5f);
    player->Pause();
    // The two paused jumps together give a single Stop and no Play. With no voice left to resume,
    // Resume sends no cue and the next frame starts the clip afresh at 8.6 + 0.1 - 8 = 0.7 s.
    player->setTime(8.2);
    player->setTime(8.6);
    player->Resume();
    w.Frame(0.1f);
    RunFor(w, 10.5f);  // through the wrap and the second pass's voice
    std::vector<eng::TimelineAudioAction> actions;
    for (const auto& c : cues) {
        actions.push_back(c.action);
        EXPECT_EQ(c.id, cues[0].id) << "one track, one id";
    }
    using A = eng::TimelineAudioAction;
    // In order: the voice at 8 s, the pause, the paused jump, the restart after resuming, the
    // clip's end at 9 s, then the second pass's start and end. The run goes from 8.7 to 19.2 s,
    // which is 9.2 s in the second pass.
    const std::vector<A> expected = {A::Play, A::Pause, A::Stop, A::Play, A::Stop, A::Play, A::Stop};
    EXPECT_EQ(actions, expected);
    ASSERT_EQ(cues.size(), expected.size());
    EXPECT_NEAR(cues[3].offset, 0.7f, 1e-4) << "the clip starts where the paused jump left the time";
    // The voice has already stopped, so the one further cue is Release for the track's id, not
    // another Stop.
    w.Destroy(root);
    w.Frame(0.1f);
    ASSERT_EQ(cues.size(), expected.size() + 1);
    EXPECT_EQ(cues.back().action, A::Release);
}
