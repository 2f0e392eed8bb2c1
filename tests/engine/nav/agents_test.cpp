/*
 * Drives navigation agents through whole World frames and checks where the body and the simulated
 * agent end up. The Corridor fixture bakes an L-shaped floor for its tests; the door and scene
 * tests set up a World of their own and leave the bake to first use. A typical test sets a
 * destination, runs frames at a fixed step and compares position, remaining distance and path
 * state within tolerances. Exact position comparisons are kept for cases where nothing may move
 * the transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "NavScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "support/TempFolder.h"

using eng::NavMeshPathStatus;

namespace {

// With a fixed step a frame count stands for a time, whatever the machine's speed: 180 frames are
// 3 s.
constexpr float kDt = 1.0f / 60.0f;

struct Corridor : ::testing::Test {
    eng::World w;
    void SetUp() override {
        // The bake comes last because it reads both the settings and the blocks.
        w.SetProject(NavProject());
        BuildCorridor(w);
        w.system<eng::NavSystem>().Bake();
    }
    // The cast drops the fraction, so rounding can cost a frame: run(0.5f) is about 30 frames.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) w.Frame(kDt);
    }
    // Runs until the agent reports arrival; returns the seconds it took (or -1).
    float runUntilArrived(eng::NavMeshAgent* a, float limit) {
        for (float t = 0; t < limit; t += kDt) {
            w.Frame(kDt);
            // Checked after the frame, so t does not count the frame of arrival. The 0.05 m floor
            // serves agents whose stopping distance is 0 and which may halt a hair short. Without
            // a path the distance is infinite, the condition stays false and the result is -1 at
            // the limit.
            if (a->remainingDistance() <= std::max(a->stoppingDistance, 0.05f)) return t;
        }
        return -1;
    }
};

TEST_F(Corridor, AgentWalksAroundTheCornerToItsGoalAndReportsArrival) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    a->speed = 3;
    a->stoppingDistance = 0.2f;
    const glm::vec3 goal{10, 0, 7};
    ASSERT_TRUE(a->SetDestination(goal));
    // The path is planned inside SetDestination, so its state can be read before a frame has run.
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    // Along the hall to the inner corner of the turn (kept an agent radius from the edges),
    // then up the wing: about 8.5 + 6.5 m.
    EXPECT_NEAR(a->remainingDistance(), 15.0f, 0.4f);

    float previous = a->remainingDistance();
    bool falling = true;
    for (int i = 0; i < 30; ++i) {
        w.Frame(kDt);
        falling &= a->remainingDistance() < previous;
        previous = a->remainingDistance();
    }
    EXPECT_TRUE(falling) << "remaining distance shrinks while walking";
    EXPECT_GT(glm::length(a->velocity()), 1.0f);

    float t = runUntilArrived(a, 15);
    ASSERT_GE(t, 0) << "never arrived; remaining " << a->remainingDistance();
    // 15 m at 3 m/s is 5 s, plus speeding up and the turn.
    EXPECT_GT(t, 4.0f);
    EXPECT_LT(t, 9.0f);
    glm::vec3 p = a->transform()->position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(goal.x, goal.z)), 0.35f);
    // It stays there: no drift after arrival.
    run(1);
    EXPECT_LT(glm::distance(a->transform()->position(), p), 0.02f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_LE(a->remainingDistance(), 0.25f);
    // It faced its walk: up the wing, +Z.
    EXPECT_GT(a->transform()->forward().z, 0.8f);
}

TEST_F(Corridor, RemainingDistanceIsInfiniteWithoutAPath) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    // Infinity, not 0, stands for having no path, so code that compares the distance with a
    // stopping distance cannot take an idle agent for one that has arrived.
    w.Frame(kDt);
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    EXPECT_FALSE(a->hasPath());
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    EXPECT_FALSE(std::isinf(a->remainingDistance()));
    a->ResetPath();
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    EXPECT_FALSE(a->hasPath());
    glm::vec3 before = a->transform()->position();
    run(0.5f);
    EXPECT_LT(glm::distance(before, a->transform()->position()), 0.05f) << "no path, no walking";
    // A destination off the mesh gives no path.
    EXPECT_FALSE(a->SetDestination({40, 0, 40}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    EXPECT_FALSE(a->SetDestination({NAN, 0, 0}));
}

TEST_F(Corridor, StoppedAgentKeepsItsPathAndStandsStill) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    run(0.5f);
    a->isStopped = true;
    w.Frame(kDt);
    // Read after one frame with the flag set, so the comparison covers standing still and not the
    // step in which it stopped.
    glm::vec3 held = a->transform()->position();
    run(1);
    EXPECT_LT(glm::distance(held, a->transform()->position()), 0.01f);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    run(0.5f);
    EXPECT_GT(a->transform()->position().x, held.x + 0.5f);
}

TEST_F(Corridor, StopFlagSetWhileSwitchedOffIsKeptAndAppliedOnSwitchOn) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    run(0.3f);
    // The flag is set after the switch-off, so it has to live on the component until the agent is
    // switched on again.
    a->setEnabled(false);
    a->isStopped = true;
    run(0.3f);
    a->setEnabled(true);
    EXPECT_TRUE(a->isStopped);
    // Back on and stopped: a new destination is accepted but not walked to.
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    glm::vec3 held = a->transform()->position();
    run(1);
    EXPECT_LT(glm::distance(held, a->transform()->position()), 0.01f);
    a->isStopped = false;
    run(0.5f);
    EXPECT_GT(a->transform()->position().x, held.x + 0.5f);
}

TEST_F(Corridor, CallsOnASwitchedOffAgentDoNothing) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    run(0.3f);
    a->setEnabled(false);
    glm::vec3 at = a->transform()->position();
    // These points lie on the mesh, so the refusals come from the agent being switched off and not
    // from the points.
    EXPECT_FALSE(a->SetDestination({5, 0, 0}));
    EXPECT_FALSE(a->Warp({8, 0, 0}));
    a->ResetPath();
    eng::NavMeshPath path;
    EXPECT_FALSE(a->CalculatePath({9, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << "never partial while switched off";
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    EXPECT_EQ(a->velocity(), glm::vec3(0));
    run(0.5f);
    EXPECT_EQ(a->transform()->position(), at) << "a switched-off agent does not move its body";
    EXPECT_EQ(a->nextPosition(), at);
    // Switching on again starts without the old path.
    a->setEnabled(true);
    run(0.3f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(glm::distance(a->transform()->position(), at), 0.01f);
}

TEST_F(Corridor, SwitchingOnBindsWhereTheBodyStandsWithoutMovingIt) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    run(0.1f);
    a->setEnabled(false);
    // Teleport the way the game does: off, set the pose (here slightly above the mesh), on.
    const glm::vec3 bed{4, 0.37f, 0.21f};
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    a->transform()->SetPositionAndRotation(bed, turned);
    a->setEnabled(true);
    // A second of frames without a destination gives a correction time to show: the height of 0.37
    // m would drop to about 0 if the body were snapped.
    run(1);
    EXPECT_EQ(a->transform()->position(), bed) << "exactly: not snapped onto the mesh";
    EXPECT_EQ(a->transform()->rotation(), turned);
    // The agent starts from there.
    ASSERT_TRUE(a->SetDestination({7, 0, 0}));
    EXPECT_NEAR(a->remainingDistance(), 3.0f, 0.3f);
    float t = runUntilArrived(a, 5);
    ASSERT_GE(t, 0);
    EXPECT_LT(t, 2.5f);
    EXPECT_NEAR(a->transform()->position().x, 7, 0.2);
}

TEST_F(Corridor, MovingTheBodyTeleportsTheAgentAndKeepsItsDestination) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 7}));
    run(0.3f);
    // The body is moved directly, not through the agent. In the next frame the agent starts again
    // from the new place with the old goal, from z = 3 to z = 7, hence 4 m.
    a->transform()->setPosition({10, 0, 3});
    w.Frame(kDt);
    EXPECT_NEAR(a->remainingDistance(), 4.0f, 0.3f);
    EXPECT_TRUE(a->hasPath());
}

TEST_F(Corridor, WarpMovesAgentAndBodyAndClearsThePath) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    ASSERT_TRUE(a->Warp({10, 0.3f, 5}));
    EXPECT_NEAR(a->transform()->position().x, 10, 0.05);
    EXPECT_NEAR(a->transform()->position().z, 5, 0.05);
    EXPECT_NEAR(a->transform()->position().y, 0, 0.15) << "warped onto the mesh";
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->Warp({40, 0, 40})) << "nowhere near the mesh";
    EXPECT_NEAR(a->transform()->position().z, 5, 0.05);
}

TEST_F(Corridor, WithoutPositionControlTheBodyStaysAndTheSimulationWalks) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    // With both flags off the simulation is free to run ahead of the body: nextPosition() moves on
    // while the transform stays untouched.
    a->updatePosition = false;
    a->updateRotation = false;
    const glm::quat rot = a->transform()->rotation();
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    run(1);
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(a->transform()->rotation(), rot);
    EXPECT_GT(a->nextPosition().x, 2.0f);
    // Control back: the agent is bound to where the body is, the body does not jump.
    a->updatePosition = true;
    w.Frame(kDt);
    EXPECT_LT(a->transform()->position().x, 1.2f);
    EXPECT_LT(a->nextPosition().x, 1.2f);
}

TEST_F(Corridor, AgentsDoNotWalkThroughEachOther) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    eng::NavMeshAgent* b = AddAgent(w, {9, 0, 0});
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    ASSERT_TRUE(b->SetDestination({1, 0, 0}));
    float closest = 100;
    for (int i = 0; i < 360; ++i) {
        w.Frame(kDt);
        closest = std::min(closest, glm::distance(a->transform()->position(), b->transform()->position()));
    }
    EXPECT_GT(closest, 0.4f);  // two radii are 0.6 m; a little overlap while squeezing past is allowed
    // Both agents have to end near the other's start, which rules out that they kept apart by
    // blocking one another.
    EXPECT_GT(a->transform()->position().x, 7.5f);
    EXPECT_LT(b->transform()->position().x, 2.5f);
}

TEST(AgentsAndDoors, CarvedDoorStopsTheWalkAndOpeningItLetsTheAgentThrough) {
    eng::World w;
    w.SetProject(NavProject());
    BuildTwoRooms(w);
    eng::NavMeshObstacle* door = AddDoorObstacle(w);
    eng::NavMeshAgent* a = AddAgent(w, kRoomA);
    // The call succeeds even though the door shuts the way; the partial status is what tells that
    // the path ends short of the goal.
    ASSERT_TRUE(a->SetDestination(kRoomB));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    for (int i = 0; i < 240; ++i) w.Frame(kDt);
    EXPECT_LT(a->transform()->position().x, -0.2f) << "stays on its side of the locked door";
    door->setEnabled(false);
    // One frame is enough to reopen the mesh and plan again; the destination is not set a second
    // time.
    w.Frame(kDt);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete) << "re-planned when the door opened";
    for (int i = 0; i < 240; ++i) w.Frame(kDt);
    EXPECT_NEAR(a->transform()->position().x, kRoomB.x, 0.2);
}

TEST(AgentsAndDoors, NonCarvingObstacleIsSteeredAround) {
    eng::World w;
    w.SetProject(NavProject());
    AddBlock(w, "Floor", {0, -0.1f, 0}, {12, 0.2f, 6});
    eng::SceneObject* post = w.CreateObject("Post");
    auto* ob = post->AddComponent<eng::NavMeshObstacle>();
    ob->shape = eng::NavMeshObstacleShape::Capsule;
    ob->radius = 0.5f;
    // Without carving the mesh stays whole, so the path is complete and runs straight through the
    // post. Keeping clear is then left to steering.
    ob->carving = false;
    post->transform()->setPosition({0, 1, 0});
    eng::NavMeshAgent* a = AddAgent(w, {-4, 0, 0.05f});
    ASSERT_TRUE(a->SetDestination({4, 0, 0.05f}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    float closest = 100;
    for (int i = 0; i < 300; ++i) {
        w.Frame(kDt);
        glm::vec3 p = a->transform()->position();
        closest = std::min(closest, glm::length(glm::vec2(p.x, p.z)));
    }
    // The radii add up to 0.8 m, so the limit allows 0.2 m of overlap.
    EXPECT_GT(closest, 0.6f) << "kept clear of the post (0.5 + 0.3 m radii)";
    EXPECT_GT(a->transform()->position().x, 3.5f);
    EXPECT_EQ(post->transform()->position(), glm::vec3(0, 1, 0));
}

TEST(AgentsAndScenes, AgentsSwitchedOnBeforeTheBakeBindOnceTheMeshExists) {
    eng::World w;
    w.SetProject(NavProject());
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});  // made first: the mesh is baked on first use
    BuildCorridor(w);
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    for (int i = 0; i < 180; ++i) w.Frame(kDt);
    EXPECT_NEAR(a->transform()->position().x, 6, 0.2);
}

}  // namespace

namespace {

TEST_F(Corridor, AgentsBeyondTheCapacityAreRefusedWithOneNamedError) {
    // The agents stand 0.07 m apart, the last at 0.5 + 128 * 0.07 = 9.46 m, still on the 10 m
    // hall, so a refusal is due to the capacity and not to the place.
    std::vector<eng::NavMeshAgent*> agents;
    for (int i = 0; i < 128 + 1; ++i)  // the capacity and one more
        agents.push_back(AddAgent(w, {0.5f + 0.07f * static_cast<float>(i), 0, 0}));
    int errors = eng::Log::ErrorCount();
    run(0.1f);
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1) << "reported once, not every frame";
    EXPECT_TRUE(agents.front()->SetDestination({9, 0, 0}));
    EXPECT_FALSE(agents.back()->SetDestination({9, 0, 0}));
    // Room is made when another agent is switched off.
    agents.front()->setEnabled(false);
    // The freed place can be used at once, without a frame in between.
    EXPECT_TRUE(agents.back()->SetDestination({9, 0, 0}));
}

// Points that are not numbers are the caller's fault: refused, each call with a warning naming it.
TEST_F(Corridor, PointsThatAreNotNumbersAreRefused) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    std::vector<std::string> warnings;
    // Warnings reach the test as trace records of type log. The listener refers to the local
    // vector, hence the detaching at the end.
    eng::Trace::SetListener([&](const eng::json& r) {
        if (r["type"] == "log" && r["level"] == "warning") warnings.push_back(r["message"]);
    });
    const glm::vec3 bad[] = {{NAN, 0, 0}, {0, INFINITY, 0}, {0, 0, -INFINITY}};
    for (const auto& p : bad) {
        eng::NavMeshPath path;
        warnings.clear();
        EXPECT_EQ(eng::NavMesh::CalculatePath(p, {5, 0, 0}, path), NavMeshPathStatus::PathInvalid);
        EXPECT_EQ(eng::NavMesh::CalculatePath({1, 0, 0}, p, path), NavMeshPathStatus::PathInvalid);
        EXPECT_FALSE(eng::NavMesh::SamplePosition(p, 1).has_value());
        EXPECT_FALSE(a->SetDestination(p));
        EXPECT_FALSE(a->Warp(p));
        ASSERT_EQ(warnings.size(), 5u);
        // CalculatePath is listed twice, but the search finds the same first match both times; the
        // count of five above is what covers the second call.
        for (const char* call : {"CalculatePath", "CalculatePath", "SamplePosition", "SetDestination", "Warp"})
            EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                                   [&](const std::string& m) { return m.find(call) != std::string::npos; }),
                      warnings.end())
                << call;
    }
    eng::Trace::SetListener({});
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 0, 0));
}

TEST(AgentsAndScenes, AgentSurvivingASceneLoadWalksTheNewScene) {
    namespace fs = std::filesystem;
    TempFolder tmp("nav-scenes");
    const fs::path& dir = tmp.path();
    // Describes a scene with a floor 8 m long centred on x and a walker 3 m from the centre:
    // floor(0) reaches from -4 to 4 with the walker at -3, floor(100) from 96 to 104. The two
    // floors do not overlap, so a path on one cannot hold on the other.
    auto floor = [](float x) {
        return eng::json{{"format", 1},
                         {"objects",
                          {{{"id", "floor"},
                            {"static", true},
                            {"position", {x, -0.1, 0}},
                            {"scale", {8, 0.2, 4}},
                            {"components", {{{"type", "NavMeshSource"}, {"mesh", "primitive:cube"}}}}},
                           {{"id", "walker"},
                            {"position", {x - 3, 0, 0}},
                            {"components", {{{"type", "NavMeshAgent"}, {"speed", 4}, {"stoppingDistance", 0.1}}}}}}}};
    };
    std::ofstream(dir / "A.json") << floor(0).dump();
    std::ofstream(dir / "B.json") << floor(100).dump();
    {
        eng::World w;
        w.SetProject(NavProject());
        w.LoadSceneFileNow((dir / "A.json").string());
        auto* walker = w.FindObjectOfType<eng::NavMeshAgent>();
        ASSERT_NE(walker, nullptr);
        EXPECT_FLOAT_EQ(walker->speed, 4);
        ASSERT_TRUE(walker->SetDestination({3, 0, 0}));
        for (int i = 0; i < 120; ++i) w.Frame(kDt);
        EXPECT_NEAR(walker->transform()->position().x, 3, 0.2);

        // Has to come before the load, which would otherwise destroy the walker with its scene and
        // leave the pointer dangling.
        w.DontDestroyOnLoad(walker->object());
        w.LoadSceneFileNow((dir / "B.json").string());
        EXPECT_FALSE(walker->hasPath()) << "the old path belongs to the old mesh";
        // The body still stands near x = 3, where scene B has no floor, so it is moved before a
        // destination is asked for.
        walker->transform()->setPosition({97, 0, 0});
        ASSERT_TRUE(walker->SetDestination({103, 0, 0}));
        for (int i = 0; i < 150; ++i) w.Frame(kDt);
        EXPECT_NEAR(walker->transform()->position().x, 103, 0.2);
    }
}

}  // namespace

namespace {

TEST_F(Corridor, DestinationSetEveryFrameKeepsAnArrivedAgentStillAndFollowsAMovingGoal) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});
    a->stoppingDistance = 1.5f;
    glm::vec3 goal{6, 0, 0};
    // A destination set in each frame must not restart the walk: once within the stopping distance
    // the agent has to stay at rest. The goal at 6 less 1.5 gives the 4.5 checked below.
    for (int i = 0; i < 180; ++i) {
        a->SetDestination(goal);
        w.Frame(kDt);
    }
    glm::vec3 held = a->transform()->position();
    EXPECT_NEAR(held.x, 4.5f, 0.2f) << "stops a stopping distance short";
    for (int i = 0; i < 120; ++i) {
        a->SetDestination(goal);
        w.Frame(kDt);
    }
    EXPECT_LT(glm::distance(held, a->transform()->position()), 0.01f) << "no creeping toward the goal";
    EXPECT_LE(a->remainingDistance(), 1.5f);
    for (int i = 0; i < 120; ++i) {  // the goal walks away at 2 m/s
        // The goal is held at x = 9, within the hall, and gets there after 1.5 s. A stopping
        // distance short of it is 7.5, some 3 m beyond where the agent stood.
        goal.x = std::min(9.0f, goal.x + 2 * kDt);
        a->SetDestination(goal);
        w.Frame(kDt);
    }
    EXPECT_GT(a->transform()->position().x, held.x + 1.5f);
}

}  // namespace

namespace {

TEST_F(Corridor, BodyTurnsTowardItsWalkAtTheAngularSpeed) {
    eng::NavMeshAgent* a = AddAgent(w, {1, 0, 0});  // facing +z, walking toward +x
    // Half a second at 60 degrees a second gives at most 30 degrees, so the upper limit of 31
    // leaves room for rounding. Two seconds would allow 120 degrees, more than the quarter turn
    // needed, so the yaw settles at 90.
    a->angularSpeed = 60;
    ASSERT_TRUE(a->SetDestination({9, 0, 0}));
    // With x as the first argument of atan2, yaw 0 faces +z and 90 faces +x.
    auto yaw = [&] {
        glm::vec3 f = a->transform()->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    run(0.5f);
    EXPECT_GT(yaw(), 20.0f);
    EXPECT_LT(yaw(), 31.0f) << "at most 60 degrees a second";
    run(1.5f);
    EXPECT_NEAR(yaw(), 90.0f, 2.0f);
    EXPECT_NEAR(a->transform()->up().y, 1.0f, 1e-4f) << "turned about the vertical only";
}

}  // namespace
