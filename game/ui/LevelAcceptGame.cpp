/*
 * Applies stored settings to the running scene. Start copies the level and the opacity out of the
 * preferences; from then on the slider is the source, and Update copies its value to the buttons
 * and back to the store every frame. Update also looks up the tagged walls again each frame and
 * shows one of the pair according to the stored switch. The level held here later decides which
 * escape screen appears.
 */
#include "game/ui/LevelAcceptGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Preferencias.h"
#include "game/enemies/EN_Enemigo.h"

namespace {
// A stored opacity from a hand-edited file could be anything: the buttons stay between
// transparent and opaque.
float Opacidad(float a) { return std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f; }
}  // namespace

void LevelAcceptGame::SyncronizeLevels() {
    auto& prefs = eng::Preferences::Get();
    // With no stored level, the value set in the scene stays.
    if (prefs.HasKey(ES_Preferencias::NivelDificultad))
        levelGame = prefs.GetInt(ES_Preferencias::NivelDificultad, levelGame);
}

void LevelAcceptGame::Start() {
    SyncronizeLevels();
    auto& prefs = eng::Preferences::Get();
    if (buttomsCanv && prefs.HasKey(ES_Preferencias::OpacidadBotones))
        buttomsCanv->alpha = Opacidad(prefs.GetFloat(ES_Preferencias::OpacidadBotones, buttomsCanv->alpha));
    // The slider has to take the opacity here: Update copies the slider to the buttons, so a
    // slider left at its scene value would overwrite the stored opacity on the first frame.
    if (sliderOpacity && buttomsCanv) sliderOpacity->setValue(buttomsCanv->alpha);
}

void LevelAcceptGame::Update() {
    // Switched-off walls are found too: the switch must be able to bring either one back while
    // the scene runs.
    FlashWall = world().FindWithTag(kTagParedIntermitente, true);
    NormalWall = world().FindWithTag(kTagParedNormal, true);
    Collid = world().FindWithTag(kTagColisionador, true);
    auto& prefs = eng::Preferences::Get();
    if (buttomsCanv && sliderOpacity) {
        buttomsCanv->alpha = Opacidad(sliderOpacity->value());
        // The value stored is the clamped one, so a slider reading 1.7 is kept as 1.
        prefs.SetFloat(ES_Preferencias::OpacidadBotones, buttomsCanv->alpha);
        prefs.Save();
    }
    // Until the switch has been stored, both walls keep the state the scene gave them.
    if (!prefs.HasKey(ES_Preferencias::ParedIntermitente)) return;
    ToggleOffOn = prefs.GetInt(ES_Preferencias::ParedIntermitente, ToggleOffOn);
    // Any other number, such as 2, changes neither wall.
    if (ToggleOffOn != 0 && ToggleOffOn != 1) return;
    if (FlashWall) FlashWall->SetActive(ToggleOffOn == 1);
    if (NormalWall) NormalWall->SetActive(ToggleOffOn == 0);
}

void LevelAcceptGame::InfoAfterEscapeMirevault() {
    // Only an exact match picks the final screen: 19 and 21 both lead to the ordinary one. If the
    // final screen is not bound, the ordinary one is still hidden.
    if (levelGame == kNivelEscapeFinal) {
        if (FinalEscapeScreen) FinalEscapeScreen->SetActive(true);
        if (EscapeScreen) EscapeScreen->SetActive(false);
    } else if (EscapeScreen) {
        EscapeScreen->SetActive(true);
    }
}

ENG_REGISTER(LevelAcceptGame) {
    r.field("levelGame", &LevelAcceptGame::levelGame);
    r.field("sliderOpacity", &LevelAcceptGame::sliderOpacity);
    r.field("buttomsCanv", &LevelAcceptGame::buttomsCanv);
    r.field("ToggleOffOn", &LevelAcceptGame::ToggleOffOn);
    r.field("EscapeScreen", &LevelAcceptGame::EscapeScreen);
    r.field("FinalEscapeScreen", &LevelAcceptGame::FinalEscapeScreen);
    r.field("levelText", &LevelAcceptGame::levelText);
    r.field("EscapeText", &LevelAcceptGame::EscapeText);
    r.field("Enemy1", &LevelAcceptGame::Enemy1);
    r.field("lvlSave", &LevelAcceptGame::lvlSave);
    r.field("AnimatorSpider", &LevelAcceptGame::AnimatorSpider);
    r.field("SpiderScaleFactor", &LevelAcceptGame::SpiderScaleFactor);
    r.method("SyncronizeLevels", &LevelAcceptGame::SyncronizeLevels);
    r.method("InfoAfterEscapeMirevault", &LevelAcceptGame::InfoAfterEscapeMirevault);
}
