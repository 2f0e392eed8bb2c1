/*
 * Drives a World frame by frame and compares the handler calls its components make with exact
 * expected lists, through waking, starting, disabling, destroying, scene loads and finds; further
 * tests cover transforms and the editing mode. The components write to one shared log, Calls(),
 * which must be emptied before a test begins; take() returns its lines and empties it. Where only
 * later events matter, a test runs one frame to get past Start, clears the log and then acts.
 * Removal has two halves: Destroy hides an object from handles and finds at once, while its hooks
 * wait for the end of the next Frame, so a Frame call stands between the request and the check of
 * the hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "engine/core/Trace.h"

using namespace eng;

namespace {
// Shorter than the 0.02 s physics step, so a world's first frame runs no step, and 30 frames make
// 0.5 s.
constexpr float kDt = 1.0f / 60.0f;
const std::string kData = TEST_SOURCE_DIR "/tests/engine/core/data";

// In its first Update destroys the victim, then spawns a broken prefab; its LateUpdate still
// uses the victim, whose memory must last to the end of the frame. The next Update spawns a good one.
class Spawner : public Component {
public:
    // A plain pointer on purpose: a Ref reads as empty as soon as the destroy is asked for, and
    // LateUpdate still has to reach the object.
    SceneObject* victim = nullptr;
    // When false, the error is thrown on and leaves Update, so the frame itself has to deal with
    // it.
    bool catches = true;
    std::string caught;

private:
    void Update() override {
        World& w = world();
        // The count goes up in this first test, so the one below sees the same number. Update 1
        // falls through to the failing spawn, update 2 loads the door, and later ones do nothing.
        if (++updates_ == 2) {
            w.Instantiate(*w.assets().Load<Prefab>("prefabs/door.json"));
            return;
        }
        if (updates_ != 1) return;
        Calls().add("spawn");
        // Asked for before the failing spawn, so that the destroy is already pending when the
        // error occurs. Clearing up after the error must not run it early.
        w.Destroy(victim);
        try {
            w.Instantiate(*w.assets().Load<Prefab>("prefabs/broken.json"));
        } catch (const ContentError& e) {
            // Rethrows the same error, leaving the caught text empty.
            if (!catches) throw;
            caught = e.what();
        }
    }
    void LateUpdate() override {
        if (updates_ == 1) Calls().add("victim " + victim->name());
    }
    int updates_ = 0;
};

// On an active object Awake and OnEnable run inside AddComponent, before the label is set, so
// their lines carry no label. Tests that add to active objects clear the log before they compare
// it.
Recorder* add(SceneObject* o, const std::string& label) {
    // Set the label before the object is active so Awake logs it: build under an inactive parent.
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
}

class Lifecycle : public ::testing::Test {
protected:
    // Each test gets its own World with its fixture, but the log outlives them, so lines from the
    // previous test have to go.
    void SetUp() override { Calls().clear(); }
    World w;
};
}  // namespace

ENG_REGISTER(Spawner) {}

TEST_F(Lifecycle, AwakeEnableThenStartBeforeFirstUpdateParentsFirst) {
    SceneObject* holder = w.CreateObject("holder");
    // Switched off before anything is added, so both recorders have their labels by the time they
    // wake.
    holder->SetActive(false);
    SceneObject* parent = w.CreateObject("parent", holder->transform());
    SceneObject* child = w.CreateObject("child", parent->transform());
    add(parent, "p")->updateLogged = true;
    add(child, "c")->updateLogged = true;
    EXPECT_TRUE(Calls().lines.empty()) << "nothing wakes under an inactive parent";
    holder->SetActive(true);
    // Waking goes object by object: the parent is woken and enabled before the child's Awake. The
    // later handlers go the other way round, each running on all components before the next
    // begins.
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    w.Frame(kDt);
    // No physics step in the first 1/60 s: Start runs before the first Update.
    EXPECT_EQ(Calls().take(),
              (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
    // The first frame left 0.0167 s unspent, less than a step. Together with this one it makes
    // 0.0333 s, enough for one step with 0.0133 s left over.
    w.Frame(kDt);
    EXPECT_EQ(Calls().count("p.Start"), 0u);
    EXPECT_EQ(Calls().count("p.FixedUpdate"), 1u) << "the accumulated 2/60 s hold one 0.02 s step";
}

TEST_F(Lifecycle, DisablingRunsOnDisableChildrenFirstAndStopsUpdates) {
    SceneObject* holder = w.CreateObject("holder");
    holder->SetActive(false);
    SceneObject* child = w.CreateObject("child", holder->transform());
    Recorder* p = add(holder, "p");
    Recorder* c = add(child, "c");
    holder->SetActive(true);
    w.Frame(kDt);
    Calls().clear();
    // The handlers run inside SetActive, with no frame needed, and in the reverse of the waking
    // order.
    holder->SetActive(false);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"c.OnDisable", "p.OnDisable"}));
    // Turned on while the objects are off, so that an Update reaching them would show in the log.
    p->updateLogged = c->updateLogged = true;
    w.Frame(kDt);
    EXPECT_TRUE(Calls().lines.empty());
    holder->SetActive(true);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"})) << "Awake runs once only";
}

TEST_F(Lifecycle, ComponentEnabledLaterStartsThen) {
    SceneObject* o = w.CreateObject("o");
    o->SetActive(false);
    Recorder* r = add(o, "r");
    // Disabled before the object wakes, which separates what depends on the object being active
    // (Awake) from what depends on the component being enabled (OnEnable, Start).
    r->setEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"r.Awake"})) << "Awake runs even while disabled";
    w.Frame(kDt);
    EXPECT_TRUE(Calls().lines.empty()) << "no Start while disabled";
    r->setEnabled(true);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"r.OnEnable"}));
    // Start was held back rather than lost: it runs in the first frame after the component is
    // enabled.
    w.Frame(kDt);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"r.Start"}));
}

TEST_F(Lifecycle, ObjectActivatedLaterWakesThen) {
    SceneObject* o = w.CreateObject("late");
    o->SetActive(false);
    add(o, "late");
    // Frames that pass while the object is off neither wake it nor use up its Start.
    w.Frame(kDt);
    w.Frame(kDt);
    EXPECT_TRUE(Calls().lines.empty());
    o->SetActive(true);
    w.Frame(kDt);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start"}));
}

TEST_F(Lifecycle, DestroyReportsAtOnceAndRunsHooksAtEndOfFrame) {
    SceneObject* o = w.CreateObject("o");
    SceneObject* child = w.CreateObject("child", o->transform());
    Recorder* r = add(o, "r");
    Recorder* rc = add(child, "rc");
    // Handles to the object, to its component and to a component of its child, to show that one
    // Destroy empties them all.
    Ref<SceneObject> h(o);
    Ref<Recorder> hr(r), hc(rc);
    w.Frame(kDt);
    Calls().clear();
    w.Destroy(o);
    // The plain pointer may still be used here because the object's memory lasts until the frame
    // that removes it.
    EXPECT_TRUE(o->destroyed());
    EXPECT_FALSE(h);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_TRUE(Calls().lines.empty()) << "hooks wait for the end of the frame";
    EXPECT_EQ(w.Find("o"), nullptr);
    w.Frame(kDt);
    // Children go first, and each component gets OnDisable and then OnDestroy before the next
    // one's turn.
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"rc.OnDisable", "rc.OnDestroy", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = w.CreateObject("o");
    Recorder* r = add(o, "r");
    add(o, "keep");
    w.Frame(kDt);
    Calls().clear();
    // Given a component, Destroy removes that one alone. The other recorder on the object logs
    // nothing and is still found.
    w.Destroy(r);
    w.Frame(kDt);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(o->GetComponent<Recorder>()->label, "keep");
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    SceneObject* o = w.CreateObject("o");
    Ref<SceneObject> h(o);
    w.Destroy(o, 0.5f);
    // 29 frames come to 0.483 s, so the object must still be there. The 30th brings the time to
    // 0.5 s.
    for (int i = 0; i < 29; ++i) w.Frame(kDt);
    EXPECT_TRUE(h);
    w.Frame(kDt);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroysFlushedTogetherRunEveryHookOnceAndKeepTheLiveSiblingsInOrder) {
    SceneObject* parent = w.CreateObject("parent");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(w.CreateObject("k" + std::to_string(i), parent->transform()));
        add(kids.back(), "k" + std::to_string(i));
    }
    SceneObject* grandchild = w.CreateObject("g", kids[3]->transform());
    add(grandchild, "g");
    w.Frame(kDt);
    Calls().clear();
    // A child destroyed before its parent, and every other sibling.
    w.Destroy(grandchild);
    w.Destroy(kids[3]);
    w.Destroy(kids[1]);
    w.Destroy(kids[5]);
    w.Frame(kDt);
    EXPECT_EQ(Calls().take(),
              (std::vector<std::string>{"g.OnDisable", "g.OnDestroy", "k3.OnDisable", "k3.OnDestroy", "k1.OnDisable",
                                        "k1.OnDestroy", "k5.OnDisable", "k5.OnDestroy"}));
    std::vector<std::string> left;
    for (Transform* t : parent->transform()->children()) left.push_back(t->object()->name());
    // Removing the second, fourth and sixth child from one list must not reorder the others.
    EXPECT_EQ(left, (std::vector<std::string>{"k0", "k2", "k4"}));
    // Eight objects were created (the parent, six children, one grandchild) and four destroyed.
    EXPECT_EQ(w.objectCount(), 4u);
}

TEST(LifecycleSpawning, AFailedSpawnKeepsTheFramesDestroysForTheEndOfTheFrame) {
    // This test does not use the fixture, so each pass builds its own World and clears the log
    // itself.
    for (bool catches : {true, false}) {
        SCOPED_TRACE(catches ? "the caller catches the error" : "the error leaves the caller's Update");
        World w;
        w.LoadProject(kData);
        std::vector<std::string> logged;
        // The listener is shared by the whole process and holds a reference to the local list, so
        // it must be taken off again before that list goes out of scope.
        Trace::SetListener([&](const json& r) {
            if (r["type"] == "log") logged.push_back(r["message"]);
        });
        SceneObject* victim = w.CreateObject("Victim");
        add(victim, "victim");
        auto* spawner = w.CreateObject("spawner")->AddComponent<Spawner>();
        spawner->victim = victim;
        spawner->catches = catches;
        // Created after the spawner, so its Update comes after the failure and shows that the
        // frame carries on.
        add(w.CreateObject("after"), "after")->updateLogged = true;
        Calls().clear();
        w.Frame(kDt);
        Trace::SetListener(nullptr);
        // The same list is expected in both passes. The line "victim Victim" proves the destroyed
        // object could still be read in LateUpdate, and its hooks come last, not at the moment of
        // the failed spawn.
        EXPECT_EQ(Calls().take(),
                  (std::vector<std::string>{"victim.Start", "after.Start", "spawn", "after.Update", "victim Victim",
                                            "after.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
        if (catches) {
            EXPECT_NE(spawner->caught.find("prefabs/broken.json"), std::string::npos) << spawner->caught;
        }
        EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& m) {
            return m.find("prefabs/broken.json") != std::string::npos && m.find("counter") != std::string::npos;
        })) << "the log names the file and the field";
        // The two are the spawner and "after". The victim has been removed, and the failed prefab
        // adds nothing to the count.
        EXPECT_EQ(w.objectCount(), 2u) << "nothing half-built stays";
        // Inactive objects are searched too, so a leftover that never woke would also be found.
        EXPECT_EQ(w.Find("Spawned", true), nullptr);
        // The spawner's second Update, which loads the good prefab. It also shows that an error
        // leaving the first Update did not switch the component off.
        w.Frame(kDt);
        EXPECT_NE(w.Find("Door"), nullptr) << "the game goes on and spawns again";
    }
}

TEST_F(Lifecycle, ATimedDestroyOfASurvivorOutlivesASceneLoad) {
    w.LoadProject(kData);
    w.LoadSceneFileNow("scenes/A.json", "A");
    SceneObject* keep = w.CreateObject("keep");
    w.DontDestroyOnLoad(keep);
    Ref<SceneObject> hk(keep), hg(w.CreateObject("go"));
    // Both get the same delay but only the first is kept across loads, so the two handles must end
    // at different moments.
    w.Destroy(keep, 0.5f);
    w.Destroy(hg.get(), 0.5f);
    ASSERT_TRUE(w.LoadScene("B"));
    // The scene switch happens in this frame. The second object goes with it after 1/60 s, long
    // before its own delay has passed.
    w.Frame(kDt);
    EXPECT_FALSE(hg) << "gone with its scene";
    EXPECT_TRUE(hk);
    // With the frame above this makes 29, or 0.483 s. The load must neither drop the timer nor
    // start it again.
    for (int i = 0; i < 28; ++i) w.Frame(kDt);
    EXPECT_TRUE(hk) << "29 frames are short of 0.5 s";
    w.Frame(kDt);
    EXPECT_FALSE(hk) << "destroyed at 0.5 s, as asked before the load";
}

TEST_F(Lifecycle, FindSkipsInactiveUnlessAsked) {
    SceneObject* a = w.CreateObject("a");
    a->setTag("Player");
    add(a, "a");
    a->SetActive(false);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(w.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(w.FindWithTag("Player"), nullptr);
    EXPECT_EQ(w.FindWithTag("Player", true), a);
    a->SetActive(true);
    EXPECT_EQ(w.FindWithTag("Player"), a);
}

namespace {
// Looks, while it wakes, for what wakes after it.
class Buscador : public Component {
public:
    // Results are stored during Awake and compared later: once the whole hierarchy is awake the
    // same finds would succeed anyway and prove nothing.
    Recorder* porTipo = nullptr;
    SceneObject* porEtiqueta = nullptr;
    SceneObject* porRuta = nullptr;

private:
    void Awake() override {
        porTipo = world().FindObjectOfType<Recorder>();
        porEtiqueta = world().FindWithTag("Door");
        // A slash steps from a parent to its child, so the whole chain must be findable before its
        // lower objects have woken.
        porRuta = world().Find("holder/later/child");
    }
};
}  // namespace

TEST_F(Lifecycle, WhileAHierarchyWakesFindsSeeWhatWakesAfter) {
    // The finder comes first in the hierarchy; the things it looks for wake after it.
    SceneObject* holder = w.CreateObject("holder");
    holder->SetActive(false);
    auto* buscador = w.CreateObject("finder", holder->transform())->AddComponent<Buscador>();
    SceneObject* later = w.CreateObject("later", holder->transform());
    SceneObject* child = w.CreateObject("child", later->transform());
    child->setTag("Door");
    Recorder* r = add(child, "r");
    SceneObject* off = w.CreateObject("off", holder->transform());
    // Has the same tag as the child but is switched off itself, so activating the holder does not
    // make it active. Finds must look at the object's own state as well as its parents'.
    off->SetActive(false);
    off->setTag("Door");
    // Wakes the hierarchy in one call, with the finder first because it was created as the first
    // child.
    holder->SetActive(true);
    EXPECT_EQ(buscador->porTipo, r);
    EXPECT_EQ(buscador->porEtiqueta, child);
    EXPECT_EQ(buscador->porRuta, child);
    EXPECT_EQ(w.FindWithTag("Door"), child) << "the switched-off one stays unfound";
    EXPECT_FALSE(off->foundAsActive());
}

TEST_F(Lifecycle, ExactTypeIdentity) {
    class Special : public Recorder {};
    SceneObject* o = w.CreateObject("o");
    Recorder* s = o->AddComponent<Special>();
    // The exact test looks only at the object's own class, so it fails for the base type, while
    // GetComponent accepts a base.
    EXPECT_TRUE(s->isExactly<Special>());
    EXPECT_FALSE(s->isExactly<Recorder>());
    EXPECT_EQ(o->GetComponent<Recorder>(), s) << "lookups by base type still find subclasses";
}

TEST_F(Lifecycle, SurvivingObjectsOutliveSceneLoads) {
    Project p;
    // The project is built by hand with one scene, so the asset root has to be set separately.
    p.scenes = {"A"};
    w.SetProject(p);
    w.assets().setRoot(TEST_SOURCE_DIR "/tests/engine/core/data");
    w.LoadSceneFileNow("scenes/A.json", "A");
    SceneObject* keep = w.CreateObject("keep");
    w.DontDestroyOnLoad(keep);
    SceneObject* go = w.CreateObject("go");
    Ref<SceneObject> hk(keep), hg(go);
    // Loading the scene that is already open still counts as a switch: what was not kept goes.
    ASSERT_TRUE(w.LoadScene("A"));
    w.Frame(kDt);
    EXPECT_TRUE(hk);
    EXPECT_FALSE(hg);
}

TEST(Transform, EulerAnglesReadBackAsSet) {
    World w;
    Transform* t = w.CreateObject("t")->transform();
    // Angles read back in the range from 0 up to 360: -90 reads 270, -30 reads 330 and 360 reads
    // 0.
    struct Case {
        glm::vec3 set, read;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}}, {{0, -90, 0}, {0, 270, 0}}, {{10, 200, 30}, {10, 200, 30}},
        {{0, 360, 0}, {0, 0, 0}}, {{-30, 0, 0}, {330, 0, 0}},
    };
    for (auto& c : cases) {
        t->setLocalEulerAngles(c.set);
        glm::vec3 e = t->localEulerAngles();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.read[i], 1e-3f);
        // Computed from the quaternion (no stored hint) it is the same rotation.
        glm::vec3 q = QuatToEuler(t->localRotation());
        glm::quat back = EulerToQuat(q);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. A size of 1 means the two are equal.
        EXPECT_NEAR(std::abs(glm::dot(back, t->localRotation())), 1.0f, 1e-4f);
    }
}

TEST(Transform, WorldPoseFollowsParentAndSetParentKeepsIt) {
    World w;
    Transform* p = w.CreateObject("p")->transform();
    Transform* c = w.CreateObject("c")->transform();
    p->setPosition({1, 0, 0});
    p->setEulerAngles({0, 90, 0});
    c->setPosition({1, 0, 1});
    // Keeping the world pose means working out a new local one. The child is (0, 0, 1) away from
    // the parent, and undoing the parent's quarter turn makes that (-1, 0, 0) locally.
    c->SetParent(p, true);
    EXPECT_NEAR(glm::distance(c->position(), glm::vec3(1, 0, 1)), 0.0f, 1e-5f);
    // The local offset stays as it is, so moving the parent by 1 along X carries the child from
    // (1, 0, 1) to (2, 0, 1).
    p->setPosition({2, 0, 0});
    EXPECT_NEAR(glm::distance(c->position(), glm::vec3(2, 0, 1)), 0.0f, 1e-5f);
    // +90 about Y turns forward (+Z) to +X.
    EXPECT_NEAR(glm::distance(p->forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

namespace {
// Logs only its LateUpdate: its class lacks the other per-frame handlers.
class LateOnly : public Component {
public:
    std::string label;

private:
    void LateUpdate() override { Calls().add(label + ".LateUpdate"); }
};
// Adds an Update to a class that lacks one.
class LateThenUpdate : public LateOnly {
    // The LateUpdate inherited from the base still runs, so this class logs both handlers under
    // one label.
    void Update() override { Calls().add(label + ".Update"); }
};
// Not a component itself, so a find by this type has to recognise it beside Component among the
// bases of a class.
class Pingable {
public:
    virtual ~Pingable() = default;
};
class PingOnly : public Component, public Pingable {};
}  // namespace

// The frame calls a handler only on the components whose class has it; those that lack one
// drop out of that handler alone, and the others keep update order, also after removals.
TEST_F(Lifecycle, HandlersRunWhereTheClassHasThemInUpdateOrder) {
    auto recorder = [&](const std::string& label) {
        Recorder* r = add(w.CreateObject(label), label);
        r->updateLogged = true;
        return r;
    };
    // Generic over the component type, because the two classes get their label the same way but
    // share it with no Recorder.
    auto late = [&](auto* c, const std::string& label) {
        c->label = label;
        return c;
    };
    Recorder* a = recorder("a");
    late(w.CreateObject("b")->AddComponent<LateOnly>(), "b");
    late(w.CreateObject("c")->AddComponent<LateThenUpdate>(), "c");
    recorder("d");
    w.Frame(kDt);
    Calls().clear();
    auto frame = [&] {
        w.Frame(kDt);
        std::vector<std::string> seen;
        // Physics steps fall only in some frames, so their lines would make equal frames look
        // different. The dot matters: ".LateUpdate" does not end in ".Update", so each handler
        // needs its own test.
        for (const std::string& l : Calls().take())
            if (l.ends_with(".Update") || l.ends_with(".LateUpdate")) seen.push_back(l);
        return seen;
    };
    const std::vector<std::string> steady = {"a.Update",     "c.Update",     "d.Update",    "a.LateUpdate",
                                             "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"};
    EXPECT_EQ(frame(), steady);
    EXPECT_EQ(frame(), steady) << "the same after the lists have dropped what lacks each handler";
    // Destroyed between frames, so the next one starts with a's entry still awaiting removal while
    // e is being added.
    w.Destroy(a->object());
    recorder("e");
    const std::vector<std::string> after = {"c.Update",     "d.Update",     "e.Update",    "b.LateUpdate",
                                            "c.LateUpdate", "d.LateUpdate", "e.LateUpdate"};
    EXPECT_EQ(frame(), after) << "a is skipped at once, e joins at the end";
    EXPECT_EQ(frame(), after) << "the same once a's place is gone";
}

// Finds by type look at the types that match, also through a base or an interface, and answer
// in update order; a type first asked for while nothing of it lives is found once something does.
TEST_F(Lifecycle, FindByTypeSeesBasesAndInterfacesInUpdateOrder) {
    class Special : public Recorder {};
    // Asking before any such component exists must not fix the answer as empty for later calls.
    EXPECT_EQ(w.FindObjectOfType<LateOnly>(), nullptr);
    EXPECT_TRUE(w.FindObjectsOfType<Pingable>().empty());
    SceneObject* hidden = w.CreateObject("hidden");
    hidden->SetActive(false);
    Special* s1 = w.CreateObject("s1")->AddComponent<Special>();
    Recorder* r1 = w.CreateObject("r1")->AddComponent<Recorder>();
    // Its object was created first of all, but the component is added third. The list with
    // inactive ones expects it between r1 and r2, so the order follows the adding of components,
    // not of objects.
    Special* s2 = hidden->AddComponent<Special>();
    Recorder* r2 = w.CreateObject("r2")->AddComponent<Recorder>();
    auto* p = w.CreateObject("p")->AddComponent<PingOnly>();
    auto* l = w.CreateObject("l")->AddComponent<LateThenUpdate>();

    EXPECT_EQ(w.FindObjectOfType<Recorder>(), s1);
    EXPECT_EQ(w.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{s1, r1, r2}));
    EXPECT_EQ(w.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{s1, r1, s2, r2}));
    EXPECT_EQ(w.FindObjectsOfType<Special>(), (std::vector<Special*>{s1}));
    EXPECT_EQ(w.FindObjectOfType<Special>(true), s1);
    EXPECT_EQ(w.FindObjectsOfType<Pingable>(), (std::vector<Pingable*>{p}));
    EXPECT_EQ(w.FindObjectOfType<LateOnly>(), l) << "first asked for when none lived";
    EXPECT_EQ(w.FindObjectsOfType<Component>(true).size(), 12u) << "six components and six transforms";

    w.Destroy(s1->object());
    // No frame has run since the Destroy, so the component still exists and the find has to skip
    // it.
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), r1) << "a destroyed one is gone at once";
    w.Frame(kDt);
    EXPECT_EQ(w.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{r1, s2, r2}));
    // Added after a removal: it must go to the end of the list and not into the gap left by s1.
    Special* s3 = w.CreateObject("s3")->AddComponent<Special>();
    EXPECT_EQ(w.FindObjectsOfType<Special>(true), (std::vector<Special*>{s2, s3}));
}

// Watched transforms that change (themselves, through a parent, or by a layer change) are listed
// once each; unwatched ones, and watched ones destroyed meanwhile, are not.
TEST(Transform, MovedTransformsListEachWatchedChangeOnce) {
    World w;
    SceneObject* root = w.CreateObject("root");
    SceneObject* kid = w.CreateObject("kid", root->transform());
    SceneObject* other = w.CreateObject("other");
    SceneObject* gone = w.CreateObject("gone");
    // The root is left out on purpose: its moves must list the child but not the root itself.
    for (SceneObject* o : {kid, other, gone}) o->transform()->watch(true);
    std::vector<Transform*> moved;
    // Starting to watch is not a change, so nothing is listed yet.
    w.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty());

    // Two moves of the parent before the list is taken must give a single entry for the child.
    root->transform()->setPosition({1, 0, 0});
    root->transform()->setPosition({2, 0, 0});
    other->setLayer(3);
    // Moved first and destroyed afterwards, so it was due to be listed. The frame then removes it,
    // and the list must not keep a pointer to it.
    gone->transform()->setPosition({1, 0, 0});
    w.Destroy(gone);
    w.Frame(kDt);
    w.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Transform*>{kid->transform(), other->transform()}));
    // The call replaces the vector's contents, so entries from the previous call do not remain.
    w.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty()) << "taken: the list starts again";

    kid->transform()->watch(false);
    root->transform()->setPosition({3, 0, 0});
    w.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty()) << "no longer watched";
}

TEST(EditingWorld, ObjectsSwitchOnAndOffWithoutAnyComponentComingToLife) {
    Calls().clear();
    World w;
    // Set before anything is created, since a component added to an active object would otherwise
    // wake at once.
    w.SetEditing(true);
    SceneObject* o = w.CreateObject("o");
    SceneObject* child = w.CreateObject("child", o->transform());
    add(child, "r");
    w.Frame(kDt);
    EXPECT_TRUE(child->activeInHierarchy());
    o->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    o->SetActive(true);
    w.Destroy(child);
    w.Frame(kDt);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Calls().lines.empty()) << Calls().lines.front();
}
