// Asks the remote configuration service for the menu's notices and texts when it wakes, and
// applies them by where the values came from: defaults apply nothing, the cache applies the
// notices and texts, the server also has the remote picture downloaded.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Graphic.h"

struct ES_ClavesRemotas {
    static constexpr const char* AvisoActualizacion = "update_notice";
    static constexpr const char* VentanaNoticias = "news_window";
    static constexpr const char* PantallaMuerte = "death_screen";
    static constexpr const char* BotonMasInfo = "more_button";
    static constexpr const char* TextoMasInfo = "more_text";
    static constexpr const char* EnlaceMasInfo = "more_link";
    static constexpr const char* TextoNoticias = "news_text";
    static constexpr const char* TituloNoticias = "news_title";
    static constexpr const char* TextoPantallaMuerte = "death_text";
    static constexpr const char* TituloPantallaMuerte = "death_title";
    static constexpr const char* Temporada = "seasonal";
    static constexpr const char* DireccionImagen = "picture_url";
    static constexpr const char* Diagnostico = "diagnostic";
    static constexpr const char* ObjetoTemporada = "seasonal_object";
    static constexpr const char* DiagnosticoVs = "diagnostic_vs";
};

class RemoteConfigsManager : public eng::Component {
public:
    eng::Ref<eng::SceneObject> environmentChritmas;
    eng::Ref<eng::SceneObject> windowUpdate;
    eng::Event updateWindow, newWindow, DeathScreenE, MoreButtonEvent;
    eng::Ref<eng::Text> textNewsMain, textTitleNews, textDeathScreen, titleDeathScreen, moreInfoText;
    eng::Ref<eng::Renderer> rendererVesmara;

    void FetchRemoteConfiguration();
    void ApplyRemoteSettings(const eng::RemoteConfig::Response& response);
    void UpdateWindow();
    void NewsWindow();
    void DeathScreen();
    void MoreButtonI();
    void moreInfoVoid();
    void assignTextNews();
    void deathScreenText();
    void envirChritmas();
    void MoreButtonLink();
    eng::Routine LoadImgCoroutine();

private:
    void Awake() override { FetchRemoteConfiguration(); }
};

// A second, simpler client that only switches a seasonal object.
class RemoteConfigerVs : public eng::Component {
public:
    eng::Ref<eng::SceneObject> christmas;

private:
    void Start() override;
    void Update() override;
};

// Fallback values kept for the scene; read by no code.
struct FallbackConfigsData {
    bool snow = false;
    int heroTotalHealth = 0;
    int heroAttackDamage = 0;
    int warriorTotalHealth = 0;
    float warriorSpeed = 0;
    int warriorSpawnAmount = 0;
    bool realtimeShadows = false;
    bool postProcessing = false;
    void SetFallbackData() {}
};
