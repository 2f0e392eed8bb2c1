/*
 * Builds objects from JSON scene files and checks what comes out: fields, references, event
 * listeners, prefabs, copies, saves, scene switches and the errors for malformed content. Most
 * tests load a scene from the data folder or hand a document to BuildObjects, then look objects up
 * in the World and read their Recorder components. Lifecycle and listener calls land in the log
 * behind Calls(), which outlives a single World, so tests clear it before the part they check.
 * Scene switches need Frame calls to take effect, while the loaders ending in Now work at once.
 * Bad content must raise ContentError, and the game executable must turn that into exit code 3.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"
#include "support/LatePipe.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {
constexpr float kDt = 1.0f / 60.0f;
// Joined to the path at compile time, so the build has to define TEST_SOURCE_DIR as a string
// literal.
const std::string kData = TEST_SOURCE_DIR "/tests/engine/core/data";

// Looks, in its Awake, for what the scene lists after it; then switches off what it is told to.
class Finder : public Component {
public:
    // Filled from the scene file through the registration below; empty when the scene does not set
    // it.
    Ref<SceneObject> switchOff;
    std::string byType, byTag, byPath;  // names of what was found, "none" for nothing

private:
    // All three searches come before the switching off, so their results show the scene as it
    // stood when the first Awake ran.
    void Awake() override {
        auto name = [](const SceneObject* o) { return o ? o->name() : std::string("none"); };
        World& w = world();
        Recorder* r = w.FindObjectOfType<Recorder>();
        // The search gives a component, so the object is taken from it, with null passed on to
        // become "none".
        byType = name(r ? r->object() : nullptr);
        byTag = name(w.FindWithTag("Door"));
        byPath = name(w.Find("Holder/Target"));
        if (switchOff) switchOff->SetActive(false);
    }
};

class Scenes : public ::testing::Test {
protected:
    // The project must be loaded first: scene names, tags and layers in the scene files are
    // checked against it.
    void SetUp() override {
        Calls().clear();
        w.LoadProject(kData);
    }
    World w;
};
}  // namespace

// The text is the key a scene file uses for the field, so renaming it breaks the files that set
// it.
ENG_REGISTER(Finder) { r.field("switchOff", &Finder::switchOff); }

TEST_F(Scenes, FieldsReferencesAndEventsFromAFile) {
    w.LoadSceneFileNow("scenes/Events.json", "Events");
    SceneObject* button = w.Find("Button");
    SceneObject* lamp = w.Find("Lamp");
    // Stops the test here, before the pointers are used below.
    ASSERT_TRUE(button && lamp);
    EXPECT_EQ(button->tag(), "Door");
    EXPECT_EQ(button->layer(), 8);
    auto* rb = button->GetComponent<Recorder>();
    auto* rl = lamp->GetComponent<Recorder>();
    // The same lamp is reached in two ways: peer holds its component, other the object itself.
    EXPECT_EQ(rb->peer.get(), rl);
    EXPECT_EQ(rb->other.get(), lamp);
    EXPECT_EQ(rb->numbers, (std::vector<int>{1, 2, 3}));
    // Compared by distance because the direction is computed from a rotation in floats and need
    // not come out exact.
    EXPECT_NEAR(glm::distance(lamp->transform()->forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    Calls().clear();
    rb->RaisePing();
    // Listeners run in the order the scene lists them, and the last effect is the lamp going off.
    // The child's OnDisable comes before its parent's.
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"lamp.Add(5)", "lamp.Say(hola)", "bulb.OnDisable", "lamp.OnDisable"}));
    EXPECT_EQ(rl->counter, 5);
    EXPECT_FALSE(lamp->activeSelf());
    // Listeners added in code run after the scene's.
    int extra = 0;
    // The lambda refers to a local of this test, so the event must not be raised after the test
    // returns.
    rb->onPing.AddListener([&](const Value&) { ++extra; });
    rb->RaisePing();
    EXPECT_EQ(extra, 1);
}

TEST_F(Scenes, AListenerSwitchesANamedComponentOnAndOffWithoutItsObject) {
    // The two listeners name their component differently: "zone" puts the type in the target after
    // a slash, "back" gives it in a separate key. Both must reach the same Recorder.
    json doc = json::parse(R"({"format": 1, "objects": [
        {"id": "zone", "components": [{"type": "Recorder", "label": "zone",
          "onPing": [{"target": "#body/Recorder", "method": "SetEnabled", "arg": false}]}]},
        {"id": "back", "components": [{"type": "Recorder", "label": "back",
          "onPing": [{"target": "#body", "component": "Recorder", "method": "SetEnabled", "arg": true}]}]},
        {"id": "body", "components": [{"type": "Recorder", "label": "body"}]}]})");
    BuiltObjects b = BuildObjects(w, doc, "zone.json", w.activeScene().handle);
    // BuildObjects only makes the objects; this second step brings them to life, so the log is
    // cleared after it.
    w.activateBuilt(b.roots);
    auto* body = b.ids.at("body")->GetComponent<Recorder>();
    Calls().clear();
    b.ids.at("zone")->GetComponent<Recorder>()->RaisePing();
    EXPECT_FALSE(body->enabled());
    EXPECT_TRUE(b.ids.at("body")->activeSelf()) << "the object stays on";
    b.ids.at("back")->GetComponent<Recorder>()->RaisePing();
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"body.OnDisable", "body.OnEnable"}));

    // Without a component type there is nothing to switch: the scene is refused.
    json bad = json::parse(R"({"format": 1, "objects": [{"id": "o", "components": [{"type": "Recorder",
        "onPing": [{"target": "#o", "component": "SceneObject", "method": "SetEnabled", "arg": false}]}]}]})");
    EXPECT_THROW(BuildObjects(w, bad, "bad.json", w.activeScene().handle), ContentError);
}

TEST_F(Scenes, AnOptionalFieldIsNullWhenAbsentAndKeepsItsValueThroughASave) {
    json doc = json::parse(R"({"format": 1, "objects": [
        {"id": "a", "name": "A", "components": [{"type": "Recorder", "limit": 7}]},
        {"id": "b", "name": "B", "components": [{"type": "Recorder", "limit": null}]},
        {"id": "c", "name": "C", "components": [{"type": "Recorder"}]}]})");
    // Null and an absent key must both end as an empty optional, not as 0.
    BuiltObjects b = BuildObjects(w, doc, "optional.json", w.activeScene().handle);
    EXPECT_EQ(b.ids.at("a")->GetComponent<Recorder>()->limit, std::optional<int>(7));
    EXPECT_EQ(b.ids.at("b")->GetComponent<Recorder>()->limit, std::nullopt);
    EXPECT_EQ(b.ids.at("c")->GetComponent<Recorder>()->limit, std::nullopt);
    json saved = SaveObjects({b.ids.at("a"), b.ids.at("b")});
    EXPECT_EQ(saved["objects"][0]["components"][0]["limit"], 7);
    EXPECT_TRUE(saved["objects"][1]["components"][0]["limit"].is_null());
    json bad =
        json::parse(R"({"format": 1, "objects": [{"id": "d", "components": [{"type": "Recorder", "limit": "x"}]}]})");
    try {
        BuildObjects(w, bad, "bad.json", w.activeScene().handle);
        FAIL() << "a text where a number may stand";
    } catch (const ContentError& e) {
        // The message has to name the field, so that whoever wrote the file can find the mistake.
        EXPECT_NE(std::string(e.what()).find("limit"), std::string::npos) << e.what();
    }
}

TEST_F(Scenes, PrefabInstanceWithOverrides) {
    w.LoadSceneFileNow("scenes/Events.json", "Events");
    SceneObject* door = w.Find("Door1");
    ASSERT_TRUE(door);
    auto* r = door->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "door1") << "instance fields override the prefab's";
    EXPECT_FLOAT_EQ(r->speed, 4.0f) << "prefab fields stay where not overridden";
    // The second argument takes in inactive objects. The leaf starts switched off, so a plain Find
    // would miss it.
    SceneObject* leaf = w.Find("Door1/Leaf", true);
    ASSERT_TRUE(leaf);
    EXPECT_FALSE(leaf->activeSelf());
    EXPECT_EQ(r->other.get(), leaf) << "prefab ids resolve inside the prefab";
    // The references go both ways between door and leaf, and each must land on this instance's own
    // objects.
    EXPECT_EQ(leaf->GetComponent<Recorder>()->other.get(), door);
}

TEST_F(Scenes, EveryObjectOfALoadedSceneIsFoundAsActiveFromTheFirstAwake) {
    // The Finder is listed before its target, so a loader that made objects active one by one
    // would leave "none" in these fields.
    w.LoadSceneFileNow("scenes/Finds.json", "Finds");
    auto* f = w.Find("Finder")->GetComponent<Finder>();
    EXPECT_EQ(f->byType, "Target") << "by type";
    EXPECT_EQ(f->byTag, "Target") << "by tag";
    EXPECT_EQ(f->byPath, "Target") << "by path";
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"target.Awake", "target.OnEnable"}))
        << "found before its own Awake, which still runs once; the decoy stays asleep";
}

TEST_F(Scenes, AnObjectSwitchedOffByAnEarlierAwakeNeverWakes) {
    w.LoadSceneFileNow("scenes/FindsSwitchOff.json", "FindsSwitchOff");
    EXPECT_TRUE(Calls().take().empty()) << "no Awake, and no OnDisable for what never woke";
    // The target is hidden by its parent: Finder switched something off above or at it, and a path
    // search skips whatever is not active in the hierarchy.
    EXPECT_EQ(w.Find("Holder/Target"), nullptr);
    EXPECT_EQ(w.FindWithTag("Door"), nullptr);
    // Holder is looked up with inactive objects included, then switched on. The target wakes for
    // the first time, so Awake comes before OnEnable.
    w.Find("Holder", true)->SetActive(true);
    EXPECT_EQ(Calls().take(), (std::vector<std::string>{"target.Awake", "target.OnEnable"}));
}

TEST(SceneCopies, EventsAreTracedUnderNamesThatDoNotDependOnTheObjectCount) {
    // Makes a fresh World per call and returns the names of the events traced in it. The extra
    // objects are created before the scene, so any number based on creation order would differ
    // between 0 and 40 extras and show up in a name.
    auto namesWith = [](int extraObjects) {
        World w;
        w.LoadProject(kData);
        std::vector<std::string> names;
        Trace::SetListener([&](const json& r) {
            if (r["type"] == "event") names.push_back(r["name"]);
        });
        for (int i = 0; i < extraObjects; ++i) w.CreateObject("extra");
        w.AddSceneFile("scenes/Events.json");
        SceneObject* button = w.Find("Button");
        SceneObject* lamp = w.Find("Lamp");
        // The lamp's child raises an event too, with a listener inside the copy.
        auto* bulb = lamp->transform()->Find("Bulb")->object()->GetComponent<Recorder>();
        // Gives the bulb a persistent listener that points at its own parent. When the lamp is
        // copied, that target lies inside the copy. The last field is an empty argument.
        bulb->onPing.persistent.push_back({Ref<SceneObject>(lamp), "Recorder", "Ping", {}});
        w.Instantiate(button)->GetComponent<Recorder>()->RaisePing();
        w.Instantiate(lamp)->transform()->Find("Bulb")->object()->GetComponent<Recorder>()->RaisePing();
        // The listener refers to the local names vector, so it has to be removed before the
        // function returns.
        Trace::SetListener(nullptr);
        return names;
    };
    const std::vector<std::string> expected{"Button.Recorder.onPing", "Bulb.Recorder.onPing"};
    EXPECT_EQ(namesWith(0), expected);
    EXPECT_EQ(namesWith(40), expected);
}

TEST_F(Scenes, CopiesRemapInsideReferencesAndKeepOutsideOnes) {
    w.LoadSceneFileNow("scenes/Events.json", "Events");
    SceneObject* lamp = w.Find("Lamp");
    SceneObject* button = w.Find("Button");
    // Point the lamp outward too, to see an outside reference kept.
    lamp->GetComponent<Recorder>()->peer = button->GetComponent<Recorder>();
    SceneObject* copy = w.Instantiate(lamp);
    ASSERT_TRUE(copy && copy != lamp);
    SceneObject* bulbCopy = copy->transform()->Find("Bulb")->object();
    // The bulb referred to the lamp, and both are in the copied tree, so the new bulb must refer
    // to the new lamp.
    EXPECT_EQ(bulbCopy->GetComponent<Recorder>()->other.get(), copy) << "inside reference remapped";
    EXPECT_EQ(copy->GetComponent<Recorder>()->peer.get(), button->GetComponent<Recorder>()) << "outside kept";
    EXPECT_NEAR(glm::distance(copy->transform()->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // The copy is a separate object with its own lifecycle.
    Calls().clear();
    w.Destroy(lamp);
    // Gives the destruction of the original a frame to take effect before the copy is checked.
    w.Frame(kDt);
    EXPECT_TRUE(copy->alive());
}

TEST_F(Scenes, SaveLoadRoundTripGivesTheSameFile) {
    w.LoadSceneFileNow("scenes/Events.json", "Events");
    std::vector<const SceneObject*> roots;
    for (SceneObject* r : w.roots()) roots.push_back(r);
    json first = SaveObjects(roots);
    // Loading another scene clears away the originals, so the second save can hold only what was
    // rebuilt from the first.
    w.LoadSceneFileNow("scenes/A.json", "A");
    BuiltObjects b = BuildObjects(w, first, "roundtrip", w.activeScene().handle);
    std::vector<const SceneObject*> again(b.roots.begin(), b.roots.end());
    json second = SaveObjects(again);
    // Ids are run-time uids: compare everything but them by rewriting both with positions.
    auto strip = [](json j) {
        // A std::function, because the lambda calls itself and a plain auto lambda cannot name
        // itself.
        std::function<void(json&)> rec = [&](json& o) {
            if (o.is_object()) {
                // Erased before the loop, since removing a key while iterating over the same
                // object would invalidate the iterator.
                o.erase("id");
                // Every text starting with '#' becomes the same word, because uids differ between
                // the two builds. The comparison then sees that a reference stands in the same
                // place, not which object it names.
                for (auto& [k, v] : o.items())
                    if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#') v = "#ref";
                    else rec(v);
            } else if (o.is_array()) {
                for (auto& v : o) rec(v);
            }
        };
        rec(j);
        return j;
    };
    // strip works on its own copy, so both saved documents stay as they were.
    EXPECT_EQ(strip(first).dump(), strip(second).dump());
}

TEST_F(Scenes, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
    w.LoadSceneFileNow("scenes/A.json", "A");
    // The call only accepts the request: scene A stays active and can be searched until the frame
    // ends, so code in the middle of a frame keeps its objects.
    ASSERT_TRUE(w.LoadScene("B"));
    EXPECT_EQ(w.activeScene().name, "A");
    EXPECT_NE(w.Find("A"), nullptr);
    w.Frame(kDt);
    EXPECT_EQ(w.activeScene().name, "B");
    // The index is the scene's position in the project's list, counted from 0, and the same number
    // can be given to LoadScene below.
    EXPECT_EQ(w.activeScene().buildIndex, 1);
    EXPECT_EQ(w.Find("A"), nullptr);
    EXPECT_NE(w.Find("B"), nullptr);
    EXPECT_TRUE(w.LoadScene(0));
    w.Frame(kDt);
    EXPECT_EQ(w.activeScene().name, "A");
    // An unknown name or index is refused by the call itself, with false, and no frame is needed
    // to find out.
    EXPECT_FALSE(w.LoadScene("Nowhere"));
    EXPECT_FALSE(w.LoadScene(99));
}

TEST_F(Scenes, AsyncLoadReportsProgressToNinetyPercentThenSwitches) {
    w.LoadSceneFileNow("scenes/A.json", "A");
    SceneObject* keep = w.CreateObject("keep");
    // Exempts the object from the switch, which otherwise takes away the objects of the old scene.
    w.DontDestroyOnLoad(keep);
    auto op = w.LoadSceneAsync("B");
    // Has to be set before the frames run. With activation allowed, the switch would come as soon
    // as the document is ready.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        w.Frame(kDt);
        progress.push_back(op->progress());
    }
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(progress[2], 0.9f) << "parsed and checked by the third frame";
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    // Progress may stand still but never go back, whatever values the early frames report.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_EQ(w.activeScene().name, "A");
    EXPECT_EQ(w.Find("B"), nullptr) << "the scene is built by the switch, not before";
    // SetUp emptied the log, so a single b.Awake here would mean that the scene was built too
    // early.
    EXPECT_EQ(Calls().count("b.Awake"), 0u);
    op->allowSceneActivation = true;
    // One frame is enough once activation is allowed, as the document was already parsed and
    // waiting.
    w.Frame(kDt);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(w.activeScene().name, "B");
    EXPECT_EQ(Calls().count("b.Awake"), 1u);
    EXPECT_TRUE(keep->alive()) << "surviving objects stay";
}

TEST(AsyncSceneLoads, TheFileIsReadOffTheMainThreadAndTheSwitchComesOnTheThirdFrame) {
    // The scene file is a pipe that stays empty until the frames have run: a read on the main
    // thread would hold the first frames, until the writer gives up waiting and writes anyway.
    TempFolder dir("async-load");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // project is loaded.
    std::ofstream(dir.file("project.json")) << R"({"scenes": ["A", "Slow"]})";
    std::ofstream(dir.file("scenes/A.json")) << R"({"format": 1, "objects": [{"id": "a", "name": "A"}]})";
    LatePipe pipe(dir.file("scenes/Slow.json"), R"({"format": 1, "objects": [{"id": "s", "name": "S"}]})");
    // Declared after the folder and the pipe, so it is destroyed before them.
    World w;
    w.LoadProject(dir.str());
    w.LoadSceneFileNow("scenes/A.json", "A");
    auto op = w.LoadSceneAsync("Slow");
    std::vector<float> progress;
    for (int i = 0; i < 2; ++i) {
        w.Frame(kDt);
        progress.push_back(op->progress());
    }
    // Must come before the third frame. That frame waits for the worker, and the worker waits for
    // the pipe, so without the release both would hang until the writer gives up.
    pipe.release();
    w.Frame(kDt);  // the third frame takes the document, waiting for the worker
    EXPECT_FALSE(pipe.gaveUp()) << "the first frames waited for the file";
    EXPECT_EQ(progress, (std::vector<float>{0, 0})) << "nothing read yet, nothing reported";
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(w.activeScene().name, "Slow");
    EXPECT_NE(w.Find("S"), nullptr);
}

TEST_F(Scenes, AsyncLoadOfUnknownOrBrokenSceneFailsInsteadOfHanging) {
    w.LoadSceneFileNow("scenes/A.json", "A");
    auto unknown = w.LoadSceneAsync("Nowhere");
    // A name the project does not know is settled at once, without a frame.
    EXPECT_TRUE(unknown->isDone());
    EXPECT_TRUE(unknown->failed());
    auto broken = w.LoadSceneAsync("Broken");
    // The limit of 10 frames turns a load that never ends into a failed check, not an endless
    // loop.
    for (int i = 0; i < 10 && !broken->isDone(); ++i) w.Frame(kDt);
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(broken->failed());
    EXPECT_NE(broken->error().find("counter"), std::string::npos) << broken->error();
    EXPECT_EQ(w.activeScene().name, "A") << "the running scene stays";
    EXPECT_NE(w.Find("A"), nullptr) << "with its objects";
    // A routine waiting on a failed load resumes.
    bool resumed = false;
    auto* r = w.CreateObject("r")->AddComponent<Runner>();
    auto body = [](std::shared_ptr<SceneLoadOperation> op, bool* out) -> Routine {
        co_await Wait(op);
        *out = true;
    };
    // The operation has already failed when the routine starts to wait on it. The wait must end
    // anyway, by the next frame, or the routine would be stuck for good.
    r->StartRoutine(body(w.LoadSceneAsync("Nowhere"), &resumed));
    w.Frame(kDt);
    EXPECT_TRUE(resumed);
}

// ---- malformed files: a clear error naming file, object and field; exit code 3 ----

namespace {
// The name also serves as the file name, so it has to be unique and fit for a path. mustMention is
// a piece of text the error message has to contain.
struct BadCase {
    const char* name;
    const char* text;
    const char* mustMention;
};
// The exit code test picks entries by index, so new cases belong at the end. Misspelt keys such as
// "positon" are meant: the message must repeat them as written.
const BadCase kBad[] = {
    {"not_json", "{\"format\": 1, \"objects\": [", "line 1"},
    {"no_format", "{\"objects\": []}", "format"},
    {"wrong_format", "{\"format\": 7, \"objects\": []}", "format 7"},
    {"objects_not_list", "{\"format\": 1, \"objects\": 3}", "objects"},
    {"unknown_type", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"components\": [{\"type\": \"Nope\"}]}]}", "Nope"},
    {"unknown_field", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"components\": [{\"type\": \"Recorder\", \"colour\": 1}]}]}", "colour"},
    {"wrong_field_type", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"components\": [{\"type\": \"Recorder\", \"speed\": \"fast\"}]}]}", "Recorder.speed"},
    {"dangling_reference", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"components\": [{\"type\": \"Recorder\", \"other\": \"#ghost\"}]}]}", "#ghost"},
    {"reference_without_hash", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"components\": [{\"type\": \"Recorder\", \"other\": \"ghost\"}]}]}", "'#'"},
    {"duplicate_id", "{\"format\": 1, \"objects\": [{\"id\": \"o\"}, {\"id\": \"o\"}]}", "duplicate id"},
    {"unknown_tag", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"tag\": \"Nobody\"}]}", "Nobody"},
    {"unknown_layer", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"layer\": \"Sky\"}]}", "Sky"},
    {"bad_vector", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"position\": [1, 2]}]}", "position"},
    {"unknown_key", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"positon\": [1, 2, 3]}]}", "positon"},
    {"missing_prefab", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"prefab\": \"prefabs/none.json\"}]}", "none.json"},
    {"bad_listener", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"components\": [{\"type\": \"Recorder\", \"onPing\": [{\"target\": \"#o\", \"component\": \"Recorder\", \"method\": \"Fly\"}]}]}]}", "Fly"},
    {"parent_cycle", "{\"format\": 1, \"objects\": [{\"id\": \"a\", \"parent\": \"b\"}, {\"id\": \"b\", \"parent\": \"a\"}]}", "cycle"},
    {"transform_component", "{\"format\": 1, \"objects\": [{\"id\": \"o\", \"components\": [{\"type\": \"Transform\"}]}]}", "transform"},
};
}  // namespace

TEST(MalformedScenes, EachGivesAClearErrorAndLeavesNothingBehind) {
    TempFolder tmp("malformed");
    const std::string dir = tmp.str();
    // An ofstream does not create folders, so this one must exist before the first case is
    // written.
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::copy_file(kData + "/project.json", dir + "/project.json",
                               std::filesystem::copy_options::overwrite_existing);
    // One World serves all cases, so anything a failed load left behind would still be there for
    // the next.
    World w;
    w.LoadProject(dir);
    for (const BadCase& c : kBad) {
        std::string rel = std::string("scenes/") + c.name + ".json";
        std::ofstream(dir + "/" + rel) << c.text;
        size_t before = w.objectCount();
        try {
            w.AddSceneFile(rel);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ContentError& e) {
            std::string msg = e.what();
            // The path must appear just as it was passed in, relative to the content folder.
            EXPECT_NE(msg.find(rel), std::string::npos) << c.name << ": " << msg;
            EXPECT_NE(msg.find(c.mustMention), std::string::npos) << c.name << ": " << msg;
        }
        // Checked after the catch: a load that fails halfway, for example on a parent cycle, has
        // to take back the objects it had already made.
        EXPECT_EQ(w.objectCount(), before) << c.name << ": half-built objects stayed";
    }
}

TEST(MalformedScenes, TheGameExitsWithCodeThree) {
    TempFolder tmp("malformed-exe");
    const std::string dir = tmp.str();
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::copy_file(kData + "/project.json", dir + "/project.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The picks are not_json, unknown_tag, bad_vector and unknown_type: one parse error, one check
    // against the project, one malformed value and one missing component type.
    for (const BadCase& c : {kBad[0], kBad[10], kBad[12], kBad[4]}) {
        std::ofstream(dir + "/scenes/" + c.name + ".json") << c.text;
        // The frame limit ends a run that wrongly accepts the scene. Errors go to a file that each
        // run overwrites, so the text read below belongs to this case.
        std::string cmd = std::string(TEST_GAME_EXE) + " --headless --content " + dir + " --scene-file scenes/" +
                          c.name + ".json --frames 2 2>" + dir + "/err.txt";
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code. On Linux code 3 arrives as 768,
        // and WEXITSTATUS gets the 3 back, but only for a process that ended normally.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3) << c.name;
        std::ifstream err(dir + "/err.txt");
        // The empty braces become a default iterator, which marks the end of the stream.
        std::string text((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(text.find(c.mustMention), std::string::npos) << text;
    }
    // A bad project file too.
    std::ofstream(dir + "/project.json") << "{\"scenes\": 5}";
    int status = std::system((std::string(TEST_GAME_EXE) + " --headless --content " + dir + " 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

namespace {
class Mascara : public Component {
public:
    LayerMask capas;
};
// Scene files name the component "Mascara" and its mask "capas"; the documents built below depend
// on both.
ENG_REGISTER(Mascara) { r.field("capas", &Mascara::capas); }

// Wraps one mask value in a whole scene with a single object "o". In nlohmann's brace lists, pairs
// that start with a text become an object and other lists become an array, so the additional
// braces around the object and the component make one-element lists. Dropping a pair changes the
// document's shape.
json conMascara(json capas) {
    return {{"format", 1}, {"objects", {{{"id", "o"}, {"components", {{{"type", "Mascara"}, {"capas", capas}}}}}}}};
}
}  // namespace

TEST_F(Scenes, LayerMasksAreWrittenAsLayerNamesOrBits) {
    // Walls is layer 8 in the test project.
    struct Caso {
        json capas;
        std::uint32_t bits;
    };
    // Each name sets the bit of its layer number: Default is 0 and Walls is 8, so together they
    // give 1 + 256 = 0x101. An empty list selects no layer, and 4294967295 sets all 32 bits.
    for (const Caso& c : {Caso{json::array({"Walls"}), 1u << 8}, Caso{json::array({"Default", "Walls"}), 0x101u},
                          Caso{json::array(), 0u}, Caso{json(4294967295LL), 0xffffffffu}}) {
        BuiltObjects b = BuildObjects(w, conMascara(c.capas), "mask.json", w.activeScene().handle);
        auto* m = b.ids.at("o")->GetComponent<Mascara>();
        EXPECT_EQ(m->capas.value, c.bits) << c.capas.dump();
        // A copy keeps the same layers.
        EXPECT_EQ(w.Instantiate(b.ids.at("o"))->GetComponent<Mascara>()->capas.value, c.bits) << c.capas.dump();
    }
    // An unknown name, a name outside a list, a negative number, and 4294967296, which is one more
    // than 32 bits can hold. None may be cut down to a mask that fits.
    for (json bad : {json::array({"Roof"}), json("Walls"), json(-1), json(4294967296LL)}) {
        try {
            BuildObjects(w, conMascara(bad), "mask.json", w.activeScene().handle);
            ADD_FAILURE() << bad.dump() << ": no error";
        } catch (const ContentError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("mask.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find("capas"), std::string::npos) << msg;
        }
    }
}
