// The privacy screens: accepting or declining personalised advertising is stored at once and
// closes the panel, closing keeps the stored answer, and the policy opens in the browser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "game/core/ES_Almacen.h"
#include "game/core/ES_Anuncios.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/ui/UI_OpcionesDePrivacidad.h"
#include "support/DatosDePrueba.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Each test plays one or more starts of the game over the same stored data. The game state is
// reached through a static pointer that outlives a world, so it is cleared around each one.
class Privacidad : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        ES_EstadoJuego::estadoJuego = nullptr;
    }
    void TearDown() override {
        // The world goes while the base's test data is still in place, and the pointer is cleared
        // after it so the next test does not find a destroyed state.
        mundo_.reset();
        ES_EstadoJuego::estadoJuego = nullptr;
        DatosDePrueba::TearDown();
    }
    // A start of the game: the game state (which reads the consent file) and the open panel.
    UI_OpcionesDePrivacidad* arrancar(bool conEstado = true) {
        // Destroyed here because the assignment below would otherwise build the new world while
        // the old one still lived. Pointers from an earlier start are invalid from this point.
        mundo_.reset();
        ES_EstadoJuego::estadoJuego = nullptr;
        mundo_ = std::make_unique<eng::World>();
        if (conEstado) estado = mundo_->CreateObject("Game")->AddComponent<ES_EstadoJuego>();
        panel = mundo_->CreateObject("Privacy Panel");
        auto* p = mundo_->CreateObject("Privacy")->AddComponent<UI_OpcionesDePrivacidad>();
        p->panelOpcionesDePrivacidad = panel;
        p->Activar_OpcionesDePrivacidad();
        mundo_->Frame(kDt);
        return p;
    }
    // Reads the stored file, not the state in memory. A missing file returns false but also fails
    // the check inside, so it cannot pass for a declined answer.
    bool guardado() {
        auto r = ES_Almacen::Cargar<ES_Anuncios_Personalizados>(kLlaveAnunciosPersonalizados);
        EXPECT_TRUE(r);
        return r && r->activado;
    }

    // Points into the current world, as panel does. A start without a game state leaves it
    // unchanged.
    ES_EstadoJuego* estado = nullptr;
    eng::SceneObject* panel = nullptr;
    std::unique_ptr<eng::World> mundo_;
};

TEST_F(Privacidad, DecliningAndAcceptingAreStoredAtOnceCloseThePanelAndSurviveARestart) {
    arrancar()->Boton_Rechazar();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(guardado()) << "on disk before any restart";
    // A second start, so the answer seen below was loaded from disk.
    arrancar();
    EXPECT_FALSE(estado->AnunciosControlador.anunciosPersonalizados.activado);

    arrancar()->Boton_Aceptar();
    EXPECT_FALSE(panel->activeSelf());
    arrancar();
    EXPECT_TRUE(estado->AnunciosControlador.anunciosPersonalizados.activado);
    auto consentimientos = deTipo("consent");
    // Four starts but two records: loading an answer does not report it again.
    ASSERT_EQ(consentimientos.size(), 2u);
    EXPECT_EQ(consentimientos[0]["personalised"], false);
    EXPECT_EQ(consentimientos[1]["personalised"], true);
}

TEST_F(Privacidad, ClosingThePanelKeepsTheStoredAnswer) {
    arrancar()->Boton_Rechazar();
    // Drops the records of declining, so the checks below cover just the new start and the
    // closing.
    trazas.clear();
    auto* p = arrancar();
    p->Desactivar_OpcionesDePrivacidad();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(guardado());
    EXPECT_TRUE(deTipo("consent").empty());
    EXPECT_TRUE(deTipo("save_write").empty());
}

TEST_F(Privacidad, WithoutAGameStateTheAnswerCannotBeKeptAndThePanelStaysOpen) {
    auto* p = arrancar(false);
    p->Boton_Aceptar();
    EXPECT_TRUE(panel->activeSelf());
    int errores = 0;
    // Each comparison adds 1 for an error and 0 otherwise.
    for (auto& r : deTipo("log")) errores += r["level"] == "error";
    EXPECT_EQ(errores, 1);
}

TEST_F(Privacidad, ThePolicyOpensInTheBrowser) {
    arrancar();
    std::vector<std::string> abiertos;
    // The opener notes the address instead of starting a browser.
    eng::Application::Get().SetUrlOpener([&](const std::string& u) {
        abiertos.push_back(u);
        return true;
    });
    auto* politica = mundo_->CreateObject("Policy")->AddComponent<UI_Politica_De_Privacidad>();
    politica->urlPolitica = "https://example.org/privacy";
    politica->Abrir_Politica_De_Privacidad();
    EXPECT_EQ(abiertos, std::vector<std::string>{"https://example.org/privacy"});
}

}  // namespace
