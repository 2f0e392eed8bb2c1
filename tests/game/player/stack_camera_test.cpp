// The second stack's camera: drags that may turn it, the turn and its limits, the smoothing
// toward the wanted angles, baby mode's follow from behind, the doll scene and falling into a hole.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "support/DatosDePrueba.h"
#include "support/PilaSegunda.h"

namespace {
using pila::json;

// Each test gets a new `Pila`, let settle before the test body runs. `cam` only points into it and
// is never freed here.
class StackCamera : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        p = std::make_unique<pila::Pila>();
        p->settle();
        cam = p->camera();
    }
    // The stack is destroyed before the base fixture is torn down, the reverse of `SetUp`. After
    // the reset `cam` points at nothing usable.
    void TearDown() override {
        p.reset();
        DatosDePrueba::TearDown();
    }
    // The baby flag lives on the `switch` object, not on the camera, which reads it from there.
    void baby(bool on) { p->get<PlayerMovementClimb>("switch")->isBaby = on; }
    // The delta is left at zero for the start and the end of a drag, where only the finger and the
    // position matter.
    eng::PointerEventData drag(int finger, glm::vec2 at, glm::vec2 delta = {0, 0}) {
        eng::PointerEventData e;
        e.pointerId = finger;
        e.position = at;
        e.delta = delta;
        return e;
    }
    std::unique_ptr<pila::Pila> p;
    PlayerCameraMovement* cam = nullptr;
};

TEST_F(StackCamera, OnlyDragsStartingRightOfTheFirstThirdTurnOutsideBabyMode) {
    eng::Application::Get().SetScreenSize(1080, 1920);
    // A third of 1080 pixels is 360. A start exactly there does not turn and one at 361 does; in
    // baby mode the left part turns as well.
    struct Case {
        float x;
        bool baby, turns;
    } cases[] = {{300, false, false}, {360, false, false}, {361, false, true}, {400, false, true}, {100, true, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.x);
        // Cleared so that a case which should not turn cannot pass or fail on the state left by
        // the one before.
        cam->orbiting = false;
        baby(c.baby);
        cam->OnStartOrbit({c.x, 500});
        EXPECT_EQ(cam->orbiting, c.turns);
        cam->OnFinishOrbit(0, 0);
        EXPECT_FALSE(cam->orbiting);
    }
}

TEST_F(StackCamera, ADragTurnsBySensitivityTimesPixelsTimesFrameTime) {
    // `DoOrbit` scales by the length of the last frame, so one has to run first. With sensitivity
    // 10, 5 pixels give 10 x 5 x 0.02 = 1 degree.
    p->frames(1);  // a frame of 0.02 s
    cam->sensivityValue = 10;
    // `force` stands in for `orbiting`, but `canLook` outranks both: the last row has both set and
    // still nothing changes.
    struct Case {
        bool orbiting, force, canLook, invertY;
        float dx, dy, yaw, pitch;
    } cases[] = {
        {true, false, true, false, 5, 5, 1, -1},   // upward drag lowers the wanted pitch
        {true, false, true, true, 5, 5, 1, 1},     // inverted
        {false, false, true, false, 5, 5, 0, 0},   // not a turning drag
        {false, true, true, false, -5, 0, -1, 0},  // forced
        {true, true, false, false, 5, 5, 0, 0},    // looking switched off
    };
    for (auto c : cases) {
        // `DoOrbit` adds to the wanted angles, so they go back to zero before each case.
        cam->desiredX = cam->desiredY = 0;
        cam->orbiting = c.orbiting;
        cam->canLook = c.canLook;
        cam->invertY = c.invertY;
        cam->DoOrbit(c.dx, c.dy, c.force);
        EXPECT_FLOAT_EQ(cam->desiredX, c.yaw);
        EXPECT_FLOAT_EQ(cam->desiredY, c.pitch);
    }
}

TEST_F(StackCamera, PitchStopsAtItsLimits) {
    p->frames(1);
    cam->orbiting = true;
    // At the default sensitivity of 10 this asks for 2000 degrees in one step, so the value read
    // back can only be the limit.
    cam->DoOrbit(0, -10000, false);
    EXPECT_FLOAT_EQ(cam->desiredY, 90);
    cam->DoOrbit(0, 10000, false);
    EXPECT_FLOAT_EQ(cam->desiredY, -90);
    // Baby mode narrows the range from -90..90 to 0..30. The pitch is still -90 from the drag
    // above, outside the new range, and the next drag brings it to 0.
    baby(true);
    cam->DoOrbit(0, 10000, false);
    EXPECT_FLOAT_EQ(cam->desiredY, 0);
    cam->DoOrbit(0, -10000, false);
    EXPECT_FLOAT_EQ(cam->desiredY, 30);
}

TEST_F(StackCamera, TheCameraTurnsPartWayEachFrameAndThePlayerAtOnce) {
    EXPECT_EQ(eng::Application::Get().targetFrameRate(), 60);
    // Setting the wanted angle directly leaves out the drag, so only the following of that angle
    // is measured.
    cam->desiredX = 30;
    p->frames(1);
    // 20 x 0.02 s of the way from 0 to 30 degrees.
    EXPECT_NEAR(p->obj("camera")->transform()->eulerAngles().y, 12, 0.3f);
    EXPECT_NEAR(p->obj("player")->transform()->eulerAngles().y, 30, 1e-3f);
    // Each frame leaves 0.6 of the gap, so after 30 frames practically nothing remains of the 18
    // degrees.
    p->frames(30);
    EXPECT_NEAR(p->obj("camera")->transform()->eulerAngles().y, 30, 0.01f);
    cam->desiredY = 20;
    p->frames(30);
    EXPECT_NEAR(p->obj("camera")->transform()->eulerAngles().x, 20, 0.01f);
    EXPECT_NEAR(p->obj("player")->transform()->eulerAngles().x, 0, 1e-3f) << "the player turns about the vertical only";
}

TEST_F(StackCamera, AfterFallingIntoAHoleDragsChangeNothingUntilTheCameraStartsAgain) {
    p->get<PlayerAnimator>("rig")->ResetAnimation();
    cam->OnFallInHole();
    EXPECT_FALSE(p->get<eng::Animation>("rig")->isPlaying());
    EXPECT_FALSE(p->get<PlayerAnimator>("rig")->canAnimate);
    // Turning is switched on by hand, so the unchanged angles below come from the fall and not
    // from the lack of a drag.
    cam->orbiting = true;
    cam->DoOrbit(50, 50, false);
    EXPECT_EQ(cam->desiredX, 0);
    EXPECT_EQ(cam->desiredY, 0);
    // Lifts the block set by the fall. `orbiting` is still true from above, so the next drag
    // counts without a new start.
    cam->StartCamera();
    cam->DoOrbit(50, 0, false);
    EXPECT_GT(cam->desiredX, 0);
}

TEST_F(StackCamera, TheSensitivityIsKeptInThePreferences) {
    cam->ChangeCameraSensivity(7.5f);
    EXPECT_EQ(cam->sensivityValue, 7.5f);
    EXPECT_EQ(eng::Preferences::Get().GetFloat("stack2.cameraSensitivity"), 7.5f);
    cam->ChangeCameraSensivity(std::nanf(""));
    EXPECT_EQ(cam->sensivityValue, 7.5f) << "not a number: refused";
}

TEST_F(StackCamera, TheViewBeforeTheDollSceneComesBackAndStays) {
    cam->desiredX = 60;
    cam->desiredY = 10;
    // Sixty frames let the smoothed camera arrive at 60 and 10 degrees, so the view kept by
    // `OnUsedDoll` is the settled one.
    p->frames(60);
    cam->OnUsedDoll();
    glm::vec3 kept = p->pos();
    glm::vec3 forward = p->obj("camera")->transform()->forward();
    // Place and wanted angles are changed during the scene, so that coming back to the old view
    // takes a real restore.
    p->obj("player")->transform()->setPosition({5, 0.76f, 5});
    cam->desiredX = 200;
    cam->desiredY = -40;
    p->frames(60);
    // A fall turns looking off. Ending the doll scene afterwards has to turn it on again, which
    // the `canLook` check needs.
    cam->OnFallInHole();
    cam->OnFinishUsingDoll();
    EXPECT_TRUE(cam->canLook);
    // Were the wanted angles left at 200 and -40, the camera would drift toward them over these 30
    // frames; checking afterwards shows the angles were restored too.
    p->frames(30);
    EXPECT_NEAR(glm::distance(p->pos(), kept), 0, 0.05f);
    EXPECT_NEAR(p->obj("player")->transform()->eulerAngles().y, 60, 0.1f);
    EXPECT_NEAR(glm::dot(p->obj("camera")->transform()->forward(), forward), 1, 1e-4f);
}

TEST_F(StackCamera, InBabyModeTheCameraPullsInWhenSomethingIsBehind) {
    baby(true);
    glm::vec3 eyes = p->obj("eyes")->transform()->position();
    // Starts 2 m behind the eyes, so the distance left after one frame is 2 x e^-0.2, about 1.64
    // m.
    p->obj("camera")->transform()->setPosition(eyes + glm::vec3(0, 0, -2));
    p->frames(1);
    // One step of 1 - e^(-10 x 0.02) of the way to the eyes.
    float share = 1 - std::exp(-0.2f);
    EXPECT_NEAR(glm::distance(p->obj("camera")->transform()->position(), eyes), 2 * (1 - share), 1e-3f);
    // The wall is 0.2 m thick and centred 1.5 m behind the eyes, so its near face is 1.4 m away.
    // With it there the camera ends at the `zoom` object.
    p->add(json::array({pila::Box("wall", {eyes.x, eyes.y, eyes.z - 1.5f}, {3, 3, 0.2f})}));
    p->frames(100);
    EXPECT_NEAR(glm::distance(p->obj("camera")->transform()->position(), p->obj("zoom")->transform()->position()), 0,
                1e-3f);
}

// The area remembers which finger may turn. The first begins at 100, left of the 360 limit, and
// stays without effect even after the second begins at 700.
TEST_F(StackCamera, TheLookAreaTurnsOnlyForTheFingerThatStartedRightOfTheStick) {
    eng::Application::Get().SetScreenSize(1080, 1920);
    auto* area = p->get<GameLookInputMobile>("look");
    p->frames(1);
    area->OnBeginDrag(drag(1, {100, 500}));
    area->OnDrag(drag(1, {150, 500}, {50, 0}));
    EXPECT_EQ(cam->desiredX, 0) << "begun over the stick's third";
    area->OnBeginDrag(drag(2, {700, 500}));
    area->OnDrag(drag(1, {200, 500}, {50, 0}));
    EXPECT_EQ(cam->desiredX, 0) << "the first finger still does not turn";
    area->OnDrag(drag(2, {750, 500}, {50, 0}));
    EXPECT_FLOAT_EQ(cam->desiredX, 10.0f * 50 * 0.02f);
    // Lifting the first finger must not end the turn, which belongs to the second.
    area->OnEndDrag(drag(1, {200, 500}));
    EXPECT_TRUE(cam->orbiting);
    area->OnEndDrag(drag(2, {750, 500}));
    EXPECT_FALSE(cam->orbiting);
}

TEST_F(StackCamera, InDesktopPlayTheMouseTurns) {
    p->movement()->pc = true;
    // The vertical sign flips as it does for a drag: -10 gives a wanted pitch of +2, and 30 gives
    // a yaw of 6.
    p->w.input().InjectMouseDelta({30, -10});
    p->frames(1);
    EXPECT_FLOAT_EQ(cam->desiredX, 10.0f * 30 * 0.02f);
    EXPECT_FLOAT_EQ(cam->desiredY, 10.0f * 10 * 0.02f);
    p->movement()->pc = false;
    p->w.input().InjectMouseDelta({30, 0});
    p->frames(1);
    // The yaw is still the 6 degrees of the first part; had the second movement counted, it would
    // be 12.
    EXPECT_FLOAT_EQ(cam->desiredX, 10.0f * 30 * 0.02f) << "touch play ignores the mouse";
}

}  // namespace
