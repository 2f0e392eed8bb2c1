// Rigid bodies: gravity, kinematic following, teleports, constraints, forces, drag, sleep,
// continuous collision and settings changed at run time.
#include <cmath>

#include "engine/core/Log.h"
#include "PhysicsFixture.h"

namespace phys_test {
namespace {

using eng::ForceMode;
using eng::RigidbodyConstraints;

class BodiesTest : public PhysicsTest {
protected:
    // A crate without gravity, so that its motion comes from what the test does to it. The mass of
    // 1 makes an impulse equal to the change in speed.
    eng::Rigidbody* floating(const std::string& name, const glm::vec3& pos, float mass = 1) {
        eng::Rigidbody* rb = crate(name, pos);
        rb->useGravity = false;
        rb->mass = mass;
        return rb;
    }
    glm::vec3 pos(const eng::Rigidbody* rb) const { return rb->transform()->position(); }
};

struct FallCase {
    const char* name;
    bool useGravity, kinematic;
    // Height after one second for a body that starts at y = 10.
    float expectedY;
};

class FallTest : public BodiesTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, GravityMovesOnlyDynamicBodiesThatUseIt) {
    const FallCase& k = GetParam();
    eng::Rigidbody* rb = crate("Crate", {0, 10, 0});
    rb->useGravity = k.useGravity;
    rb->isKinematic = k.kinematic;
    steps(50);
    // The exact fall is 4.905 m, giving 5.095. Stepping with velocity updated before position
    // falls 9.81 * 0.0004 * 1275 = 5.003 m instead, giving 4.997; the tolerance has to cover that
    // difference of about 0.1.
    EXPECT_NEAR(pos(rb).y, k.expectedY, 0.15f) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Gravity, FallTest,
                         ::testing::Values(FallCase{"dynamic", true, false, 10 - 0.5f * 9.81f},
                                           FallCase{"no_gravity", false, false, 10},
                                           FallCase{"kinematic", true, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodiesTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    floor();
    eng::Rigidbody* pusher = crate("Pusher", {-2, 0.5f, 0});
    pusher->isKinematic = true;
    eng::Rigidbody* box = crate("Box", {0, 0.5f, 0});
    for (int i = 0; i < 60; ++i) {
        // The transform is moved before each step, so the step sees a small move of 0.04 m and not
        // one large jump. The facing sides start 1 m apart, so the pusher reaches the box after
        // about 25 of the 60 steps.
        pusher->transform()->setPosition(pos(pusher) + glm::vec3(0.04f, 0, 0));  // 2 m/s
        steps(1);
    }
    EXPECT_NEAR(pos(pusher).x, -2 + 60 * 0.04f, 1e-4f) << "the kinematic body stays where its transform is";
    EXPECT_NEAR(pos(pusher).y, 0.5f, 1e-4f);
    // Both boxes are 1 m wide, so their centres are 1 m apart when they touch. The pusher ends at
    // x = 0.4 and the box near 1.4; 0.9 leaves room for a slight overlap.
    EXPECT_GT(pos(box).x, pos(pusher).x + 0.9f) << "pushed ahead";
    EXPECT_GT(pos(box).x, 0.3f);
}

TEST_F(BodiesTest, SettingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    eng::Rigidbody* rb = floating("Crate", {0, 0, 0});
    rb->setVelocity({1, 0, 0});
    steps(10);
    // Replaces the 0.2 m travelled so far. Ten more steps at 1 m/s add another 0.2 m to the new
    // position, hence 100.2, which also shows that the jump itself was not turned into speed.
    rb->transform()->setPosition({100, 5, 0});
    steps(10);
    EXPECT_NEAR(pos(rb).x, 100.2f, 0.01f);
    EXPECT_NEAR(pos(rb).y, 5, 0.01f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-3f);
}

// The velocity and spin are what the test asks for; the expected pair is what must be left once
// the frozen axes are taken out.
struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    glm::vec3 velocity, spin;
    glm::vec3 expectedVelocity, expectedSpin;
};

class FreezeTest : public BodiesTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesDoNotMove) {
    const FreezeCase& k = GetParam();
    eng::Rigidbody* rb = floating("Crate", {0, 0, 0});
    rb->constraints = k.constraints;
    // One step runs with the constraints in place before the body is pushed.
    steps(1);
    // VelocityChange ignores mass, so the vectors in the table are directly the speeds the body
    // would gain if nothing were frozen.
    rb->AddForce(k.velocity, ForceMode::VelocityChange);
    rb->AddTorque(k.spin, ForceMode::VelocityChange);
    steps(10);
    EXPECT_NEAR(glm::distance(rb->velocity(), k.expectedVelocity), 0, 1e-3f) << k.name;
    EXPECT_NEAR(glm::distance(rb->angularVelocity(), k.expectedSpin), 0, 0.05f) << k.name;
    // Zero speed at the end could still hide a shift made earlier, so the position is checked too.
    // The "none" case is left out because its body does travel along x.
    if (k.expectedVelocity.x == 0) {
        EXPECT_NEAR(pos(rb).x, 0, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(
        FreezeCase{"none", RigidbodyConstraints::None, {1, 2, 3}, {0, 1, 0}, {1, 2, 3}, {0, 1, 0}},
        FreezeCase{"position_x", RigidbodyConstraints::FreezePositionX, {1, 2, 3}, {0, 0, 0}, {0, 2, 3}, {0, 0, 0}},
        FreezeCase{"all_position", RigidbodyConstraints::FreezePosition, {1, 2, 3}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
        FreezeCase{"rotation_x_z", RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
                   {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}},
        FreezeCase{"all", RigidbodyConstraints::FreezeAll, {1, 2, 3}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pushes its body with a steady force every physics step.
class Thruster : public eng::Component {
public:
    glm::vec3 force{0};
    ForceMode mode = ForceMode::Force;

private:
    // Runs once per physics step, so a force given here acts over the whole run. The object needs
    // a Rigidbody of its own, since the lookup result is used directly.
    void FixedUpdate() override { GetComponent<eng::Rigidbody>()->AddForce(force, mode); }
};

struct ForceCase {
    const char* name;
    ForceMode mode;
    // Force and Acceleration act over time and have to be repeated each step; Impulse and
    // VelocityChange change the speed at once and are given a single time.
    bool everyStep;
    float expectedSpeed;  // after 1 s, 2 kg body, force of 10 along x
};

class ForceTest : public BodiesTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ForceModesScaleByMassAndTimeAsDocumented) {
    const ForceCase& k = GetParam();
    eng::Rigidbody* rb = floating("Crate", {0, 0, 0}, 2);
    if (k.everyStep) {
        auto* t = rb->object()->AddComponent<Thruster>();
        t->force = {10, 0, 0};
        t->mode = k.mode;
    } else {
        steps(1);
        rb->AddForce({10, 0, 0}, k.mode);
    }
    steps(50);
    // With 10 along x, 2 kg and 1 s: Force gives 10 / 2 * 1 = 5, Acceleration 10 * 1 = 10, Impulse
    // 10 / 2 = 5 and VelocityChange 10. One step of the thruster adds 0.1 or 0.2 m/s, so the 5%
    // margin allows for a step more or less.
    EXPECT_NEAR(rb->velocity().x, k.expectedSpeed, 0.05f * k.expectedSpeed) << k.name;
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, true, 5},
                                           ForceCase{"acceleration", ForceMode::Acceleration, true, 10},
                                           ForceCase{"impulse", ForceMode::Impulse, false, 5},
                                           ForceCase{"velocity_change", ForceMode::VelocityChange, false, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodiesTest, AForceAwayFromTheCentreAlsoTurnsTheBody) {
    eng::Rigidbody* centred = floating("A", {0, 0, 0});
    // Placed 10 m away along z so that the two crates cannot touch while they move.
    eng::Rigidbody* offset = floating("B", {0, 0, 10});
    steps(1);
    centred->AddForceAtPosition({0, 0, 1}, pos(centred), ForceMode::Impulse);
    // The same impulse, applied at the middle of the +x face. A uniform 1 kg cube with 1 m sides
    // has an inertia of 1/6, so a torque impulse of -0.5 gives about -3 rad/s; the bound of -0.5
    // below checks the direction and that the turn is clearly there.
    offset->AddForceAtPosition({0, 0, 1}, pos(offset) + glm::vec3(0.5f, 0, 0), ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(centred->velocity().z, 1, 1e-3f);
    EXPECT_NEAR(offset->velocity().z, 1, 1e-3f) << "the same push of the centre of mass";
    EXPECT_NEAR(glm::length(centred->angularVelocity()), 0, 1e-4f);
    // r x F = (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0): a turn about -y.
    EXPECT_LT(offset->angularVelocity().y, -0.5f);
    EXPECT_NEAR(offset->angularVelocity().x, 0, 1e-3f);
}

TEST_F(BodiesTest, DragSlowsABodyDownOverTime) {
    eng::Rigidbody* slow = floating("Slow", {0, 0, 0});
    eng::Rigidbody* free = floating("Free", {0, 0, 10});
    slow->drag = 1;
    slow->setVelocity({4, 0, 0});
    free->setVelocity({4, 0, 0});
    steps(50);
    // Drag 1 shrinks the speed exponentially: after 1 s it is 4 / e = 1.47. Applied step by step
    // as a factor of 0.98 it comes to 1.46, well inside the tolerance.
    EXPECT_NEAR(slow->velocity().x, 4 * std::exp(-1.0f), 0.1f);
    EXPECT_NEAR(free->velocity().x, 4, 1e-3f);
}

TEST_F(BodiesTest, SleepAndWakeUp) {
    floor();
    // Starts 0.05 m above its resting height, so it has to land and settle before it can fall
    // asleep; 300 steps give it 6 s.
    eng::Rigidbody* rb = crate("Crate", {0, 0.55f, 0});
    EXPECT_FALSE(rb->IsSleeping());
    steps(300);
    EXPECT_TRUE(rb->IsSleeping()) << "at rest for a while";
    rb->WakeUp();
    // No step is run in between: waking shows at once, and so does sleeping further down.
    EXPECT_FALSE(rb->IsSleeping());
    eng::Rigidbody* other = floating("Other", {5, 3, 0});
    other->setVelocity({1, 0, 0});
    // Sleep is also asked of a body that is still moving; that has to clear its velocity, or it
    // would drift on when woken.
    rb->Sleep();
    other->Sleep();
    EXPECT_TRUE(other->IsSleeping());
    EXPECT_EQ(other->velocity(), glm::vec3(0));
    steps(5);
    EXPECT_NEAR(pos(other).x, 5, 1e-4f) << "asleep: does not move";
    other->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(other->IsSleeping()) << "a push wakes it";
    steps(5);
    // Five steps at 1 m/s cover 0.1 m, so about 5.1 is expected and 5.05 is half of that way.
    EXPECT_GT(pos(other).x, 5.05f);
}

struct ModeCase {
    const char* name;
    eng::CollisionDetectionMode mode;
    bool passesThrough;
};

class DetectionModeTest : public BodiesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DetectionModeTest, FastBodiesTunnelThroughThinWallsOnlyWhenDiscrete) {
    const ModeCase& k = GetParam();
    // The wall spans x = 9.975 to 10.025. Checked at the ends of steps alone, the bullet is at 6
    // and then at 12, and with its radius of 0.1 it overlaps the wall at neither place.
    box("Wall", {10, 0, 0}, {0.05f, 4, 4});
    eng::SceneObject* o = make("Bullet", {0, 0, 0});
    o->AddComponent<eng::SphereCollider>()->radius = 0.1f;
    auto* rb = o->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    rb->collisionDetectionMode = k.mode;
    rb->setVelocity({300, 0, 0});  // 6 m a step
    steps(5);
    if (k.passesThrough) {
        EXPECT_GT(pos(rb).x, 10.1f) << k.name;
    } else {
        // A swept bullet is held on the near side: its centre cannot come closer than about 9.975
        // - 0.1 = 9.875.
        EXPECT_LT(pos(rb).x, 10.0f) << k.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DetectionModeTest,
                         ::testing::Values(ModeCase{"discrete", eng::CollisionDetectionMode::Discrete, true},
                                           ModeCase{"continuous", eng::CollisionDetectionMode::Continuous, false},
                                           ModeCase{"continuous_dynamic", eng::CollisionDetectionMode::ContinuousDynamic,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodiesTest, SettingsChangedAtRunTimeTakeEffect) {
    eng::Rigidbody* rb = crate("Crate", {0, 10, 0});
    rb->isKinematic = true;
    steps(20);
    EXPECT_NEAR(pos(rb).y, 10, 1e-4f);
    rb->isKinematic = false;
    rb->setVelocity({0, 5, 0});  // right after switching: must not be lost as "kinematic"
    steps(1);
    // One step at 5 m/s is 0.1 m, less about 0.004 m for gravity. A velocity dropped at the switch
    // would leave the body at or below 10.
    EXPECT_GT(pos(rb).y, 10.05f);
    rb->useGravity = false;
    rb->setVelocity(glm::vec3(0));
    float y = pos(rb).y;
    steps(20);
    EXPECT_NEAR(pos(rb).y, y, 1e-3f);
    rb->mass = 4;
    rb->AddForce({8, 0, 0}, ForceMode::Impulse);
    // 8 / 4 = 2 m/s, read without a step in between: both the new mass and the impulse must
    // already count. With the old mass the result would differ.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-3f);
}

TEST_F(BodiesTest, AddingAndRemovingABodyTurnsAStaticColliderDynamicAndBack) {
    floor();
    auto* b = box("Crate", {0, 3, 0}, glm::vec3(1));
    // Without a body the box is static and hangs in the air, which is the state the end of the
    // test has to return to.
    steps(10);
    EXPECT_NEAR(b->transform()->position().y, 3, 1e-5f);
    auto* rb = b->object()->AddComponent<eng::Rigidbody>();
    // The fall of 2.5 m takes about 0.7 s; 60 steps are 1.2 s, which leaves time to settle.
    steps(60);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(b->attachedRigidbody(), rb);
    w.Destroy(rb);
    // The removal is checked after a step, when the collider must have let go of the destroyed
    // body.
    steps(1);
    EXPECT_EQ(b->attachedRigidbody(), nullptr);
    b->transform()->setPosition({0, 3, 0});
    steps(30);
    EXPECT_NEAR(b->transform()->position().y, 3, 1e-5f) << "static again";
    eng::RaycastHit h;
    // The ray comes down from above both colliders. If the box had dropped out of the world
    // together with its body, the ray would reach the floor and name that instead.
    ASSERT_TRUE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, h));
    EXPECT_EQ(h.collider, b);
}

TEST_F(BodiesTest, VelocitySetWhileOutOfTheWorldIsKeptUntilItEnters) {
    eng::Rigidbody* rb = floating("Crate", {0, 0, 0});
    rb->object()->SetActive(false);
    rb->setVelocity({2, 0, 0});
    EXPECT_EQ(rb->velocity(), glm::vec3(2, 0, 0));
    // These steps must add nothing: 50 active steps at 2 m/s make 2 m, and five more would add 0.2
    // m, beyond the tolerance.
    steps(5);
    rb->object()->SetActive(true);
    steps(50);
    EXPECT_NEAR(pos(rb).x, 2, 0.05f);
}

TEST_F(BodiesTest, KinematicMovePositionSweepsThereDuringTheStep) {
    eng::Rigidbody* rb = crate("Lift", {0, 0, 0});
    rb->isKinematic = true;
    steps(1);
    // Unlike setting the transform, this gives a target for the next step. The body crosses the
    // distance during that step and so has a real velocity while it does.
    rb->MovePosition({0, 1, 0});
    EXPECT_NEAR(pos(rb).y, 0, 1e-5f) << "the transform follows after the step";
    steps(1);
    EXPECT_NEAR(pos(rb).y, 1, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 50, 1) << "1 m in 0.02 s";
}

TEST_F(BodiesTest, BadValuesAreRefusedWithAWarning) {
    eng::Rigidbody* rb = floating("Crate", {0, 0, 0});
    rb->mass = 0;
    steps(2);  // warns, simulates with a tiny mass
    // Non-finite input has to be stopped at the call. Once inside, a single NaN would spread from
    // velocity to position with the next step.
    rb->setVelocity({std::nanf(""), 0, 0});
    rb->AddForce({INFINITY, 0, 0});
    rb->AddTorque({0, std::nanf(""), 0});
    steps(2);
    EXPECT_TRUE(std::isfinite(pos(rb).x));
    // Exact zero: without gravity, the refused calls are the only ones that could have set the
    // body in motion.
    EXPECT_EQ(rb->velocity(), glm::vec3(0));
}

}  // namespace
}  // namespace phys_test

namespace phys_test {
namespace {

// Varies what could decide whose pose is written first or last: the order in which the bodies are
// made, and whether the child is asleep while its parent moves.
struct BoneCase {
    const char* name;
    bool childMadeFirst;  // the child's body registered before its parent's
    bool childAsleep;     // resting on a ledge instead of held by a joint
};

class BoneTest : public BodiesTest, public ::testing::WithParamInterface<BoneCase> {};

TEST_P(BoneTest, ABodyUnderAnotherBodysObjectKeepsItsOwnPose) {
    // Ragdoll bones: each bone's object is a child of the previous bone's, each has its body.
    const BoneCase& k = GetParam();
    // The ledge's top is at y = 4.5, just under the lower box centred at 5, so the child has
    // hardly any distance to fall before it rests.
    if (k.childAsleep) box("Ledge", {3, 4, 0}, {2, 1, 2});
    eng::SceneObject* lowerObj = nullptr;
    eng::Rigidbody* lower = nullptr;
    auto makeLower = [&] {
        lowerObj = make("Lower", {3, 5, 0});
        lowerObj->AddComponent<eng::BoxCollider>();
        lower = lowerObj->AddComponent<eng::Rigidbody>();
        if (!k.childAsleep) lowerObj->AddComponent<eng::FixedJoint>();  // held to the world
    };
    // Exactly one of the two calls to makeLower runs, before or after the upper body is made. The
    // parenting comes later in both cases, so the order of creation is the one difference.
    if (k.childMadeFirst) makeLower();
    eng::Rigidbody* upper = crate("Upper", {0, 5, 0});
    upper->isKinematic = true;  // held until the child rests
    if (!k.childMadeFirst) makeLower();
    lowerObj->transform()->SetParent(upper->transform());
    steps(200);
    if (k.childAsleep) {
        // Without this check the sleeping case could pass with a child that is awake, and would
        // then test nothing new.
        ASSERT_TRUE(lower->IsSleeping());
    }
    glm::vec3 rest = lower->transform()->position();
    upper->isKinematic = false;
    // In one second the upper body falls about 4.9 m, from 5 to near 0.1. A child that kept its
    // local pose would go down by the same distance, far more than the 0.05 m allowed.
    steps(50);
    EXPECT_LT(upper->transform()->position().y, 1.0f) << "the parent bone falls";
    EXPECT_NEAR(glm::distance(lower->transform()->position(), rest), 0, 0.05f)
        << k.name << ": the child bone is not dragged along by its parent's transform";
}

INSTANTIATE_TEST_SUITE_P(Bones, BoneTest,
                         ::testing::Values(BoneCase{"parent_first", false, false}, BoneCase{"child_first", true, false},
                                           BoneCase{"child_asleep", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace phys_test
