/*
 * Raises the light's event from a saved flag, sets the renderer's fog to one of two distance
 * presets, and scales wind zones by a factor. The light's state is `on`: Start loads it, Update
 * raises encender while it is 1, and Off clears and saves it. Both fog presets write the same
 * renderer settings, so the last call wins.
 */
#include "game/puzzles/SecretLightPref.h"

#include "engine/anim/Wind.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Preferencias.h"

void SecretLightPref::Start() {
    auto& prefs = eng::Preferences::Get();
    // Without a saved key, `on` keeps the value it already had, so a light set to 1 beforehand
    // still comes on.
    if (prefs.HasKey(ES_Preferencias::RegresoSotano)) on = prefs.GetInt(ES_Preferencias::RegresoSotano, on);
    if (on == 1) encender.Invoke();
}

void SecretLightPref::Update() {
    if (on == 1) encender.Invoke();
}

void SecretLightPref::Off() {
    on = 0;
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(ES_Preferencias::LuzSecreta, on);
    prefs.Save();
}

namespace {
void Niebla(eng::World& w, float inicio, float fin) {
    auto& s = w.system<eng::RenderSystem>().settings;
    s.fog = true;
    s.fogStartDistance = inicio;
    s.fogEndDistance = fin;
}
}  // namespace

void FogEnabler::fogExtreme() { Niebla(world(), 0.67f, 2.38f); }
void FogEnabler::fogImpossible() { Niebla(world(), 0.65f, 1.39f); }

ENG_REGISTER(SecretLightPref) {
    r.field("on", &SecretLightPref::on);
    r.field("encender", &SecretLightPref::encender);
    r.field("apagar", &SecretLightPref::apagar);
    r.method("Off", &SecretLightPref::Off);
}

void WindZoneController::Aplicar() {
    for (auto& z : windZones) {
        if (!z) continue;
        // With valor 0.5 a radius of 10 becomes 5, and a second call makes it 2.5.
        z->radius *= valor;
        z->windMain *= valor;
        z->windTurbulence *= valor;
        z->windPulseMagnitude *= valor;
        z->windPulseFrequency *= valor;
    }
}

ENG_REGISTER(WindZoneController) {
    r.field("windZones", &WindZoneController::windZones);
    r.field("valor", &WindZoneController::valor);
    r.method("Aplicar", &WindZoneController::Aplicar);
}

ENG_REGISTER(FogEnabler) {
    r.method("fogExtreme", &FogEnabler::fogExtreme);
    r.method("fogImpossible", &FogEnabler::fogImpossible);
}
