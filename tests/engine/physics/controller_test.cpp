// The character controller: collide-and-slide, steps, slopes, flags, hits, switching off and
// teleporting.
#include <cmath>

#include "PhysicsFixture.h"

namespace phys_test {
namespace {

using eng::CollisionFlags;

// player() has to run before feet(), walk() or settle(), because all of them go through cc. Each
// test therefore builds its scene, places the player, settles it and only then measures.
class ControllerTest : public PhysicsTest {
protected:
    // Null until player() sets it; a later player() call would repoint it and hits to the newest
    // object.
    eng::CharacterController* cc = nullptr;
    HitLog* hits = nullptr;

    // A 2 m tall, 0.5 m radius capsule with its feet at the transform.
    eng::CharacterController* player(const glm::vec3& feet) {
        eng::SceneObject* o = make("Player", feet);
        o->setTag("Player");
        cc = o->AddComponent<eng::CharacterController>();
        cc->height = 2;
        cc->radius = 0.5f;
        // Half of the 2 m height, so the capsule's lowest point is the object's own origin and
        // feet() can return the transform's position unchanged.
        cc->center = {0, 1, 0};
        cc->stepOffset = 0.4f;
        cc->slopeLimit = 45;
        cc->skinWidth = 0.08f;
        // Sits on the same object as the controller and gathers the hits it reports, starting with
        // those made while settling.
        hits = o->AddComponent<HitLog>();
        return cc;
    }
    glm::vec3 feet() const { return cc->transform()->position(); }
    // Walks at speed (m/s) for seconds, one SimpleMove per 0.02 s frame.
    void walk(const glm::vec3& speed, float seconds) {
        // Rounded rather than cut off, since a float quotient can land just below a whole number
        // and lose a frame: 0.5 s gives 25 moves, 1 s gives 50.
        for (int i = 0; i < int(std::lround(seconds / 0.02f)); ++i) {
            // The frame comes first, so the flags and velocity read after walk() are those of its
            // last SimpleMove.
            w.Frame(0.02f);
            cc->SimpleMove(speed);
        }
    }
    // Moves at zero speed for 25 frames, enough for a player placed 0.05 m up to come down on the
    // floor before a test measures anything.
    void settle() { walk(glm::vec3(0), 0.5f); }
    // A 30 m ramp of angle degrees whose top surface starts at (x0, 0, 0) and rises toward +x.
    void ramp(float angleDeg, float x0) {
        float a = glm::radians(angleDeg);
        // n is the top face's normal and t points up the slope.
        glm::vec3 n(-std::sin(a), std::cos(a), 0), t(std::cos(a), std::sin(a), 0);
        // From the foot of the surface, go half the length (15 m) up the slope and half the
        // thickness (0.5 m) down into the box, so that the top face and not the box's middle
        // passes through (x0, 0, 0). At 30 degrees with x0 = 0 the centre is about (13.24, 7.07,
        // 0).
        glm::vec3 c = glm::vec3(x0, 0, 0) + t * 15.0f - n * 0.5f;
        box("Ramp", c, {30, 1, 8}, {0, 0, angleDeg});
    }
};

TEST_F(ControllerTest, WalkingDiagonallyIntoAWallSlidesAlongIt) {
    floor();
    // Centred at x = 2.5 and 1 m thick, so the face the player meets is at x = 2.
    box("Wall", {2.5f, 1.5f, 0}, {1, 3, 30})->object()->setTag("Wall");
    player({0, 0.05f, 0});
    settle();
    walk({3, 0, 3}, 1.0f);
    // The capsule's axis can come no nearer to the face than its radius: 2 - 0.5 = 1.5, plus 0.01
    // for rounding. The lower bound of 1.2 below leaves room for the skin.
    EXPECT_LT(feet().x, 2.0f - 0.5f + 0.01f) << "went into the wall";
    EXPECT_GT(feet().x, 1.2f) << "stopped short of the wall";
    // Unblocked, 3 m/s for 1 s covers 3 m along z; the wall may cost a little of that but must not
    // stop it.
    EXPECT_GT(feet().z, 2.5f) << "did not slide along the wall";
    EXPECT_TRUE(cc->isGrounded());
    ASSERT_FALSE(hits->tags.empty());
    // The log also holds whatever was touched while settling, so the tag is searched for rather
    // than expected at a fixed place.
    EXPECT_NE(std::find(hits->tags.begin(), hits->tags.end(), "Wall"), hits->tags.end());
}

// One ledge height, to be judged against the stepOffset of 0.4 that player() sets.
struct StepCase {
    float height;
    bool climbs;
};

class ControllerStepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ControllerStepTest, ClimbsLedgesUpToTheStepOffsetOnly) {
    const StepCase& k = GetParam();
    floor();
    // Raised by half its height so that it rests on y = 0: a 0.3 m step is centred at 0.15 and its
    // top is at 0.3.
    box("Step", {4.5f, k.height * 0.5f, 0}, {6, k.height, 6});  // its face at x = 1.5
    player({0, 0.05f, 0});
    settle();
    // 2 m/s for 2 s would carry the player 4 m, well past the face, so falling short can only mean
    // it was blocked.
    walk({2, 0, 0}, 2.0f);
    if (k.climbs) {
        EXPECT_GT(feet().x, 2.5f);
        // The tolerance is wider than the 0.08 skin, which may hold the capsule slightly off the
        // surface.
        EXPECT_NEAR(feet().y, k.height, 0.12f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_LT(feet().x, 1.5f - 0.5f + 0.01f);
        EXPECT_LT(feet().y, 0.12f);
        EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ControllerStepTest,
                         ::testing::Values(StepCase{0.3f, true}, StepCase{0.6f, false}, StepCase{0.1f, true}));

// One ramp angle, with walkable telling whether it is under the 45 degree slopeLimit.
struct SlopeCase {
    float angle;
    bool walkable;
};

class ControllerSlopeTest : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

// Any slope under the capsule is ground, and the body stands on it: sliding down a steep one is
// the body's own rule, at its own speed.
TEST_P(ControllerSlopeTest, StandsOnGentleAndSteepSlopesAsGround) {
    const SlopeCase& k = GetParam();
    ramp(k.angle, -6);  // the surface passes over x = 0 at height 6 tan(angle)
    // The ramp starts 6 m before x = 0, so the surface there is about 3.46 m high at 30 degrees
    // and 10.39 m at 60.
    float surface = 6 * std::tan(glm::radians(k.angle));
    player({0, surface + 0.3f, 0});
    walk(glm::vec3(0), 0.4f);  // lands
    // Taken only after landing, so the drop onto the ramp is not counted as creeping.
    glm::vec3 landed = feet();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    // Even the 60 degree ramp, steeper than slopeLimit, must count as ground and not as a wall.
    EXPECT_FALSE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    walk(glm::vec3(0), 2.0f);
    EXPECT_LT(glm::length(feet() - landed), 0.05f) << "crept down the slope";
    EXPECT_TRUE(cc->isGrounded());
}

TEST_P(ControllerSlopeTest, WalksUpGentleSlopesButNotSteepOnes) {
    const SlopeCase& k = GetParam();
    floor();
    ramp(k.angle, 2);
    player({0, 0.05f, 0});
    settle();
    // Enough for 6 m on the flat, while the ramp begins after 2 m, so most of the walk is spent
    // against the slope.
    walk({2, 0, 0}, 3.0f);
    if (k.walkable) {
        EXPECT_GT(feet().y, 1.0f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        // The foot of a steep ramp may still be taken like a ledge, up to the stepOffset of 0.4;
        // the bound allows that plus 0.1, but no real climb.
        EXPECT_LT(feet().y, 0.4f + 0.1f) << "climbed a slope steeper than the limit";
        EXPECT_LT(feet().x, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, ControllerSlopeTest,
                         ::testing::Values(SlopeCase{30, true}, SlopeCase{60, false}, SlopeCase{40, true}));

// One box in the player's way and one move toward it; obstacle is the box's centre and motion is a
// distance in metres, not a speed.
struct FlagCase {
    const char* name;
    glm::vec3 obstacle, size, motion;
    CollisionFlags expected;
};

class ControllerFlagTest : public ControllerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ControllerFlagTest, ReportsWhereItTouched) {
    const FlagCase& k = GetParam();
    box("Obstacle", k.obstacle, k.size)->object()->setTag("Wall");
    // With the feet at 0.5 the capsule spans y = 0.5 to 2.5 and touches nothing yet. The floor is
    // 0.5 m below, the wall 1 m ahead and the ceiling 0.5 m above, and each motion is longer than
    // its gap.
    player({0, 0.5f, 0});
    w.Frame(0.02f);
    CollisionFlags f = cc->Move(k.motion);
    // Compared whole, so an extra flag fails the test just as a missing one does.
    EXPECT_EQ(f, k.expected) << k.name;
    EXPECT_EQ(cc->collisionFlags(), f);
    EXPECT_EQ(cc->isGrounded(), HasFlag(f, CollisionFlags::Below));
    // One blocked move against one box must be reported once, not once per slide attempt.
    ASSERT_EQ(hits->hits.size(), 1u) << k.name;
    const auto& h = hits->hits[0];
    EXPECT_EQ(h.tag(), "Wall");
    EXPECT_EQ(h.controller, cc);
    EXPECT_NEAR(glm::length(h.moveDirection), 1.0f, 1e-4f);
    // Both are unit vectors, so above 0.5 means the normal lies within 60 degrees of straight back
    // at the mover.
    EXPECT_GT(glm::dot(h.normal, -h.moveDirection), 0.5f) << "the normal faces the mover";
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ControllerFlagTest,
    ::testing::Values(FlagCase{"floor below", {0, -0.5f, 0}, {10, 1, 10}, {0, -1, 0}, CollisionFlags::Below},
                      FlagCase{"wall ahead", {2, 1.5f, 0}, {1, 3, 10}, {2, 0, 0}, CollisionFlags::Sides},
                      FlagCase{"ceiling above", {0, 3.5f, 0}, {10, 1, 10}, {0, 2, 0}, CollisionFlags::Above}),
    [](const auto& info) {
        // GoogleTest allows no spaces in parameter names, so "floor below" becomes "floor_below".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(ControllerTest, FreeMoveGoesTheWholeWayWithNoHits) {
    player({0, 5, 0});
    w.Frame(0.02f);
    EXPECT_EQ(cc->Move({1, 0.5f, -2}), CollisionFlags::None);
    // There is no floor here, so the exact end height of 5 + 0.5 also shows that Move adds no fall
    // of its own.
    EXPECT_NEAR(glm::distance(feet(), glm::vec3(1, 5.5f, -2)), 0, 1e-4f);
    EXPECT_TRUE(hits->hits.empty());
}

TEST_F(ControllerTest, HitsCarryTheBodyAndPointAndVelocityIsTheMoveOverFrameTime) {
    floor();
    eng::Rigidbody* body = crate("Crate", {2, 0.5f, 0});
    // Kinematic, so the player cannot push it and its face stays at x = 1.5 for the checks.
    body->isKinematic = true;
    player({0, 0.05f, 0});
    settle();
    // Drops what was logged while settling, leaving only hits from the walk.
    hits->hits.clear();
    walk({3, 0, 0}, 0.5f);
    const eng::ControllerColliderHit* crateHit = nullptr;
    for (const auto& h : hits->hits)
        if (h.tag() == "Crate") crateHit = &h;
    // Points into hits->hits, so nothing may be added to that log while crateHit is in use. The
    // loop leaves it at the latest crate hit.
    ASSERT_NE(crateHit, nullptr);
    EXPECT_EQ(crateHit->rigidbody, body);
    EXPECT_NEAR(crateHit->point.x, 1.5f, 0.05f);
    EXPECT_NEAR(crateHit->normal.x, -1.0f, 0.05f);
    // Blocked now: no horizontal speed left.
    EXPECT_NEAR(cc->velocity().x, 0, 0.01f);
}

TEST_F(ControllerTest, VelocityIsTheActualMoveOverTheFrameTime) {
    floor();
    player({0, 0.05f, 0});
    settle();
    walk({2, 0, 1}, 0.2f);
    EXPECT_NEAR(cc->velocity().x, 2, 0.05f);
    EXPECT_NEAR(cc->velocity().z, 1, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, SwitchedOffItCollidesWithNothingAndDoesNotMove) {
    floor();
    auto* zone = box("Zone", {0, 1, 0}, {3, 3, 3});
    // A trigger around the player: it must report entering and leaving without blocking the walk
    // or, by default, the rays below.
    zone->isTrigger = true;
    auto* zoneLog = zone->object()->AddComponent<ContactLog>();
    player({0, 0.05f, 0});
    settle();
    ASSERT_EQ(zoneLog->count("TriggerEnter Player"), 1);

    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Raycast({-5, 1, 0}, {1, 0, 0}, h));
    EXPECT_EQ(h.collider, cc);

    cc->setEnabled(false);
    // No step runs between switching off and this check, so the exit has to be sent from within
    // setEnabled.
    EXPECT_EQ(zoneLog->count("TriggerExit Player"), 1) << "leaving a trigger when switched off";
    EXPECT_FALSE(eng::Physics::Raycast({-5, 1, 0}, {1, 0, 0}, 20.0f, eng::Physics::DefaultRaycastLayers));
    glm::vec3 before = feet();
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(feet(), before);
    EXPECT_FALSE(cc->isGrounded());

    cc->setEnabled(true);
    ASSERT_TRUE(eng::Physics::Raycast({-5, 1, 0}, {1, 0, 0}, h));
    EXPECT_EQ(h.collider, cc);
    // The ray above finds the controller at once, but the second trigger entry is only looked for
    // after a physics step.
    steps(1);
    EXPECT_EQ(zoneLog->count("TriggerEnter Player"), 2);
}

TEST_F(ControllerTest, MovingTheTransformTeleportsIt) {
    floor();
    box("Wall", {2.5f, 1.5f, 0}, {1, 3, 30});
    player({0, 0.05f, 0});
    settle();
    cc->transform()->setPosition({5, 0.05f, 0});  // beyond the wall
    walk({2, 0, 0}, 0.5f);
    // From x = 5 the walk covers up to 1 m; a controller still held at its old place would be
    // stopped near 1.5.
    EXPECT_GT(feet().x, 5.5f) << "still blocked by the wall it was teleported past";
    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Raycast({20, 1, 0}, {-1, 0, 0}, h));
    EXPECT_EQ(h.collider, cc);
    // Seen from +x, the capsule's side is one radius beyond its feet, so the collision shape has
    // moved along with the transform.
    EXPECT_NEAR(h.point.x, feet().x + 0.5f, 0.02f);
}

TEST_F(ControllerTest, IgnoringAPairLetsItWalkThrough) {
    floor();
    auto* wall = box("Wall", {2.5f, 1.5f, 0}, {1, 3, 30});
    player({0, 0.05f, 0});
    settle();
    eng::Physics::IgnoreCollision(wall, cc);
    // Asked with the two colliders swapped, since the ignored pair has no order.
    EXPECT_TRUE(eng::Physics::GetIgnoreCollision(cc, wall));
    walk({3, 0, 0}, 1.5f);
    // The wall's far face is at x = 3, so past 3.5 the whole capsule has come out on the other
    // side.
    EXPECT_GT(feet().x, 3.5f);
}

TEST_F(ControllerTest, LayerMatrixDecidesWhatBlocksIt) {
    floor();
    auto* wall = box("Wall", {2.5f, 1.5f, 0}, {1, 3, 30});
    wall->object()->setLayer(layer("Static"));
    player({0, 0.05f, 0});
    cc->object()->setLayer(layer("Ghost"));  // Ghost and Static do not collide in the project
    settle();
    walk({3, 0, 0}, 1.5f);
    EXPECT_GT(feet().x, 3.5f);
}

TEST_F(ControllerTest, BadMotionIsRefusedWithoutMoving) {
    floor();
    player({0, 0.05f, 0});
    settle();
    glm::vec3 before = feet();
    // One NaN component would spread into the position and stay there, so the whole move is turned
    // down, not just that axis.
    EXPECT_EQ(cc->Move({std::nanf(""), 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc->Move({INFINITY, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(feet(), before);
}

TEST_F(ControllerTest, StartingInsideAnObstacleIsPushedOut) {
    floor();
    // Its near face is at x = 0.4 and the capsule reaches x = 0.5, so they start 0.1 m into each
    // other.
    box("Pillar", {0.6f, 1.5f, 0}, {0.4f, 3, 0.4f});  // overlaps the capsule
    player({0, 0.05f, 0});
    w.Frame(0.02f);
    // Has no sideways part, so any change in x comes from the push out of the pillar.
    cc->Move({0, -0.01f, 0});
    EXPECT_LT(feet().x, 0.4f - 0.5f + 0.01f) << "left inside the pillar";
}

}  // namespace
}  // namespace phys_test
