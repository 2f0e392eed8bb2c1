// A floating hint icon over an interactable.
#pragma once

#include "engine/core/Component.h"
class FloatingUINew : public eng::Component {
public:
};
