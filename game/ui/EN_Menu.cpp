/*
 * Alternates the menu figure between two animator triggers through a chain of named delayed calls.
 * Each ReproducirTrigger fires the trigger chosen by paso, flips paso and schedules its own next
 * run together with two follow-ups. The follow-ups are over long before the next run, since 4.7 s
 * is well under the 15 s minimum.
 */
#include "game/ui/EN_Menu.h"

#include "engine/core/Random.h"

namespace {
// The follow-ups of each pose: the triggers are cleared once the pose has taken them, and the
// typing sound comes back when the figure has turned back to the desk.
constexpr float kLimpiarTriggers = 0.4f;
constexpr float kVolverATeclear = 4.7f;
}  // namespace

void EN_Menu::Start() {
    paso = 1;
    Invoke("ReproducirTrigger", eng::Random::Range(5.0f, 8.0f));
}

void EN_Menu::ReproducirTrigger() {
    ResetearTriggers();
    if (paso == 1) {
        if (animator) animator->SetTrigger(primerTrigger);
        paso = 2;
    } else if (paso == 2) {
        // Only the second pose silences the typing; ReactivarAudioSource brings it back.
        if (tecleando) tecleando->Stop();
        if (animator) animator->SetTrigger(segundoTrigger);
        paso = 1;
    } else {
        // Any other paso ends the chain, because nothing further is scheduled.
        return;
    }
    Invoke("ReproducirTrigger", eng::Random::Range(15.0f, 20.0f));
    Invoke("ResetearTriggers", kLimpiarTriggers);
    Invoke("ReactivarAudioSource", kVolverATeclear);
}

void EN_Menu::ResetearTriggers() {
    if (!animator) return;
    animator->ResetTrigger(primerTrigger);
    animator->ResetTrigger(segundoTrigger);
}

void EN_Menu::ReactivarAudioSource() {
    if (tecleando) tecleando->Play();
}

// Swaps typing for the murmur; nothing in the pose cycle calls it.
void EN_Menu::DesactivarAudioSource() {
    if (tecleando) tecleando->Stop();
    if (murmullo) murmullo->Play();
}

ENG_REGISTER(EN_Menu) {
    r.field("animator", &EN_Menu::animator);
    r.field("tecleando", &EN_Menu::tecleando);
    r.field("murmullo", &EN_Menu::murmullo);
    r.field("primerTrigger", &EN_Menu::primerTrigger);
    r.field("segundoTrigger", &EN_Menu::segundoTrigger);
    r.field("paso", &EN_Menu::paso);
    r.method("ReproducirTrigger", &EN_Menu::ReproducirTrigger);
    r.method("ResetearTriggers", &EN_Menu::ResetearTriggers);
    r.method("ReactivarAudioSource", &EN_Menu::ReactivarAudioSource);
    r.method("DesactivarAudioSource", &EN_Menu::DesactivarAudioSource);
}
