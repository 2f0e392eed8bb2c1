/*
 * Turns stored preference integers into scene events. Start handles the cellar flag at once and
 * schedules SyncronizeLevelsunch for a second later; that reads the level and the second-enemy
 * flag, raises the matching events and can wake the second enemy. The writing methods save at
 * once, and the scene jumps go through ES_EscenaCargando. PrefsStringer does the same for a single
 * key, raising its on or off event from the stored status.
 */
#include "game/core/SaveDataPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_Preferencias.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/EN_Voces.h"

namespace {
eng::Preferences& prefs() { return eng::Preferences::Get(); }
}  // namespace

void SaveDataPrefs::Start() {
    // A key of another type keeps the value the scene gave.
    on = prefs().GetInt(ES_Preferencias::RegresoSotano, on);
    if (on == 1) eventoActivado.Invoke();
    // The method is called by the name registered at the end of the file, so a rename has to
    // change the string and the registration too.
    Invoke("SyncronizeLevelsunch", 1.0f);
    amazonkaDisablenta.Invoke();
}

void SaveDataPrefs::SyncronizeLevelsunch() {
    // Each field is passed as its own default, so a level or flag that was never stored leaves the
    // scene's value in place.
    levelGame = prefs().GetInt(ES_Preferencias::NivelDificultad, levelGame);
    Unchained = prefs().GetInt(ES_Preferencias::SegundoEnemigoSuelto, Unchained);
    bool suelto = Unchained == 1;
    switch (levelGame) {
        // Levels 0 and 1 raise EventDisable for a loose second enemy but do not wake it. Practice
        // also starts the timer that ends in additionTImeEvent.
        case 0:
            if (suelto) EventDisable.Invoke();
            pract.Invoke();
            StartRoutine(waitrelkf());
            break;
        case 1:
            easy.Invoke();
            if (suelto) EventDisable.Invoke();
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            (levelGame == 2 ? normls : levelGame == 3 ? hard : levelGame == 4 ? extr : impos).Invoke();
            // With level 3 and Unchained at 1, the order is hard, EventDisable, then the second
            // enemy's parts. With Unchained at 0, only hard is raised.
            if (suelto) {
                EventDisable.Invoke();
                enableIlvella();
            }
            break;
        default:
            break;
    }
}

// Each reference is tested on its own, so a scene that lacks one part still wakes the others.
void SaveDataPrefs::enableIlvella() {
    if (IlvAni) IlvAni->SetActive(true);
    if (Glazki) Glazki->SetActive(true);
    if (enemigoILvV) enemigoILvV->setEnabled(true);
    if (voices) voices->setEnabled(true);
    if (enemigoAs) enemigoAs->setEnabled(true);
    if (enemigo) enemigo->setEnabled(true);
}

// Only records the flag: the running scene changes when SyncronizeLevelsunch next reads it.
void SaveDataPrefs::unchain() {
    Unchained = 1;
    prefs().SetInt(ES_Preferencias::SegundoEnemigoSuelto, Unchained);
    prefs().Save();
}

void SaveDataPrefs::On() {
    on = 1;
    prefs().SetInt(ES_Preferencias::RegresoSotano, on);
    prefs().Save();
}

void SaveDataPrefs::Off() {
    on = 0;
    prefs().SetInt(ES_Preferencias::RegresoSotano, on);
    prefs().Save();
}

// Saved at once like On and Off, so the deletion is not lost if the game stops first.
void SaveDataPrefs::ClPrefs() {
    // The field keeps its present value; the next Start finds no key and falls back to the scene's
    // value.
    prefs().DeleteKey(ES_Preferencias::RegresoSotano);
    prefs().Save();
}

void SaveDataPrefs::toCellar() { ES_EscenaCargando::Ir(ES_Escenas::Sotano); }

void SaveDataPrefs::toMainMenu() {
    // Time runs at normal speed again before the jump, in case the scene had slowed or stopped it.
    world().time().timeScale = 1;
    ES_EscenaCargando::Ir(ES_Escenas::Menu);
}

void SaveDataPrefs::reloadScene() { ES_EscenaCargando::Recargar(world()); }

eng::Routine SaveDataPrefs::tpCoro() {
    // The controller is off while the position is written and for 0.1 s afterwards, so it cannot
    // move the player during the jump.
    if (Jgdr) Jgdr->setEnabled(false);
    if (Player && tpPoint) Player->setPosition(tpPoint->position());
    co_await eng::WaitSeconds(0.1);
    if (Jgdr) Jgdr->setEnabled(true);
}

eng::Routine SaveDataPrefs::waitrelkf() {
    co_await eng::WaitSeconds(timer);
    additionTImeEvent.Invoke();
}

void PrefsStringer::SynchrPCMobile() {
    // A missing key counts as a first start. Nothing is stored here, so onFirstStart is raised
    // again at each start until the key is written, and the scene's status then decides between on
    // and off.
    if (prefs().HasKey(prefsName))
        status = prefs().GetInt(prefsName, status);
    else
        onFirstStart.Invoke();
    // Any status other than 1 counts as off.
    if (status == 1)
        on.Invoke();
    else
        off.Invoke();
}

void PrefsStringer::On() {
    status = 1;
    prefs().SetInt(prefsName, status);
    prefs().Save();
}

void PrefsStringer::Off() {
    status = 0;
    prefs().SetInt(prefsName, status);
    prefs().Save();
}

ENG_REGISTER(SaveDataPrefs) {
    r.field("on", &SaveDataPrefs::on);
    r.field("eventoActivado", &SaveDataPrefs::eventoActivado);
    r.field("tpPoint", &SaveDataPrefs::tpPoint);
    r.field("Player", &SaveDataPrefs::Player);
    r.field("Jgdr", &SaveDataPrefs::Jgdr);
    r.field("Unchained", &SaveDataPrefs::Unchained);
    r.field("levelGame", &SaveDataPrefs::levelGame);
    r.field("EventDisable", &SaveDataPrefs::EventDisable);
    r.field("pract", &SaveDataPrefs::pract);
    r.field("easy", &SaveDataPrefs::easy);
    r.field("normls", &SaveDataPrefs::normls);
    r.field("hard", &SaveDataPrefs::hard);
    r.field("extr", &SaveDataPrefs::extr);
    r.field("impos", &SaveDataPrefs::impos);
    r.field("additionTImeEvent", &SaveDataPrefs::additionTImeEvent);
    r.field("timer", &SaveDataPrefs::timer);
    r.field("IlvAni", &SaveDataPrefs::IlvAni);
    r.field("Glazki", &SaveDataPrefs::Glazki);
    r.field("enemigoILvV", &SaveDataPrefs::enemigoILvV);
    r.field("voices", &SaveDataPrefs::voices);
    r.field("enemigoAs", &SaveDataPrefs::enemigoAs);
    r.field("enemigo", &SaveDataPrefs::enemigo);
    r.field("amazonkaDisablenta", &SaveDataPrefs::amazonkaDisablenta);
    r.field("quillethKill", &SaveDataPrefs::quillethKill);
    r.method("SyncronizeLevelsunch", &SaveDataPrefs::SyncronizeLevelsunch);
    r.method("SynchroneLevels", &SaveDataPrefs::SynchroneLevels);
    r.method("enableIlvella", &SaveDataPrefs::enableIlvella);
    r.method("unchain", &SaveDataPrefs::unchain);
    r.method("On", &SaveDataPrefs::On);
    r.method("Off", &SaveDataPrefs::Off);
    r.method("ClPrefs", &SaveDataPrefs::ClPrefs);
    r.method("finale", &SaveDataPrefs::finale);
    r.method("toCellar", &SaveDataPrefs::toCellar);
    r.method("toMainMenu", &SaveDataPrefs::toMainMenu);
    r.method("reloadScene", &SaveDataPrefs::reloadScene);
    r.method("TPPlayerToSecretRoof", &SaveDataPrefs::TPPlayerToSecretRoof);
    r.method("tpCoro", &SaveDataPrefs::tpCoro);
    r.method("waitrelkf", &SaveDataPrefs::waitrelkf);
}

ENG_REGISTER(PrefsStringer) {
    r.field("prefsName", &PrefsStringer::prefsName);
    r.field("status", &PrefsStringer::status);
    r.field("on", &PrefsStringer::on);
    r.field("off", &PrefsStringer::off);
    r.field("onFirstStart", &PrefsStringer::onFirstStart);
    r.method("SynchrPCMobile", &PrefsStringer::SynchrPCMobile);
    r.method("On", &PrefsStringer::On);
    r.method("Off", &PrefsStringer::Off);
}
