// The cellar's code puzzle; its code label holds the generated code that the code entry of the
// game scene compares with.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class BookPizzaPuzzle : public eng::Component {
public:
    float NumberPhonePizza = 0;
    eng::Ref<eng::Text> CodeText;  // shows the code
};
