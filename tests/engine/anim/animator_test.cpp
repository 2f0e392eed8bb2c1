/*
 * Tests eng::Animator, a layered state machine that picks states from parameters and writes their
 * blended pose to an object and its children. Controllers come mostly from inline JSON; a test
 * attaches one, sets parameters or calls Play or CrossFade, steps the world and reads back the
 * state, the pose or the calls recorded by an AnimProbe on the same object. Parameter changes act
 * on the state in the next frame, so the order of setter, frame and check matters throughout. The
 * later groups cover trace records, exit times in loops, objects destroyed by their own events and
 * NaN input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AnimTestKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"

using eng::Animator;

namespace {

// One looping state of one second that moves x from 0 to 10 and another that holds x at 20,
// with a trigger, a bool and a float to drive transitions.
const char* kTwoStates = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "Flag", "type": "bool"},
    {"name": "Level", "type": "float", "default": 0.5},
    {"name": "Count", "type": "int", "default": 3}
  ],
  "layers": [{"name": "Base", "states": [
    {"name": "A", "loop": true, "clip": {"curves": [{"property": "position.x", "keys": [[0, 0], [1, 10]]}]}},
    {"name": "B", "clip": {"curves": [{"property": "position.x", "keys": [[0, 20], [1, 20]]}]}}
  ], "transitions": [
    {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]},
    {"from": "B", "to": "A", "hasExitTime": true, "exitTime": 1}
  ]}]
})";

// The pointers stay null until Make or the test itself fills them, and X() reads through obj, so
// one of the two must come first.
struct AnimatorTest : ::testing::Test {
    eng::World w;
    eng::SceneObject* obj = nullptr;
    Animator* anim = nullptr;
    AnimProbe* probe = nullptr;

    // Controllers and scenes here may name content files such as animators/test_door.json, so the
    // project is loaded before any of them is built.
    void SetUp() override { w.LoadProject(TEST_CONTENT_DIR); }
    // Each call overwrites obj, probe and anim without removing the earlier object, so a test that
    // calls it in a loop destroys the old one itself.
    Animator* Make(const std::string& controllerText) {
        obj = w.CreateObject("Thing");
        probe = obj->AddComponent<AnimProbe>();
        anim = obj->AddComponent<Animator>();
        anim->SetController(ControllerFrom(w, controllerText));
        return anim;
    }
    float X() const { return obj->transform()->localPosition().x; }
};

TEST_F(AnimatorTest, DoorFromSceneFileOpensOnIntegerAndClosesAgain) {
    auto doc = eng::ParseJsonText(R"({"format": 1, "objects": [
        {"id": "door", "name": "Door", "components": [
          {"type": "Animator", "controller": "animators/test_door.json"}]}]})", "door_scene.json");
    auto roots = eng::BuildObjects(w, doc, "door_scene.json", w.activeScene().handle).roots;
    w.activateBuilt(roots);
    eng::SceneObject* door = roots.at(0);
    auto* a = door->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->controller);

    RunFor(w, 0.5f);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 0, 1e-3) << "closed until asked";
    // Setting the parameter moves nothing by itself; the condition is checked in the next frame.
    a->SetInteger("Estado", 1);
    w.Frame(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // IsName accepts the bare state name as well as the one qualified by its layer.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base.Open"));
    RunFor(w, 0.5f);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 45, 1.0) << "half way through the swing";
    RunFor(w, 1.0f);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 90, 1e-3) << "fully open and held there";

    a->SetInteger("Estado", 0);
    RunFor(w, 1.6f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 0, 1e-3);
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
    Make(kTwoStates);
    anim->SetTrigger("Go");
    // A trigger reads as a bool through GetBool and stays true until a transition takes it or it
    // is reset.
    EXPECT_TRUE(anim->GetBool("Go"));
    w.Frame(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FALSE(anim->GetBool("Go")) << "taking the transition consumes the trigger";
    // B lasts one second and exitTime 1 is its end, so 1.2 s is enough to pass it and return to A.
    RunFor(w, 1.2f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A")) << "B leaves at its exit time";
    RunFor(w, 2.0f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A")) << "the used trigger does not fire again";

    anim->SetTrigger("Go");
    // No frame runs between the set and the reset, so no condition check ever sees the trigger on.
    anim->ResetTrigger("Go");
    w.Frame(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A")) << "a reset trigger fires nothing";
}

// The value text is pasted into the JSON as it stands, and an empty one leaves the key out. The
// setter is a plain function pointer, so its lambdas cannot capture anything.
struct ConditionCase {
    const char* param;
    const char* mode;
    const char* value;  // JSON or "" for none
    void (*set)(Animator&);
    bool expectTransition;
};

TEST_F(AnimatorTest, ConditionModes) {
    // Rows with an empty setter test the defaults, Level 0.5 and Count 3: 0.5 is less than 0.6, 3
    // is greater than 2, but 3 is not less than 3. The row that sets 0.6f against 0.6 needs the
    // comparison made in float, because 0.6f widened to double is slightly above 0.6 and would
    // count as greater.
    const ConditionCase cases[] = {
        {"Level", "greater", "0.6", [](Animator& a) { a.SetFloat("Level", 0.7f); }, true},
        {"Level", "greater", "0.6", [](Animator& a) { a.SetFloat("Level", 0.6f); }, false},
        {"Level", "less", "0.6", [](Animator&) {}, true},
        {"Count", "equals", "4", [](Animator& a) { a.SetInteger("Count", 4); }, true},
        {"Count", "equals", "4", [](Animator&) {}, false},
        {"Count", "notEqual", "3", [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {"Count", "notEqual", "3", [](Animator&) {}, false},
        {"Count", "greater", "2", [](Animator&) {}, true},
        {"Count", "less", "3", [](Animator&) {}, false},
        {"Flag", "if", "", [](Animator& a) { a.SetBool("Flag", true); }, true},
        {"Flag", "if", "", [](Animator&) {}, false},
        {"Flag", "ifNot", "", [](Animator&) {}, true},
        {"Flag", "ifNot", "", [](Animator& a) { a.SetBool("Flag", true); }, false},
    };
    for (const auto& c : cases) {
        // For the first Count row this gives {"parameter": "Count", "mode": "equals", "value": 4}.
        std::string cond = std::string(R"({"parameter": ")") + c.param + R"(", "mode": ")" + c.mode + "\"" +
                           (*c.value ? std::string(", \"value\": ") + c.value : "") + "}";
        std::string text = R"({"parameters": [{"name": "Flag", "type": "bool"},
            {"name": "Level", "type": "float", "default": 0.5}, {"name": "Count", "type": "int", "default": 3}],
          "layers": [{"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [)" + cond + "]}]}]}";
        eng::SceneObject* o = w.CreateObject(std::string(c.param) + c.mode);
        auto* a = o->AddComponent<Animator>();
        a->SetController(ControllerFrom(w, text));
        // Parameters come from the controller, so the setter has to run after SetController;
        // before it there would be nothing to set.
        c.set(*a);
        w.Frame(0.1f);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.expectTransition) << cond;
        w.Destroy(o);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    Make(R"({"parameters": [{"name": "Dead", "type": "bool"}, {"name": "Go", "type": "trigger"}],
      "layers": [{"states": [{"name": "Idle", "loop": true}, {"name": "Walk", "loop": true}, {"name": "Die"}],
        "transitions": [
          {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go", "mode": "if"}]},
          {"from": "any", "to": "Die", "conditions": [{"parameter": "Dead", "mode": "if"}]}]}]})");
    // Walk is reached first so that the transition from any state is tried from a state other than
    // the default one.
    anim->SetTrigger("Go");
    w.Frame(0.1f);
    ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    anim->SetBool("Dead", true);
    w.Frame(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Die")) << "from a state that has no own transition to it";
    // The frame that takes a transition leaves the new state at time 0, so 0.5 s of a one-second
    // state reads 0.5. Re-entering Die in each frame would hold it near 0.
    RunFor(w, 0.5f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3) << "the condition still holds, yet it is not restarted";

    // Rebind also puts Dead back to false, so it has to be set again before the default state can
    // be left.
    anim->Rebind();
    anim->SetBool("Dead", true);
    w.Frame(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Die")) << "also from the default state";
}

struct EventCase {
    const char* name;
    bool loop;
    float eventTime;
    float runFor;
    int expectedPings;
};

TEST_F(AnimatorTest, StateEventsCallTheirMethodOncePerLoop) {
    // Looping for 3.25 s passes 0.5, 1.5 and 2.5, which makes three calls; an event at 0 fires at
    // the start and after each wrap, also three by 2.05 s. An event placed exactly at the end of a
    // state that does not loop still fires, and only once although the state is held there.
    const EventCase cases[] = {
        {"looping, mid-state", true, 0.5f, 3.25f, 3},
        {"looping, at the start", true, 0.0f, 2.05f, 3},
        {"not looping", false, 0.5f, 3.25f, 1},
        {"not looping, at the end", false, 1.0f, 3.25f, 1},
    };
    for (const auto& c : cases) {
        std::string text = std::string(R"({"layers": [{"states": [{"name": "S", "length": 1, "loop": )") +
                           (c.loop ? "true" : "false") + R"(, "events": [{"time": )" + std::to_string(c.eventTime) +
                           R"(, "method": "Ping"}]}]}]})";
        Make(text);
        RunFor(w, c.runFor);
        EXPECT_EQ(probe->pings, c.expectedPings) << c.name;
        w.Destroy(obj);
        w.Frame(0);
    }
}

TEST_F(AnimatorTest, ClipEventsReachEveryComponentWithTheMethodAndCarryTheArgument) {
    Make(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1, "events": [
        {"time": 0.25, "method": "Value", "arg": 7}, {"time": 0.5, "method": "Text", "component": "AnimProbe", "arg": "hi"}]}}]}]})");
    // This probe joins after the controller was set, so the receivers of an event cannot be fixed
    // at that moment.
    auto* second = obj->AddComponent<AnimProbe>();
    RunFor(w, 0.6f);
    EXPECT_EQ(probe->values, std::vector<int>{7});
    EXPECT_EQ(second->values, std::vector<int>{7});
    EXPECT_EQ(probe->texts, std::vector<std::string>{"hi"});
}

TEST_F(AnimatorTest, CrossFadeBlendsBothStatesOverItsDuration) {
    Make(R"({"layers": [{"states": [
      {"name": "Left", "loop": true, "clip": {"curves": [{"property": "position.x", "keys": [[0, 0], [1, 0]]}]}},
      {"name": "Right", "loop": true, "clip": {"curves": [{"property": "position.x", "keys": [[0, 10], [1, 10]]}]}}]}]})");
    w.Frame(0.1f);
    EXPECT_FLOAT_EQ(X(), 0);
    anim->CrossFade("Right", 1.0f);
    // The fade is visible to queries as soon as CrossFade returns, before any frame has run.
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Right"));
    // The two states hold 0 and 10, so x is ten times the weight of Right: 0.5 s of a 1 s fade
    // gives 5. Left remains the current state until the fade has ended.
    RunFor(w, 0.5f);
    EXPECT_NEAR(X(), 5, 1e-3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Left"));
    RunFor(w, 0.6f);
    EXPECT_NEAR(X(), 10, 1e-3);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Right"));
    // A hash of 0 marks the empty info returned when there is no next state.
    EXPECT_EQ(anim->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorTest, TransitionWithDurationCrossFades) {
    Make(R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"states": [
      {"name": "Left", "clip": {"curves": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]}},
      {"name": "Right", "clip": {"curves": [{"property": "position", "keys": [[0, [4, 0, 0]]]}]}}],
      "transitions": [{"from": "Left", "to": "Right", "duration": 0.4, "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})");
    anim->SetTrigger("Go");
    // This frame takes the trigger and begins the fade with no progress. The 0.2 s that follow are
    // half of 0.4, so x is half of 4.
    w.Frame(0.1f);
    EXPECT_TRUE(anim->IsInTransition(0));
    RunFor(w, 0.2f);
    EXPECT_NEAR(X(), 2, 1e-3);
    RunFor(w, 0.3f);
    EXPECT_NEAR(X(), 4, 1e-3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Right"));
}

TEST_F(AnimatorTest, PlayKeepsARunningStateAndRestartsOnlyWithATime) {
    Make(kTwoStates);
    RunFor(w, 0.3f);
    // 0.3 s and three frames of 0.1 s add up to 0.6 only if none of the Play calls rewinds the
    // state.
    for (int i = 0; i < 3; ++i) {
        anim->Play("A");
        w.Frame(0.1f);
    }
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-3) << "playing the current state every frame does not restart it";
    // With a time given, the running state does jump, and the state info shows it at once. The
    // pose follows in the next frame, so a zero-length one is enough to read 0.25 of 10, which is
    // 2.5.
    anim->Play("A", 0, 0.25f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5);
    w.Frame(0);
    EXPECT_NEAR(X(), 2.5f, 1e-3);
    anim->Play("Base.B");
    w.Frame(0);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_NEAR(X(), 20, 1e-3);
    anim->Play("Nowhere");  // logged, nothing changes
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("B"));
    // The overload that takes a hash finds the same state as the name does.
    anim->Play(eng::Animator::StringToHash("A"), 0, 0.0f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

// x is ten times the clip's seconds, so 0.1 s at speed 2 gives 2. Speed 0 and a time scale of 0
// both hold it there, and 0.1 s of unscaled time then adds 1.
TEST_F(AnimatorTest, SpeedScalesPlaybackAndUnscaledModeIgnoresTimeScale) {
    Make(kTwoStates);
    anim->speed = 2;
    w.Frame(0.1f);
    EXPECT_NEAR(X(), 2, 1e-3);
    anim->speed = 0;
    w.Frame(0.1f);
    EXPECT_NEAR(X(), 2, 1e-3);
    anim->speed = 1;
    w.time().timeScale = 0;
    w.Frame(0.1f);
    EXPECT_NEAR(X(), 2, 1e-3) << "paused game time stops a normal animator";
    anim->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
    w.Frame(0.1f);
    EXPECT_NEAR(X(), 3, 1e-3);
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndTheRestPose) {
    obj = w.CreateObject("Thing");
    // The position is set before the controller is attached, so that -1 is what the animator knows
    // as the rest pose. Make leaves no room for this step.
    obj->transform()->setLocalPosition({-1, 0, 0});
    anim = obj->AddComponent<Animator>();
    anim->SetController(ControllerFrom(w, kTwoStates));
    anim->SetTrigger("Go");
    anim->SetInteger("Count", 9);
    anim->SetFloat("Level", 2);
    // One frame takes Go and moves the object to B's x of 20, which gives Rebind a state, a pose
    // and parameters to undo.
    w.Frame(0.1f);
    ASSERT_NEAR(X(), 20, 1e-3);
    anim->Rebind();
    EXPECT_EQ(anim->GetInteger("Count"), 3);
    EXPECT_FLOAT_EQ(anim->GetFloat("Level"), 0.5f);
    EXPECT_FALSE(anim->GetBool("Go"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_FLOAT_EQ(X(), -1) << "the rest pose is back at once";
}

TEST_F(AnimatorTest, SwitchingTheObjectOffResetsUnlessAskedToKeep) {
    for (bool keep : {false, true}) {
        Make(kTwoStates);
        anim->keepStateOnDisable = keep;
        anim->SetTrigger("Go");
        anim->SetInteger("Count", 5);
        w.Frame(0.1f);
        // A frame runs while the object is off, and the checks follow directly on switching it
        // back on, so a reset has to be complete by then without the help of another frame.
        obj->SetActive(false);
        w.Frame(0.1f);
        obj->SetActive(true);
        EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).IsName("B"), keep);
        EXPECT_EQ(anim->GetInteger("Count"), keep ? 5 : 3);
        w.Destroy(obj);
        w.Frame(0);
    }
}

TEST_F(AnimatorTest, LayersOverrideByWeightOnlyWhatTheyAnimate) {
    obj = w.CreateObject("Thing");
    anim = obj->AddComponent<Animator>();
    // Top pulls x from 2 half way to 10, which gives 6. It has no curve for y, so y stays at the 2
    // written by Base.
    anim->SetController(ControllerFrom(w, R"({"layers": [
      {"name": "Base", "states": [{"name": "S", "clip": {"curves": [
          {"property": "position", "keys": [[0, [2, 2, 0]]]}]}}]},
      {"name": "Top", "weight": 0.5, "states": [{"name": "T", "clip": {"curves": [
          {"property": "position.x", "keys": [[0, 10]]}]}}]}]})"));
    w.Frame(0.1f);
    EXPECT_NEAR(obj->transform()->localPosition().x, 6, 1e-4);
    EXPECT_NEAR(obj->transform()->localPosition().y, 2, 1e-4) << "y and z of the top layer come from its rest, at half weight";
    // With Top at weight 0, x falls back to Base's 2: layers are blended anew in each frame and
    // leave nothing behind.
    anim->SetLayerWeight(1, 0);
    w.Frame(0.1f);
    EXPECT_NEAR(obj->transform()->localPosition().x, 2, 1e-4);
    EXPECT_EQ(anim->GetLayerIndex("Top"), 1);
}

TEST_F(AnimatorTest, ChildrenByPathActiveFlagsAndQuaternionKeys) {
    obj = w.CreateObject("Rig");
    auto* arm = w.CreateObject("Arm", obj->transform());
    auto* lamp = w.CreateObject("Lamp", arm->transform());
    // The lamp starts switched off, so its curves must also reach an inactive child.
    lamp->SetActive(false);
    anim = obj->AddComponent<Animator>();
    // Paths run from the animator's own object, with a slash between levels. Quaternion keys are
    // x, y, z, w, so the last one is a turn of 90 degrees about Y.
    anim->SetController(ControllerFrom(w, R"({"layers": [{"states": [{"name": "S", "clip": {"curves": [
        {"path": "Arm", "property": "quaternion", "keys": [[0, [0, 0, 0, 1]], [1, [0, 0.7071068, 0, 0.7071068]]]},
        {"path": "Arm/Lamp", "property": "active", "keys": [[0, false], [0.5, true]]},
        {"path": "Arm/Lamp", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]}}]}]})"));
    w.Frame(0.25f);
    EXPECT_FALSE(lamp->activeSelf());
    w.Frame(0.25f);
    // At 0.75 s the active flag has stepped to true at its 0.5 key, while scale is interpolated: 1
    // + 2 * 0.75 = 2.5.
    w.Frame(0.25f);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_NEAR(lamp->transform()->localScale().x, 2.5f, 1e-4);
    w.Frame(0.25f);
    EXPECT_NEAR(arm->transform()->localEulerAngles().y, 90, 1e-2);
}

TEST_F(AnimatorTest, IKPassRunsPerLayerAndTurnsTheHeadTowardTheLookAtPoint) {
    obj = w.CreateObject("Ghost");
    auto* head = w.CreateObject("Head", obj->transform());
    probe = obj->AddComponent<AnimProbe>();
    probe->lookAtInIK = true;
    probe->lookTarget = {10, 0, 0};
    anim = obj->AddComponent<Animator>();
    // The IK pass is on unless a layer turns it off, so the probe hears from layers 0 and 2 but
    // not 1.
    anim->SetController(ControllerFrom(w, R"({"headBone": "Head", "layers": [
      {"name": "Base", "states": [{"name": "S"}]},
      {"name": "NoIK", "ikPass": false, "states": [{"name": "S"}]},
      {"name": "Upper", "states": [{"name": "S"}]}]})"));
    w.Frame(0.1f);
    EXPECT_EQ(probe->ikLayers, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 1);
    EXPECT_EQ(anim->lookAtPosition(), glm::vec3(10, 0, 0));
    glm::vec3 f = head->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-4) << "the head faces +X, toward the point";

    // From here the probe no longer sets the look-at, so the weight given directly and the earlier
    // position must last over several frames.
    probe->lookAtInIK = false;
    anim->SetLookAtWeight(0.5f);
    // Several frames show that the turn does not build up. From the rest pose, half of the 90
    // degrees to +X is 45 each time; starting from the last result instead would creep on toward
    // 90.
    for (int i = 0; i < 5; ++i) w.Frame(0.1f);
    f = head->transform()->forward();
    EXPECT_NEAR(f.x, std::sin(glm::radians(45.f)), 1e-3) << "half weight turns half way, every frame from the rest pose";
}

TEST_F(AnimatorTest, MisuseIsLoggedAndChangesNothing) {
    Make(kTwoStates);
    anim->SetInteger("Missing", 1);
    // A setter of the wrong type is refused rather than converted, so Level keeps its default of
    // 0.5.
    anim->SetInteger("Level", 1);  // a float
    anim->SetTrigger("Flag");      // a bool
    EXPECT_FLOAT_EQ(anim->GetFloat("Level"), 0.5f);
    EXPECT_FALSE(anim->GetBool("Flag"));
    EXPECT_EQ(anim->GetInteger("Missing"), 0);
    // A layer index out of range yields the same empty info with hash 0 as a missing state does.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(7).shortNameHash, 0);

    // An animator without a controller accepts the same calls and frames, and reports no state.
    auto* bare = w.CreateObject("Bare")->AddComponent<Animator>();
    bare->Play("A");
    bare->SetTrigger("Go");
    w.Frame(0.1f);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

TEST(AnimatorHash, IsCrc32OfTheName) {
    // 0xCBF43926 is the standard CRC-32 check value for this string. It does not fit a signed int,
    // so the comparison is made on unsigned values.
    EXPECT_EQ(static_cast<unsigned>(eng::StringToHash("123456789")), 0xCBF43926u);
    EXPECT_NE(eng::StringToHash("Open"), eng::StringToHash("Closed"));
    eng::AnimatorStateInfo info;
    info.shortNameHash = eng::StringToHash("Walk");
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_FALSE(info.IsName("Run"));
}

}  // namespace

namespace {

TEST(AnimatorTrace, RecordsEachStateItEnters) {
    eng::World w;
    std::vector<nlohmann::json> records;
    // The listener is shared by the whole process and captures records by reference, so it must be
    // removed again before this test returns.
    eng::Trace::SetListener([&](const nlohmann::json& r) {
        if (r["type"] == "animator") records.push_back(r);
    });
    auto* o = w.CreateObject("Enemy");
    auto* a = o->AddComponent<eng::Animator>();
    a->SetController(ControllerFrom(w, kTwoStates));
    a->SetTrigger("Go");
    // Go leads to B in the first frame, and B runs out one second later, so 1.3 s covers both
    // entries. The default state A gives no record when the controller starts in it.
    RunFor(w, 1.3f);
    eng::Trace::SetListener({});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["object"], "Enemy");
    EXPECT_EQ(records[0]["state"], "B");
    EXPECT_EQ(records[0]["layer"], 0);
    EXPECT_EQ(records[1]["state"], "A");
}

}  // namespace

namespace {

// No project is loaded here, so controllers in these tests must be complete in their own text.
struct AnimatorEdges : ::testing::Test {
    eng::World w;
};

TEST_F(AnimatorEdges, ExitTimeOfALoopingStateIsOfferedOncePerLoop) {
    auto* o = w.CreateObject("Walker");
    auto* a = o->AddComponent<Animator>();
    a->SetController(ControllerFrom(w, R"({"parameters": [{"name": "Stop", "type": "bool"}],
      "layers": [{"states": [{"name": "Walk", "length": 1, "loop": true}, {"name": "Stand"}],
        "transitions": [{"from": "Walk", "to": "Stand", "hasExitTime": true, "exitTime": 0.5,
                         "conditions": [{"parameter": "Stop", "mode": "if"}]}]}]})"));
    // The walk passes its exit point at 0.5 while Stop is still false, so that chance is gone.
    // Treating 0.5 as a mere minimum would let the state leave as soon as Stop is set at 0.7.
    RunFor(w, 0.7f);
    a->SetBool("Stop", true);
    RunFor(w, 0.7f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk")) << "1.4: the exit point of this loop is still ahead";
    RunFor(w, 0.2f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Stand")) << "taken when the walk passed 1.5";
}

TEST_F(AnimatorEdges, AnEventThatDestroysTheObjectEndsTheFrameQuietly) {
    auto* o = w.CreateObject("Doll");
    auto* probe = o->AddComponent<AnimProbe>();
    auto* a = o->AddComponent<Animator>();
    a->SetController(ControllerFrom(w, R"({"layers": [{"states": [{"name": "S", "length": 1, "events": [
        {"time": 0.1, "method": "Ping"}, {"time": 0.15, "method": "Vanish"}, {"time": 0.2, "method": "Ping"}]}]}]})"));
    // A Ref turns false once its target is destroyed, whereas the raw pointers o, probe and a must
    // not be used after the next frame.
    eng::Ref<AnimProbe> ref(probe);
    // A single frame of 0.3 s passes all three events, so the object vanishes in the middle of the
    // calls, with the Ping at 0.2 still waiting.
    w.Frame(0.3f);
    EXPECT_FALSE(ref) << "destroyed by its own event";
    RunFor(w, 1.0f);
    EXPECT_EQ(w.Find("Doll"), nullptr);
}

TEST_F(AnimatorEdges, EventsOfBothStatesFireDuringACrossFade) {
    auto* o = w.CreateObject("Fader");
    auto* probe = o->AddComponent<AnimProbe>();
    auto* a = o->AddComponent<Animator>();
    a->SetController(ControllerFrom(w, R"({"layers": [{"states": [
      {"name": "A", "length": 1, "loop": true, "events": [{"time": 0.3, "method": "Value", "arg": 1}]},
      {"name": "B", "length": 1, "events": [{"time": 0.2, "method": "Value", "arg": 2}]}]}]})"));
    w.Frame(0.1f);
    a->CrossFade("B", 0.5f);
    // A goes on from 0.1 to 0.5 and passes 0.3, while B goes from 0 to 0.4 and passes 0.2. Both
    // events fall due 0.2 s into the fade, and the outgoing state's is expected first. The fade of
    // 0.5 s is still running at the end.
    RunFor(w, 0.4f);
    EXPECT_EQ(probe->values, (std::vector<int>{1, 2}));
}

}  // namespace

namespace {

TEST(AnimatorNonNumbers, NaNFromGameCodeNeverReachesThePose) {
    eng::World w;
    auto* o = w.CreateObject("Rig");
    w.CreateObject("Head", o->transform());
    auto* a = o->AddComponent<Animator>();
    a->SetController(ControllerFrom(w, R"({"headBone": "Head", "layers": [
      {"states": [{"name": "S", "loop": true, "clip": {"curves": [{"property": "position.x", "keys": [[0, 0], [1, 1]]}]}}]},
      {"name": "Top", "states": [{"name": "T", "clip": {"curves": [{"property": "position.y", "keys": [[0, 5]]}]}}]}]})"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    w.Frame(0.1f);
    // NaN is fed through each float the game can set here: speed, layer weight, look-at weight and
    // position, and start time. One frame runs with all of them in place, since a NaN once stored
    // in the clip time or the pose would survive later sums.
    a->speed = nan;
    a->SetLayerWeight(1, nan);
    a->SetLookAtWeight(nan);
    a->SetLookAtPosition({nan, 0, 0});
    a->Play("S", 0, nan);
    w.Frame(0.1f);
    // Only the speed is repaired. The NaN speed added no time in the frame before, so 0.1 s from
    // the restart at 0 gives x = 0.1.
    a->speed = 1;
    w.Frame(0.1f);
    glm::vec3 p = o->transform()->localPosition();
    // The head is checked as well, because the look-at turn has its own way of bringing a NaN into
    // a rotation.
    glm::quat q = o->transform()->Find("Head")->localRotation();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x));
    EXPECT_NEAR(p.x, 0.1f, 1e-4) << "restarted at 0 by the Play with a NaN time, then one frame";
    EXPECT_NEAR(p.y, 0, 1e-4) << "a NaN layer weight counts as 0";
}

}  // namespace
