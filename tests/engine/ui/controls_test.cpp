// Controls driven through the real routing: scroll bars, sliders, scroll views, input fields,
// dropdowns.
#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace eng;

// Drives UI controls through pointer, wheel, key and text input and compares their values,
// rectangles and raised events with numbers worked out from the layout. A typical test builds
// objects on a canvas, wires the control to its child rects or texts, runs a frame so the control
// lays itself out, then acts and compares. Points are in screen units with y growing upwards.
// Listeners append to local lists or counters that later steps go on reading, so the order of
// steps within a test matters.
class ControlsTest : public UiTest {
protected:
    // Anchors on the parent's opposite corners with a zero sizeDelta make the rect exactly as
    // large as its parent: inside a 400 x 20 bar it is 400 x 20 too. Controls then place a handle
    // or fill by moving its anchors. Pass true for image on the parts that are to be drawn, false
    // for plain areas.
    RectTransform* stretched(SceneObject* parent, const std::string& name, bool image) {
        SceneObject* o = w.CreateObject(name, parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        if (image) o->AddComponent<Image>();
        return rt;
    }
};

TEST_F(ControlsTest, DraggingTheScrollbarHandleMovesItsValue) {
    SceneObject* c = canvas();
    SceneObject* bar = box(c, "Bar", {100, 100}, {400, 20});
    RectTransform* area = stretched(bar, "Area", false);
    RectTransform* handle = stretched(area->object(), "Handle", true);
    auto* sb = bar->AddComponent<Scrollbar>();
    // The handle takes this share of the track: 0.25 of 400 is 100 units, which leaves 300 units
    // of travel between value 0 and value 1.
    sb->size = 0.25f;
    sb->handleRect = handle;
    std::vector<float> changes;
    sb->onValueChanged.AddListener([&](const Value& v) { changes.push_back(v.asFloat()); });
    w.Frame(1 / 60.f);
    EXPECT_NEAR(handle->screenRect().x, 100, 1e-3f);
    EXPECT_NEAR(handle->screenRect().width, 100, 1e-3f);

    // At value 0 the handle spans 100 to 200, so the press at 150 hits its centre. Moving 200 of
    // the 300 units of travel gives 2/3. Dividing by the whole track of 400 would give 0.5 and the
    // handle would lag behind the pointer.
    drag({150, 110}, {350, 110});  // the handle's centre follows the pointer
    EXPECT_NEAR(sb->value(), 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(handle->screenRect().center().x, 350, 1e-3f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), sb->value(), 1e-6f);
    drag({350, 110}, {900, 110});
    EXPECT_FLOAT_EQ(sb->value(), 1);

    // A press on the track moves one handle's length toward it.
    sb->SetValueWithoutNotify(0);
    // With the value back at 0 the handle ends at 200, so 450 lies on the bare track. The value
    // goes up by the handle's share, 0.25, and does not jump to the pressed point.
    click({450, 110});
    EXPECT_FLOAT_EQ(sb->value(), 0.25f);
    sb->numberOfSteps = 3;
    // Three steps allow the values 0, 0.5 and 1. The request of 0.4 is 0.8 of a step interval,
    // which rounds to 1 and lands on 0.5.
    sb->setValue(0.4f);
    EXPECT_FLOAT_EQ(sb->value(), 0.5f);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragInEachDirection) {
    struct Case {
        SliderDirection dir;
        float expected;
    };
    // Pressed a quarter from the left and a quarter from the top of a square slider.
    std::vector<Case> cases = {{SliderDirection::LeftToRight, 25},
                               {SliderDirection::RightToLeft, 75},
                               {SliderDirection::BottomToTop, 75},
                               {SliderDirection::TopToBottom, 25}};
    SceneObject* c = canvas();
    for (auto& k : cases) {
        SceneObject* o = box(c, "Slider", {100, 100}, {200, 200});
        auto* s = o->AddComponent<Slider>();
        s->maxValue = 100;
        s->direction = k.dir;
        RectTransform* fillArea = stretched(o, "FillArea", false);
        s->fillRect = stretched(fillArea->object(), "Fill", true);
        w.Frame(1 / 60.f);
        // The slider spans 100 to 300 on both axes, so x 150 is 0.25 from the left and y 250 is
        // 0.75 from the bottom. The reversed directions take one minus that share: right to left
        // gives 75, top to bottom gives 25.
        click({150, 250});
        EXPECT_FLOAT_EQ(s->value(), k.expected) << static_cast<int>(k.dir);
        // The next case puts its slider on the same spot, so this one has to be gone before the
        // next click. The frame after Destroy lets the removal go through.
        w.Destroy(o);
        w.Frame(1 / 60.f);
    }
}

TEST_F(ControlsTest, SliderDragWholeNumbersHandleOffsetAndChangeEvents) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "Slider", {100, 300}, {200, 20});
    auto* s = o->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    RectTransform* fillArea = stretched(o, "FillArea", false);
    RectTransform* fill = stretched(fillArea->object(), "Fill", true);
    RectTransform* slideArea = stretched(o, "HandleArea", false);
    RectTransform* handle = stretched(slideArea->object(), "Handle", true);
    // The handle's width comes from sizeDelta once the slider has brought its left and right
    // anchors together. It is 20 wide and reaches 10 to either side of the value's point on the
    // track.
    handle->sizeDelta = {20, 0};
    s->fillRect = fill;
    s->handleRect = handle;
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](const Value& v) { changes.push_back(v.asFloat()); });
    w.Frame(1 / 60.f);

    // The track runs from 100 to 300 for values 0 to 10, so 20 units make one whole number. The
    // handle rests at 100, which puts the press at 160 on the bare track: the value jumps to 3 at
    // once, and that is the first change reported.
    drag({160, 310}, {260, 310}, 4);  // from 3 to 8 on the track
    EXPECT_FLOAT_EQ(s->value(), 8);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), 3);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NE(changes[i], changes[i - 1]);  // only real changes
    // The fill shows the value through its anchor: 8 of 10 is 0.8 of the fill area. The handle's
    // centre follows the same share, 100 + 0.8 x 200 = 260.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.8f);
    EXPECT_NEAR(handle->screenRect().center().x, 260, 1e-3f);

    // Pressed beside the handle's centre, the value does not jump; it moves with the finger.
    s->wholeNumbers = false;
    s->setValue(5);
    changes.clear();
    // At value 5 the handle is centred on 200 and covers 190 to 210, so 206 grabs it 6 units off
    // centre. That offset is kept during the drag: at 246 the centre goes to 240, which is 0.7 of
    // the track and gives 7. Without the offset it would be 7.3.
    mouseDown({206, 310});
    EXPECT_FLOAT_EQ(s->value(), 5);
    mouseMove({246, 310});
    mouseUp({246, 310});
    EXPECT_FLOAT_EQ(s->value(), 7);
    drag({246, 310}, {900, 310});
    EXPECT_FLOAT_EQ(s->value(), 10);
    s->setValue(-3);
    EXPECT_FLOAT_EQ(s->value(), 0);
    // NaN compares false with both limits, so an ordinary clamp can let it through. The value must
    // remain a real number, because the fill and handle anchors are derived from it.
    s->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST_F(ControlsTest, ScrollViewDragsContentAndStaysInStepWithItsScrollbar) {
    SceneObject* c = canvas();
    SceneObject* view = box(c, "View", {100, 100}, {200, 200});
    view->AddComponent<RectMask2D>();
    auto* sr = view->AddComponent<ScrollRect>();
    SceneObject* content = w.CreateObject("Content", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the top left, so the content hangs from the view's top edge. It
    // is 600 tall in a view of 200, which leaves 400 units to scroll.
    crt->anchorMin = crt->anchorMax = {0, 1};
    crt->pivot = {0, 1};
    crt->sizeDelta = {200, 600};
    sr->content = crt;
    sr->horizontal = false;
    int clicks = 0;
    SceneObject* item = box(content, "Item", {0, 500}, {200, 100});  // the top row
    item->AddComponent<Button>()->onClick.AddListener([&](const Value&) { ++clicks; });

    SceneObject* bar = box(c, "VBar", {300, 100}, {20, 200});
    RectTransform* area = stretched(bar, "Area", false);
    RectTransform* handle = stretched(area->object(), "Handle", true);
    auto* sb = bar->AddComponent<Scrollbar>();
    // The vertical position counts 1 at the top and 0 at the bottom. A bar running from bottom to
    // top uses the same sense, so the two values can be compared directly.
    sb->direction = SliderDirection::BottomToTop;
    sb->handleRect = handle;
    sr->verticalScrollbar = sb;
    int moved = 0;
    sr->onValueChanged.AddListener([&](const Value&) { ++moved; });
    w.Frame(1 / 60.f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f);  // the top shows first
    // The view sets the bar's size to the visible share of the content, 200 of 600. The test never
    // assigns it.
    EXPECT_NEAR(sb->size, 1.0f / 3.0f, 1e-4f);

    // Dragging starts on the button: the view scrolls, the button is not clicked.
    drag({200, 210}, {200, 310});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.75f, 1e-4f);
    EXPECT_NEAR(sb->value(), 0.75f, 1e-4f);
    EXPECT_GT(moved, 0);
    drag({200, 120}, {350, 1120});  // sideways movement ignored, clamped at the bottom
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(crt->screenRect().x, 100, 1e-3f);

    // The scroll bar moves the content back.
    sb->setValue(1);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_NEAR(crt->screenRect().max().y, 300, 1e-3f);
    // A tap on the item still clicks it.
    click({200, 250});
    EXPECT_EQ(clicks, 1);
    // Turning the wheel down over the view shows what is further down.
    w.input().InjectMouseMove({200, 150});
    w.input().InjectWheel(-1);
    w.Frame(1 / 60.f);
    EXPECT_LT(sr->verticalNormalizedPosition(), 1);
    // Scrolling down moves the content up, so its top rises above the view's edge by
    // scrollSensitivity for one notch of the wheel.
    EXPECT_NEAR(crt->screenRect().max().y, 300 + sr->scrollSensitivity, 1e-3f);
}

TEST_F(ControlsTest, InputFieldTypesThroughTheValidationHookUpToTheLimit) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "Code", {0, 0}, {300, 40});
    auto* f = o->AddComponent<InputField>();
    SceneObject* label = w.CreateObject("Text", o->transform());
    label->AddComponent<RectTransform>();
    f->textComponent = label->AddComponent<Text>();
    f->characterLimit = 6;
    std::vector<int> indexes;
    // The hook sees a character before it is inserted, and what it returns is what goes in, with 0
    // meaning refuse. Its index argument is recorded so that the test can tell characters from
    // bytes.
    f->onValidateInput = [&](const std::string&, int index, char32_t ch) -> char32_t {
        indexes.push_back(index);
        if (ch >= U'a' && ch <= U'z') return ch - 32;
        if (ch == U'ñ') return U'Ñ';
        if (ch >= U'0' && ch <= U'9') return 0;  // refused
        return ch;
    };
    std::vector<std::string> changes, ends;
    f->onValueChanged.AddListener([&](const Value& v) { changes.push_back(v.asString()); });
    f->onEndEdit.AddListener([&](const Value& v) { ends.push_back(v.asString()); });

    // Text that arrives while no field has focus is dropped, not saved for later. The recorded
    // indexes further down start at 0 with the first letter typed after the click.
    w.input().InjectText("ignored");  // not focused yet
    w.Frame(1 / 60.f);
    EXPECT_EQ(f->text(), "");
    click({10, 10});
    ASSERT_TRUE(f->isFocused());
    w.input().InjectText("ab1ñ c");
    w.input().InjectText("dz");
    w.Frame(1 / 60.f);
    EXPECT_EQ(f->text(), "ABÑ CD");  // the digit was refused, the last letter hit the limit
    EXPECT_EQ(f->textComponent->text, "ABÑ CD");
    EXPECT_EQ(changes.size(), 6u);
    // The refused digit leaves the position at 2, so 2 appears twice. The space after Ñ gets 3
    // although Ñ takes two bytes, which shows that characters are counted. The last letter has no
    // entry: the limit of 6 stops it before the hook is asked.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 2, 3, 4, 5}));

    std::vector<std::string> after;
    for (int i = 0; i < 4; ++i) {
        // The key is released and a frame run before the next press, so the four rounds are four
        // separate key presses and remove one character apiece.
        w.input().InjectKey("backspace", true);
        w.Frame(1 / 60.f);
        w.input().InjectKey("backspace", false);
        w.Frame(1 / 60.f);
        after.push_back(f->text());
    }
    // The two-byte letter goes as one character.
    EXPECT_EQ(after, (std::vector<std::string>{"ABÑ C", "ABÑ ", "ABÑ", "AB"}));
    w.input().InjectKey("return", true);
    w.Frame(1 / 60.f);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"AB"}));
    EXPECT_EQ(ui().currentSelectedGameObject(), nullptr);

    // Pressing elsewhere also ends the edit; text set from code is cut to the limit.
    click({10, 10});
    click({600, 600});
    EXPECT_EQ(ends.size(), 2u);
    // The result stays in lower case, so text set from code skips the validation hook and is held
    // only to the character limit.
    f->setText("abcdefghij");
    EXPECT_EQ(f->text(), "abcdef");
    f->setText(std::string("\xff\xfe", 2));  // bad bytes are kept as they came, never a crash
    EXPECT_EQ(f->text().size(), 2u);
}

TEST_F(ControlsTest, DropdownRaisesChangesOnlyWhenTheValueChanges) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "Levels", {100, 400}, {200, 30});
    auto* d = o->AddComponent<Dropdown>();
    d->options = {{"Uno", nullptr}, {"Dos", nullptr}, {"Tres", nullptr}};
    SceneObject* label = w.CreateObject("Label", o->transform());
    label->AddComponent<RectTransform>();
    d->captionText = label->AddComponent<Text>();
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](const Value& v) { changes.push_back(v.asInt()); });
    w.Frame(1 / 60.f);
    EXPECT_EQ(d->captionText->text, "Uno");

    struct Step {
        std::function<void()> act;
        int value;
        // This is the whole list of events since the start of the test, not those of the one step.
        // A step that must stay silent repeats the list of the step before it, so steps cannot be
        // reordered on their own.
        std::vector<int> changes;
        const char* caption;
    };
    std::vector<Step> steps = {
        {[&] { d->setValue(0); }, 0, {}, "Uno"},
        {[&] { d->setValue(2); }, 2, {2}, "Tres"},
        {[&] { d->setValue(7); }, 2, {2}, "Tres"},  // clamped to the last option: no change
        {[&] { d->SetValueWithoutNotify(0); }, 0, {2}, "Uno"},
        {[&] { d->options[0].text = "Cero"; }, 0, {2}, "Uno"},  // shown text waits for a refresh
        {[&] { d->RefreshShownValue(); }, 0, {2}, "Cero"},
        {[&] { d->setValue(-4); }, 0, {2}, "Cero"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(d->value(), steps[i].value) << "step " << i;
        EXPECT_EQ(changes, steps[i].changes) << "step " << i;
        EXPECT_EQ(d->captionText->text, steps[i].caption) << "step " << i;
    }

    // Opening the list and picking a row.
    click({200, 415});
    ASSERT_TRUE(d->expanded());
    ASSERT_EQ(d->listItems().size(), 3u);
    // The list hangs from the control's bottom edge at 400 with rows 30 tall. The second row
    // covers 340 to 370, and its middle is 355.
    click({200, 400 - 15 - 30});  // the second row
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(d->captionText->text, "Dos");
    // A press outside an open list closes it without a change.
    click({200, 415});
    ASSERT_TRUE(d->expanded());
    click({900, 100});
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(d->value(), 1);
    // With no options left there is no caption to show and no valid index to choose, so a request
    // for 3 ends at 0.
    d->ClearOptions();
    EXPECT_EQ(d->captionText->text, "");
    d->setValue(3);
    EXPECT_EQ(d->value(), 0);
}

TEST_F(ControlsTest, AToggleFlipsOnClickAndShowsItsGraphicWhileOn) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "Sound", {100, 100}, {60, 30});
    auto* t = o->AddComponent<Toggle>();
    SceneObject* check = box(o, "Check", {0, 0}, {30, 30});
    t->graphic = check->GetComponent<Image>();
    // The field is written directly, not through the setter, so the toggle starts out off. The
    // graphic catches up during the first frame.
    t->isOn_ = false;
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](const Value& v) { changes.push_back(v.asBool()); });
    w.Frame(1 / 60.f);
    EXPECT_FALSE(t->graphic->enabled()) << "off from the start";

    struct Step {
        const char* what;
        std::function<void()> act;
        bool on;
        std::vector<bool> changes;
    };
    const Step steps[] = {
        {"a click",
         [&] {
             // The check covers x 100 to 130 of the toggle's 100 to 160. This click falls within
             // the check's area and the next one, at 150, beside it; both must reach the toggle.
             click({115, 115});
         },
         true,
         {true}},
        {"another click",
         [&] {
             click({150, 115});
         },
         false,
         {true, false}},
        {"set to the same", [&] { t->setIsOn(false); }, false, {true, false}},
        {"set from code", [&] { t->setIsOn(true); }, true, {true, false, true}},
        {"without notice", [&] { t->SetIsOnWithoutNotify(false); }, false, {true, false, true}},
        {"a click elsewhere",
         [&] {
             click({400, 400});
         },
         false,
         {true, false, true}},
        {"a click while not interactable",
         [&] {
             t->interactable = false;
             click({115, 115});
             t->interactable = true;
         },
         false,
         {true, false, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(t->isOn(), s.on);
        EXPECT_EQ(t->graphic->enabled(), s.on);
        EXPECT_EQ(changes, s.changes);
    }
}

TEST_F(ControlsTest, ADropdownListStaysOnTheScreen) {
    struct Case {
        const char* name;
        float y;      // the control's bottom edge (30 tall)
        int options;  // rows of 30
        bool opensUp;
        bool scrolls;
    };
    const Case cases[] = {
        {"room below", 400, 3, false, false},
        {"near the bottom: upwards", 40, 3, true, false},
        {"more than the screen: scrolls on the roomier side", 200, 40, true, true},
        {"more than the screen near the top: scrolls below", 650, 40, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SceneObject* c = canvas();
        UIRect screen = c->GetComponent<RectTransform>()->screenRect();
        ASSERT_GT(screen.height, 0);
        SceneObject* o = box(c, "Levels", {100, k.y}, {200, 30});
        auto* d = o->AddComponent<Dropdown>();
        for (int i = 0; i < k.options; ++i) d->options.push_back({"Option " + std::to_string(i), nullptr});
        // Choosing the last row is the hard case for the lists that scroll: they have to open
        // already scrolled to the far end for that row to be in view.
        d->value_ = k.options - 1;  // the last one is chosen
        w.Frame(1 / 60.f);
        click({200, k.y + 15});
        ASSERT_TRUE(d->expanded());
        std::vector<SceneObject*> rows = d->listItems();
        ASSERT_EQ(rows.size(), static_cast<size_t>(k.options));
        // What shows of the list is its own box, which clips the rows.
        SceneObject* list = rows.front()->transform()->parent()->parent()->object();
        UIRect box = list->GetComponent<RectTransform>()->screenRect();
        // A list that opens upwards starts at the control's top edge, y + 30. In the first case it
        // hangs from 400 and its bottom is at 310, well under 430. The half unit allows for
        // rounding.
        EXPECT_EQ(box.y >= k.y + 30 - 0.5f, k.opensUp) << "the list's bottom at " << box.y;
        EXPECT_GE(box.y, screen.y - 0.5f);
        EXPECT_LE(box.y + box.height, screen.y + screen.height + 0.5f);
        // Full height is 30 per option: 90 for three rows, 1200 for forty. A box shorter than that
        // has to scroll.
        EXPECT_EQ(box.height < 30.0f * k.options - 0.5f, k.scrolls);
        // The chosen option is in view, and a click on it picks it (no change) and closes.
        UIRect chosen = rows.back()->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(chosen.y, box.y - 0.5f);
        EXPECT_LE(chosen.y + chosen.height, box.y + box.height + 0.5f);
        if (k.scrolls) {
            // Up the list with the wheel, then pick a row that came into view.
            w.input().InjectMouseMove({200, box.y + box.height * 0.5f});
            for (int i = 0; i < 10; ++i) {
                w.input().InjectWheel(1);
                w.Frame(1 / 60.f);
            }
            UIRect later = rows.back()->GetComponent<RectTransform>()->screenRect();
            EXPECT_LT(later.y, chosen.y - 100) << "the wheel scrolled the rows";
            // Half a row below the box's top edge there is now an earlier row, so picking it must
            // give an index below the last one, 39.
            click({200, box.y + box.height - 15});
            EXPECT_FALSE(d->expanded());
            EXPECT_LT(d->value(), k.options - 1);
        } else {
            click({200, chosen.y + 15});
            EXPECT_FALSE(d->expanded());
            EXPECT_EQ(d->value(), k.options - 1);
        }
        // Each case makes its own canvas, so the whole tree goes, and an old control cannot take
        // the next case's clicks.
        w.Destroy(c);
        w.Frame(1 / 60.f);
    }
}

TEST_F(ControlsTest, DropdownRowsAreCopiesOfItsTemplate) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "Quality", {100, 400}, {200, 30});
    auto* d = o->AddComponent<Dropdown>();
    d->options = {{"Baja", nullptr}, {"Alta", nullptr}};
    SceneObject* tpl = box(o, "Template", {0, 0}, {200, 40});
    tpl->GetComponent<Image>()->color = {0, 0, 1, 1};
    SceneObject* label = w.CreateObject("ItemLabel", tpl->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->fontSize = 21;
    // The template is set before the first frame, in which the dropdown hides it. The rows must be
    // active all the same, so the copies cannot simply inherit the template's inactive state.
    d->templateRect = tpl->GetComponent<RectTransform>();
    w.Frame(1 / 60.f);
    EXPECT_FALSE(tpl->activeSelf());  // the template itself never shows
    click({200, 415});
    std::vector<SceneObject*> rows = d->listItems();
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> texts;
    for (SceneObject* r : rows) {
        EXPECT_TRUE(r->activeInHierarchy());
        EXPECT_EQ(r->GetComponent<Image>()->color, glm::vec4(0, 0, 1, 1));
        Text* t = r->GetComponentInChildren<Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->fontSize, 21);
        texts.push_back(t->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Baja", "Alta"}));
    // The list starts at 400 and the rows take the template's height of 40, so the second row
    // covers 320 to 360 with its middle at 340.
    click({200, 400 - 40 - 20});  // rows are as tall as the template
    EXPECT_EQ(d->value(), 1);
    EXPECT_FALSE(tpl->activeSelf());
}

TEST_F(ControlsTest, ColourTintFollowsHoverPressAndDisabledStates) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "B", {0, 0}, {100, 100});
    auto* b = o->AddComponent<Button>();
    b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    b->colors.disabledColor = {1, 1, 1, 0.25f};
    Image* img = o->GetComponent<Image>();
    mouseMove({50, 50});
    EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
    // The comparison is exact: by the time the helper returns, the tint has to be the state's full
    // colour, not a blend on the way to it.
    EXPECT_EQ(img->tint, b->colors.highlightedColor);
    mouseDown({50, 50});
    EXPECT_EQ(img->tint, b->colors.pressedColor);
    mouseUp({50, 50});
    b->interactable = false;
    w.Frame(1 / 60.f);
    EXPECT_EQ(img->tint, b->colors.disabledColor);
    // The tint must also reach the renderer's data, so the draw list is rebuilt and the alpha of
    // its last item is compared with the disabled colour's 0.25.
    ui().Rebuild();
    EXPECT_NEAR(ui().drawList().items.back().color.a, 0.25f, 1e-6f);
}
