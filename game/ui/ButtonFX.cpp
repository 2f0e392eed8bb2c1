/*
 * Registers the audio source, the clips and the two sound methods by name.
 */
#include "game/ui/ButtonFX.h"

ENG_REGISTER(ButtonFX) {
    r.field("myFx", &ButtonFX::myFx);
    r.field("hoverFx", &ButtonFX::hoverFx);
    r.field("clickFx", &ButtonFX::clickFx);
    r.method("HoverSound", &ButtonFX::HoverSound);
    r.method("ClickSound", &ButtonFX::ClickSound);
}
