// UI objects written in a scene file: fields by name, events bound to methods, bad values.
#include "UiFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using namespace eng;

namespace {
// Builds UI objects from JSON scene text and checks that fields, event bindings and errors come
// out as written. This component is the target of those bindings: registration makes its methods
// reachable by name, a scene file names them in its event lists, and clicks or touches then change
// its counters. The tests parse the text, build the objects, activate the roots and only then send
// input. The last test feeds in bad values and reads the error text instead.
struct Counter : public Component {
    int clicks = 0, downs = 0;
    std::vector<bool> flags;
    void Count() { ++clicks; }
    // Adds up the finger ids instead of counting calls, so the total also shows which id was
    // passed. One press by finger 3 gives 3.
    void Down(int finger) { downs += finger; }
    void Flag(bool on) { flags.push_back(on); }
};
}  // namespace
// Scene files find the component and its methods by these strings, so renaming one here breaks the
// bindings in the JSON below.
ENG_REGISTER(Counter) {
    r.method("Count", &Counter::Count);
    r.method("Down", &Counter::Down);
    r.method("Flag", &Counter::Flag);
}

namespace {
// The button and the trigger point to "#counter", which is defined after them, so references must
// be resolved once all objects exist and not while reading. The reference size of 640 x 360 is
// half the test's screen on both axes.
const char* kMenu = R"({"format": 1, "objects": [
  {"id": "canvas", "name": "Canvas", "components": [
     {"type": "RectTransform"},
     {"type": "Canvas", "sortingOrder": 2},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 360]}],
   "children": [
     {"id": "play", "name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 40]},
        {"type": "Image", "color": "#FF000080", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5},
        {"type": "Button", "onClick": [{"target": "#counter", "component": "Counter", "method": "Count"}]},
        {"type": "EventTrigger", "triggers": [
           {"eventID": "PointerDown", "callback": [{"target": "#counter", "component": "Counter", "method": "Down"}]}]}]}]},
  {"id": "counter", "name": "Counter", "components": [{"type": "Counter"}]}]})";
}  // namespace

TEST_F(UiTest, AMenuFromASceneFileLaysOutAndClicks) {
    json doc = ParseJsonText(kMenu, "menu.json");
    BuiltObjects b = BuildObjects(w, doc, "menu.json", w.activeScene().handle);
    // Building and activating are separate steps; the objects are made first, and the roots are
    // switched on here.
    w.activateBuilt(b.roots);
    ui().setScreenSize({1280, 720});
    auto* img = b.ids["play"]->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->type, ImageType::Filled);
    EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
    // The last two digits of #FF000080 are the alpha: hex 80 is 128, about 0.502 once divided by
    // 255.
    EXPECT_NEAR(img->color.a, 128 / 255.f, 1e-3f);
    UIRect r = img->rectTransform()->screenRect();
    EXPECT_NEAR(r.width, 200, 1e-3f);  // scaled twice from 640 x 360
    EXPECT_NEAR(r.center().x, 640, 1e-3f);
    w.input().InjectTouch(3, {640, 360}, TouchPhase::Began);
    w.Frame(1 / 60.f);
    w.input().InjectTouch(3, {640, 360}, TouchPhase::Ended);
    w.Frame(1 / 60.f);
    auto* counter = b.ids["counter"]->GetComponent<Counter>();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->downs, 3);  // the finger id came with the pointer-down entry
    std::string error;
    EXPECT_TRUE(ui().ClickPath("Canvas/Play", error));
    EXPECT_EQ(counter->clicks, 2);

    // A copy (a hint icon made at run time) keeps its fields and its binding to the counter.
    SceneObject* copy = w.Instantiate(b.ids["play"], b.ids["canvas"]->transform());
    copy->setName("Copy");
    auto* crt = copy->GetComponent<RectTransform>();
    crt->setScreenPosition({200, 600});
    EXPECT_EQ(copy->GetComponent<Image>()->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(ui().ClickAt({200, 600}), copy);
    // The counter is outside the copied object, so the copy must still call the same counter, not
    // one of its own.
    EXPECT_EQ(counter->clicks, 3);
}

TEST_F(UiTest, AToggleFromASceneFileStartsAsWrittenAndCallsItsListener) {
    json doc = ParseJsonText(R"({"format": 1, "objects": [
      {"id": "canvas", "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"id": "vibration", "name": "Vibration", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [10, 10], "sizeDelta": [80, 40]},
           {"type": "Image"},
           {"type": "Toggle", "isOn": false, "graphic": "#knob/Image",
            "onValueChanged": [{"target": "#counter", "component": "Counter", "method": "Flag"}]}],
         "children": [{"id": "knob", "name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
      {"id": "counter", "name": "Counter", "components": [{"type": "Counter"}]}]})",
                             "settings.json");
    BuiltObjects b = BuildObjects(w, doc, "settings.json", w.activeScene().handle);
    w.activateBuilt(b.roots);
    w.Frame(1 / 60.f);
    auto* toggle = b.ids["vibration"]->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    // The toggle drives the graphic named in the file, here the Image on "knob", so it must be
    // hidden from the start when isOn is false.
    EXPECT_FALSE(b.ids["knob"]->GetComponent<Image>()->enabled());
    std::string error;
    ASSERT_TRUE(ui().ClickPath("Canvas/Vibration", error)) << error;
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(b.ids["knob"]->GetComponent<Image>()->enabled());
    // Exactly one entry: neither loading the file nor the first frame may call the listener, only
    // the click that changes the value.
    EXPECT_EQ(b.ids["counter"]->GetComponent<Counter>()->flags, std::vector<bool>{true});
}

TEST_F(UiTest, BadUiValuesInASceneFileNameTheFileObjectAndField) {
    struct Case {
        const char* component;
        // The field name expected in the message. For the trigger it is the inner "eventID", not
        // the list around it.
        const char* field;
    };
    std::vector<Case> cases = {
        {R"({"type": "Image", "fillMethod": "Spiral"})", "fillMethod"},
        {R"({"type": "RectTransform", "anchorMin": [0.5]})", "anchorMin"},
        {R"({"type": "EventTrigger", "triggers": [{"eventID": "Hover"}]})", "eventID"},
        {R"({"type": "Canvas", "renderMode": 7})", "renderMode"},
    };
    for (auto& k : cases) {
        // Puts the bad component into an otherwise valid scene with one object, so nothing else
        // can be the cause of the error.
        std::string text = std::string(R"({"format": 1, "objects": [{"id": "x", "name": "X", "components": [)") +
                           k.component + "]}]}";
        try {
            BuildObjects(w, ParseJsonText(text, "bad.json"), "bad.json", w.activeScene().handle);
            // Reached only when the bad value was accepted. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << k.component;
        } catch (const ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
            EXPECT_NE(m.find(k.field), std::string::npos) << m;
        }
    }
}
