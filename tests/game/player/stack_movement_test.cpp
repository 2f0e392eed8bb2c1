// The second stack's movement: stick input, speeds by stance and boots, climbing, the ladder
// trigger, the river current, slopes, baby mode and desktop keys.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "support/DatosDePrueba.h"
#include "support/PilaSegunda.h"

namespace {
using pila::json;

// Builds a new stack for each test and drops it before the base fixture goes. Speeds, boots and
// ladder state set by one test thus never reach the next.
class StackMovement : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        p = std::make_unique<pila::Pila>();
        p->settle();
    }
    void TearDown() override {
        p.reset();
        DatosDePrueba::TearDown();
    }
    // Moves the stick's knob directly in its own units, without pointer events, so the movement
    // tests do not depend on the finger handling tested at the end.
    void knob(glm::vec2 v) { p->obj("knob")->GetComponent<eng::RectTransform>()->anchoredPosition = v; }
    // Horizontal distance walked over one second after half a second of getting going.
    float walked(glm::vec2 stick) {
        // The first 25 frames are not measured. The next 50 last one second, so the distance
        // returned is also the speed in metres a second. The knob is centred again before
        // returning, and height is left out.
        knob(stick);
        p->frames(25);
        glm::vec3 a = p->pos();
        p->frames(50);
        glm::vec3 b = p->pos();
        knob({0, 0});
        return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
    }
    // The flag alone is not enough: `UpdateStandUp` applies it, and settling lets the body come to
    // rest in the new stance before anything is measured.
    void crawl() {
        p->player()->standup = false;
        p->player()->UpdateStandUp();
        p->settle();
    }
    std::unique_ptr<pila::Pila> p;
};

TEST_F(StackMovement, StickUnitsGiveInputWithADeadZoneOf15AndFullInputAt40) {
    // Past the dead zone the input grows evenly over 25 units: 25 gives (25 - 15) / 25 = 0.4 and
    // 16 gives 0.04. The sign is kept, and 15 itself still gives nothing.
    struct Case {
        float units, input;
    } cases[] = {{0, 0}, {10, 0}, {15, 0}, {-15, 0}, {25, 0.4f}, {-25, -0.4f}, {40, 1}, {-40, -1}, {16, 0.04f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_FLOAT_EQ(PlayerMovement::StickInput(c.units), c.input);
    }
    // The same value once more through the scene, to show that the movement reads the knob with
    // this rule.
    knob({25, 0});
    p->frames(1);
    EXPECT_FLOAT_EQ(p->movement()->moveAxes.x, 0.4f);
    EXPECT_FLOAT_EQ(p->movement()->moveAxes.y, 0);
}

TEST_F(StackMovement, SpeedFollowsStanceAndBoots) {
    EXPECT_NEAR(walked({0, 40}), 3.2f, 0.1f) << "standing";
    p->movement()->usingBoots = true;
    EXPECT_NEAR(walked({0, 40}), 5.0f, 0.1f) << "standing with boots";
    // The boots are still on here, which shows that crawling takes no speed from them: 1.6 with
    // and without.
    crawl();
    EXPECT_NEAR(walked({0, 40}), 1.6f, 0.1f) << "crawling with boots";
    p->movement()->usingBoots = false;
    EXPECT_NEAR(walked({0, 40}), 1.6f, 0.1f) << "crawling";
}

TEST_F(StackMovement, AFullDiagonalIsCutToFullSpeedAlongIt) {
    // Taken before the walk, so `a` to `b` also covers the half second that `d` leaves out. Only
    // the evenness of the two axes is read from it.
    glm::vec3 a = p->pos();
    float d = walked({40, 40});
    glm::vec3 b = p->pos();
    EXPECT_NEAR(d, 3.2f, 0.1f) << "not 3.2 x 1.41";
    EXPECT_NEAR(b.x - a.x, b.z - a.z, 0.15f) << "along the diagonal of right and forward";
    EXPECT_GT(b.x, a.x);
}

TEST_F(StackMovement, OnALadderTheStickClimbsStraightUpAndLettingGoHangs) {
    // Set by hand, with no ladder in the scene, so climbing is tested apart from the trigger that
    // switches it.
    p->movement()->onLadder = true;
    glm::vec3 a = p->pos();
    knob({0, 40});
    p->frames(50);
    glm::vec3 b = p->pos();
    EXPECT_NEAR(b.y - a.y, 2.25f, 0.05f) << "2.25 m/s for one second";
    EXPECT_NEAR(b.x, a.x, 1e-3f);
    EXPECT_NEAR(b.z, a.z, 1e-3f);
    knob({0, 0});
    // A whole second with the knob centred: a body under gravity would have dropped by metres.
    p->frames(50);
    EXPECT_NEAR(p->pos().y, b.y, 1e-3f) << "no gravity while climbing";
    knob({40, 0});
    // Half a second, so 2.25 m/s gives 1.125 m: climbing sideways is as fast as climbing up.
    p->frames(25);
    EXPECT_NEAR(p->pos().x - b.x, 1.125f, 0.05f) << "sideways along the player's right";
}

TEST_F(StackMovement, TheRiverCurrentCarriesThePlayerAlongWorldRight) {
    p->movement()->riverForce = 2;
    glm::vec3 a = p->pos();
    p->frames(50);
    glm::vec3 b = p->pos();
    EXPECT_NEAR(b.x - a.x, 2.0f, 0.1f) << "no input: the current alone";
    EXPECT_NEAR(b.z, a.z, 1e-3f);
    // The current and the walk add up without changing each other: 2 m along x from the river and
    // 3.2 m along z from the stick in the same second.
    knob({0, 40});
    p->frames(50);
    glm::vec3 c = p->pos();
    EXPECT_NEAR(c.x - b.x, 2.0f, 0.1f);
    EXPECT_NEAR(c.z - b.z, 3.2f, 0.15f) << "walking across it";
    knob({0, 0});
    // `riverForce` is still 2, so the standstill comes from the ladder state alone.
    p->movement()->onLadder = true;
    glm::vec3 d = p->pos();
    p->frames(25);
    EXPECT_NEAR(p->pos().x, d.x, 1e-3f) << "no current while climbing";
}

TEST_F(StackMovement, ARiversTriggerCarriesThePlayerOnlyWhileInside) {
    auto river = pila::Box("river", {0, 0.5f, 3}, {20, 1, 2});
    // As a solid box the river would stop the walk at its edge, and the strip could not be
    // crossed.
    river["components"][0]["isTrigger"] = true;
    river["components"].push_back({{"type", "RiverCurrent"}, {"strength", 2}});
    p->add(json::array({river}));
    knob({0, 40});
    glm::vec3 a = p->pos();
    // Three seconds at 3.2 m/s are about 9.6 m, enough to cross the strip and come out on the far
    // side. The crossing takes 0.75 s, in which a current of 2 m/s carries the player 1.5 m.
    p->frames(150);
    glm::vec3 b = p->pos();
    // Inside from z = 1.8 to 4.2 (the body's radius beyond the 2 m strip): 2.4 m at 3.2 m/s.
    EXPECT_NEAR(b.x - a.x, 2.0f * 2.4f / 3.2f, 0.15f);
    EXPECT_EQ(p->movement()->riverForce, 0) << "out of the river";
    EXPECT_GT(b.z, 5);
}

TEST_F(StackMovement, LadderTriggerSwitchesClimbingUnlessBlockedOrInBabyMode) {
    auto ladder = pila::Box("ladder", {0, 1, 2}, {1, 2, 1});
    ladder["components"][0]["isTrigger"] = true;
    ladder["components"].push_back({{"type", "LadderBehaviour"}});
    p->add(json::array({ladder}));
    knob({0, 40});
    // Leaves as soon as climbing starts, or after 2 s at the latest, so a trigger that never fires
    // fails the assertion instead of hanging the test.
    for (int i = 0; i < 100 && !p->movement()->onLadder; ++i) p->frames(1);
    ASSERT_TRUE(p->movement()->onLadder) << "walked into the ladder's trigger";
    knob({0, 0});
    // Leaving while blocked keeps climbing on.
    p->player()->blocked = true;
    // Placing the body elsewhere takes it out of the trigger without walking. The three frames
    // after it give the physics time to report the change.
    p->obj("player")->transform()->setPosition({0, 0.76f, -3});
    p->frames(3);
    EXPECT_TRUE(p->movement()->onLadder);
    p->player()->blocked = false;
    // The exit made while blocked is not made up for later, so the player is put into the trigger
    // again and then taken out unblocked.
    p->obj("player")->transform()->setPosition({0, 1, 2});
    p->frames(3);
    p->obj("player")->transform()->setPosition({0, 0.76f, -3});
    p->frames(3);
    EXPECT_FALSE(p->movement()->onLadder) << "left the trigger";
    // Switched on only once climbing is off, so the final check sees whether entering turns it on.
    p->get<PlayerMovementClimb>("switch")->isBaby = true;
    p->obj("player")->transform()->setPosition({0, 1, 2});
    p->frames(3);
    EXPECT_FALSE(p->movement()->onLadder) << "baby mode ignores ladders";
}

TEST_F(StackMovement, OnSlopeSeesGroundThatIsNotLevel) {
    EXPECT_FALSE(p->movement()->OnSlope()) << "level floor";
    auto ramp = pila::Box("ramp", {0, 0, 6}, {4, 0.2f, 6});
    // Tilts the box 20 degrees about x, so the ground under the player is no longer level.
    ramp["rotation"] = {-20, 0, 0};
    p->add(json::array({ramp}));
    p->obj("player")->transform()->setPosition({0, 1.6f, 6});
    p->settle();
    EXPECT_TRUE(p->movement()->OnSlope());
    // The body has not moved. Shortening the ray is enough to lose the slope, as the check sees
    // only ground within its reach.
    p->movement()->slopeForceRayLength = 0.1f;
    EXPECT_FALSE(p->movement()->OnSlope()) << "a ray too short to reach the ground";
}

TEST_F(StackMovement, BabyModeStopsTheMovementAndTheCameraPlacement) {
    p->get<PlayerMovementClimb>("switch")->isBaby = true;
    glm::vec3 a = p->pos();
    // Put far away on purpose: in normal play the camera would be back at the eyes after a single
    // frame.
    p->obj("camera")->transform()->setPosition({5, 5, 5});
    knob({0, 40});
    p->frames(1);
    EXPECT_GT(glm::distance(p->obj("camera")->transform()->position(), p->obj("eyes")->transform()->position()), 4)
        << "not put at the eyes";
    // With the frame above this makes half a second of full stick, which would carry a walking
    // player about 1.6 m.
    p->frames(24);
    EXPECT_NEAR(glm::distance(p->pos(), a), 0.0f, 1e-3f);
}

TEST_F(StackMovement, TheCameraIsAtTheEyesAfterEveryFrame) {
    knob({10, 40});
    // Starts the camera out of place, so that even the first frame has something to correct.
    p->obj("camera")->transform()->setLocalPosition({0, 2, 0});
    for (int i = 0; i < 20; ++i) {
        p->frames(1);
        ASSERT_NEAR(glm::distance(p->obj("camera")->transform()->position(), p->obj("eyes")->transform()->position()),
                    0, 1e-4f)
            << "frame " << i;
    }
}

TEST_F(StackMovement, DesktopKeysMoveWithTheStickIgnored) {
    p->movement()->pc = true;
    knob({40, 0});  // ignored in desktop play
    p->w.input().InjectKey("w", true);
    // The knob is held fully to the right while the key asks for forward, so a stick that still
    // counted would show in the sideways input.
    float d = walked({40, 0});
    EXPECT_NEAR(d, 3.2f, 0.15f);
    // `walked` has centred the knob by now, but no frame has run since, so the axes are those of
    // the last frame with the knob held.
    EXPECT_NEAR(p->movement()->moveAxes.x, 0, 1e-4f);
    p->w.input().InjectKey("w", false);
}

TEST_F(StackMovement, TheStickFollowsOneFingerWithinItsRangeAndGoesBackOnLift) {
    auto* knobRect = p->obj("knob")->GetComponent<eng::RectTransform>();
    glm::vec2 centre = knobRect->screenPosition();
    eng::PointerEventData e;
    e.pointerId = 3;
    e.position = centre;
    p->stick()->OnPointerDown(e);
    // The fractions are cut toward zero: 30.7 becomes 30, not 31, and -12.2 becomes -12, not -13.
    e.position = centre + glm::vec2(30.7f, -12.2f);
    p->stick()->OnBeginDrag(e);
    EXPECT_EQ(knobRect->anchoredPosition, glm::vec2(30, -12)) << "whole units";
    eng::PointerEventData other;
    other.pointerId = 4;
    other.position = centre + glm::vec2(-80, 0);
    p->stick()->OnDrag(other);
    EXPECT_EQ(knobRect->anchoredPosition, glm::vec2(30, -12)) << "a second finger moves nothing";
    // Each axis is limited by itself, so a corner of 100 by 100 can be reached, further from the
    // centre than 100 in a straight line.
    e.position = centre + glm::vec2(250, 130);
    p->stick()->OnDrag(e);
    EXPECT_EQ(knobRect->anchoredPosition, glm::vec2(100, 100)) << "at most MovementRange on each axis";
    // Lifting the other finger leaves the knob where it is; only the finger that took the stick
    // can release it.
    p->stick()->OnPointerUp(other);
    EXPECT_EQ(knobRect->anchoredPosition, glm::vec2(100, 100));
    p->stick()->OnPointerUp(e);
    EXPECT_EQ(knobRect->anchoredPosition, glm::vec2(0, 0));
}

}  // namespace
