// One frame of the world: the order of its nine stages, the frame-time cap, the smoothing of
// key axes and the shuffle generator.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

using namespace eng;

namespace {

// The folder comes from a build macro, so the test finds its scenes whatever directory it is
// started from.
const std::string kData = TEST_SOURCE_DIR "/tests/engine/core/data";

// One log for the whole process, created at first use. The system, the probe and the victim all
// append here, so their relative order can be read from a single list.
std::vector<std::string>& Stages() {
    static std::vector<std::string> s;
    return s;
}

// Every engine hook of the frame, as a module sees them.
class StageSystem : public System {
public:
    explicit StageSystem(World& w) : w_(w) {}
    SystemOrder order() const override { return SystemOrder::Audio; }
    // Asking for the key edge here shows that input is brought up to date before any system's
    // preFrame runs. FixedUpdate asks the same question below.
    void preFrame() override { Stages().push_back(w_.input().GetKeyDown("x") ? "preFrame, key down" : "preFrame"); }
    void physicsStep(float) override { Stages().push_back("physicsStep"); }
    void physicsCallbacks() override { Stages().push_back("physicsCallbacks"); }
    void animate(float) override { Stages().push_back("animate"); }
    void render() override { Stages().push_back("render"); }
    void endFrame() override { Stages().push_back("endFrame"); }
    void sceneUnloading() override { Stages().push_back("sceneUnloading"); }
    void sceneLoaded(const std::string&) override { Stages().push_back("sceneLoaded"); }

private:
    World& w_;
};

// Every handler of a component, its routines of each kind, a delayed call, a destroy and a
// scene switch asked for in Update.
class StageProbe : public Component {
public:
    bool act = false;
    Ref<SceneObject> victim;
    void Mark() { Stages().push_back("delayed call"); }

private:
    // A coroutine that waits before it logs, so starting it adds nothing to the list. It never
    // ends by itself. The name is kept as a bare pointer across suspensions, which is sound
    // because the callers pass string literals.
    static Routine loop(WaitKind kind, const char* name) {
        for (;;) {
            switch (kind) {
                case WaitKind::FixedStep:
                    co_await NextFixedStep();
                    break;
                case WaitKind::EndOfFrame:
                    co_await EndOfFrame();
                    break;
                default:
                    co_await NextFrame();
                    break;
            }
            Stages().push_back(name);
        }
    }
    // Runs in the first frame, so by the frame under test all three routines are already suspended
    // at their waits.
    void Start() override {
        StartRoutine(loop(WaitKind::FixedStep, "routine after a step"));
        StartRoutine(loop(WaitKind::Frame, "routine after a frame"));
        StartRoutine(loop(WaitKind::EndOfFrame, "routine at the end of the frame"));
    }
    void FixedUpdate() override {
        Stages().push_back(world().input().GetKeyDown("x") ? "FixedUpdate, key down" : "FixedUpdate");
    }
    void Update() override {
        Stages().push_back("Update");
        // The method is looked up by its text name, which must match the one given in ENG_REGISTER
        // below.
        Invoke("Mark", 0);
        if (!act) return;
        // Cleared before the requests, so that one Update makes them and later ones do not repeat
        // them.
        act = false;
        // Both calls only ask: the expected list has OnDestroy and the scene hooks after every
        // other handler of the frame, not next to Update.
        world().Destroy(victim.get());
        world().LoadScene("B");
    }
    void LateUpdate() override { Stages().push_back("LateUpdate"); }
};

class Victim : public Component {
    void OnDestroy() override { Stages().push_back("OnDestroy"); }
};

}  // namespace

ENG_REGISTER(StageProbe) {
    r.base<Component>();
    r.method("Mark", &StageProbe::Mark);
}
ENG_REGISTER(Victim) { r.base<Component>(); }

TEST(Frame, TheNineStagesRunInOrder) {
    World w;
    w.LoadProject(kData);
    // The returned system is not used. The call is there to bring the system into the world, so
    // that its hooks join the frame.
    w.system<StageSystem>();
    SceneObject* o = w.CreateObject("probe");
    // The switch to scene B comes at the end of the measured frame, and this keeps the probe out
    // of what that switch removes.
    w.DontDestroyOnLoad(o);
    auto* probe = o->AddComponent<StageProbe>();
    probe->victim = Ref<SceneObject>(w.CreateObject("victim"));
    probe->victim->AddComponent<Victim>();
    // A warm-up frame: Start runs and the routines reach their first wait. Clearing the list
    // afterwards leaves only the second frame to compare.
    w.Frame(0.02f);
    Stages().clear();

    probe->act = true;
    w.input().InjectKey("x", true);
    w.Frame(0.02f);  // exactly one physics step
    const std::vector<std::string> expected = {
        "preFrame, key down",     // 1. input edges, then the per-frame services
        "FixedUpdate, key down",  // 2. the physics step: handlers, routines, simulation, callbacks
        "routine after a step",
        "physicsStep",
        "physicsCallbacks",
        "Update",        // 3.
        "delayed call",  // 4. delayed calls, then routines
        "routine after a frame",
        "animate",                          // 5.
        "LateUpdate",                       // 6.
        "render",                           // 7.
        "routine at the end of the frame",  // 8.
        "OnDestroy",                        // 9. removals, then the scene switch
        "endFrame",
        "sceneUnloading",
        "sceneLoaded",
    };
    EXPECT_EQ(Stages(), expected);
}

TEST(Frame, ALongFrameIsCappedForGameTimeButNotForRealTime) {
    struct Step {
        float dt, timeScale;
        float deltaTime, unscaledDeltaTime;
        double time, unscaledTime;
        long long physicsSteps;  // in total
    };
    // The cap is 1/3 s: a frame of 1 s moves game time (and physics) by 1/3 s only.
    const Step steps[] = {
        {0.1f, 1, 0.1f, 0.1f, 0.1, 0.1, 5},
        {1.0f, 1, 1.0f / 3, 1.0f, 0.1 + 1.0 / 3, 1.1, 21},
        {1.0f, 0.25f, 1.0f / 12, 1.0f, 0.1 + 1.0 / 3 + 1.0 / 12, 2.1, 25},
        {0.2f, 0, 0, 0.2f, 0.1 + 1.0 / 3 + 1.0 / 12, 2.3, 25},
    };
    World w;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        w.time().timeScale = s.timeScale;
        w.Frame(s.dt);
        EXPECT_NEAR(w.time().deltaTime, s.deltaTime, 1e-6);
        EXPECT_NEAR(w.time().unscaledDeltaTime, s.unscaledDeltaTime, 1e-6);
        EXPECT_NEAR(w.time().time, s.time, 1e-5);
        EXPECT_NEAR(w.time().unscaledTime, s.unscaledTime, 1e-5) << "real time goes on by the whole frame";
        EXPECT_NEAR(w.time().realtimeSinceStartup, s.unscaledTime, 1e-5);
        EXPECT_EQ(w.time().fixedStepCount, s.physicsSteps);
    }
}

TEST(Frame, KeyAxesMoveTowardTheKeysBySensitivityAndBackByGravity) {
    World w;
    AxisBinding a;
    a.name = "Horizontal";
    a.positive = "d";
    a.negative = "a";
    a.sensitivity = 4;  // units a second toward a held key
    a.gravity = 2;      // back toward 0 with no key
    // Values at or beyond this size are not rescaled: 0.2 still reads 0.2.
    a.dead = 0.15f;
    a.snap = true;
    AxisBinding inverted = a;
    inverted.name = "Inverted";
    inverted.invert = true;
    // Without snap the value has to travel back through 0, so this axis differs from the first one
    // in more than its sign.
    inverted.snap = false;
    w.input().setAxes({a, inverted});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) w.Frame(0.05f);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;
        float axis, raw, invertedAxis;
    };
    // At 0.05 s a frame the axis gains 0.2 toward a key and loses 0.1 without one. When "a" takes
    // over at 0.7, the snapping axis restarts from 0 and reads -0.2, while the other goes 0.7 -
    // 0.2 = 0.5, shown as -0.5. With both keys down they cancel, so gravity applies: -0.2 becomes
    // -0.1, which the dead zone turns into 0.
    const Step steps[] = {
        {"a frame with d held: 4 x 0.05", [&] { w.input().InjectKey("d", true); }, 1, 0.2f, 1, -0.2f},
        {"two more", [] {}, 2, 0.6f, 1, -0.6f},
        {"held on: stops at 1", [] {}, 5, 1, 1, -1},
        {"released: back by 2 x 0.05 a frame", [&] { w.input().InjectKey("d", false); }, 3, 0.7f, 0, -0.7f},
        {"the other key snaps through 0", [&] { w.input().InjectKey("a", true); }, 1, -0.2f, -1, -0.5f},
        {"both keys: back toward 0, inside the dead zone", [&] { w.input().InjectKey("d", true); }, 1, 0, 0, -0.4f},
        {"both released",
         [&] {
             w.input().InjectKey("a", false);
             w.input().InjectKey("d", false);
         },
         1, 0, 0, -0.3f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        frames(s.frames);
        EXPECT_NEAR(w.input().GetAxis("Horizontal"), s.axis, 1e-5f);
        // The raw value comes from the keys alone, with no smoothing, so it is compared exactly.
        EXPECT_EQ(w.input().GetAxisRaw("Horizontal"), s.raw);
        EXPECT_NEAR(w.input().GetAxis("Inverted"), s.invertedAxis, 1e-5f);
    }
    // A value under the dead zone reads 0.
    w.input().InjectKey("d", true);
    w.Frame(0.02f);  // 0.08
    EXPECT_EQ(w.input().GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(w.input().GetAxisRaw("Horizontal"), 1.0f);
}

TEST(Frame, TheShuffleGeneratorIsSeededWithTheSharedOneButDrawsApart) {
    World w;
    // With 32 draws from so wide a range, two different sequences have practically no chance of
    // matching, so the inequality checks below are reliable.
    auto draws = [](RandomSource& r) {
        std::vector<int> v;
        for (int i = 0; i < 32; ++i) v.push_back(r.range(0, 1000));
        return v;
    };
    w.Seed(7);
    std::vector<int> shuffles = draws(w.shuffleRandom());
    // Seeding again restarts both generators. The shared one is then advanced by 32 draws before
    // the shuffle sequence is compared.
    w.Seed(7);
    draws(w.random());  // the shared generator's draws do not move the shuffle sequence
    EXPECT_EQ(draws(w.shuffleRandom()), shuffles);
    w.Seed(7);
    EXPECT_NE(draws(w.random()), shuffles) << "two generators, not one drawn twice";
    w.Seed(8);
    EXPECT_NE(draws(w.shuffleRandom()), shuffles) << "the seed reaches the shuffle generator";
    w.Seed(7);
    // This call is given no world, so it has to reach the living one by itself.
    EXPECT_EQ(draws(Random::shuffler()), shuffles) << "the shortcut is the world's";
}
