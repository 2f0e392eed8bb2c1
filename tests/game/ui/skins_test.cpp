// The skins screen: its fade-in and close with the music levels and the menu camera, the tabs,
// the tiles' tints and markers from the player record, the preview (texts, stars, the model of
// the kind with the skin's texture, the fade, Escape) and choosing a skin to use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/ui/UI_Skin.h"
#include "game/ui/UI_VisualizadorSkins.h"
#include "support/DatosDePrueba.h"

namespace {
// One frame at 60 per second, the step for all frames but the long ones in the screen's fade test.
constexpr float kDt = 1.0f / 60.0f;
// The tints expected on an unlocked and on a locked tile. The tab test also uses the grey as a
// starting colour that must change.
const glm::vec4 kBlanco{1, 1, 1, 1}, kGris{0.3f, 0.3f, 0.3f, 1};
using Accion = ES_Datos_Controlador::AccionSkin;

// Each test builds its scene with nuevoMundo() and then reaches the parts through the pointers
// below. They belong to the current world and become invalid when the next one is built.
class Skins : public DatosDePrueba {
protected:
    // The game state is reached through a static pointer that outlives any world, so it is cleared
    // before a test builds its own.
    void SetUp() override {
        DatosDePrueba::SetUp();
        ES_EstadoJuego::estadoJuego = nullptr;
    }
    // The world goes first, while the base fixture's data still exists for the components being
    // destroyed. The static pointer is cleared after that, so it cannot keep the address of a
    // destroyed state.
    void TearDown() override {
        mundo_.reset();
        ES_EstadoJuego::estadoJuego = nullptr;
        DatosDePrueba::TearDown();
    }

    // The game state and a catalogue with a texture per skin; the preview with a model per kind
    // (the doll in two parts), its texts, three stars and the use buttons; a tile per skin of
    // the caps and the doors. Nothing has run a frame yet.
    eng::World& nuevoMundo() {
        // The old world is destroyed before the new one exists, so a second call within a test
        // acts like a new launch: objects are built afresh and only the stored player record
        // carries over.
        mundo_.reset();
        ES_EstadoJuego::estadoJuego = nullptr;
        mundo_ = std::make_unique<eng::World>();
        eng::World& w = *mundo_;
        w.LoadProject(TEST_CONTENT_DIR);  // the mixer's levels
        catalogo = w.CreateObject("Catalogue")->AddComponent<ES_Datos_Contenido>();
        // Ten skins for each of the six kinds. Each has its own texture object, so comparing
        // texture pointers later identifies both the kind and the index. The third value, i % 5,
        // is the rarity: skin 3 gets 3, which the preview test sees as three lit stars.
        for (auto* lista : {&catalogo->skinsGorro, &catalogo->skinsArma, &catalogo->skinsPuerta, &catalogo->skinsMuñeco,
                            &catalogo->skinsPantallaCine, &catalogo->skinsDron})
            for (int i = 0; i < 10; ++i)
                lista->push_back({"Name " + std::to_string(i), "About " + std::to_string(i), i % 5,
                                  std::make_shared<eng::Texture2D>(1, 1), 1.0f});
        estado = w.CreateObject("Game")->AddComponent<ES_EstadoJuego>();

        auto* panel = w.CreateObject("Preview");
        visor = panel->AddComponent<UI_VisualizadorSkins>();
        visor->canvasGroup = panel->AddComponent<eng::CanvasGroup>();
        visor->fondoPanel = w.CreateObject("Backdrop", panel->transform())->AddComponent<eng::Image>();
        visor->ui_nombre = w.CreateObject("Name", panel->transform())->AddComponent<eng::Text>();
        visor->ui_descripcion = w.CreateObject("About", panel->transform())->AddComponent<eng::Text>();
        auto* estrellas = w.CreateObject("Stars", panel->transform());
        visor->ui_rareza = estrellas->AddComponent<UI_Rareza_Skin>();
        for (int i = 0; i < 3; ++i)
            visor->ui_rareza->estrellas.emplace_back(
                w.CreateObject("Star", estrellas->transform())->AddComponent<eng::Image>());
        // The tests read this object's active flag as the sign that the preview is open or closed.
        auto* cam = w.CreateObject("Preview Camera", panel->transform());
        visor->camara = cam->AddComponent<eng::Animator>();
        // Each model gets a material of its own, so a texture put on one kind's model cannot show
        // up on another's.
        auto modelo = [&](const char* nombre) {
            auto* o = w.CreateObject(nombre, panel->transform());
            auto* r = o->AddComponent<eng::MeshRenderer>();
            r->materials.push_back(std::make_shared<eng::Material>());
            return r;
        };
        visor->meshRenderer_Gorro = modelo("Cap");
        visor->meshRenderer_Arma = modelo("Gun");
        visor->meshRenderer_Puerta = modelo("Door");
        // Two renderers, so that a test can tell a skin applied to the whole doll from one applied
        // to its first part.
        visor->meshRenderer_Muñeco = {modelo("Doll Head"), modelo("Doll Body")};
        visor->meshRenderer_PantallaCine = modelo("Screen");
        visor->meshRenderer_Dron = modelo("Drone");
        // The buttons and the preview point at each other, so both links are set here:
        // visualizadorSkins one way and botonUsar the other.
        auto* grupo = w.CreateObject("Use Buttons", panel->transform());
        usar = grupo->AddComponent<UI_Usar>();
        usar->visualizadorSkins = visor;
        usar->boton_Usar = w.CreateObject("Use", grupo->transform());
        usar->boton_Usando = w.CreateObject("In Use", grupo->transform());
        visor->botonUsar = usar;
        // Stands outside the preview panel: this is the cap worn in the menu, which changes when a
        // skin is used and not when it is merely previewed.
        auto* gorro = w.CreateObject("Menu Cap");
        auto* r = gorro->AddComponent<eng::MeshRenderer>();
        r->materials.push_back(std::make_shared<eng::Material>());
        visor->skinGorroMenu = gorro->AddComponent<ES_ExtrasSkin>();

        // The old pointers belong to the destroyed world, and tile() counts from the front of the
        // list.
        tiles.clear();
        // Kind 0 is pushed before kind 2, the order tile() relies on.
        for (int k : {0, 2})
            for (int i = 0; i < 10; ++i) {
                auto* o = w.CreateObject("Tile " + std::to_string(k) + "." + std::to_string(i));
                o->SetActive(false);  // filled in before it wakes
                o->AddComponent<eng::Image>();
                w.CreateObject("Marker", o->transform())->AddComponent<eng::Image>();
                auto* t = o->AddComponent<UI_Skin>();
                t->tipoSkin = k;
                t->skinIndex = i;
                tiles.push_back(t);
                o->SetActive(true);
            }
        return w;
    }
    // The first ten entries are caps and the next ten doors, so tile(2, 4) is tiles[14]. The kind
    // must be 0 or 2, the kinds that have tiles, and the index 0 to 9.
    UI_Skin* tile(int kind, int index) { return tiles[(kind == 0 ? 0 : 10) + index]; }
    ES_Datos_Controlador& datos() { return estado->DatosControlador(); }
    // The time is absolute world time, not a duration, and a moment already past runs no frame.
    // The small margin keeps rounding in the summed steps from adding an extra frame.
    void hasta(eng::World& w, double t) {
        while (w.time().time + 1e-6 < t) w.Frame(kDt);
    }

    ES_Datos_Contenido* catalogo = nullptr;
    ES_EstadoJuego* estado = nullptr;
    UI_VisualizadorSkins* visor = nullptr;
    UI_Usar* usar = nullptr;
    std::vector<UI_Skin*> tiles;

private:
    // Owns the objects behind all the raw pointers above.
    std::unique_ptr<eng::World> mundo_;
};

TEST_F(Skins, TilesShowFromTheRecordWhichSkinsAreUnlockedAndWhichIsSelected) {
    eng::World& w = nuevoMundo();
    // Recorded before the first frame, because that is when the tiles read the record. The skin is
    // unlocked first and then selected.
    datos().Registrar_Skin(4, TipoSkin::Puerta, Accion::Desbloquear);
    datos().Registrar_Skin(4, TipoSkin::Puerta, Accion::Seleccionar);
    w.Frame(kDt);  // the preview's first frame tells every tile to read the record
    EXPECT_EQ(tile(0, 0)->imagen->color, kBlanco);
    // The caps keep their marker on skin 0 although a door was selected: each kind has its own
    // selection.
    EXPECT_TRUE(tile(0, 0)->marcaSeleccion->enabled()) << "skin 0 of a kind is owned and chosen from the start";
    EXPECT_EQ(tile(0, 1)->imagen->color, kGris);
    EXPECT_FALSE(tile(0, 1)->desbloqueada);
    EXPECT_EQ(tile(2, 4)->imagen->color, kBlanco);
    EXPECT_TRUE(tile(2, 4)->seleccionada);
    EXPECT_FALSE(tile(2, 0)->marcaSeleccion->enabled()) << "the kind's marker moved to skin 4";
    EXPECT_FALSE(visor->camara->object()->activeSelf()) << "the preview starts closed";
    EXPECT_EQ(visor->canvasGroup->alpha, 0);
}

TEST_F(Skins, ThePreviewShowsTheSkinOnItsKindsModelAndFadesInOverASecond) {
    eng::World& w = nuevoMundo();
    w.Frame(kDt);
    tile(2, 0)->Boton_VisualizarSkin();  // the doors' skin 0: owned and selected
    EXPECT_EQ(visor->ui_nombre->text, "Name 0");
    EXPECT_TRUE(usar->boton_Usando->activeSelf());
    EXPECT_FALSE(usar->boton_Usar->activeSelf());
    EXPECT_TRUE(visor->meshRenderer_Puerta->object()->activeSelf());
    EXPECT_FALSE(visor->meshRenderer_Gorro->object()->activeSelf());
    EXPECT_EQ(visor->meshRenderer_Puerta->instanceMaterials()[0]->mainTexture, catalogo->skinsPuerta[0].textura);
    EXPECT_TRUE(visor->camara->object()->activeSelf());
    EXPECT_TRUE(visor->canvasGroup->blocksRaycasts);
    // The preview opened after the first frame, so about 0.48 s of its one-second fade has passed
    // here, which the tolerance covers.
    hasta(w, 0.5);
    EXPECT_NEAR(visor->canvasGroup->alpha, 0.5, 0.05);
    tile(0, 3)->Boton_VisualizarSkin();
    EXPECT_EQ(visor->ui_nombre->text, "Name 0") << "no new preview while one fades in";
    // Past the end of the fade, so that the next tile is accepted.
    hasta(w, 1.2);
    EXPECT_FALSE(visor->_visualizando);
    EXPECT_EQ(visor->canvasGroup->alpha, 1.0f) << "faded in whole, not to the last step below 1";

    tile(0, 3)->Boton_VisualizarSkin();  // locked: no button
    EXPECT_EQ(visor->ui_descripcion->text, "About 3");
    EXPECT_FALSE(usar->boton_Usar->activeSelf());
    EXPECT_FALSE(usar->boton_Usando->activeSelf());
    int encendidas = 0;
    for (auto& e : visor->ui_rareza->estrellas) encendidas += e->enabled();
    EXPECT_EQ(encendidas, 3);
    // The second preview opened at about 1.2 s and fades until about 2.2 s. Without this wait the
    // doll's preview would be refused.
    hasta(w, 2.5);

    // The skin's index comes first and the kind second: skin 1 of kind 3.
    visor->Visualizar_Skin(1, 3);  // the doll: every part wears it
    for (auto& parte : visor->meshRenderer_Muñeco) {
        EXPECT_TRUE(parte->object()->activeSelf());
        EXPECT_EQ(parte->instanceMaterials()[0]->mainTexture, catalogo->skinsMuñeco[1].textura);
    }
    EXPECT_FALSE(visor->meshRenderer_Gorro->object()->activeSelf());

    // No frame has run since the doll's preview opened, so Escape arrives as its fade begins. One
    // frame is enough to close it, with no fade-out.
    w.input().InjectKey("escape", true);
    w.Frame(kDt);
    EXPECT_FALSE(visor->camara->object()->activeSelf());
    EXPECT_EQ(visor->canvasGroup->alpha, 0);
    EXPECT_FALSE(visor->canvasGroup->blocksRaycasts);
}

TEST_F(Skins, StarsFollowTheRarity) {
    eng::World& w = nuevoMundo();
    w.Frame(kDt);
    // Each pair is a rarity and the number of stars it lights. A 9 stops at the three stars there
    // are, and -1 lights none.
    for (auto [rareza, encendidas] : {std::pair{0, 0}, {2, 2}, {3, 3}, {9, 3}, {-1, 0}}) {
        visor->ui_rareza->AsignarRareza(rareza);
        int n = 0;
        for (size_t i = 0; i < 3; ++i) {
            bool on = visor->ui_rareza->estrellas[i]->enabled();
            n += on;
            if (on) {
                // The count alone would accept any two stars. For rarity 2 this also demands that
                // they are stars 0 and 1.
                EXPECT_LT(static_cast<int>(i), rareza) << "the first stars light";
            }
        }
        EXPECT_EQ(n, encendidas) << rareza;
    }
}

TEST_F(Skins, UsingAnUnlockedSkinMovesEveryMarkerAndIsKeptAndALockedOneCannotBeUsed) {
    {
        eng::World& w = nuevoMundo();
        // Skin 6 is only unlocked, not selected, so the marker still starts on skin 0.
        datos().Registrar_Skin(6, TipoSkin::Gorro, Accion::Desbloquear);
        w.Frame(kDt);
        tile(0, 5)->Boton_VisualizarSkin();
        visor->Seleccionar_Skin_Globalmente();
        EXPECT_EQ(datos().Consultar_Skin_Seleccionada(TipoSkin::Gorro), 0) << "skin 5 is locked";
        // Closed by hand because no frame has run since the preview opened: its fade is still on,
        // and the next tile would be ignored.
        visor->Cerrar(false);

        tile(0, 6)->Boton_VisualizarSkin();
        EXPECT_TRUE(usar->boton_Usar->activeSelf());
        usar->Click(UI_Usar::EstadoBoton::Usar);
        EXPECT_TRUE(usar->boton_Usando->activeSelf());
        EXPECT_FALSE(usar->boton_Usar->activeSelf());
        EXPECT_TRUE(tile(0, 6)->marcaSeleccion->enabled());
        EXPECT_FALSE(tile(0, 0)->marcaSeleccion->enabled());
        EXPECT_EQ(visor->skinGorroMenu->GetComponent<eng::Renderer>()->instanceMaterials()[0]->mainTexture,
                  catalogo->skinsGorro[6].textura)
            << "the menu's cap wears it at once";
        // A single event also shows that the refused attempt on skin 5 traced none.
        ASSERT_EQ(deTipo("skin_selected").size(), 1u);
        EXPECT_EQ(deTipo("skin_selected")[0]["index"], 6);
    }
    // The block above has ended the life of its world reference, since this call destroys that
    // world. One frame lets the new tiles read the record.
    nuevoMundo().Frame(kDt);
    EXPECT_TRUE(tile(0, 6)->seleccionada) << "kept in the player record";
}

// ---- the screen and its tabs ------------------------------------------------------------

TEST_F(Skins, TheScreenFadesInLowersTheMusicAndCutsTheMenuCameraThenClosesToFixedLevels) {
    eng::World& w = nuevoMundo();
    auto& mezcla = w.system<eng::AudioSystem>().mixer();
    auto* pantalla = w.CreateObject("Shop")->AddComponent<eng::CanvasGroup>();
    pantalla->alpha = 0;
    auto* cam = w.CreateObject("Menu Camera")->AddComponent<eng::Camera>();
    // A mask that is neither 0 nor 1, so that the cut on opening and the fixed value on closing
    // can both be told from no change.
    cam->cullingMask = 0x3F;
    auto* boton = w.CreateObject("Shop Button")->AddComponent<UI_Boton_Tienda>();
    boton->tienda = pantalla;
    boton->camaraDesactivar = cam;
    boton->audioMixerGroup = "MusicVolume";
    // Differs from both the open and the closed level, so neither check below can pass by the
    // level staying as it was.
    mezcla.SetFloat("MusicVolume", -3);
    w.Frame(kDt);
    boton->Clic();
    EXPECT_EQ(mezcla.GetFloat("MusicVolume"), -20);
    EXPECT_TRUE(pantalla->blocksRaycasts);
    hasta(w, 0.25);
    EXPECT_NEAR(pantalla->alpha, 0.5, 0.06);
    EXPECT_EQ(cam->cullingMask, 0x3Fu) << "the menu is drawn while the screen fades in";
    boton->Clic();  // open already: the fade goes on
    // The fade began at about 0.02 s and takes 0.45 s, so it is over by now. Had the second click
    // restarted it at 0.25 s, the alpha would be about 0.78 here and the camera would still draw.
    hasta(w, 0.6);
    EXPECT_EQ(cam->cullingMask, 0u);
    EXPECT_EQ(pantalla->alpha, 1.0f);

    // Closing takes effect within the call: no frame runs before these checks.
    boton->CerrarTienda();
    EXPECT_EQ(pantalla->alpha, 0);
    EXPECT_FALSE(pantalla->blocksRaycasts);
    EXPECT_EQ(cam->cullingMask, 1u);
    EXPECT_EQ(mezcla.GetFloat("MusicVolume"), -10) << "not the -3 before it opened";
    EXPECT_FALSE(boton->tiendaAbierta);

    // Frames of a fifth of a second: the fade's steps are 0, 0.44 and 0.89, and the screen still
    // ends opaque, since the menu behind it is no longer drawn.
    boton->Clic();
    // The first three frames give the steps named above; the fourth ends the fade, sets the alpha
    // to 1 and cuts the camera.
    for (int i = 0; i < 4; ++i) w.Frame(0.2f);
    EXPECT_EQ(cam->cullingMask, 0u);
    EXPECT_EQ(pantalla->alpha, 1.0f);
}

TEST_F(Skins, ATabShowsItsSectionAndTintsTheOtherTabsParts) {
    eng::World& w = nuevoMundo();
    auto* esta = w.CreateObject("Caps Section");
    auto* otra = w.CreateObject("Doors Section");
    auto* parteA = w.CreateObject("Tab A")->AddComponent<eng::Image>();
    auto* parteB = w.CreateObject("Tab B")->AddComponent<eng::Image>();
    // Starts grey, so finding it white shows that the tab tinted its own parts and did not just
    // leave them alone.
    parteA->color = kGris;
    auto* tab = w.CreateObject("Tab")->AddComponent<UI_Boton_Dentro_Tienda>();
    tab->estaSeccion = esta;
    tab->otraSeccion = otra;
    tab->coloresBotonEstaSeccion = {parteA};
    tab->coloresBotonOtraSeccion = {parteB};
    // Not the same grey as kGris, so the colour found on the other tab's part must come from this
    // field.
    tab->colorDeseleccionado = {0.2f, 0.2f, 0.2f, 1};
    // The tab is never clicked: this flag alone makes its first frame show the section.
    tab->seleccionadoPorDefecto = true;
    w.Frame(kDt);
    EXPECT_TRUE(esta->activeSelf());
    EXPECT_FALSE(otra->activeSelf());
    EXPECT_EQ(parteA->color, kBlanco);
    EXPECT_EQ(parteB->color, glm::vec4(0.2f, 0.2f, 0.2f, 1));
}

}  // namespace
