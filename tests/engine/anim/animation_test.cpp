/*
 * Steps an eng::Animation component through a real eng::World and checks the pose it writes, which
 * clips count as playing and when clip events fire. Clips are built from JSON text and registered
 * by name with AddClip, listed in a scene file or set as the default clip, then started; time
 * passes only when RunFor or Frame steps the world. The LegacyTest cases share a fixture with one
 * object and one player. The LegacyEvents cases build their own world, which lets them compare
 * event times counted from zero.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

// x from 0 to 10 over one second, under the given wrap mode.
std::shared_ptr<eng::AnimationClip> Slide(const std::string& name, const std::string& wrap, float from = 0,
                                          float to = 10) {
    // std::to_string writes plain decimals, which stay valid JSON: the defaults give keys [[0,
    // 0.000000], [1, 10.000000]]. The last key, at 1, makes the clip one second long.
    return ClipFrom(R"({"wrapMode": ")" + wrap + R"(", "curves": [{"property": "position.x", "keys": [[0, )" +
                        std::to_string(from) + "], [1, " + std::to_string(to) + "]]}]}",
                    name);
}

// Members initialise in declaration order, so w must stay ahead of obj and obj ahead of player.
// Each test gets a new fixture, so no clip or pose carries over between tests.
struct LegacyTest : ::testing::Test {
    eng::World w;
    eng::SceneObject* obj = w.CreateObject("Cover");
    eng::Animation* player = obj->AddComponent<eng::Animation>();
    float X() const { return obj->transform()->localPosition().x; }
};

// The wrap string doubles as the clip's name; after is how many seconds to run before checking.
struct WrapCase {
    const char* wrap;
    float after;
    float expectedX;
    bool stillPlaying;
};

TEST_F(LegacyTest, WrapModes) {
    // At 1.5 s into a one-second slide from 0 to 10, loop has wrapped to 0.5 and pingPong is half
    // way back, so both read 5. Once and clampForever both hold 10 and differ only in whether the
    // clip still counts as playing.
    const WrapCase cases[] = {
        {"once", 1.5f, 10, false},
        {"loop", 1.5f, 5, true},
        {"clampForever", 1.5f, 10, true},
        {"pingPong", 1.5f, 5, true},
    };
    for (const auto& c : cases) {
        // Stopping leaves the pose where it was, so x would otherwise start at the previous case's
        // result.
        obj->transform()->setLocalPosition({0, 0, 0});
        player->AddClip(Slide(c.wrap, c.wrap), c.wrap);
        ASSERT_TRUE(player->Play(c.wrap));
        RunFor(w, c.after);
        EXPECT_NEAR(X(), c.expectedX, 1e-3) << c.wrap;
        EXPECT_EQ(player->IsPlaying(c.wrap), c.stillPlaying) << c.wrap;
        EXPECT_EQ(player->isPlaying(), c.stillPlaying) << c.wrap;
        player->Stop();
    }
}

TEST_F(LegacyTest, PlayStopsTheOthersAndDoesNotRewindARunningClip) {
    player->AddClip(Slide("a", "loop"), "a");
    player->AddClip(Slide("b", "loop", 100, 110), "b");
    player->Play("a");
    RunFor(w, 0.3f);
    // The clip keeps its 0.3 s, and 0.2 s more gives x = 5. A rewind here would give 2.
    player->Play("a");
    RunFor(w, 0.2f);
    EXPECT_NEAR(X(), 5, 1e-3);
    player->Play("b");
    EXPECT_FALSE(player->IsPlaying("a"));
    // 0.1 s into 100 to 110 is 101; carrying over the 0.5 s already played by a would show up as
    // 106.
    w.Frame(0.1f);
    EXPECT_NEAR(X(), 101, 1e-3) << "b starts at its beginning";
    // A failed Play returns false before disturbing anything, so b goes on running.
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_TRUE(player->IsPlaying("b"));
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    RunFor(w, 0.5f);
    EXPECT_NEAR(X(), 101, 1e-3) << "a stopped player leaves the pose where it is";
}

TEST_F(LegacyTest, CrossFadeBlendsAndThenStopsTheOldClip) {
    player->AddClip(Slide("low", "loop", 0, 0), "low");
    player->AddClip(Slide("high", "loop", 8, 8), "high");
    player->Play("low");
    w.Frame(0.1f);
    // Both clips hold a constant x, so the pose shows the blend weight alone: 0.125 of 0.25 s is
    // half, and half of 8 is 4.
    player->CrossFade("high", 0.25f);
    w.Frame(0.125f);
    EXPECT_NEAR(X(), 4, 1e-3) << "half way through the fade";
    EXPECT_TRUE(player->IsPlaying("low"));
    EXPECT_TRUE(player->IsPlaying("high"));
    w.Frame(0.125f);
    // The frame before this one completes the 0.25 s; one more keeps the checks clear of the exact
    // end of the fade.
    w.Frame(0.1f);
    EXPECT_NEAR(X(), 8, 1e-3);
    EXPECT_FALSE(player->IsPlaying("low")) << "a clip faded out stops";
    EXPECT_TRUE(player->IsPlaying("high"));
}

TEST_F(LegacyTest, ClipsFromASceneFilePlayAutomaticallyAndFireTheirEvents) {
    w.LoadProject(TEST_CONTENT_DIR);
    auto doc = eng::ParseJsonText(R"({"format": 1, "objects": [{"id": "p", "name": "Pool", "components": [
        {"type": "AnimProbe"},
        {"type": "Animation", "clip": "animators/clips/test_door_open.json", "wrapMode": "Loop"}]}]})",
                                  "pool.json");
    auto roots = eng::BuildObjects(w, doc, "pool.json", w.activeScene().handle).roots;
    // Activation alone starts the default clip: it counts as playing before any frame has run and
    // without a Play call.
    w.activateBuilt(roots);
    auto* anim = roots[0]->GetComponent<eng::Animation>();
    ASSERT_EQ(anim->clipCount(), 1u);
    EXPECT_TRUE(anim->IsPlaying("DoorOpen")) << "named by the clip file";
    RunFor(w, 1.5f);
    EXPECT_NEAR(roots[0]->transform()->localEulerAngles().y, 45, 1e-2) << "the player's wrap mode loops the clip";

    auto* probe = roots[0]->GetComponent<AnimProbe>();
    // There are no curves to give this clip an end, so its length is spelled out. In 2.2 s the
    // event at 0.5 is passed at 0.5 and 1.5; the next pass would be at 2.5.
    anim->AddClip(ClipFrom(R"({"length": 1, "wrapMode": "loop", "events": [{"time": 0.5, "method": "Ping"}]})"),
                  "beat");
    anim->Play("beat");
    RunFor(w, 2.2f);
    EXPECT_EQ(probe->pings, 2) << "once per loop";
}

}  // namespace

namespace {

TEST(LegacyEvents, PingPongCallsAnEventGoingOutAndComingBack) {
    eng::World w;
    auto* o = w.CreateObject("Swing");
    auto* probe = o->AddComponent<AnimProbe>();
    auto* a = o->AddComponent<eng::Animation>();
    a->AddClip(ClipFrom(R"({"length": 1, "wrapMode": "pingPong", "events": [{"time": 0.25, "method": "Ping"}]})"), "s");
    a->Play("s");
    RunFor(w, 2.1f);
    ASSERT_EQ(probe->pingTimes.size(), 2u) << "0.25 out, 1.75 back; 2.25 out is not reached yet";
    // An event fires in the frame that passes it, so the crossing at 1.75 carries that frame's
    // time, 1.8.
    EXPECT_NEAR(probe->pingTimes[1], 1.8, 1e-3);
}

TEST(LegacyEvents, AnEventAtTheStartFiresOncePerPass) {
    struct Case {
        const char* wrap;
        std::vector<double> pings;  // game times, for 2.5 s of a one-second clip
    };
    const Case cases[] = {
        {"once", {0.125}},
        {"clampForever", {0.125}},
        {"loop", {0.125, 1.0, 2.0}},
        {"pingPong", {0.125, 2.0}},  // back at the start after two seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap);
        eng::World w;
        auto* o = w.CreateObject("Clock");
        auto* probe = o->AddComponent<AnimProbe>();
        auto* a = o->AddComponent<eng::Animation>();
        a->AddClip(ClipFrom(std::string(R"({"length": 1, "wrapMode": ")") + c.wrap +
                            R"(", "events": [{"time": 0, "method": "Ping"}]})"),
                   "tick");
        a->Play("tick");
        // A step of 0.125 is exact in binary, so the recorded times can be compared with == and
        // frames land exactly on 1.0 and 2.0. The first ping is at 0.125 because the start event
        // waits for the first frame that moves the clip.
        RunFor(w, 2.5f, 0.125f);
        EXPECT_EQ(probe->pingTimes, c.pings);
    }
}

TEST(LegacyEvents, ReplayingFromTheStartFiresTheStartEventAgain) {
    eng::World w;
    auto* o = w.CreateObject("Clock");
    auto* probe = o->AddComponent<AnimProbe>();
    auto* a = o->AddComponent<eng::Animation>();
    a->AddClip(ClipFrom(R"({"length": 1, "events": [{"time": 0, "method": "Ping"}]})"), "tick");
    a->Play("tick");
    w.Frame(0);  // a frame that does not move the clip keeps the start event due
    EXPECT_EQ(probe->pings, 0);
    w.Frame(0.25f);
    EXPECT_EQ(probe->pings, 1);
    a->Play("tick");  // still running: not restarted
    w.Frame(0.25f);
    EXPECT_EQ(probe->pings, 1);
    // Stop drops the progress made, so the next Play begins at 0 and the start event is due again.
    // Without it, Play would leave the running clip alone, as above.
    a->Stop();
    a->Play("tick");
    w.Frame(0.25f);
    EXPECT_EQ(probe->pings, 2);
}

TEST(LegacyEvents, ADefaultClipSetInCodePlays) {
    eng::World w;
    auto* o = w.CreateObject("Late");
    auto* a = o->AddComponent<eng::Animation>();
    // The clip is assigned after the component was added and never passed to AddClip; Play without
    // a name must still find it.
    a->clip = ClipFrom(R"({"curves": [{"property": "position.z", "keys": [[0, 0], [1, 3]]}]})", "late");
    EXPECT_TRUE(a->Play());
    RunFor(w, 0.5f);
    EXPECT_NEAR(o->transform()->localPosition().z, 1.5f, 1e-3);
}

}  // namespace
