// The game scene's settings: the difficulty level read from the preferences, the touch buttons'
// opacity (its slider, kept in the preferences) and the flashing-wall switch.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

class EN_Enemigo;

class LevelAcceptGame : public eng::Component {
public:
    // Tags of the two walls that the flashing-wall switch exchanges, and of a collider kept.
    static inline const std::string kTagParedIntermitente = "FlashWall";
    static inline const std::string kTagParedNormal = "NormalWall";
    static inline const std::string kTagColisionador = "WallCollider";
    static constexpr int kNivelEscapeFinal = 20;

    int levelGame = 0;
    eng::Ref<eng::Slider> sliderOpacity;
    eng::Ref<eng::CanvasGroup> buttomsCanv;
    eng::Ref<eng::SceneObject> FlashWall, NormalWall, Collid;
    int ToggleOffOn = 0;
    eng::Ref<eng::SceneObject> EscapeScreen, FinalEscapeScreen;
    std::string levelText, EscapeText;
    eng::Ref<EN_Enemigo> Enemy1;
    int lvlSave = 0;
    eng::Ref<eng::SceneObject> AnimatorSpider;
    float SpiderScaleFactor = 1;

    void SyncronizeLevels();
    void InfoAfterEscapeMirevault();

private:
    void Start() override;
    void Update() override;
};
