/*
 * Keeps a chosen index in step with its caption and builds the pop-up list on demand. Show creates
 * two objects under the root canvas, a blocker and the list with its rows; a click on a row goes
 * through setValue and then Hide, a press on the blocker straight to Hide. The refs to these
 * objects are the only record of the open state, so what opens or closes the list must keep them
 * current.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace eng {

// A row of an open list: a click picks its option.
class DropdownItem : public Component, public PointerHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    PointerEventMask handledPointerEvents() const override { return MaskOf(PointerEventType::PointerClick); }
    void OnPointerClick(const PointerEventData&) override {
        if (!owner) return;
        // setValue runs onValueChanged listeners, which may destroy the dropdown or this row. The
        // local ref does not depend on the row, and is tested again before Hide.
        Ref<Dropdown> o = owner;
        o->setValue(index);
        if (o) o->Hide();
    }
};

// Covers the screen behind an open list: a press anywhere else closes it.
class DropdownBlocker : public Component, public PointerHandler {
public:
    Ref<Dropdown> owner;
    PointerEventMask handledPointerEvents() const override {
        return MaskOf(PointerEventType::PointerDown) | MaskOf(PointerEventType::PointerClick);
    }
    void OnPointerDown(const PointerEventData&) override {
        if (owner) owner->Hide();
    }
};

ENG_REGISTER(DropdownOption) {
    r.field("text", &DropdownOption::text);
    r.field("image", &DropdownOption::image);
}
ENG_REGISTER(Dropdown) {
    r.base<Selectable>();
    r.field("options", &Dropdown::options);
    r.field("captionText", &Dropdown::captionText);
    r.field("captionImage", &Dropdown::captionImage);
    // The member has another name because template is a C++ keyword.
    r.field("template", &Dropdown::templateRect);
    r.field("itemHeight", &Dropdown::itemHeight);
    r.field("onValueChanged", &Dropdown::onValueChanged);
    // Bound to the raw member: writing this field neither clamps nor raises onValueChanged. Start
    // clamps what the scene supplied.
    r.field("value", &Dropdown::value_);
    r.method("SetValue", &Dropdown::setValue);
    r.method("RefreshShownValue", &Dropdown::RefreshShownValue);
    r.method("Show", &Dropdown::Show);
    r.method("Hide", &Dropdown::Hide);
}
ENG_REGISTER(DropdownItem) {}
ENG_REGISTER(DropdownBlocker) {}

namespace {
// With 3 options, 7 becomes 2 and -1 becomes 0. The empty case is separate because std::clamp must
// not get an upper bound (-1) below its lower one.
int clampIndex(int v, size_t n) { return n == 0 ? 0 : std::clamp(v, 0, static_cast<int>(n) - 1); }
constexpr int kListSortingOrder = 30000;  // above every canvas of the game
}  // namespace

void Dropdown::Start() {
    value_ = clampIndex(value_, options.size());
    if (templateRect && templateRect->object()->activeSelf()) templateRect->object()->SetActive(false);
    RefreshShownValue();
}

// The comparison follows the clamp: with 3 options and value 2, setValue(9) changes nothing and
// raises nothing. Listeners run last, when value and caption already agree, and no member is
// touched after them.
void Dropdown::setValue(int v) {
    v = clampIndex(v, options.size());
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(Value(value_));
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = clampIndex(v, options.size());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamped again because options is public and may have shrunk since value_ was set; value_
    // itself is left alone.
    const DropdownOption* o = options.empty() ? nullptr : &options[clampIndex(value_, options.size())];
    if (captionText) captionText->text = o ? o->text : std::string();
    if (captionImage) {
        captionImage->sprite = o ? o->image : nullptr;
        captionImage->setEnabled(captionImage->sprite != nullptr);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

// Resets the index without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

PointerEventMask Dropdown::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | MaskOf(PointerEventType::PointerClick);
}

void Dropdown::OnPointerClick(const PointerEventData& e) {
    if (e.used || !IsInteractable()) return;
    if (expanded()) Hide();
    else Show();
}

// Does nothing when already open, not interactable, disabled or outside a canvas, so at most one
// list exists per dropdown.
void Dropdown::Show() {
    if (expanded() || !IsInteractable() || !isActiveAndEnabled()) return;
    RectTransform* own = GetComponent<RectTransform>();
    Canvas* c = own ? own->canvas() : nullptr;
    if (!c) return;
    // Under the root canvas rather than the control, so a RectMask2D around the dropdown, which
    // clips its children, does not cut the list.
    Transform* rootT = c->rootCanvas()->transform();
    World& w = world();
    Ref<Dropdown> self(this);

    SceneObject* blocker = w.CreateObject("Blocker", rootT);
    auto* brt = blocker->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size difference stretch the box over the whole root
    // canvas.
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 1};
    brt->sizeDelta = {0, 0};
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list, so rows get the pointer first and the blocker takes what misses them.
    bc->sortingOrder = kListSortingOrder - 1;
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    blocker->AddComponent<DropdownBlocker>()->owner = self;
    blocker_ = blocker;

    SceneObject* list = w.CreateObject("Dropdown List", rootT);
    auto* lrt = list->AddComponent<RectTransform>();
    auto* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = kListSortingOrder;
    list_ = list;
    // Screen rectangles are in pixels, sizeDelta in canvas units; dividing by this scale converts
    // one to the other.
    float canvasScale = std::max(c->scaleFactor(), 1e-4f);
    UIRect mine = own->screenRect();
    UIRect screen = rootT->object()->GetComponent<RectTransform>()->screenRect();
    float rowH = templateRect ? std::max(templateRect->rect().height, 1.0f) : std::max(itemHeight, 1.0f);
    float fullH = rowH * static_cast<float>(options.size());  // canvas units
    // Below the control when the whole list fits there, else on the roomier side, scrolling when
    // even that is too short: the list never leaves the screen.
    float below = (mine.y - screen.y) / canvasScale;
    // y grows upwards, so mine.y is the control's lower edge. At scale 2 on a 1200 pixel high
    // screen, a control at y 300, 60 high, has 150 units below and 420 above.
    float above = (screen.y + screen.height - mine.y - mine.height) / canvasScale;
    bool up = fullH > below && above > below;
    // With that room and rows of 30, 10 options (300) open upwards in full, while 20 options (600)
    // are cut to 420 and scroll. The inner min keeps one row's height even where neither side has
    // it, and zero when there are no options.
    float shownH = std::min(fullH, std::max(up ? above : below, std::min(rowH, fullH)));
    // Both anchors on one point make sizeDelta the actual size.
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    // The pivot is the edge that touches the control: the list's bottom when it opens upwards, its
    // top otherwise. The position set below is where that edge goes.
    lrt->pivot = {0, up ? 0.0f : 1.0f};
    lrt->sizeDelta = {mine.width / canvasScale, shownH};
    lrt->setScreenPosition({mine.x, up ? mine.y + mine.height : mine.y});
    list->AddComponent<Image>()->color = {1, 1, 1, 1};
    list->AddComponent<RectMask2D>();

    // The rows sit in a content box as tall as all of them, scrolled inside the list.
    SceneObject* content = w.CreateObject("Content", list->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // Hung from the list's top edge: the width follows the list, the height is fullH.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, fullH};
    content_ = content;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->horizontal = false;
    scroll->scrollSensitivity = rowH;

    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* row;
        if (templateRect) {
            row = w.Instantiate(templateRect->object(), content->transform());
            // Start hid the template, so its copy has to be switched on.
            row->SetActive(true);
            if (Text* t = row->GetComponentInChildren<Text>()) t->text = options[i].text;
            // An option without an image leaves the template's own sprite in place.
            if (Image* im = row->GetComponentInChildren<Image>(); im && options[i].image) im->sprite = options[i].image;
        } else {
            row = w.CreateObject("Item " + std::to_string(i), content->transform());
            row->AddComponent<RectTransform>();
            auto* bg = row->AddComponent<Image>();
            bg->color = static_cast<int>(i) == value_ ? glm::vec4(0.8f, 0.8f, 0.8f, 1) : glm::vec4(1);
            SceneObject* label = w.CreateObject("Label", row->transform());
            auto* trt = label->AddComponent<RectTransform>();
            trt->anchorMin = {0, 0};
            trt->anchorMax = {1, 1};
            trt->sizeDelta = {-10, 0};
            auto* t = label->AddComponent<Text>();
            t->text = options[i].text;
            t->color = {0.2f, 0.2f, 0.2f, 1};
            t->alignment = TextAnchor::MiddleLeft;
            t->fontSize = static_cast<int>(std::max(8.0f, rowH * 0.5f));
        }
        auto* rrt = row->GetComponent<RectTransform>();
        if (!rrt) rrt = row->AddComponent<RectTransform>();
        // Overrides whatever layout the template had, so rows stack by index: with rowH 30, row 2
        // has its top 60 below the content's top.
        rrt->anchorMin = {0, 1};
        rrt->anchorMax = {1, 1};
        rrt->pivot = {0.5f, 1};
        rrt->sizeDelta = {0, rowH};
        rrt->anchoredPosition = {0, -rowH * static_cast<float>(i)};
        auto* item = row->AddComponent<DropdownItem>();
        item->owner = self;
        item->index = static_cast<int>(i);
    }
    // A scrolled list opens with the chosen option in view, at its top when it can be.
    if (fullH > shownH && options.size() > 1)
        scroll->setVerticalNormalizedPosition(
            1.0f - std::clamp(rowH * static_cast<float>(value_) / (fullH - shownH), 0.0f, 1.0f));
}

// Harmless when closed. The refs are cleared here so that expanded() is false at once and a
// following Show can build a new list.
void Dropdown::Hide() {
    if (list_) world().Destroy(list_.get());
    if (blocker_) world().Destroy(blocker_.get());
    list_.reset();
    content_.reset();
    blocker_.reset();
}

std::vector<SceneObject*> Dropdown::listItems() const {
    std::vector<SceneObject*> out;
    if (!content_) return out;
    for (Transform* t : content_->transform()->children())
        if (!t->object()->destroyed() && t->object()->GetComponent<DropdownItem>()) out.push_back(t->object());
    return out;
}

// The list is not a child of the control, so it would stay on screen if not closed here and in
// OnDestroy.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}
void Dropdown::OnDestroy() { Hide(); }

}  // namespace eng
