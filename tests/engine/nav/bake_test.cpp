/*
 * Bakes navigation meshes from scene files and hand-built worlds, then checks the mesh, the cache
 * file kept beside the scene and the handling of bad input. The CachedScene tests write a
 * generated scene into a temporary folder, open it with load() in a new world, and compare loads
 * by hash, bake count and path corners. A cache's name carries a hash of triangles and settings,
 * so changing either gives a new file, while a file that fails its checks gives a bake and a
 * rewrite. Other tests call the settings parser, the hash or Bake() directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "NavScenes.h"
#include "engine/core/Trace.h"
#include "engine/nav/NavBuild.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "support/LatePipe.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using eng::NavMeshPath;
using eng::NavMeshPathStatus;

namespace {

// Floor and a wall with a doorway, as a scene file.
std::string RoomsScene(float wallX) {
    // The cube has sides of 1 m, so the scale is the block's size in metres and the position is
    // its centre.
    auto block = [](const char* id, glm::vec3 c, glm::vec3 s) {
        return eng::json{{"id", id},
                         {"name", id},
                         {"static", true},
                         {"position", {c.x, c.y, c.z}},
                         {"scale", {s.x, s.y, s.z}},
                         {"components", {{{"type", "NavMeshSource"}, {"mesh", "primitive:cube"}}}}};
    };
    // The floor's centre at y = -0.1 with a height of 0.2 puts its top at y = 0. The wall pieces
    // cover z from -3 to -0.6 and from 0.6 to 3, which leaves a doorway 1.2 m wide around z = 0.
    eng::json doc = {{"format", 1},
                     {"objects",
                      {block("floor", {0, -0.1f, 0}, {12, 0.2f, 6}),
                       block("south", {wallX, 1.25f, -1.8f}, {0.2f, 2.5f, 2.4f}),
                       block("north", {wallX, 1.25f, 1.8f}, {0.2f, 2.5f, 2.4f})}}};
    return doc.dump(2);
}

struct CachedScene : ::testing::Test {
    TempFolder tmp{"nav-cache"};
    // Initialised from tmp, so it has to stay declared after it: members are built in declaration
    // order.
    fs::path dir = tmp.path();
    std::string scene;
    void SetUp() override {
        scene = (dir / "Rooms.json").string();
        writeScene(0);
    }
    // The temporary stream is flushed and closed at the end of the statement, so a load that
    // follows reads the whole file. Calling it again replaces the scene under the same name.
    void writeScene(float wallX) { std::ofstream(scene) << RoomsScene(wallX); }
    // Lists the folder itself without its subfolders. Directory order is unspecified, so callers
    // check the size before they use files[0].
    std::vector<fs::path> caches() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".navcache") out.push_back(e.path());
        return out;
    }
    // Loads the scene in a fresh world and returns what the bake reported and a reference path.
    struct Load {
        eng::NavBakeInfo info;
        // Read from a world made for this one load, so 1 means a bake took place and 0 means the
        // mesh came from the cache.
        int voxelisations = 0;
        std::vector<glm::vec3> corners;
        NavMeshPathStatus status{};
    };
    // A new world for each call means that nothing but the files in the folder carries over from
    // one load to the next. The results are copied into Load because the world ends with the
    // function.
    Load load() {
        eng::World w;
        w.SetProject(NavProject());
        w.LoadSceneFileNow(scene);
        auto* nav = w.findSystem<eng::NavSystem>();
        EXPECT_NE(nav, nullptr) << "a scene with navigation sources makes the system";
        // An ASSERT macro cannot be used in a function that returns a value, so the null case is
        // reported by the EXPECT above and then left by hand with an empty Load.
        if (!nav) return {};
        Load l{nav->lastBake(), nav->voxelisations(), {}, {}};
        NavMeshPath p;
        // Both ends are shifted 2 m along z, out of line with the doorway, so the path has to bend
        // around the wall and its corners depend on the shape of the mesh.
        l.status = eng::NavMesh::CalculatePath(kRoomA + glm::vec3(0, 0, 2), kRoomB + glm::vec3(0, 0, 2), p);
        l.corners = p.corners;
        return l;
    }
};

TEST_F(CachedScene, SecondLoadComesFromTheCacheWithTheSameMesh) {
    std::vector<eng::json> records;
    eng::Trace::SetListener([&](const eng::json& r) {
        if (r["type"] == "navmesh") records.push_back(r);
    });
    Load first = load();
    EXPECT_FALSE(first.info.fromCache);
    EXPECT_EQ(first.voxelisations, 1);
    EXPECT_EQ(first.status, NavMeshPathStatus::PathComplete);
    auto files = caches();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].string(), first.info.cacheFile);
    // The scene's name without its extension, then the hash, then the cache extension.
    EXPECT_EQ(files[0].filename().string(), "Rooms." + first.info.hash + ".navcache");

    Load second = load();
    EXPECT_TRUE(second.info.fromCache) << second.info.cacheProblem;
    EXPECT_EQ(second.voxelisations, 0) << "no bake on a cache hit";
    EXPECT_EQ(second.info.polygons, first.info.polygons);
    EXPECT_EQ(second.info.layers, first.info.layers);
    EXPECT_GT(first.info.layers, 0u);
    EXPECT_EQ(second.status, first.status);
    // Compared without a tolerance: a mesh restored from the cache has to give the same floats as
    // the one that was baked.
    EXPECT_EQ(second.corners, first.corners);
    eng::Trace::SetListener({});
    // One record per load: index 0 is the bake and index 1 the cache hit.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["cached"], false);
    EXPECT_EQ(records[1]["cached"], true);
    EXPECT_EQ(records[1]["polygons"], first.info.polygons);
}

TEST_F(CachedScene, SameWorldReloadingTheSceneHitsTheCache) {
    eng::World w;
    w.SetProject(NavProject());
    w.LoadSceneFileNow(scene);
    auto& nav = w.system<eng::NavSystem>();
    EXPECT_FALSE(nav.lastBake().fromCache);
    w.LoadSceneFileNow(scene);
    EXPECT_TRUE(nav.lastBake().fromCache);
    // The same system lives through both loads and its count is not reset, so 1 is the total: the
    // first load baked and the second added nothing.
    EXPECT_EQ(nav.voxelisations(), 1);
    NavMeshPath p;
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, p), NavMeshPathStatus::PathComplete);
}

TEST_F(CachedScene, CacheAndBakeRunOffTheMainThreadAndTheFirstQueryWaitsForThem) {
    // The cache is a pipe that stays empty until the load and a frame are over: reading it on
    // the main thread would hold the load until the writer gives up waiting and writes anyway.
    const std::string file = load().info.cacheFile;
    // The scene is unchanged, so the next load looks for this same name. The real cache has to go
    // before the pipe can take its place.
    fs::remove(file);
    LatePipe pipe(file, "not a cache");
    eng::World w;
    w.SetProject(NavProject());
    w.LoadSceneFileNow(scene);
    w.Frame(1 / 60.0f);
    // Called after both the load and the frame, so neither of them can have had the cache's
    // contents. The query below is the first step that needs the mesh.
    pipe.release();
    NavMeshPath p;
    const NavMeshPathStatus status =
        eng::NavMesh::CalculatePath(kRoomA + glm::vec3(0, 0, 2), kRoomB + glm::vec3(0, 0, 2), p);
    EXPECT_FALSE(pipe.gaveUp()) << "the load and the frame waited for the cache";
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    auto& nav = w.system<eng::NavSystem>();
    EXPECT_FALSE(nav.lastBake().fromCache);
    // The pipe delivers 11 bytes, which the reader refuses as truncated, so the mesh comes from a
    // bake instead.
    EXPECT_NE(nav.lastBake().cacheProblem.find("truncated"), std::string::npos) << nav.lastBake().cacheProblem;
    EXPECT_EQ(nav.voxelisations(), 1);
    // A pipe is not a regular file, so this holds only if the new cache replaced the pipe instead
    // of being written into it.
    EXPECT_TRUE(fs::is_regular_file(file)) << "the rebuilt cache takes the pipe's place";
}

TEST_F(CachedScene, DamagedCacheIsIgnoredAndRebuilt) {
    const Load reference = load();
    ASSERT_EQ(caches().size(), 1u);
    const std::string file = reference.info.cacheFile;
    const std::string hash = reference.info.hash;
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto write = [&](const std::string& b) { std::ofstream(file, std::ios::binary | std::ios::trunc) << b; };
    // The intact bytes serve twice: as the starting point of each case and as what the rebuilt
    // cache must equal.
    const std::string good = bytes();

    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"empty file", [&] { write(""); }},
        {"cut in half", [&] { write(good.substr(0, good.size() / 2)); }},
        {"one byte flipped in the tiles", [&] {
             std::string b = good;
             // XOR with a nonzero value changes the byte whatever it held, so the damage cannot
             // turn out to be a no-op.
             b[b.size() * 2 / 3] ^= 0x5a;
             write(b);
         }},
        {"one byte appended", [&] { write(good + "x"); }},
        {"another file format", [&] { write("{\"not\": \"a cache\"}" + good); }},
        {"random bytes", [&] {
             // The fixed seed gives the same bytes on each run. The length equals that of the good
             // file, so the size alone does not give the damage away.
             std::mt19937 rng(7);
             std::string b(good.size(), 0);
             for (auto& c : b) c = static_cast<char>(rng());
             write(b);
         }},
        {"consistent file with a tile outside the mesh", [&] {
             // The "consistent" cases read the cache, change one layer and write it back under the
             // right hash. The file as a whole is then well formed, and the refusal has to come
             // from checks on the layers themselves.
             auto d = eng::ReadNavCache(file, hash, nullptr);
             // A failed ASSERT in here returns from the lambda, not from the test, so the loop
             // below still goes on to load the scene.
             ASSERT_TRUE(d.has_value());
             ASSERT_FALSE(d->layers.empty());
             d->layers[0][8] = 0x40;  // the tile's x index
             ASSERT_TRUE(eng::WriteNavCache(file, hash, *d, nullptr));
         }},
        {"consistent file with a tile of the wrong width", [&] {
             auto d = eng::ReadNavCache(file, hash, nullptr);
             ASSERT_TRUE(d.has_value());
             ASSERT_FALSE(d->layers.empty());
             d->layers[0][48] = 7;  // the layer's width in cells
             ASSERT_TRUE(eng::WriteNavCache(file, hash, *d, nullptr));
         }},
        {"consistent file with a layer cut short", [&] {
             auto d = eng::ReadNavCache(file, hash, nullptr);
             ASSERT_TRUE(d.has_value());
             d->layers[0].resize(d->layers[0].size() - 10);
             ASSERT_TRUE(eng::WriteNavCache(file, hash, *d, nullptr));
         }},
        {"consistent file with the same layer twice", [&] {
             auto d = eng::ReadNavCache(file, hash, nullptr);
             ASSERT_TRUE(d.has_value());
             d->layers.push_back(d->layers[0]);
             ASSERT_TRUE(eng::WriteNavCache(file, hash, *d, nullptr));
         }},
    };
    for (const auto& c : cases) {
        // Starts each case from the intact file, which the cases that call ReadNavCache need in
        // order to have something to change.
        write(good);
        c.damage();
        Load l = load();
        EXPECT_FALSE(l.info.fromCache) << c.what;
        EXPECT_FALSE(l.info.cacheProblem.empty()) << c.what;
        EXPECT_EQ(l.voxelisations, 1) << c.what;
        EXPECT_EQ(l.status, NavMeshPathStatus::PathComplete) << c.what;
        EXPECT_EQ(l.corners, reference.corners) << c.what;
        // Byte equality also requires the bake to be repeatable: the same scene must produce the
        // same file. EXPECT_TRUE keeps the binary contents out of a failure message.
        EXPECT_TRUE(bytes() == good) << c.what << ": the rebuilt cache is written again";
    }
}

// Test runs and players of one content folder bake a changed scene at the same time: every
// writer succeeds and the cache left behind is whole.
TEST_F(CachedScene, WritersOfOneCacheAtOnceAllSucceed) {
    const Load reference = load();
    const std::string file = reference.info.cacheFile;
    const std::string hash = reference.info.hash;
    auto d = eng::ReadNavCache(file, hash, nullptr);
    ASSERT_TRUE(d.has_value());
    // Atomic because eight threads may add to it at once. Together they make 8 * 25 = 200 writes
    // to one name.
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 25; ++i)
                if (!eng::WriteNavCache(file, hash, *d, nullptr)) ++failures;
        });
    // The threads use the locals above by reference, so they are joined before the results are
    // read and before those locals go away.
    for (auto& w : writers) w.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(eng::ReadNavCache(file, hash, nullptr).has_value());
    EXPECT_EQ(caches().size(), 1u);
    // Catches a writer that succeeded but left its temporary file in the folder.
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path() << " left behind";
}

TEST_F(CachedScene, ChangedGeometryMakesANewCacheAndDropsTheOldOne) {
    Load first = load();
    writeScene(1.0f);  // the wall moves 1 m
    Load second = load();
    EXPECT_FALSE(second.info.fromCache);
    EXPECT_NE(second.info.hash, first.info.hash);
    auto files = caches();
    // One file, not two: writing the cache for the new hash removed the one for the old hash.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].string(), second.info.cacheFile);
    // Unrelated files beside the scene are left alone.
    std::ofstream(dir / "Other.0123456789abcdef.navcache") << "x";
    // The two names each miss one half of the pattern: the first has a hash of the right form but
    // another scene's name, the second has this scene's name but "notes" where the hash belongs.
    std::ofstream(dir / "Rooms.notes.navcache") << "x";
    // The cache for this wall position was dropped above, so the load has to bake and write again,
    // now with the unrelated files present.
    writeScene(0);
    load();
    EXPECT_TRUE(fs::exists(dir / "Other.0123456789abcdef.navcache"));
    EXPECT_TRUE(fs::exists(dir / "Rooms.notes.navcache"));
}

TEST_F(CachedScene, ChangedSettingsMakeANewCache) {
    Load first = load();
    eng::World w;
    eng::Project p = NavProject();
    p.navigation["agentRadius"] = 0.5;
    w.SetProject(p);
    w.LoadSceneFileNow(scene);
    auto& nav = w.system<eng::NavSystem>();
    EXPECT_FALSE(nav.lastBake().fromCache);
    // The geometry is the same in both loads, so the difference comes from agentRadius alone.
    EXPECT_NE(nav.lastBake().hash, first.info.hash);
}

TEST_F(CachedScene, SceneWithoutStaticGeometryWritesNoCache) {
    // One agent and nothing to walk on. The agent is enough for the world to have a navigation
    // system.
    std::ofstream(scene) << eng::json{{"format", 1},
                                      {"objects", {{{"id", "walker"}, {"components", {{{"type", "NavMeshAgent"}}}}}}}}
                                .dump();
    eng::World w;
    w.SetProject(NavProject());
    w.LoadSceneFileNow(scene);
    auto* nav = w.findSystem<eng::NavSystem>();
    ASSERT_NE(nav, nullptr);
    // An empty result still counts as baked: zero polygons is an answer, not a failure.
    EXPECT_TRUE(nav->baked());
    EXPECT_EQ(nav->lastBake().polygons, 0);
    EXPECT_TRUE(caches().empty());
    auto* walker = w.FindObjectOfType<eng::NavMeshAgent>();
    EXPECT_FALSE(walker->SetDestination({1, 0, 0}));
    w.Frame(1 / 60.0f);
    EXPECT_EQ(walker->transform()->position(), glm::vec3(0));
}

// Brackets in the messages show whether a limit itself is allowed: a radius of 0 lies outside (0,
// 10], and a slope of 90 outside [0, 90). Unknown keys are errors too, so a misspelt setting is
// reported instead of being ignored. A cellHeight of 0.001 fails against another setting: the
// default height of 1.8 m would be 1800 cells.
TEST(NavSettings, BadValuesInTheProjectFileAreNamed) {
    const struct {
        eng::json nav;
        const char* message;
    } cases[] = {
        {{{"agentRadius", 0}}, "project.json: navigation.agentRadius: expected a value in (0, 10], got 0"},
        {{{"agentRadius", "wide"}}, "project.json: navigation.agentRadius: expected a number"},
        {{{"agentHeight", -1}}, "project.json: navigation.agentHeight: expected a value in (0, 20], got -1"},
        {{{"agentClimb", -0.1}}, "project.json: navigation.agentClimb: expected a value in [0, 10], got -0.1"},
        {{{"agentSlope", 90}}, "project.json: navigation.agentSlope: expected a value in [0, 90), got 90"},
        {{{"tileSize", 8}}, "project.json: navigation.tileSize: expected a value in [16, 252], got 8"},
        {{{"tileSize", 32.5}}, "project.json: navigation.tileSize: expected a whole number"},
        {{{"agentRaduis", 0.3}}, "project.json: navigation.agentRaduis: unknown setting"},
        {{{"cellHeight", 0.001}}, "project.json: navigation.cellHeight: too small for agentHeight"},
        {eng::json::array(), "project.json: navigation: expected an object"},
    };
    for (const auto& c : cases) {
        try {
            eng::NavBuildSettings::FromJson(c.nav, "project.json");
            // Reached only when FromJson returned without throwing.
            ADD_FAILURE() << "accepted " << c.nav.dump();
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    eng::NavBuildSettings s = eng::NavBuildSettings::FromJson({{"agentRadius", 0.45}, {"agentSlope", 30}}, "p");
    EXPECT_FLOAT_EQ(s.agentRadius, 0.45f);
    EXPECT_FLOAT_EQ(s.agentSlope, 30.0f);
    EXPECT_FLOAT_EQ(s.agentHeight, 1.8f) << "missing keys keep their defaults";
}

TEST(NavSettings, BadSettingsAtSceneLoadAreLoggedAndLeaveNoMesh) {
    eng::World w;
    eng::Project p = NavProject();
    p.navigation["agentHeight"] = "tall";
    w.SetProject(p);
    BuildCorridor(w);
    auto& nav = w.system<eng::NavSystem>();
    // A direct Bake() passes the error on to its caller, while sceneLoaded() below has to return
    // normally with the same settings and leave the system without a mesh.
    EXPECT_THROW(nav.Bake(), eng::ContentError);
    nav.sceneLoaded("");
    EXPECT_FALSE(nav.baked());
    NavMeshPath path;
    EXPECT_EQ(eng::NavMesh::CalculatePath({1, 0, 0}, {5, 0, 0}, path), NavMeshPathStatus::PathInvalid);
}

TEST(NavSources, OnlyActiveSourcesWithAMeshAreBaked) {
    const struct {
        const char* what;
        std::function<void(eng::SceneObject*)> change;
        bool walkable;
    } cases[] = {
        {"active source", [](eng::SceneObject*) {}, true},
        {"switched-off source", [](eng::SceneObject* o) { o->GetComponent<eng::NavMeshSource>()->setEnabled(false); }, false},
        {"inactive object", [](eng::SceneObject* o) { o->SetActive(false); }, false},
        {"no mesh", [](eng::SceneObject* o) { o->GetComponent<eng::NavMeshSource>()->mesh.reset(); }, false},
        {"under a moved parent", [](eng::SceneObject* o) {
             eng::SceneObject* parent = o->world().CreateObject("Parent");
             parent->transform()->setPosition({20, 0, 0});
             o->transform()->SetParent(parent->transform(), true);
         }, true},
    };
    for (const auto& c : cases) {
        eng::World w;
        w.SetProject(NavProject());
        eng::SceneObject* floor = AddBlock(w, "Floor", {0, -0.1f, 0}, {4, 0.2f, 4});
        c.change(floor);
        w.system<eng::NavSystem>().Bake();
        // Taken from the floor after the change, so the probe follows it wherever the new parent
        // leaves it. The centre is 0.1 below the top, so adding 0.1 lands on the surface.
        glm::vec3 at = floor->transform()->position() + glm::vec3(0, 0.1f, 0);
        EXPECT_EQ(eng::NavMesh::SamplePosition(at, 0.3f).has_value(), c.walkable) << c.what;
    }
}

TEST(NavBake, ContentHashFollowsTrianglesAndSettings) {
    eng::NavTriangles a;
    a.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    a.indices = {0, 2, 1};
    eng::NavBuildSettings s;
    const std::string h = eng::NavContentHash(a, s);
    EXPECT_EQ(h.size(), 16u);
    // Equal input must give an equal hash, otherwise a later run would not find its cache.
    EXPECT_EQ(eng::NavContentHash(a, s), h);
    eng::NavTriangles moved = a;
    moved.vertices[1].x = 1.001f;
    EXPECT_NE(eng::NavContentHash(moved, s), h);
    eng::NavTriangles wound = a;
    // The same three points in the opposite order. The normal of 0, 2, 1 points up and that of 0,
    // 1, 2 points down, so the two are different ground for a bake.
    wound.indices = {0, 1, 2};
    EXPECT_NE(eng::NavContentHash(wound, s), h);
    eng::NavBuildSettings climb = s;
    climb.agentClimb = 0.2f;
    EXPECT_NE(eng::NavContentHash(a, climb), h);
}

}  // namespace

namespace {

TEST(NavBake, UnwritableCacheIsAWarningAndTheMeshIsStillBuilt) {
    eng::World w;
    w.SetProject(NavProject());
    BuildTwoRooms(w);
    std::vector<std::string> warnings;
    eng::Trace::SetListener([&](const eng::json& r) {
        if (r["type"] == "log" && r["level"] == "warning") warnings.push_back(r["message"]);
    });
    auto& nav = w.system<eng::NavSystem>();
    // The folder does not exist, so there is no cache to read and none can be written. The bake
    // has to carry on in memory.
    nav.Bake("/nonexistent-nav-dir/Rooms.json");
    // Removed before the ASSERT below, which can leave the test early while the listener still
    // refers to warnings.
    eng::Trace::SetListener({});
    EXPECT_TRUE(nav.baked());
    EXPECT_FALSE(nav.lastBake().fromCache);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/nonexistent-nav-dir/Rooms." + nav.lastBake().hash + ".navcache: cannot write"),
              std::string::npos)
        << warnings[0];
    NavMeshPath p;
    EXPECT_EQ(eng::NavMesh::CalculatePath(kRoomA, kRoomB, p), NavMeshPathStatus::PathComplete);
}

}  // namespace
