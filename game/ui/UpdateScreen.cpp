/*
 * Reveals a button after a wait and opens web pages. Both page methods go through AbrirPagina and
 * differ only in the setting key they pass; the address is read at each call.
 */
#include "game/ui/UpdateScreen.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"

eng::Routine UpdateScreen::waitAppear() {
    co_await eng::WaitSeconds(kSegundosBotonLuego);
    if (textLater) textLater->SetActive(true);
}

void UpdateScreen::AbrirPagina(const char* ajuste) {
    const auto& s = world().project().settings;
    // A missing key or a value that is not a string gives an empty address, which logs a warning
    // and opens nothing.
    std::string url = s.contains(ajuste) && s[ajuste].is_string() ? s[ajuste].get<std::string>() : "";
    if (url.empty()) {
        eng::Log::Warn(object()->path(), ": no address in the project setting '", ajuste, "'");
        return;
    }
    eng::Application::Get().OpenURL(url);
}

void UpdateScreen::BrenmorStd() { AbrirPagina("makerPageUrl"); }
void UpdateScreen::GameSitePage() { AbrirPagina("gamePageUrl"); }

ENG_REGISTER(UpdateScreen) {
    r.field("textLater", &UpdateScreen::textLater);
    r.method("BrenmorStd", &UpdateScreen::BrenmorStd);
    r.method("GameSitePage", &UpdateScreen::GameSitePage);
    r.method("waitAppear", &UpdateScreen::waitAppear);
}
