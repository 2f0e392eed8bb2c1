// Internal to the UI module: what a component is, answered once per exact type instead of a
// dynamic_cast per look (layout and routing look at every component of every UI object).
#pragma once

namespace eng {

class Component;

enum UiKind : unsigned {
    kUiCanvas = 1,
    kUiRect = 2,
    kUiGroup = 4,
    kUiShadow = 8,
    kUiGraphic = 16,
    kUiMask = 32,
    kUiHandler = 64,
    kUiSelectable = 128,
};
unsigned UiKindOf(const Component* c);

}  // namespace eng
