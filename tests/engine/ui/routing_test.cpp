// Pointer and touch routing: who gets which event, through canvases, groups and the hierarchy.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"

using namespace eng;

// Sends mouse and touch input through the UI and checks which object receives each event. Tests
// build overlapping boxes, press them with the fixture's mouse helpers or with injected touches
// followed by a frame, and then look at click counters or at the shared pointer log. Log entries
// read as object, event and pointer id, such as "Pad.drag#-1", where -1 is the mouse and touches
// carry their finger id. Injected touches take effect when a frame runs, so the order of
// injections and Frame calls is part of what is tested.
class RoutingTest : public UiTest {
protected:
    // The listener keeps a reference to the caller's counter, so the counter must outlive every
    // click the button can still receive.
    Button* makeButton(SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, int& clicks) {
        SceneObject* o = box(parent, name, pos, size);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([&clicks](const Value&) { ++clicks; });
        return b;
    }
};

TEST_F(RoutingTest, OnlyTheTopmostOfOverlappingButtonsIsClicked) {
    SceneObject* c = canvas();
    int below = 0, above = 0;
    makeButton(c, "Below", {100, 100}, {200, 100}, below);
    makeButton(c, "Above", {150, 120}, {200, 100}, above);  // later sibling: drawn and hit on top
    // The boxes overlap from (150, 120) to (300, 200), so this point is inside both and only the
    // top one may count it.
    click({200, 150});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    click({120, 110});  // only the lower one is under this point
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(RoutingTest, SiblingOrderAndCanvasSortOrderDecideTheTopmost) {
    SceneObject* back = canvas("Back", 0);
    SceneObject* front = canvas("Front", 5);
    int b = 0, f = 0, s1 = 0, s2 = 0;
    // The front canvas wins although its button was made first.
    makeButton(front, "F", {0, 0}, {100, 100}, f);
    makeButton(back, "B", {0, 0}, {100, 100}, b);
    click({50, 50});
    EXPECT_EQ(f, 1);
    EXPECT_EQ(b, 0);
    // Now below the back canvas's 0. The next click must already see the new order, with no
    // rebuild asked for here.
    front->GetComponent<Canvas>()->sortingOrder = -1;
    click({50, 50});
    EXPECT_EQ(b, 1);

    // Moving the first sibling last puts it on top.
    Button* first = makeButton(back, "S1", {300, 300}, {50, 50}, s1);
    makeButton(back, "S2", {300, 300}, {50, 50}, s2);
    click({320, 320});
    EXPECT_EQ(s2, 1);
    first->transform()->SetAsLastSibling();
    // S1 and S2 cover exactly the same area, so only the sibling order can decide between them. S2
    // staying at 1 shows that the click was not given to both.
    click({320, 320});
    EXPECT_EQ(s1, 1);
    EXPECT_EQ(s2, 1);
}

TEST_F(RoutingTest, OverlayCanvasIsAboveCameraSpaceCanvasWhateverTheOrder) {
    SceneObject* cam = canvas("CameraCanvas", 100);
    // The render mode ranks before the sorting order: this canvas has 100 against -100 and still
    // loses to the overlay.
    cam->GetComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    SceneObject* over = canvas("Overlay", -100);
    int a = 0, b = 0;
    makeButton(cam, "CamButton", {0, 0}, {100, 100}, a);
    makeButton(over, "OverButton", {0, 0}, {100, 100}, b);
    click({10, 10});
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
}

TEST_F(RoutingTest, CanvasGroupThatDoesNotBlockRaycastsLetsClicksThrough) {
    SceneObject* c = canvas();
    int below = 0, above = 0;
    makeButton(c, "Below", {0, 0}, {200, 200}, below);
    SceneObject* panel = box(c, "Panel", {0, 0}, {300, 300});
    makeButton(panel, "Cover", {0, 0}, {200, 200}, above);
    auto* g = panel->AddComponent<CanvasGroup>();
    // The group applies to the panel and everything under it, so the click passes both the panel
    // and its button and reaches the box behind.
    g->blocksRaycasts = false;
    click({100, 100});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    // A nested group cannot block again under a group that does not block...
    SceneObject* inner = panel->transform()->GetChild(0)->object();
    inner->AddComponent<CanvasGroup>()->blocksRaycasts = true;
    click({100, 100});
    EXPECT_EQ(below, 2);
    // ...unless it ignores its parents.
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    click({100, 100});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 2);
}

TEST_F(RoutingTest, NonInteractableButtonsRefuseButStillCoverWhatIsBelow) {
    SceneObject* c = canvas();
    int below = 0, top = 0;
    makeButton(c, "Below", {0, 0}, {200, 200}, below);
    SceneObject* panel = box(c, "Panel", {0, 0}, {200, 200}, false);
    Button* b = makeButton(panel, "Top", {0, 0}, {200, 200}, top);
    auto* g = panel->AddComponent<CanvasGroup>();
    g->interactable = false;
    // The refusing button is still what the pointer hits. The click ends there, so neither counter
    // moves; falling through would let a greyed-out dialog press what lies behind it.
    click({50, 50});
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->currentState(), SelectionState::Disabled);
    g->interactable = true;
    // The group and the button each have a switch, and either one is enough to refuse. Here the
    // group allows clicks again and only the button itself says no.
    b->interactable = false;
    click({50, 50});
    EXPECT_EQ(top, 0);
    b->interactable = true;
    click({50, 50});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 0);
}

TEST_F(RoutingTest, ClickNeedsDownAndUpOnTheSameElement) {
    SceneObject* c = canvas();
    int a = 0, b = 0;
    makeButton(c, "A", {0, 0}, {100, 100}, a);
    makeButton(c, "B", {200, 0}, {100, 100}, b);
    // The press lands on A and the release on B. A click needs both on one object, so neither
    // button gets it.
    mouseDown({50, 50});
    mouseMove({250, 50});
    mouseUp({250, 50});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Leaving and coming back before the release still clicks.
    mouseDown({50, 50});
    // Moving off the button does not cancel the press. Only what is under the pointer at the
    // release decides.
    mouseMove({250, 50});
    mouseMove({60, 60});
    mouseUp({60, 60});
    EXPECT_EQ(a, 1);
}

TEST_F(RoutingTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    SceneObject* c = canvas();
    SceneObject* parent = box(c, "Parent", {0, 0}, {300, 300}, false);
    auto* pr = parent->AddComponent<PointerRecorder>();
    // The mask sets which events a recorder handles. The parent takes clicks and presses, the
    // child only presses, so one mouse click is split between them.
    pr->mask = MaskOf(PointerEventType::PointerClick) | MaskOf(PointerEventType::PointerDown);
    SceneObject* child = box(parent, "Child", {10, 10}, {100, 100});
    auto* cr = child->AddComponent<PointerRecorder>();
    cr->mask = MaskOf(PointerEventType::PointerDown);
    click({50, 50});
    EXPECT_EQ(count("Child.down#-1"), 1u);
    EXPECT_EQ(count("Parent.down#-1"), 0u);  // taken by the child
    // Each event type looks for its own handler, starting from the object that was hit. The child
    // handling the press does not make it the receiver of the click.
    EXPECT_EQ(count("Parent.click#-1"), 1u);  // bubbled up
}

TEST_F(RoutingTest, DragStaysWithTheElementThatBeganItAndCarriesPointerData) {
    SceneObject* c = canvas();
    SceneObject* pad = box(c, "Pad", {0, 0}, {100, 100});
    auto* rec = pad->AddComponent<PointerRecorder>();
    box(c, "Other", {300, 0}, {100, 100})->AddComponent<PointerRecorder>();
    // The log is shared and not tied to one recorder, so older entries are dropped before the
    // exact list is compared.
    PointerLog().clear();
    // Three steps across 300 pixels put the pointer at 150, 250 and 350, a delta of 100 each.
    drag({50, 50}, {350, 50}, 3);
    std::vector<std::string> padEvents;
    for (auto& l : PointerLog())
        if (l.rfind("Pad.", 0) == 0) padEvents.push_back(l);
    // The pointer leaves the pad on the first move; the drag stays with it.
    std::vector<std::string> want = {"Pad.enter#-1", "Pad.down#-1", "Pad.exit#-1", "Pad.begindrag#-1", "Pad.drag#-1",
                                     "Pad.drag#-1",  "Pad.drag#-1", "Pad.up#-1",   "Pad.enddrag#-1"};
    // The order matters as well as the contents: the pad is left before the drag begins, the first
    // move gives both begindrag and drag, and up comes before enddrag. No click follows, since the
    // release is over the other box.
    EXPECT_EQ(padEvents, want);
    EXPECT_EQ(count("Other.drag#-1"), 0u);
    EXPECT_EQ(count("Other.click#-1"), 0u);
    EXPECT_EQ(count("Pad.click#-1"), 0u);
    // Each drag carries where it is, how far it went since the last one and where it began.
    float total = 0;
    std::vector<float> xs;
    for (auto& [kind, e] : rec->got)
        if (kind == "drag") {
            EXPECT_EQ(e.pressPosition, glm::vec2(50, 50));
            total += e.delta.x;
            xs.push_back(e.position.x);
        }
    EXPECT_EQ(xs, (std::vector<float>{150, 250, 350}));
    // The deltas add up to the whole way from press to release, so a control that sums them ends
    // up where the pointer is.
    EXPECT_FLOAT_EQ(total, 300);
}

TEST_F(RoutingTest, TwoFingersOnTwoButtonsAreTwoIndependentPointers) {
    SceneObject* c = canvas();
    int left = 0, right = 0;
    makeButton(c, "Left", {0, 0}, {100, 100}, left);
    makeButton(c, "Right", {500, 0}, {100, 100}, right);
    SceneObject* stick = box(c, "Stick", {200, 200}, {100, 100});
    // The stick listens to drag events only, which keeps its log free of presses and clicks.
    stick->AddComponent<PointerRecorder>()->mask = MaskOf(PointerEventType::Drag) | MaskOf(PointerEventType::BeginDrag) |
                                                  MaskOf(PointerEventType::EndDrag);
    w.input().InjectTouch(1, {50, 50}, TouchPhase::Began);
    w.input().InjectTouch(2, {550, 50}, TouchPhase::Began);
    w.input().InjectTouch(3, {250, 250}, TouchPhase::Began);
    // All three touches begin in the same frame, so each finger needs its own record of what it
    // pressed.
    w.Frame(1 / 60.f);
    EXPECT_TRUE(ui().IsPointerOverGameObject(1));
    EXPECT_TRUE(ui().IsPointerOverGameObject(3));
    // The first finger lifts while the other two stay; the third drags.
    w.input().InjectTouch(1, {50, 50}, TouchPhase::Ended);
    // One move of 30 pixels is enough here to begin the drag and also to deliver its first drag
    // event.
    w.input().InjectTouch(3, {280, 250}, TouchPhase::Moved);
    w.Frame(1 / 60.f);
    EXPECT_EQ(left, 1);
    // The second finger is still down, so the first finger's release must not finish its press.
    EXPECT_EQ(right, 0);
    EXPECT_EQ(count("Stick.begindrag#3"), 1u);
    EXPECT_EQ(count("Stick.drag#3"), 1u);
    w.input().InjectTouch(2, {550, 50}, TouchPhase::Ended);
    w.input().InjectTouch(3, {280, 250}, TouchPhase::Ended);
    w.Frame(1 / 60.f);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(count("Stick.enddrag#3"), 1u);
    // A finger pressed on one button and lifted on the other clicks neither.
    w.input().InjectTouch(4, {50, 50}, TouchPhase::Began);
    w.Frame(1 / 60.f);
    // Finger 4 starts on the left button and ends on the right one, the touch form of the mouse
    // case with A and B.
    w.input().InjectTouch(4, {550, 50}, TouchPhase::Moved);
    w.Frame(1 / 60.f);
    w.input().InjectTouch(4, {550, 50}, TouchPhase::Ended);
    w.Frame(1 / 60.f);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(RoutingTest, EventTriggerEntriesAndCodeListenersGetTheEvents) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "Pad", {0, 0}, {100, 100});
    auto* t = o->AddComponent<EventTrigger>();
    // The entry starts with an empty callback, and the listener is added to the stored copy in the
    // list.
    t->triggers.push_back({PointerEventType::PointerUp, {}});
    // The start value -99 is not an id used here, so a callback that never ran cannot pass for the
    // mouse's -1 or for finger 7.
    int ups = 0, upFinger = -99;
    t->triggers[0].callback.AddListener([&](const Value& v) {
        ++ups;
        upFinger = v.asInt();
    });
    std::vector<glm::vec2> downs;
    // A code listener gets the whole event data, while an entry's callback gets a value that reads
    // as the finger id.
    t->AddListener(PointerEventType::PointerDown, [&](const PointerEventData& e) { downs.push_back(e.position); });
    w.input().InjectTouch(7, {30, 40}, TouchPhase::Began);
    w.Frame(1 / 60.f);
    w.input().InjectTouch(7, {30, 40}, TouchPhase::Ended);
    w.Frame(1 / 60.f);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(upFinger, 7);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], glm::vec2(30, 40));
}

TEST_F(RoutingTest, HiddenOrSwitchedOffThingsTakeNoPointer) {
    SceneObject* c = canvas();
    int clicks = 0;
    Button* b = makeButton(c, "B", {0, 0}, {100, 100}, clicks);
    struct Case {
        const char* what;
        bool stillOverUi;  // the image is still there to be pointed at
        // Called with true it switches the thing off, with false it puts it back.
        std::function<void(bool)> set;
    };
    std::vector<Case> cases = {
        {"canvas off", false, [&](bool off) { c->GetComponent<Canvas>()->setEnabled(!off); }},
        {"object off", false, [&](bool off) { b->object()->SetActive(!off); }},
        {"image off", false, [&](bool off) { b->GetComponent<Image>()->setEnabled(!off); }},
        {"not a raycast target", false, [&](bool off) { b->GetComponent<Image>()->raycastTarget = !off; }},
        {"button off", true, [&](bool off) { b->setEnabled(!off); }},
        {"scaled to nothing", false, [&](bool off) { b->transform()->setLocalScale(glm::vec3(off ? 0.f : 1.f)); }},
    };
    for (auto& k : cases) {
        k.set(true);
        click({50, 50});
        EXPECT_EQ(clicks, 0) << k.what;
        EXPECT_EQ(ui().IsPointerOverGameObject(), k.stillOverUi) << k.what;
        // Each case undoes itself, so the next one starts from a working button.
        k.set(false);
    }
    // One click that works at the end shows that every switch was restored, and that the zeros
    // above did not come from a button that could never be clicked.
    click({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui().IsPointerOverGameObject());
}

TEST_F(RoutingTest, MaskedChildrenAreHitOnlyInsideTheMask) {
    SceneObject* c = canvas();
    SceneObject* view = box(c, "View", {0, 0}, {100, 100}, false);
    view->AddComponent<RectMask2D>();
    SceneObject* big = box(view, "Big", {0, 0}, {400, 400});
    EXPECT_EQ(ui().ClickAt({50, 50}), nullptr);  // nothing clickable, but the hit is there
    w.Frame(1 / 60.f);
    EXPECT_EQ(ui().Raycast({50, 50}), big);
    // The big box reaches 400, but the mask ends at 100, so this point hits nothing.
    EXPECT_EQ(ui().Raycast({150, 150}), nullptr);
}

TEST_F(RoutingTest, PressingSelectsAndPressingElsewhereDeselects) {
    SceneObject* c = canvas();
    int n = 0;
    Button* b = makeButton(c, "B", {0, 0}, {100, 100}, n);
    box(c, "Plain", {300, 0}, {100, 100});
    click({50, 50});
    // Selection stays after the release. It is the next press that changes it.
    EXPECT_EQ(ui().currentSelectedGameObject(), b->object());
    click({350, 50});
    EXPECT_EQ(ui().currentSelectedGameObject(), nullptr);
}

TEST_F(RoutingTest, ScriptClickGoesThroughTheRoutingAndReportsBadPaths) {
    SceneObject* c = canvas();
    int play = 0, cover = 0;
    SceneObject* menu = box(c, "Main Menu", {0, 0}, {400, 400}, false);  // a name with a space
    makeButton(menu, "Play", {0, 0}, {100, 100}, play);
    std::vector<nlohmann::json> records;
    // The listener writes into a local vector, so it has to be removed before the test ends.
    Trace::SetListener([&](const nlohmann::json& j) { records.push_back(j); });
    std::string script =
        "0 ui_click Canvas/Main Menu/Play\n"
        "0 ui_click Canvas/Main Menu/Nothing\n";
    InputScript s = InputScript::Parse(script, "test.script");
    // The log counts errors as a running total, so only the difference is compared.
    int errors = Log::ErrorCount();
    // Both lines are due at time 0. The first clicks the button; the second names an object that
    // does not exist, which adds one logged error instead of stopping the run.
    s.RunDue(w, 0);
    EXPECT_EQ(play, 1);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    // Covered by a later box, the button is not clicked.
    makeButton(c, "Cover", {0, 0}, {400, 400}, cover);
    std::string error;
    // True means that the path was found and a click was sent there, not that the named button
    // received it. The cover is a later child of the canvas and takes the click, and the trace
    // record names what was really clicked.
    EXPECT_TRUE(ui().ClickPath("Canvas/Main Menu/Play", error));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(cover, 1);
    Trace::SetListener(nullptr);
    bool sawCovered = false;
    for (auto& r : records)
        if (r.value("type", "") == "ui_click" && r.value("clicked", nlohmann::json()) == "Canvas/Cover") sawCovered = true;
    EXPECT_TRUE(sawCovered);
    w.Find("Canvas/Main Menu")->SetActive(false);
    // Only the parent is switched off, yet the path to its child must fail too, and the error has
    // to give the reason.
    EXPECT_FALSE(ui().ClickPath("Canvas/Main Menu/Play", error));
    EXPECT_NE(error.find("switched off"), std::string::npos);
}

TEST_F(RoutingTest, AButtonHeldByTwoFingersStaysPressedUntilBothLift) {
    SceneObject* c = canvas();
    int clicks = 0;
    Button* b = makeButton(c, "B", {0, 0}, {200, 200}, clicks);
    w.input().InjectTouch(1, {50, 50}, TouchPhase::Began);
    w.input().InjectTouch(2, {150, 150}, TouchPhase::Began);
    w.Frame(1 / 60.f);
    EXPECT_EQ(b->currentState(), SelectionState::Pressed);
    w.input().InjectTouch(1, {50, 50}, TouchPhase::Ended);
    w.Frame(1 / 60.f);
    // The second finger still holds the button, so one lift must not release its look, although
    // that lift already counts as a click.
    EXPECT_EQ(b->currentState(), SelectionState::Pressed);
    EXPECT_EQ(clicks, 1);
    w.input().InjectTouch(2, {150, 150}, TouchPhase::Canceled);  // a cancel is no click
    w.Frame(1 / 60.f);
    EXPECT_NE(b->currentState(), SelectionState::Pressed);
    // With both fingers gone nothing points at the button, so it must not be left looking hovered
    // either.
    EXPECT_NE(b->currentState(), SelectionState::Highlighted);
    EXPECT_EQ(clicks, 1);
    // The mouse resting on it keeps it highlighted while a finger taps and leaves.
    mouseMove({100, 100});
    EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
    w.input().InjectTouch(3, {20, 20}, TouchPhase::Began);
    w.Frame(1 / 60.f);
    w.input().InjectTouch(3, {20, 20}, TouchPhase::Ended);
    w.Frame(1 / 60.f);
    EXPECT_EQ(clicks, 2);
    // The finger going away clears only its own hover. The mouse is still over the button.
    EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
}

TEST_F(RoutingTest, BrokenPointerPositionsNeverReachTheControls) {
    SceneObject* c = canvas();
    SceneObject* pad = box(c, "Pad", {0, 0}, {200, 200});
    auto* rec = pad->AddComponent<PointerRecorder>();
    float nan = std::nanf("");
    mouseDown({50, 50});
    // The bad position must be dropped, not stored. If it became the last known position, the next
    // good move would compute 120 - NaN and pass on a broken delta.
    mouseMove({nan, 80});
    mouseMove({120, 50});
    w.input().InjectTouch(5, {60, 60}, TouchPhase::Began);
    w.Frame(1 / 60.f);
    w.input().InjectTouch(5, {std::numeric_limits<float>::infinity(), 0}, TouchPhase::Moved);
    w.Frame(1 / 60.f);
    // No Frame call follows this release, so the checks below count on it being handled together
    // with the mouse release.
    w.input().InjectTouch(5, {70, 60}, TouchPhase::Ended);
    mouseUp({120, 50});
    // Without any recorded events the loop below would check nothing and still pass.
    ASSERT_FALSE(rec->got.empty());
    for (auto& [kind, e] : rec->got) {
        EXPECT_TRUE(std::isfinite(e.position.x) && std::isfinite(e.position.y)) << kind;
        EXPECT_TRUE(std::isfinite(e.delta.x) && std::isfinite(e.delta.y)) << kind;
    }
    // The mouse moved 70 pixels while pressed, but both ends are on the pad, so it still counts as
    // a click.
    EXPECT_EQ(count("Pad.click#-1"), 1u);
    EXPECT_EQ(count("Pad.click#5"), 1u);
}
