// The reward chest: the draw of an unowned skin (kinds with skins left, weights, owned entries
// dropped one by one), its registration in the player record, and the chest's scene (taps,
// the burst, the award shown in the preview, the way back to the menu).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/SC_Cofre.h"
#include "game/ui/UI_VisualizadorSkins.h"
#include "servicios_fixture.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
using Accion = ES_Datos_Controlador::AccionSkin;

class Cofre : public ServiciosJuego {
protected:
    // A world with the game state, a catalogue of ten skins of weight 1 per kind, the preview
    // with its panel and button group, and the drawing component.
    eng::World& nuevoMundo() {
        // The static pointer outlives a world. The old world is destroyed first, then the pointer
        // is cleared, so that the new ES_EstadoJuego does not meet a leftover address.
        mundo_.reset();
        ES_EstadoJuego::estadoJuego = nullptr;
        mundo_ = std::make_unique<eng::World>();
        eng::World& w = *mundo_;
        catalogo = w.CreateObject("Catalogue")->AddComponent<ES_Datos_Contenido>();
        // The index in the name is the index in the list, and each list matches the ten flags its
        // kind has in the player record.
        for (auto* lista : {&catalogo->skinsGorro, &catalogo->skinsArma, &catalogo->skinsPuerta, &catalogo->skinsMuñeco,
                            &catalogo->skinsPantallaCine, &catalogo->skinsDron})
            for (int i = 0; i < 10; ++i) lista->push_back({"skin " + std::to_string(i), "", 1, nullptr, 1.0f});
        estado = w.CreateObject("Game")->AddComponent<ES_EstadoJuego>();
        auto* panel = w.CreateObject("Preview");
        visor = panel->AddComponent<UI_VisualizadorSkins>();
        visor->canvasGroup = panel->AddComponent<eng::CanvasGroup>();
        visor->fondoPanel = w.CreateObject("Backdrop", panel->transform())->AddComponent<eng::Image>();
        auto* grupo = w.CreateObject("Use Buttons", panel->transform());
        usar = grupo->AddComponent<UI_Usar>();
        usar->boton_Usar = w.CreateObject("Use", grupo->transform());
        usar->boton_Usando = w.CreateObject("In Use", grupo->transform());
        visor->botonUsar = usar;
        sistema = w.CreateObject("Chest System")->AddComponent<SC_SistemaCofre>();
        return w;
    }
    void TearDown() override {
        // Destroyed before the base class takes down the services its components use.
        mundo_.reset();
        ServiciosJuego::TearDown();
    }
    ES_Datos_Controlador& datos() { return estado->DatosControlador(); }
    // Every skin owned but those listed (kind, index).
    void poseerTodoSalvo(std::initializer_list<std::pair<TipoSkin, int>> salvo) {
        ES_Datos& d = datos().datos;
        // The order must follow the values of TipoSkin, because the loop below uses the kind as an
        // index: 0 is the cap, 2 the door and 5 the drone.
        ES_Datos::Skins* tipos[] = {&d.skinsGorro_Desbloqueado,        &d.skinsArma_Desbloqueado,
                                    &d.skinsPuerta_Desbloqueado,       &d.skinsMuñeco_Desbloqueado,
                                    &d.skinsPantallaCine_Desbloqueado, &d.skinsDron_Desbloqueado};
        for (auto* s : tipos) s->fill(true);
        for (auto [k, i] : salvo) (*tipos[static_cast<int>(k)])[i] = false;
        // Saves the record, so this leaves a save_write trace. A test that checks that nothing was
        // written has to clear trazas after calling it.
        datos().GuardarPaquete();
    }

    ES_Datos_Contenido* catalogo = nullptr;
    ES_EstadoJuego* estado = nullptr;
    UI_VisualizadorSkins* visor = nullptr;
    UI_Usar* usar = nullptr;
    SC_SistemaCofre* sistema = nullptr;

private:
    std::unique_ptr<eng::World> mundo_;
};

TEST_F(Cofre, WithEverySkinOwnedNothingIsAwardedOrWritten) {
    nuevoMundo();
    poseerTodoSalvo({});
    trazas.clear();
    // Filled with values that the draw could not have put there by itself, so that an untouched
    // record can be recognised.
    SC_SkinPremio premio{4, TipoSkin::Dron};
    EXPECT_EQ(sistema->GenerarSkin(&premio), nullptr);
    EXPECT_TRUE(deTipo("save_write").empty());
    EXPECT_EQ(premio.index, 4) << "the record is left as it was";
    // An empty list counts as fully unlocked.
    EXPECT_TRUE(SC_SistemaCofre::Esta_Todo_Desbloqueado({}));
}

TEST_F(Cofre, TheLastSkinOfWeightZeroIsAwardedAfterTheOwnedOnesAreDroppedAndItIsTheEntrysOwnIndex) {
    eng::World& w = nuevoMundo();
    w.Seed(7);
    poseerTodoSalvo({{TipoSkin::Puerta, 6}});
    // The nine owned doors still weigh 1 each, so the weights favour skins that cannot be given.
    // The draw has to drop them until the one with weight 0 remains.
    catalogo->skinsPuerta[6].probabilidad = 0;
    SC_SkinPremio premio;
    const ES_Skin_Contenedor* skin = sistema->GenerarSkin(&premio);
    // The result points into the catalogue itself, and the index is that of the full list, not of
    // the shortened one used while drawing.
    ASSERT_EQ(skin, &catalogo->skinsPuerta[6]);
    EXPECT_EQ(premio.index, 6);
    EXPECT_EQ(premio.tipoSkin, TipoSkin::Puerta);
    // A second controller with its own data, so the skin can be known to it through the file
    // alone.
    ES_Datos_Controlador tras;  // a restart reads the saved record
    tras.Inicializar();
    EXPECT_TRUE(tras.Consultar_Skin_Desbloqueada(6, TipoSkin::Puerta));
    ASSERT_EQ(deTipo("skin_awarded").size(), 1u);
    EXPECT_EQ(deTipo("skin_awarded")[0]["kind"], 2);
    EXPECT_EQ(deTipo("skin_awarded")[0]["index"], 6);
}

TEST_F(Cofre, WeightsThatAreNoNumberOrNegativeCountAsNoneAndStillAward) {
    eng::World& w = nuevoMundo();
    w.Seed(3);
    poseerTodoSalvo({{TipoSkin::Dron, 2}, {TipoSkin::Dron, 8}});
    // A NaN spreads through a sum and makes comparisons false, so one such weight would spoil the
    // whole draw if it were added in.
    for (auto& s : catalogo->skinsDron) s.probabilidad = std::numeric_limits<float>::quiet_NaN();
    catalogo->skinsDron[8].probabilidad = -5;
    SC_SkinPremio premio;
    ASSERT_NE(sistema->GenerarSkin(&premio), nullptr);
    EXPECT_EQ(premio.tipoSkin, TipoSkin::Dron);
    // With no usable weight left, either unowned skin will do; the test does not say which.
    EXPECT_TRUE(premio.index == 2 || premio.index == 8) << premio.index;
}

TEST_F(Cofre, TheKindIsDrawnEvenlyAmongKindsWithSkinsLeftAndTheSkinByItsWeight) {
    eng::World& w = nuevoMundo();
    w.Seed(11);
    std::map<std::pair<int, int>, int> veces;
    // Ownership is set again on each pass because a draw registers its skin, and the choice would
    // shrink from one pass to the next.
    for (int i = 0; i < 400; ++i) {
        // One skin left in the cap kind; two in the drone kind, one nine times as likely.
        poseerTodoSalvo({{TipoSkin::Gorro, 1}, {TipoSkin::Dron, 3}, {TipoSkin::Dron, 4}});
        catalogo->skinsDron[3].probabilidad = 9;
        SC_SkinPremio premio;
        ASSERT_NE(sistema->GenerarSkin(&premio), nullptr);
        ++veces[{static_cast<int>(premio.tipoSkin), premio.index}];
    }
    // Two kinds share 400 draws, 200 each. The drone's 200 split 9 to 1 by weight, which gives 180
    // and 20. If the kind were drawn by the number of skins left, the cap would get about 133.
    int gorro = veces[{0, 1}], dron3 = veces[{5, 3}], dron4 = veces[{5, 4}];
    // The sum shows that no other skin was awarded.
    EXPECT_EQ(gorro + dron3 + dron4, 400);
    EXPECT_NEAR(gorro, 200, 40) << "each kind with a skin left is as likely";
    EXPECT_NEAR(dron3, 180, 40);
    EXPECT_NEAR(dron4, 20, 15);
}

TEST_F(Cofre, PillsAreDrawnWithTheirThreeWeights) {
    eng::World& w = nuevoMundo();
    w.Seed(5);
    int n[3] = {};
    for (int i = 0; i < 2000; ++i) {
        int p = sistema->GenerarPildora();
        ASSERT_TRUE(p >= 0 && p <= 2) << p;
        ++n[p];
    }
    // Out of 2000 draws these centres are 80, 15 and 5 percent. The margins are several standard
    // deviations wide, about 18 draws for the first.
    EXPECT_NEAR(n[0], 1600, 70);
    EXPECT_NEAR(n[1], 300, 50);
    EXPECT_NEAR(n[2], 100, 30);
}

// ---- the chest's scene ------------------------------------------------------------------

class EscenaCofre : public Cofre {
protected:
    SC_Cofre* cofre = nullptr;
    eng::CanvasGroup *inicio = nullptr, *tienda = nullptr;
    eng::SceneObject *camMenu = nullptr, *camCofre = nullptr;

    eng::World& montar() {
        eng::World& w = nuevoMundo();
        w.Seed(2);
        cofre = w.CreateObject("Chest")->AddComponent<SC_Cofre>();
        cofre->sistema_Cofre = sistema;
        cofre->visualizador_Skins = visor;
        cofre->botonUsar = usar;
        inicio = w.CreateObject("Home")->AddComponent<eng::CanvasGroup>();
        tienda = w.CreateObject("Shop")->AddComponent<eng::CanvasGroup>();
        cofre->canvas_Group_Inicio = inicio;
        cofre->canvas_Group_Tienda = tienda;
        camMenu = w.CreateObject("Menu Camera");
        camCofre = w.CreateObject("Chest Camera");
        // Starts switched off, so that the change of cameras can be seen when the chest's scene
        // begins.
        camCofre->SetActive(false);
        cofre->camaraMenu = camMenu;
        cofre->camaraAnimacion = camCofre;
        w.Frame(kDt);
        return w;
    }
    // A tap takes two frames, one with the button down and one with it up. The tests count on that
    // when they work out times and tap counts.
    void toque(eng::World& w) {
        w.input().InjectMouseButton(0, true);
        w.Frame(kDt);
        w.input().InjectMouseButton(0, false);
        w.Frame(kDt);
    }
    void hasta(eng::World& w, double t) {
        while (w.time().time + 1e-6 < t) w.Frame(kDt);
    }
};

TEST_F(EscenaCofre, OneTapBurstsTheChestTwoSecondsAfterItsSecondCountAndTheSkinComesASecondLater) {
    eng::World& w = montar();
    cofre->VideoRecompensadoCerrado(false);  // the outcome of the video is not looked at
    EXPECT_TRUE(camCofre->activeSelf());
    EXPECT_FALSE(camMenu->activeSelf());
    EXPECT_EQ(inicio->alpha, 0);
    EXPECT_FALSE(tienda->blocksRaycasts);
    hasta(w, 1);
    // The count is still 0 and, further down, a single chest record appears, so the second call
    // did not start another run.
    cofre->VideoRecompensadoCerrado(true);  // ignored while it runs
    EXPECT_EQ(cofre->contadorToques, 0) << "nothing counts before the first press";
    // Taken before the tap; the second count comes one frame later, and the two seconds to the
    // burst run from there.
    const double pulsado = w.time().time;
    toque(w);
    EXPECT_EQ(cofre->contadorToques, 2) << "the first press counts in its frame and the next";
    hasta(w, pulsado + 2.5);
    ASSERT_EQ(deTipo("chest").size(), 1u);
    EXPECT_EQ(deTipo("chest")[0]["taps"], 2);
    EXPECT_NEAR(deTipo("chest")[0]["t"].get<double>(), pulsado + kDt + 2.0, 2 * kDt);
    EXPECT_TRUE(deTipo("skin_awarded").empty());
    // One frame, two seconds to the burst and one more to the award make about 3.02 s.
    hasta(w, pulsado + 3.2);
    ASSERT_EQ(deTipo("skin_awarded").size(), 1u);
    EXPECT_FALSE(visor->fondoPanel->enabled()) << "the award is shown without the backdrop";
    EXPECT_FALSE(usar->boton_Usar->activeSelf());
    EXPECT_FALSE(usar->boton_Usando->activeSelf());
    EXPECT_GT(visor->canvasGroup->alpha, 0) << "the preview fades in";
    int kind = deTipo("skin_awarded")[0]["kind"], index = deTipo("skin_awarded")[0]["index"];
    // The preview must show the same skin that was registered, so kind and index are compared with
    // the award's record.
    EXPECT_EQ(visor->_tipoSkin, kind);
    EXPECT_EQ(visor->_index, index);
    EXPECT_TRUE(datos().Consultar_Skin_Desbloqueada(index, static_cast<TipoSkin>(kind)));
    EXPECT_TRUE(cofre->cofreActivo) << "only Desactivar ends the chest's scene";

    cofre->Desactivar();
    EXPECT_TRUE(camMenu->activeSelf());
    EXPECT_FALSE(camCofre->activeSelf());
    EXPECT_EQ(inicio->alpha, 1);
    EXPECT_TRUE(tienda->blocksRaycasts);
    EXPECT_FALSE(cofre->cofreActivo);
}

TEST_F(EscenaCofre, NineTapsOpenTheChestAtOnceAndDesactivarMidwayStopsIt) {
    eng::World& w = montar();
    cofre->VideoRecompensadoCerrado(true);
    for (int i = 0; i < 8; ++i) toque(w);
    // The first tap counts 2 and the other seven count 1 each, so eight taps make 9, one short of
    // the ten that open the chest at once.
    EXPECT_EQ(cofre->contadorToques, 9);
    EXPECT_TRUE(deTipo("chest").empty());
    toque(w);
    w.Frame(kDt);  // the tenth count is seen when the routine next resumes
    ASSERT_EQ(deTipo("chest").size(), 1u);
    EXPECT_EQ(deTipo("chest")[0]["taps"], 10);

    // A second run, ended before it bursts: nothing is awarded.
    cofre->Desactivar();
    // Removes the first run's chest record, so that the checks at the end speak for the second run
    // alone.
    trazas.clear();
    cofre->VideoRecompensadoCerrado(true);
    toque(w);
    cofre->Desactivar();
    EXPECT_EQ(cofre->contadorToques, 0);
    // Longer than the three seconds or so that a run needs from its first tap to the award, so a
    // routine still alive would show itself.
    hasta(w, w.time().time + 4);
    EXPECT_TRUE(deTipo("chest").empty());
    EXPECT_TRUE(deTipo("skin_awarded").empty());
}

TEST_F(EscenaCofre, WithNothingLeftTheChestOnlySwitchesTheUseButtonsOff) {
    eng::World& w = montar();
    poseerTodoSalvo({});
    // Puts the button group in use first, so that there is something for Ganar_Skin to switch off.
    usar->Boton_Usar();
    cofre->Ganar_Skin();
    EXPECT_FALSE(usar->boton_Usar->activeSelf());
    // An award hides the backdrop, so finding it still enabled shows that the preview was not
    // opened.
    EXPECT_TRUE(visor->fondoPanel->enabled()) << "the preview is left as it was";
    EXPECT_FALSE(visor->_visualizando);
    (void)w;
}

}  // namespace
