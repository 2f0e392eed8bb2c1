// A small UI scene builder for the tests: a canvas, boxes with images, and a component that
// records the pointer events it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// Lines like "Name.down#-1" for every event it takes.
std::vector<std::string>& PointerLog();

// Writes each pointer event down twice: as a line in the shared log, which shows the order across
// several objects, and as a copy in got, which keeps the full event data for this one.
class PointerRecorder : public eng::Component, public eng::PointerHandler {
public:
    // Read again at each call of handledPointerEvents, so a test may narrow it at any time.
    eng::PointerEventMask mask = eng::AllPointerEvents;
    std::vector<std::pair<std::string, eng::PointerEventData>> got;
    eng::PointerEventMask handledPointerEvents() const override { return mask; }
    void OnPointerDown(const eng::PointerEventData& e) override { note("down", e); }
    void OnPointerUp(const eng::PointerEventData& e) override { note("up", e); }
    void OnPointerClick(const eng::PointerEventData& e) override { note("click", e); }
    void OnPointerEnter(const eng::PointerEventData& e) override { note("enter", e); }
    void OnPointerExit(const eng::PointerEventData& e) override { note("exit", e); }
    void OnBeginDrag(const eng::PointerEventData& e) override { note("begindrag", e); }
    void OnDrag(const eng::PointerEventData& e) override { note("drag", e); }
    void OnEndDrag(const eng::PointerEventData& e) override { note("enddrag", e); }
    void OnScroll(const eng::PointerEventData& e) override { note("scroll", e); }

private:
    void note(const char* what, const eng::PointerEventData& e) {
        // An object named "Ok" clicked with pointer id -1 gives "Ok.click#-1".
        PointerLog().push_back(object()->name() + "." + what + "#" + std::to_string(e.pointerId));
        got.emplace_back(what, e);
    }
};

class UiTest : public ::testing::Test {
protected:
    // The log is static and outlives a test, so lines of the test before would spoil the counts. A
    // derived fixture with its own SetUp has to call this one.
    void SetUp() override { PointerLog().clear(); }

    eng::World w;

    eng::UISystem& ui() { return w.system<eng::UISystem>(); }

    eng::SceneObject* canvas(const std::string& name = "Canvas", int order = 0) {
        eng::SceneObject* o = w.CreateObject(name);
        o->AddComponent<eng::RectTransform>();
        auto* c = o->AddComponent<eng::Canvas>();
        c->sortingOrder = order;
        return o;
    }

    // A box anchored at the parent's bottom-left corner: pos is its bottom-left corner.
    eng::SceneObject* box(eng::SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                          bool image = true) {
        eng::SceneObject* o = w.CreateObject(name, parent->transform());
        auto* rt = o->AddComponent<eng::RectTransform>();
        // With both anchors on one point, sizeDelta is the box's whole size. With the pivot at 0,
        // 0 too, pos {10, 20} and size {30, 40} cover x from 10 to 40 and y from 20 to 60.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        if (image) o->AddComponent<eng::Image>();
        return o;
    }

    // One frame per step of a mouse gesture.
    void mouseDown(glm::vec2 p) {
        // Input is injected before the frame, so that one frame sees the new position and the
        // press together.
        w.input().InjectMouseMove(p);
        w.input().InjectMouseButton(0, true);
        w.Frame(1 / 60.f);
    }
    void mouseMove(glm::vec2 p) {
        w.input().InjectMouseMove(p);
        w.Frame(1 / 60.f);
    }
    void mouseUp(glm::vec2 p) {
        // Moves first, so the release happens at p even if the pointer was elsewhere.
        w.input().InjectMouseMove(p);
        w.input().InjectMouseButton(0, false);
        w.Frame(1 / 60.f);
    }
    void click(glm::vec2 p) {
        // Press and release take a frame each, so neither hides the other.
        mouseDown(p);
        mouseUp(p);
    }
    // Press, move in steps to the end, release.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        mouseDown(from);
        // Going from 0 to 100 in 5 steps visits 20, 40, 60, 80 and 100. The cast keeps i / steps
        // from being cut to 0 as an integer. The last step already reaches the end, so the release
        // adds no movement; the whole drag takes steps + 2 frames.
        for (int i = 1; i <= steps; ++i) mouseMove(from + (to - from) * (static_cast<float>(i) / steps));
        mouseUp(to);
    }
    size_t count(const std::string& line) const {
        size_t n = 0;
        // Compares whole lines, so the name, the event and the pointer id must all match.
        for (auto& l : PointerLog())
            if (l == line) ++n;
        return n;
    }
};
