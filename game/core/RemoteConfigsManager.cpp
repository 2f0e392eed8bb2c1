/*
 * Turns the answers of the remote configuration service into events, texts, an object's active
 * state and a downloaded picture. The completion handler passes each response to
 * ApplyRemoteSettings, which uses it only for its origin; the small methods it then calls read
 * their own keys from the service through bandera and texto. The picture is the one step that
 * takes several frames, so it runs as a routine beside the rest. RemoteConfigerVs works apart from
 * this path, with its own request and its own key.
 */
#include "game/core/RemoteConfigsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/services/Application.h"
#include "engine/services/Http.h"
#include "engine/ui/Texture.h"
#include "game/core/ES_Utilidades.h"
#include "game/interaction/IT_Recogible.h"

namespace {
eng::RemoteConfig& servicio() { return eng::RemoteConfig::Get(); }
// Hands the service false as the fallback, so a notice is meant to appear only when its key is set
// to true.
bool bandera(const char* k) { return servicio().GetBool(k, false); }
std::string texto(const char* k) { return servicio().GetString(k, IT_Recogible::TextoVacio); }
// Scene references may be left unassigned; those are skipped. An empty string is still written and
// replaces the text that was there.
void escribir(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void RemoteConfigsManager::FetchRemoteConfiguration() {
    // One handler, replaced on every wake and dropped with this component.
    eng::Ref<RemoteConfigsManager> self(this);
    // Set before Fetch, so an answer has a handler however soon it arrives. The handler holds a
    // Ref and tests it, because it can run after this function has returned and the component may
    // be gone by then.
    servicio().SetCompletionHandler(this, [self](const eng::RemoteConfig::Response& r) {
        if (self) self->ApplyRemoteSettings(r);
    });
    servicio().Fetch(eng::json::object(), eng::json::object());
    eng::Log::Debug("remote configuration: fetching");
}

void RemoteConfigsManager::ApplyRemoteSettings(const eng::RemoteConfig::Response& response) {
    using O = eng::RemoteConfig::Origin;
    switch (response.origin) {
        case O::Default:
            eng::Log::Debug("remote configuration: no values, defaults in use");
            break;
        // Same steps as the server's branch without the picture and the diagnostic line. A new
        // notice or text has to be added to both lists.
        case O::Cached:
            eng::Log::Debug("remote configuration: values from the cache");
            UpdateWindow();
            NewsWindow();
            DeathScreen();
            MoreButtonI();
            moreInfoVoid();
            assignTextNews();
            deathScreenText();
            envirChritmas();
            break;
        case O::Remote:
            eng::Log::Debug("remote configuration: values from the server");
            UpdateWindow();
            NewsWindow();
            DeathScreen();
            MoreButtonI();
            // Only starts the download: the texts below are set without waiting for it.
            StartRoutine(LoadImgCoroutine());
            moreInfoVoid();
            assignTextNews();
            deathScreenText();
            envirChritmas();
            eng::Log::Debug("remote configuration: ", texto(ES_ClavesRemotas::Diagnostico));
            break;
    }
}

// This and the three methods after it only ever raise their event. A false flag does nothing, so
// it does not undo what an earlier true one set off.
void RemoteConfigsManager::UpdateWindow() {
    if (bandera(ES_ClavesRemotas::AvisoActualizacion)) updateWindow.Invoke();
}
void RemoteConfigsManager::NewsWindow() {
    if (bandera(ES_ClavesRemotas::VentanaNoticias)) newWindow.Invoke();
}
void RemoteConfigsManager::DeathScreen() {
    if (bandera(ES_ClavesRemotas::PantallaMuerte)) DeathScreenE.Invoke();
}
// The button, its text and its link are three separate keys: this event, moreInfoVoid and
// MoreButtonLink do not check one another.
void RemoteConfigsManager::MoreButtonI() {
    if (bandera(ES_ClavesRemotas::BotonMasInfo)) MoreButtonEvent.Invoke();
}
void RemoteConfigsManager::moreInfoVoid() { escribir(moreInfoText, texto(ES_ClavesRemotas::TextoMasInfo)); }
void RemoteConfigsManager::assignTextNews() {
    escribir(textNewsMain, texto(ES_ClavesRemotas::TextoNoticias));
    escribir(textTitleNews, texto(ES_ClavesRemotas::TituloNoticias));
}
void RemoteConfigsManager::deathScreenText() {
    escribir(textDeathScreen, texto(ES_ClavesRemotas::TextoPantallaMuerte));
    escribir(titleDeathScreen, texto(ES_ClavesRemotas::TituloPantallaMuerte));
}
void RemoteConfigsManager::envirChritmas() {
    // Unlike the events, the flag is applied both ways, so a later false switches the object off
    // again.
    if (environmentChritmas) environmentChritmas->SetActive(bandera(ES_ClavesRemotas::Temporada));
}

// The link comes from outside: the platform opens only http, https and mailto addresses.
void RemoteConfigsManager::MoreButtonLink() { eng::Application::Get().OpenURL(texto(ES_ClavesRemotas::EnlaceMasInfo)); }

eng::Routine RemoteConfigsManager::LoadImgCoroutine() {
    std::string direccion = texto(ES_ClavesRemotas::DireccionImagen);
    if (direccion.empty()) co_return;  // no picture configured: nothing to ask for
    // Size and dimension limits are the HTTP client's.
    eng::HttpRequestPtr rq = eng::HttpClient::Get().GetPicture(direccion);
    // The routine is suspended here until the request is done; result(), picture() and errorText()
    // are read only after that.
    co_await eng::Wait(rq);
    if (rq->result() == eng::HttpResult::Success) {
        // The reference is tested after the wait, since the scene can change while the download
        // runs. The texture is replaced only on success, so a failure leaves the old picture in
        // place.
        if (rendererVesmara) rendererVesmara->material()->mainTexture = ES_Utilidades::Textura(rq->picture());
    } else {
        eng::Log::Warn("remote picture not downloaded: ", rq->errorText());
    }
}

void RemoteConfigerVs::Start() {
    servicio().Fetch(eng::json::object(), eng::json::object());
    if (christmas) christmas->SetActive(servicio().GetBool(ES_ClavesRemotas::ObjetoTemporada, false));
}

void RemoteConfigerVs::Update() { eng::Log::Debug(servicio().GetString(ES_ClavesRemotas::DiagnosticoVs, IT_Recogible::TextoVacio)); }

ENG_REGISTER(RemoteConfigsManager) {
    r.field("environmentChritmas", &RemoteConfigsManager::environmentChritmas);
    // Easily confused with the next entry: windowUpdate refers to a scene object, while
    // updateWindow is the event that UpdateWindow raises.
    r.field("windowUpdate", &RemoteConfigsManager::windowUpdate);
    r.field("updateWindow", &RemoteConfigsManager::updateWindow);
    r.field("newWindow", &RemoteConfigsManager::newWindow);
    r.field("DeathScreenE", &RemoteConfigsManager::DeathScreenE);
    r.field("MoreButtonEvent", &RemoteConfigsManager::MoreButtonEvent);
    r.field("textNewsMain", &RemoteConfigsManager::textNewsMain);
    r.field("textTitleNews", &RemoteConfigsManager::textTitleNews);
    r.field("textDeathScreen", &RemoteConfigsManager::textDeathScreen);
    r.field("titleDeathScreen", &RemoteConfigsManager::titleDeathScreen);
    r.field("moreInfoText", &RemoteConfigsManager::moreInfoText);
    r.field("rendererVesmara", &RemoteConfigsManager::rendererVesmara);
    r.method("FetchRemoteConfiguration", &RemoteConfigsManager::FetchRemoteConfiguration);
    r.method("MoreButtonLink", &RemoteConfigsManager::MoreButtonLink);
    r.method("LoadImgCoroutine", &RemoteConfigsManager::LoadImgCoroutine);
}
ENG_REGISTER(RemoteConfigerVs) { r.field("christmas", &RemoteConfigerVs::christmas); }
ENG_REGISTER(FallbackConfigsData) {
    r.field("snow", &FallbackConfigsData::snow);
    r.field("heroTotalHealth", &FallbackConfigsData::heroTotalHealth);
    r.field("heroAttackDamage", &FallbackConfigsData::heroAttackDamage);
    r.field("warriorTotalHealth", &FallbackConfigsData::warriorTotalHealth);
    r.field("warriorSpeed", &FallbackConfigsData::warriorSpeed);
    r.field("warriorSpawnAmount", &FallbackConfigsData::warriorSpawnAmount);
    r.field("realtimeShadows", &FallbackConfigsData::realtimeShadows);
    r.field("postProcessing", &FallbackConfigsData::postProcessing);
}
