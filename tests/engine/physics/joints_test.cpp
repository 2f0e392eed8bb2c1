// Joints: hinge limits and motor, springs, fixed and character joints, made and unmade at run
// time.
#include <cmath>

#include "PhysicsFixture.h"

namespace phys_test {
namespace {

class JointsTest : public PhysicsTest {
protected:
    // A 1 m wide door whose left edge (x = 0) is its hinge line.
    eng::HingeJoint* door(bool limits, float motorSpeed) {
        // The centre is half a door width from x = 0, which puts the left edge on the hinge line.
        eng::Rigidbody* rb = crate("Door", {0.5f, 1, 0});
        rb->GetComponent<eng::BoxCollider>()->size = {1, 2, 0.1f};
        // With gravity off, only the motor and the joint act on the door.
        rb->useGravity = false;
        auto* h = rb->object()->AddComponent<eng::HingeJoint>();
        // Local to the body: 0.5 m left of the centre at x = 0.5 is world x = 0.
        h->anchor = {-0.5f, 0, 0};
        h->axis = {0, 1, 0};
        h->useLimits = limits;
        // Angles in degrees counted from the pose in which the joint is made, so 0 is the closed
        // door and 90 the open one.
        h->limits = {0, 90, 0};
        h->useMotor = true;
        h->motor = {motorSpeed, 500, false};
        return h;
    }
    float yaw(const eng::Component* c) const {
        // A turn by angle a about +y takes local +x to (cos a, 0, -sin a), hence the minus on z
        // below: a door opened 90 degrees points along -z and gives atan2(1, 0) = 90.
        glm::vec3 f = c->transform()->right();  // the door's width direction
        return glm::degrees(std::atan2(-f.z, f.x));
    }
};

// expectedAngle is where the door should be after the test's 2 s, whether a limit stopped it or it
// is still turning.
struct HingeCase {
    const char* name;
    bool limits;
    float motorSpeed;
    float expectedAngle;
};

class HingeTest : public JointsTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeTest, AMotorTurnsTheDoorUntilTheLimitStopsIt) {
    const HingeCase& k = GetParam();
    eng::HingeJoint* h = door(k.limits, k.motorSpeed);
    steps(100);  // 2 s: 360 degrees of motor travel
    EXPECT_NEAR(h->angle(), k.expectedAngle, 4) << k.name;
    // Measured from the transform, so a joint that reported a right angle without turning the door
    // would fail here.
    EXPECT_NEAR(yaw(h), k.expectedAngle, 4) << "the angle is the door's own turn about +y";
    // The hinge line stays put: the door's left edge is still at the origin.
    glm::vec3 edge = h->transform()->TransformPoint(h->anchor);
    EXPECT_NEAR(glm::length(edge - glm::vec3(0, 1, 0)), 0, 0.02f);
}

// At 180 degrees a second the door would travel 360 in 2 s, so the limit must hold it at 90.
// Driven the other way it starts on its lower limit and stays at 0. Without limits, 45 degrees a
// second for 2 s gives 90.
INSTANTIATE_TEST_SUITE_P(Hinges, HingeTest,
                         ::testing::Values(HingeCase{"opens_to_the_limit", true, 180, 90},
                                           HingeCase{"closes_to_the_limit", true, -180, 0},
                                           HingeCase{"no_limit_keeps_turning", false, 45, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointsTest, AFreeSpinningMotorDrivesButNeverBrakes) {
    eng::HingeJoint* h = door(false, 90);
    h->motor.freeSpin = true;
    steps(25);
    EXPECT_NEAR(h->velocity(), 90, 10) << "driven up to its speed";
    // Replaces the whole motor, which also turns free spin off again.
    h->motor = {360, 500, false};  // spun up faster by a normal motor
    steps(25);
    // The next part only means something if the door really is fast by now, so the test stops here
    // otherwise.
    ASSERT_NEAR(h->velocity(), 360, 20);
    // The target is now far below the current speed, and with free spin on the motor must leave
    // that speed alone.
    h->motor = {90, 500, true};
    steps(10);
    EXPECT_GT(h->velocity(), 300) << "a free-spinning motor does not hold it back";
    h->motor.freeSpin = false;
    steps(25);
    EXPECT_NEAR(h->velocity(), 90, 10) << "a normal motor brakes to its speed";
}

TEST_F(JointsTest, ChangingLimitsOrMotorKeepsTheRestPose) {
    eng::HingeJoint* h = door(true, 180);
    steps(100);
    ASSERT_NEAR(h->angle(), 90, 4);
    // The door stands at 90, outside the new range. If changing the limits took a new rest pose,
    // zero would move to the open position and the checks below would come out a quarter turn off.
    h->limits = {0, 45, 0};  // a door that may now open only half as far, driven shut
    h->motor.targetVelocity = -180;
    steps(100);
    EXPECT_NEAR(h->angle(), 0, 4) << "angles still count from where the joint was made";
    EXPECT_NEAR(yaw(h), 0, 4);
    h->motor.targetVelocity = 180;
    steps(100);
    // Two seconds at this speed would be 360 degrees, so it is the new limit that stops the door
    // at 45.
    EXPECT_NEAR(h->angle(), 45, 4);
}

TEST_F(JointsTest, ASpringPullsItsBodyBackToTheAnchor) {
    eng::Rigidbody* rb = crate("Weight", {0, 5, 0});
    rb->useGravity = false;
    auto* sp = rb->object()->AddComponent<eng::SpringJoint>();
    sp->spring = 50;
    sp->damper = 2;
    // A twin without a spring, 10 m to the side, that shows the same push would otherwise carry a
    // body away.
    eng::Rigidbody* loose = crate("Loose", {0, 5, 10});
    loose->useGravity = false;
    // Lets the spring set its anchor at the starting place before the push moves the body.
    steps(1);
    EXPECT_NEAR(glm::distance(sp->connectedAnchor, glm::vec3(0, 5, 0)), 0, 1e-4f) << "auto-configured at rest";
    rb->setVelocity({3, 0, 0});
    loose->setVelocity({3, 0, 0});
    float farthest = 0;
    for (int i = 0; i < 250; ++i) {
        steps(1);
        // Sampled at each step because the swing has died down by the end, when the distance alone
        // would not show that the body ever moved.
        farthest = std::max(farthest, sp->currentDistance());
    }
    EXPECT_GT(farthest, 0.2f);
    EXPECT_LT(farthest, 0.6f) << "v / sqrt(k/m) = 0.42 m at most";
    EXPECT_LT(sp->currentDistance(), 0.05f) << "pulled back and settled";
    // 3 m/s over 250 steps of 0.02 s is 15 m.
    EXPECT_NEAR(loose->transform()->position().x, 15, 0.01f) << "without a spring it just flies";
}

TEST_F(JointsTest, ASpringToAConnectedBodyPullsTowardItsAnchorAndLetsGoWhenCleared) {
    eng::SceneObject* hook = make("Hook", {0, 10, 0});
    auto* hookBody = hook->AddComponent<eng::Rigidbody>();
    hookBody->isKinematic = true;
    eng::Rigidbody* load = crate("Load", {0, 8, 0});
    load->useGravity = false;
    // Made at run time on the hook, pulling the load's top toward the hook.
    auto* sp = load->object()->AddComponent<eng::SpringJoint>();
    // Turned off so that the anchor set below is kept and not replaced by one computed from the
    // current pose.
    sp->autoConfigureConnectedAnchor = false;
    sp->anchor = {0, 0.5f, 0};
    sp->connectedAnchor = {0, 0, 0};
    sp->spring = 40;
    sp->damper = 5;
    sp->connectedBody = hookBody;
    steps(250);
    // The spring closes the gap between the load's top and the hook at y = 10, so the load's
    // centre rests half a metre lower.
    EXPECT_NEAR(load->transform()->position().y, 9.5f, 0.1f);
    sp->connectedBody = nullptr;  // now pulls toward the world point (0, 0, 0)
    load->useGravity = true;
    sp->spring = 0;
    sp->damper = 0;
    steps(50);
    // One second of free fall drops nearly 5 m, from 9.5 to about 4.6.
    EXPECT_LT(load->transform()->position().y, 6.0f) << "released: falls";
    w.Destroy(sp);
    steps(1);
    // Looked up on the object again after a step, since sp must not be used once the component is
    // destroyed.
    EXPECT_EQ(load->object()->GetComponent<eng::SpringJoint>(), nullptr);
}

TEST_F(JointsTest, AFixedJointHoldsABodyToAnother) {
    eng::Rigidbody* base = crate("Base", {0, 3, 0});
    base->isKinematic = true;
    eng::Rigidbody* held = crate("Held", {1.5f, 3, 0});
    auto* j = held->object()->AddComponent<eng::FixedJoint>();
    j->connectedBody = base;
    steps(100);
    // Gravity is on for held, so staying put for 2 s is the joint's work.
    EXPECT_NEAR(glm::distance(held->transform()->position(), glm::vec3(1.5f, 3, 0)), 0, 0.05f);
    // Moves a kinematic base by its transform; the joint has to pull the held body up 3 m within a
    // second.
    base->transform()->setPosition({0, 6, 0});  // the held body follows
    steps(50);
    EXPECT_NEAR(glm::distance(held->transform()->position(), glm::vec3(1.5f, 6, 0)), 0, 0.1f);
    j->setEnabled(false);
    steps(50);
    EXPECT_LT(held->transform()->position().y, 4.0f) << "switched off: it falls";
}

TEST_F(JointsTest, ACharacterJointLimitsTheSwing) {
    eng::Rigidbody* torso = crate("Torso", {0, 5, 0});
    torso->isKinematic = true;
    eng::Rigidbody* limb = crate("Limb", {0, 3.9f, 0});
    // The limb is 1 m long and centred at 3.9, so its top, where the anchor sits, is at 4.4.
    limb->GetComponent<eng::BoxCollider>()->size = {0.2f, 1, 0.2f};
    auto* j = limb->object()->AddComponent<eng::CharacterJoint>();
    j->connectedBody = torso;
    j->anchor = {0, 0.5f, 0};
    j->axis = {0, 1, 0};  // twist along the limb
    j->swingAxis = {1, 0, 0};
    j->swing1Limit = {20, 0};
    j->swing2Limit = {20, 0};
    // The joint must exist in the simulation before the push, or the limb would fly off unheld.
    steps(1);
    // Pushed at the lower end, 1 m from the anchor, so the impulse swings the limb instead of
    // sliding it.
    limb->AddForceAtPosition({0, 0, 30}, limb->transform()->TransformPoint({0, -0.5f, 0}), eng::ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        glm::vec3 down = -limb->transform()->up();
        // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that.
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(down, glm::vec3(0, -1, 0)), -1.0f, 1.0f))));
    }
    EXPECT_GT(widest, 10) << "it did swing";
    // Seven degrees above the 20 degree limit, as a solver may let a limit give a little under a
    // hard impulse.
    EXPECT_LT(widest, 27) << "but not past the limit";
}

TEST_F(JointsTest, AJointWithoutABodyWaitsForOne) {
    eng::SceneObject* o = make("Arm", {0, 5, 0});
    o->AddComponent<eng::BoxCollider>();
    auto* j = o->AddComponent<eng::FixedJoint>();
    steps(5);  // warns once, does nothing
    EXPECT_NEAR(o->transform()->position().y, 5, 1e-5f);
    // Without the joint, this body would fall nearly 5 m in the 50 steps that follow.
    auto* rb = o->AddComponent<eng::Rigidbody>();
    steps(50);
    EXPECT_NEAR(o->transform()->position().y, 5, 0.05f) << "now fixed to the world where it was";
    EXPECT_FALSE(j->isBroken());
    (void)rb;
}

TEST_F(JointsTest, AJointBreaksPastItsBreakForce) {
    eng::Rigidbody* base = crate("Base", {0, 3, 0});
    base->isKinematic = true;
    eng::Rigidbody* held = crate("Held", {0, 1.5f, 0});
    held->mass = 100;  // about 981 N of weight
    auto* j = held->object()->AddComponent<eng::FixedJoint>();
    j->connectedBody = base;
    j->breakForce = 100;
    // Turns false when the joint is destroyed, so it can be tested afterwards, whereas the plain
    // pointer j could not.
    eng::Ref<eng::FixedJoint> ref(j);
    // The weight is almost ten times the break force, so the joint gives way early and most of
    // these 0.4 s are free fall.
    steps(20);
    EXPECT_FALSE(ref) << "a broken joint is destroyed";
    EXPECT_EQ(held->object()->GetComponent<eng::FixedJoint>(), nullptr);
    EXPECT_LT(held->transform()->position().y, 1.3f);
}

}  // namespace
}  // namespace phys_test
