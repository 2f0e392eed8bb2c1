/*
 * Brings together the two conditions of the unlock, the puzzle count and ImpossibleIlvetta, and
 * stores the result in the preferences for later starts. Start runs inicio, which calls IlvettaSym
 * and then openDoor. PlusImpPuzzled only counts, so CheckImpossibleValues has to be called after
 * it for the unlock to happen.
 */
#include "game/puzzles/ImpossibleManager.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/SaveDataPrefs.h"

namespace {
constexpr const char* kPrefijo = "Puzzles solved: ";
// The total is written out here, so a change of kPuzlesNecesarios needs the same change in this
// text.
constexpr const char* kSufijo = " of 12";
}  // namespace

void ImpossibleManager::CheckImpossibleValues() {
    auto* datos = world().FindObjectOfType<SaveDataPrefs>();
    if (datos && datos->levelGame == kNivelImposible && ImpossiblePuzzles >= kPuzlesNecesarios && ImpossibleIlvetta)
        desbloquear("puzzles");
}

void ImpossibleManager::JustDisblock() { desbloquear("scene"); }

// Saves at once but does not raise ImpossibleCompleted; that waits for the next call of openDoor.
void ImpossibleManager::desbloquear(const char* por) {
    impos = 1;
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(ES_Preferencias::ModoImposible, impos);
    prefs.Save();
    eng::Trace::Record("impossible_unlocked", {{"by", por}, {"puzzles", ImpossiblePuzzles}});
}

void ImpossibleManager::IlvettaSym() {
    auto* datos = world().FindObjectOfType<SaveDataPrefs>();
    // The flag is only ever raised here, so a later change of Unchained or of the level does not
    // withdraw it.
    if (datos && datos->Unchained == 1 && datos->levelGame == kNivelImposible) ImpossibleIlvetta = true;
}

void ImpossibleManager::openDoor() {
    auto& prefs = eng::Preferences::Get();
    // A stored value wins over the field; without one impos stays as it is, so a scene that sets
    // it to 1 is announced too.
    if (prefs.HasKey(ES_Preferencias::ModoImposible)) impos = prefs.GetInt(ES_Preferencias::ModoImposible, impos);
    if (impos == 1) ImpossibleCompleted.Invoke();
}

eng::Routine ImpossibleManager::inicio() {
    co_await eng::WaitSeconds(kEsperaEnemigo);
    IlvettaSym();
    co_await eng::WaitSeconds(kEsperaPuerta);
    openDoor();
}

void ImpossibleManager::Update() {
    if (!text) return;
    std::string t = kPrefijo + std::to_string(ImpossiblePuzzles) + kSufijo;
    // Assigned only on a change, so the label is not rewritten every frame.
    if (text->text != t) text->text = std::move(t);
}

ENG_REGISTER(ImpossibleManager) {
    r.field("ImpossibleIlvetta", &ImpossibleManager::ImpossibleIlvetta);
    r.field("ImpossiblePuzzles", &ImpossibleManager::ImpossiblePuzzles);
    r.field("ImpossibleCompleted", &ImpossibleManager::ImpossibleCompleted);
    r.field("impos", &ImpossibleManager::impos);
    r.field("text", &ImpossibleManager::text);
    r.method("PlusImpPuzzled", &ImpossibleManager::PlusImpPuzzled);
    r.method("CheckImpossibleValues", &ImpossibleManager::CheckImpossibleValues);
    r.method("JustDisblock", &ImpossibleManager::JustDisblock);
    r.method("IlvettaSym", &ImpossibleManager::IlvettaSym);
    r.method("openDoor", &ImpossibleManager::openDoor);
    r.method("waits", &ImpossibleManager::waits);
    r.method("inicio", &ImpossibleManager::inicio);
}
