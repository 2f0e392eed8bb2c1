/*
 * Runs path and nearest-point queries against baked meshes and checks how obstacles, slopes, steps
 * and bad points change the answers. Most tests start from the TwoRooms fixture, where one doorway
 * joins two rooms, so blocking it turns a complete path into a partial one. Obstacles cut the mesh
 * after the bake: a test changes one and asks again, often without a frame or a new bake in
 * between, so the query itself has to take the change in. Agents learn of such changes during a
 * frame.
 */
#include <gtest/gtest.h>

#include "NavScenes.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"

using eng::NavMeshPath;
using eng::NavMeshPathStatus;

namespace {

struct TwoRooms : ::testing::Test {
    eng::World w;
    // Belongs to w and is valid as long as w is.
    eng::NavSystem* nav = nullptr;
    void SetUp() override {
        w.SetProject(NavProject());
        BuildTwoRooms(w);
        nav = &w.system<eng::NavSystem>();
        nav->Bake();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // mesh that has polygons.
        ASSERT_TRUE(nav->baked());
        ASSERT_GT(nav->lastBake().polygons, 0);
    }
    // For tests that need the verdict alone; the corners are dropped.
    NavMeshPathStatus status(glm::vec3 a, glm::vec3 b) {
        NavMeshPath p;
        return eng::NavMesh::CalculatePath(a, b, p);
    }
};

TEST_F(TwoRooms, PathThroughTheDoorwayIsCompleteAndPassesIt) {
    NavMeshPath p;
    ASSERT_EQ(eng::NavMesh::CalculatePath(kRoomA + glm::vec3(0, 0, 2), kRoomB + glm::vec3(0, 0, 2), p),
              NavMeshPathStatus::PathComplete);
    EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(p.corners.size(), 3u);  // it must bend through the doorway
    EXPECT_NEAR(p.corners.front().x, -3, 0.05);
    EXPECT_NEAR(p.corners.back().x, 3, 0.05);
    EXPECT_NEAR(p.corners.back().z, 2, 0.05);
    bool throughDoor = false;
    // True if at least one corner lies within 0.6 m of the origin on both axes, which is where the
    // doorway is.
    for (auto& c : p.corners) throughDoor |= std::abs(c.x) < 0.6f && std::abs(c.z) < 0.6f;
    EXPECT_TRUE(throughDoor);
    // Straight line is 6 m; around the wall end through the door it is longer.
    EXPECT_GT(p.length(), 6.5f);
}

TEST_F(TwoRooms, CarvingObstacleInTheOnlyDoorMakesThePathPartialUntilSwitchedOff) {
    eng::NavMeshObstacle* door = AddDoorObstacle(w);
    NavMeshPath p;
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, p), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(p.corners.empty());
    EXPECT_LT(p.corners.back().x, -0.1f) << "a partial path ends on the near side of the door";

    // The steps below switch the cut off and on through the component, the object and the carving
    // flag, and at last by destroying the object. No frame runs between them, so each query has to
    // notice the change by itself.
    door->setEnabled(false);
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete);
    door->setEnabled(true);
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial);
    door->object()->SetActive(false);
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete);
    door->object()->SetActive(true);
    door->carving = false;
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete) << "a non-carving obstacle leaves the mesh";
    door->carving = true;
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial);
    w.Destroy(door->object());
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete) << "a destroyed obstacle stops carving";
}

TEST_F(TwoRooms, MovingAnObstacleMovesTheCut) {
    eng::NavMeshObstacle* door = AddDoorObstacle(w);
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial);
    // A jump of about 3.9 m, far enough to be cut again at once. The old cut has to be healed as
    // well, or the doorway would stay shut.
    door->transform()->setPosition({-3, 1, 2.5f});  // out of the way, into a corner of room A
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete);
    door->transform()->setPosition({0, 1, 0});
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial);
}

// A moving obstacle (a swinging door) is cut again only once it has moved past its threshold,
// and where it comes to rest.
TEST_F(TwoRooms, AMovedObstacleIsCutAgainPastItsThresholdAndWhereItRests) {
    eng::NavMeshObstacle* door = AddDoorObstacle(w);
    door->carvingMoveThreshold = 1;
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial);
    // A move of 0.8 m, less than the threshold of 1 m.
    door->transform()->setPosition({0.8f, 1, 0});  // into room B, clear of the doorway
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial) << "within its threshold: the cut stays";
    w.Frame(1.0f / 60);
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial) << "still moving that frame";
    // The first frame still sees the move. This one finds the obstacle where the last frame left
    // it, which counts as being at rest.
    w.Frame(1.0f / 60);
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete) << "at rest: cut where it stands";
    // The cut now stands at x = 0.8, so going back to 0 is again a move of 0.8 m and the doorway
    // stays open.
    door->transform()->setPosition({0, 1, 0});
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete) << "back within its threshold";
    door->carvingMoveThreshold = 0.1f;
    // The cut is still at x = 0.8, so 0.25 is 0.55 m away from it, well past the new threshold of
    // 0.1. At 0.25 the obstacle still closes the doorway.
    door->transform()->setPosition({0.25f, 1, 0});
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial) << "past its threshold: cut at once";
}

// When the mesh changes under an obstacle, only the agents whose corridor crosses the changed
// tiles plan again (and those whose path was partial, which the change may complete).
TEST_F(TwoRooms, ObstacleChangesReplanOnlyTheAgentsCrossingThem) {
    eng::NavMeshObstacle* door = AddDoorObstacle(w);
    // The door is open while the agents plan, so one corridor runs through the doorway and the
    // other stays inside room B.
    door->setEnabled(false);
    eng::NavMeshAgent* through = AddAgent(w, kRoomA);
    eng::NavMeshAgent* beside = AddAgent(w, {4.5f, 0, -2});
    w.Frame(1.0f / 60);
    ASSERT_TRUE(through->SetDestination(kRoomB));
    ASSERT_TRUE(beside->SetDestination({5, 0, 2}));
    ASSERT_EQ(through->pathStatus(), NavMeshPathStatus::PathComplete);
    // Read after both agents have planned, so the differences below count the obstacle's effect
    // alone.
    const int before = nav->replans();
    door->setEnabled(true);
    w.Frame(1.0f / 60);
    EXPECT_EQ(nav->replans(), before + 1) << "the door's tile lies on one corridor only";
    EXPECT_EQ(through->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_EQ(beside->pathStatus(), NavMeshPathStatus::PathComplete);
    door->setEnabled(false);
    w.Frame(1.0f / 60);
    // Up by one again, for the agent whose path was partial. The agent beside the door is not
    // planned again in either frame.
    EXPECT_EQ(nav->replans(), before + 2);
    EXPECT_EQ(through->pathStatus(), NavMeshPathStatus::PathComplete) << "planned again through the open door";
}

TEST(NavObstacles, RotationAboutTheVerticalTurnsABoxObstacle) {
    eng::World w;
    w.SetProject(NavProject());
    AddBlock(w, "Floor", {0, -0.1f, 0}, {12, 0.2f, 6});
    // A bar longer than the floor is wide: along z it splits the floor, along x it does not.
    eng::SceneObject* bar = w.CreateObject("Bar");
    bar->transform()->setPosition({0, 1, 0});
    auto* ob = bar->AddComponent<eng::NavMeshObstacle>();
    // 7 m long on a floor 6 m wide. Turned by 90 degrees it is 0.3 m across the floor, which
    // leaves room to pass on both sides.
    ob->size = {0.3f, 2, 7};
    w.system<eng::NavSystem>().Bake();
    NavMeshPath p;
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, p), NavMeshPathStatus::PathPartial);
    bar->transform()->setEulerAngles({0, 90, 0});
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, p), NavMeshPathStatus::PathComplete);
    // Turned 30 degrees, the bar's far end lies toward +x (forward is (sin 30, 0, cos 30)).
    ob->size = {0.3f, 2, 3};
    bar->transform()->setEulerAngles({0, 30, 0});
    // Both points are 1.2 m from the centre, as 1.2 * sin 30 = 0.6 and 1.2 * cos 30 = 1.04. The
    // bar reaches 1.5 m each way, so the first lies inside it; the second would be inside if the
    // turn went the other way.
    const glm::vec3 alongBar{0.6f, 0.05f, 1.04f}, mirrored{-0.6f, 0.05f, 1.04f};
    auto onMesh = [](glm::vec3 q) {
        auto s = eng::NavMesh::SamplePosition(q, 0.5f);
        // A sample may return a point up to 0.5 m away, so a hit alone does not show that q is on
        // the mesh. It has to lie within 5 cm in plan; height is left out of the comparison.
        return s && glm::distance(glm::vec2(s->x, s->z), glm::vec2(q.x, q.z)) < 0.05f;
    };
    EXPECT_FALSE(onMesh(alongBar)) << "carved away";
    EXPECT_TRUE(onMesh(mirrored));
}

TEST_F(TwoRooms, CapsuleObstacleCarvesACylinder) {
    eng::NavMeshObstacle* post = AddDoorObstacle(w);
    // Shape, radius and height are set on an obstacle that already exists, and the next query has
    // to use them without its being switched off and on.
    post->shape = eng::NavMeshObstacleShape::Capsule;
    post->radius = 0.8f;
    post->height = 2;
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathPartial);
    post->radius = 0.1f;  // a thin post leaves room to pass
    EXPECT_EQ(status(kRoomA, kRoomB), NavMeshPathStatus::PathComplete);
}

TEST_F(TwoRooms, PointsOffTheMeshGiveAnInvalidPath) {
    const struct {
        const char* what;
        glm::vec3 from, to;
    } cases[] = {
        {"start far outside", {40, 0, 40}, kRoomB},
        {"end far outside", kRoomA, {40, 0, 40}},
        {"end high above", kRoomA, {3, 10, 0}},
        {"start on top of a wall", {0, 2.5f, 2.2f}, kRoomB},
    };
    for (const auto& c : cases) {
        NavMeshPath p;
        // A leftover corner from an earlier use: an invalid result has to clear it, not leave an
        // old path behind.
        p.corners = {{1, 2, 3}};
        EXPECT_EQ(eng::NavMesh::CalculatePath(c.from, c.to, p), NavMeshPathStatus::PathInvalid) << c.what;
        EXPECT_TRUE(p.corners.empty()) << c.what;
    }
}

TEST_F(TwoRooms, SamplePositionFindsTheNearestPointWithinTheRadius) {
    auto near = eng::NavMesh::SamplePosition({-3, 1, 1}, 1.5f);
    ASSERT_TRUE(near.has_value());
    EXPECT_NEAR(near->x, -3, 0.05);
    // Height gets a wider tolerance than x and z, because the mesh only approximates the floor's
    // height.
    EXPECT_NEAR(near->y, 0, 0.15);
    EXPECT_NEAR(near->z, 1, 0.05);
    // Next to the wall the walkable area stops an agent radius away from it.
    auto wall = eng::NavMesh::SamplePosition({-0.1f, 0, 2}, 1.0f);
    ASSERT_TRUE(wall.has_value());
    EXPECT_LT(wall->x, -0.3f);
    EXPECT_FALSE(eng::NavMesh::SamplePosition({-3, 3, 0}, 1.5f).has_value()) << "3 m above the floor";
    EXPECT_FALSE(eng::NavMesh::SamplePosition({20, 0, 0}, 1.5f).has_value());
    EXPECT_FALSE(eng::NavMesh::SamplePosition({-3, 0, 0}, 0).has_value()) << "radius must be positive";
    EXPECT_FALSE(eng::NavMesh::SamplePosition({-3, 0, 0}, -1).has_value());
    // Comparisons with NaN are false, so a range check can let it through; it must give no point
    // at all.
    EXPECT_FALSE(eng::NavMesh::SamplePosition({NAN, 0, 0}, 1).has_value());
}

// Nothing is added and nothing is baked, so the queries have to cope with there being no mesh.
TEST(NavMeshQueries, WithoutWalkableGeometryEverythingIsInvalid) {
    eng::World w;
    w.SetProject(NavProject());
    NavMeshPath p;
    EXPECT_EQ(eng::NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, p), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(eng::NavMesh::SamplePosition({0, 0, 0}, 5).has_value());
}

TEST(NavMeshQueries, SteepRampIsNotWalkableAndAGentleOneIs) {
    const struct {
        float degrees;
        bool walkable;
    } cases[] = {{20, true}, {60, false}};
    for (const auto& c : cases) {
        eng::World w;
        w.SetProject(NavProject());
        eng::SceneObject* ramp = AddBlock(w, "Ramp", {0, 0, 0}, {4, 0.1f, 4});
        // The block is flat, so its turn about x is the slope of its top. The agent's limit lies
        // between the two angles.
        ramp->transform()->setEulerAngles({c.degrees, 0, 0});
        w.system<eng::NavSystem>().Bake();
        EXPECT_EQ(eng::NavMesh::SamplePosition({0, 0.05f, 0}, 0.5f).has_value(), c.walkable) << c.degrees;
    }
}

}  // namespace

namespace {

TEST(NavMeshQueries, StepsUpToTheClimbHeightAreWalkedAndHigherOnesAreNot) {
    const struct {
        float rise;  // per step, metres; the project's agentClimb is 0.4
        NavMeshPathStatus status;
    } cases[] = {{0.18f, NavMeshPathStatus::PathComplete},
                 {0.35f, NavMeshPathStatus::PathComplete},
                 {0.6f, NavMeshPathStatus::PathPartial}};
    for (const auto& c : cases) {
        eng::World w;
        w.SetProject(NavProject());
        // The floor ends at z = 2. Step s is a solid block from y = 0 up to rise * s, so the first
        // covers z from 2 to 2.5 and the fourth from 3.5 to 4. With a rise of 0.18 the tops are at
        // 0.18, 0.36, 0.54 and 0.72.
        AddBlock(w, "Floor", {0, -0.1f, 0}, {4, 0.2f, 4});
        // Four steps of 0.5 m going +z, then a landing.
        for (int s = 1; s <= 4; ++s)
            AddBlock(w, "Step", {0, c.rise * s / 2, 2 + 0.25f + 0.5f * (s - 1)}, {2, c.rise * s, 0.5f});
        // As high as the fourth step, and from z = 4 to 6, so it adds no further rise.
        AddBlock(w, "Landing", {0, c.rise * 4 / 2, 5}, {2, c.rise * 4, 2});
        w.system<eng::NavSystem>().Bake();
        NavMeshPath p;
        EXPECT_EQ(eng::NavMesh::CalculatePath({0, 0, 0}, {0, c.rise * 4, 5.3f}, p), c.status) << c.rise;
        if (c.status == NavMeshPathStatus::PathComplete) {
            // Shows that the path ends up on the landing and not at some lower point near the
            // goal.
            EXPECT_NEAR(p.corners.back().y, c.rise * 4, 0.15) << c.rise;
        }
    }
}

TEST(NavMeshQueries, ObstaclesComeFromSceneFilesAndBadFieldsAreNamed) {
    eng::World w;
    w.SetProject(NavProject());
    BuildTwoRooms(w);
    w.system<eng::NavSystem>().Bake();
    eng::json good = {
        {"format", 1},
        {"objects",
         {{{"id", "door"},
           {"position", {0, 1, 0}},
           {"components", {{{"type", "NavMeshObstacle"}, {"shape", "Capsule"}, {"radius", 0.8}, {"height", 2}}}}}}}};
    // BuildObjects creates the objects and activateBuilt switches them on. The mesh is baked
    // already, so the obstacle cuts into a finished one.
    auto built = eng::BuildObjects(w, good, "door.json", w.activeScene().handle);
    w.activateBuilt(built.roots);
    NavMeshPath p;
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, p), NavMeshPathStatus::PathPartial);

    eng::json bad = good;
    // A copy of the good document with one field changed, so nothing but the shape can be the
    // reason for the error.
    bad["objects"][0]["components"][0]["shape"] = "Sphere";
    try {
        eng::BuildObjects(w, bad, "door.json", w.activeScene().handle);
        ADD_FAILURE() << "accepted an unknown shape";
    } catch (const eng::ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("door.json"), std::string::npos) << m;
        EXPECT_NE(m.find("shape"), std::string::npos) << m;
    }
}

}  // namespace

namespace {

TEST(NavObstacles, ObstaclesLongerThanTilesAreCarvedWholeAndTooWideOnesReported) {
    eng::World w;
    eng::Project p = NavProject();
    p.navigation["tileSize"] = 16;  // 1.6 m tiles: the library carves one obstacle into 8 at most
    w.SetProject(p);
    AddBlock(w, "Floor", {0, -0.1f, 0}, {12, 0.2f, 6});
    w.system<eng::NavSystem>().Bake();
    std::vector<std::string> warnings;
    eng::Trace::SetListener([&](const eng::json& r) {
        if (r["type"] == "log" && r["level"] == "warning") warnings.push_back(r["message"]);
    });
    eng::SceneObject* wall = w.CreateObject("Wall");
    auto* ob = wall->AddComponent<eng::NavMeshObstacle>();
    ob->size = {0.3f, 2, 7};  // across the whole floor and eight tiles
    NavMeshPath path;
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, path), NavMeshPathStatus::PathPartial);
    wall->transform()->setEulerAngles({0, 20, 0});
    // Turned by 20 degrees, 9 m still spans 9 * cos 20 = 8.5 m of the 6 m floor. It also drifts
    // about 3 m along x, so it crosses more tiles than a straight one.
    ob->size = {0.3f, 2, 9};
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, path), NavMeshPathStatus::PathPartial)
        << "turned, still closes the floor";
    // Now 4 * cos 20 = 3.8 m, which leaves about 1.1 m free at each end.
    ob->size = {0.3f, 2, 4};
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, path), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(warnings.empty());

    // A cylinder cannot be cut in pieces: one wider than the library can carve is reported.
    ob->shape = eng::NavMeshObstacleShape::Capsule;
    // 6 m across on tiles of 1.6 m is at least four tiles each way, well beyond the eight that one
    // obstacle may touch.
    ob->radius = 3;
    // The path does not matter here; the query makes the system carve, and the warning comes from
    // that.
    eng::NavMesh::CalculatePath(kRoomA, kRoomB, path);
    eng::Trace::SetListener({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Wall: obstacle spans more tile layers"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("navigation.tileSize"), std::string::npos) << warnings[0];
}

}  // namespace
