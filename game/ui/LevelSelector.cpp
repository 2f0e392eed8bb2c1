/*
 * Keeps the chosen difficulty in one field and moves it between the preferences, the dropdown and
 * the carousel. Start reads the level and then the carousel's position; LevelAct stores both when
 * a level is chosen. Update raises the event of the current level again every frame, so whatever
 * is bound to it must bear being repeated.
 */
#include "game/ui/LevelSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Preferencias.h"

void LevelSelector::Start() {
    auto& prefs = eng::Preferences::Get();
    if (prefs.HasKey(ES_Preferencias::NivelDificultad)) {
        Dificulty_level = prefs.GetInt(ES_Preferencias::NivelDificultad, Dificulty_level);
        // Shown without raising the dropdown's change: a change bound to LevelAct would store
        // the carousel's position before YoyoScrol has restored it.
        if (dropdownn) dropdownn->SetValueWithoutNotify(Dificulty_level);
    }
    YoyoScrol();
}

void LevelSelector::YoyoScrol() {
    auto& prefs = eng::Preferences::Get();
    // With no stored position, the carousel stays where the scene put it.
    if (Swipe && prefs.HasKey(ES_Preferencias::PosicionCarrusel))
        Swipe->scroll_pos = prefs.GetFloat(ES_Preferencias::PosicionCarrusel, Swipe->scroll_pos);
}

void LevelSelector::Update() {
    // The place in this table is the level, 0 for practice and 3 for hard, so the order must not
    // change and the length must stay kNiveles.
    eng::Event* const porNivel[kNiveles] = {&practice, &easy, &normal, &hard, &extreme, &impossible};
    // Start takes the stored level without a range check; a stored 9 is stopped here and raises
    // nothing instead of reading past the table.
    if (Dificulty_level >= 0 && Dificulty_level < kNiveles) porNivel[Dificulty_level]->Invoke();
}

void LevelSelector::LevelAct(int level) {
    // Refused before anything is written, so the field and the store keep the last accepted level.
    if (level < 0 || level >= kNiveles) {
        eng::Log::Error(object()->path(), ": difficulty level ", level, " is not one of 0..", kNiveles - 1);
        return;
    }
    Dificulty_level = level;
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(ES_Preferencias::NivelDificultad, level);
    prefs.Save();
    // Without a carousel, 0 is stored and replaces any earlier position.
    const float pos = Swipe ? Swipe->scroll_pos : 0.0f;
    prefs.SetFloat(ES_Preferencias::PosicionCarrusel, pos);
    prefs.Save();
    if (eng::Trace::Enabled()) eng::Trace::Record("level", {{"level", level}, {"position", pos}});
}

ENG_REGISTER(LevelSelector) {
    r.field("Dificulty_level", &LevelSelector::Dificulty_level);
    r.field("Swipe", &LevelSelector::Swipe);
    r.field("practice", &LevelSelector::practice);
    r.field("easy", &LevelSelector::easy);
    r.field("normal", &LevelSelector::normal);
    r.field("hard", &LevelSelector::hard);
    r.field("extreme", &LevelSelector::extreme);
    r.field("impossible", &LevelSelector::impossible);
    r.field("dropdownn", &LevelSelector::dropdownn);
    r.field("ScrlPos", &LevelSelector::ScrlPos);
    r.field("onEnableEvent", &LevelSelector::onEnableEvent);
    r.field("onDisableEvent", &LevelSelector::onDisableEvent);
    r.method("LevelAct", &LevelSelector::LevelAct);
    r.method("YoyoScrol", &LevelSelector::YoyoScrol);
}
