// The road from the intro to Play: the intro's skip key, the menu's panel cross-fades, the
// difficulty picker, Play, the settings panel, the game scene's black opening, the menu camera,
// the menu's enemy figure and the plain hooks (quality, quit, pages, the end screens' jump).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/SD_SonidosMenu.h"
#include "game/core/Sonidos.h"
#include "game/player/FP_Input.h"
#include "game/player/JG_Jugador.h"
#include "game/ui/EN_Menu.h"
#include "game/ui/EndToMenu.h"
#include "game/ui/IntroToMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuCameraTransform.h"
#include "game/ui/UI_Boton_Empezar.h"
#include "game/ui/UI_Boton_Jugar.h"
#include "game/ui/UI_Iniciar_Escena_Juego.h"
#include "game/ui/UI_Seleccion_Dificultad.h"
#include "game/ui/UpdateScreen.h"
#include "support/DatosDePrueba.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// A mono clip of 800 equal samples at 8000 Hz, so 0.1 s long. The name is what counts: the sound
// records carry it and the checks compare it.
std::shared_ptr<eng::AudioClip> Clip(const std::string& nombre) {
    return eng::AudioClip::Create(nombre, std::vector<std::int16_t>(800, 1000), 1, 8000);
}

// Runs whole frames until the clock reaches t, with 1e-6 of slack for the rounding of summed frame
// times. It does nothing when t is already past.
void Hasta(eng::World& w, double t) {
    while (w.time().time + 1e-6 < t) w.Frame(kDt);
}

// The fixture owns one world at a time. References and object pointers taken from it are dead
// after the next call to nuevoMundo, so tests that loop over cases build their objects again in
// each round.
class Menu : public DatosDePrueba {
protected:
    // A fresh world (the one before it ends first) with the menu's sound player.
    eng::World& nuevoMundo() {
        // The old world goes before the records are cleared, so whatever it traces while ending is
        // wiped too. It also goes before the new one is made, so two worlds never live side by
        // side.
        mundo_.reset();
        trazas.clear();
        mundo_ = std::make_unique<eng::World>();
        auto* o = mundo_->CreateObject("Menu Sounds");
        auto* s = o->AddComponent<SD_SonidosMenu>();
        // Two sources, so the sound player has both of its fields filled before the first frame.
        s->fuente1 = o->AddComponent<eng::AudioSource>();
        s->fuente2 = o->AddComponent<eng::AudioSource>();
        s->seleccionar_1 = Clip("seleccionar_1");
        s->seleccionar_2 = Clip("seleccionar_2");
        return *mundo_;
    }
    void TearDown() override {
        // The world ends before the base class tears down, so objects that are being destroyed
        // still find what the base has set up.
        mundo_.reset();
        DatosDePrueba::TearDown();
    }
    // (clip, volume) of every sound started so far.
    std::vector<std::pair<std::string, float>> sonidos() const {
        // Read from the trace records, so the list starts again whenever trazas is cleared and
        // keeps the order in which the sounds began.
        std::vector<std::pair<std::string, float>> v;
        for (const auto& r : deTipo("sound")) v.emplace_back(r["clip"], r["volume"].get<float>());
        return v;
    }
    int errores() const {
        int n = 0;
        // The comparison adds 1 for an error record and 0 for any other level.
        for (const auto& r : deTipo("log")) n += r["level"] == "error";
        return n;
    }

private:
    std::unique_ptr<eng::World> mundo_;
};

// ---- the intro -------------------------------------------------------------------------------

TEST_F(Menu, TabJumpsTheIntroTimelineOnceOnDesktopAndNotAtAllInTouchPlay) {
    eng::World& w = nuevoMundo();
    // No tracks are needed, as only the clock is watched. A length of 70 s leaves 8 s after the
    // jump to 62, enough for the second press to be judged while the timeline still runs.
    auto linea = eng::Timeline::FromJson(
        eng::ParseJsonText(R"({"version": 1, "duration": 70, "tracks": []})", "intro.json"), "intro.json", &w);
    auto* o = w.CreateObject("Intro");
    auto* entrada = o->AddComponent<FP_Input>();
    entrada->UseMobileInput = true;
    auto* tl = o->AddComponent<eng::TimelinePlayer>();
    tl->timeline = linea;
    tl->Play();
    auto* skip = o->AddComponent<SkipCutscene>();
    skip->_introCutscene = tl;
    // The press and the release get a frame each. Without the release the key would stay down, and
    // the next call would not count as a new press.
    auto tab = [&] {
        w.input().InjectKey("tab", true);
        w.Frame(kDt);
        w.input().InjectKey("tab", false);
        w.Frame(kDt);
    };
    Hasta(w, 1);
    tab();
    EXPECT_LT(tl->time(), 2.0) << "touch play: the key is ignored";
    // The flag reads the other way round from its name: true while the skip can still be used,
    // false once it has been.
    EXPECT_TRUE(skip->dontActive) << "and the skip stays available";

    entrada->UseMobileInput = false;
    tab();
    // The frames of the press and the release may both play on after the jump, about 0.033 s,
    // which the tolerance of 0.05 covers.
    EXPECT_NEAR(tl->time(), 62.0, 0.05) << "the jump to 62 s";
    EXPECT_FALSE(skip->dontActive);
    // The clock stands near 1.07 here, so this plays about 1.93 s more and the timeline comes to
    // roughly 63.97. The second press adds two frames, about 64.0, under the 64.5 below; another
    // jump would throw it back to 62.
    Hasta(w, 3);
    const double antes = tl->time();
    tab();
    EXPECT_GT(tl->time(), antes) << "a second Tab does not jump back";
    EXPECT_LT(tl->time(), 64.5);
}

// ---- the panels ------------------------------------------------------------------------------

struct Paneles {
    eng::World& w;
    UI_Boton_Empezar* b;
    eng::CanvasGroup *inicio, *empezar, *creditos;
    // Builds the menu as it looks at rest: Home shown, the other two panels clear, and the button
    // component wired to all three.
    explicit Paneles(eng::World& mundo) : w(mundo) {
        auto grupo = [&](const std::string& n, float alfa) {
            auto* g = w.CreateObject(n)->AddComponent<eng::CanvasGroup>();
            g->alpha = alfa;
            // A clear panel must not catch pointers, or it would swallow clicks meant for the
            // panel that can be seen.
            g->blocksRaycasts = alfa > 0;
            return g;
        };
        inicio = grupo("Home", 1);
        empezar = grupo("Start", 0);
        creditos = grupo("Credits", 0);
        b = w.CreateObject("Start Button")->AddComponent<UI_Boton_Empezar>();
        b->canvasGroupInicio = inicio;
        b->canvasGroupEmpezar = empezar;
        b->canvasGroupCredits = creditos;
    }
};

TEST_F(Menu, EachCrossFadeTakesAPointThreeSecondsAndEndsOnExactAlphas) {
    struct Caso {
        const char* nombre;
        void (UI_Boton_Empezar::*abrir)();
        // Pointers to members and not to objects, because the panels are built anew for each case
        // and do not exist yet when the table is filled.
        eng::CanvasGroup* Paneles::*a;  // fades out
        eng::CanvasGroup* Paneles::*b;  // fades in
    };
    const Caso casos[] = {
        {"open start", &UI_Boton_Empezar::AbrirPanelEmpezar, &Paneles::inicio, &Paneles::empezar},
        {"close start", &UI_Boton_Empezar::CerrarPanelEmpezar, &Paneles::empezar, &Paneles::inicio},
        {"back arrow", &UI_Boton_Empezar::FlechaCerrar, &Paneles::empezar, &Paneles::inicio},
        {"open credits", &UI_Boton_Empezar::AbrirPanelCredits, &Paneles::inicio, &Paneles::creditos},
        {"close credits", &UI_Boton_Empezar::CerrarPanelCredits, &Paneles::creditos, &Paneles::inicio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        eng::World& mundo = nuevoMundo();
        Paneles p(mundo);
        eng::CanvasGroup* a = p.*c.a;
        eng::CanvasGroup* b = p.*c.b;
        p.inicio->alpha = 0;
        a->alpha = 1;
        b->alpha = 0;
        a->blocksRaycasts = true;
        b->blocksRaycasts = false;
        // Gives the world a first frame of the same length before the fade, so the steps counted
        // below are all 0.05 s.
        mundo.Frame(0.05f);
        (p.b->*c.abrir)();
        EXPECT_FALSE(a->blocksRaycasts) << "the panel going stops catching pointers at once";
        EXPECT_TRUE(b->blocksRaycasts);
        EXPECT_FLOAT_EQ(a->alpha, 1);
        // One frame covers 0.05 / 0.3, a sixth of the fade.
        for (int i = 0; i < 5; ++i) mundo.Frame(0.05f);
        EXPECT_NEAR(a->alpha, 1.0f / 6.0f, 1e-4f) << "five frames of 0.05 s: five sixths of the way";
        EXPECT_NEAR(b->alpha, 5.0f / 6.0f, 1e-4f);
        // The sixth step lands just short of 1 in float arithmetic; the next ends the fade.
        mundo.Frame(0.05f);
        mundo.Frame(0.05f);
        // The table does not say which routine a case starts, so all four handles have to be idle.
        EXPECT_FALSE(p.b->rutinaAbrirEmpezar.running() || p.b->rutinaCerrarEmpezar.running() ||
                     p.b->rutinaAbrirCredits.running() || p.b->rutinaCerrarCredits.running());
        // Compared exactly and not within a tolerance: the fade has to write the final values
        // itself, since the summed steps may stop just beside them.
        EXPECT_EQ(a->alpha, 0.0f);
        EXPECT_EQ(b->alpha, 1.0f);
    }
}

TEST_F(Menu, OpeningDuringTheClosingFadeStopsItAndFadesBackFromTheAlphasReached) {
    eng::World& w = nuevoMundo();
    Paneles p(w);
    w.Frame(0.05f);
    p.b->AbrirPanelEmpezar();
    // Six frames make up the 0.3 s, and the seventh takes up the rounding that can leave the sixth
    // just short.
    for (int i = 0; i < 7; ++i) w.Frame(0.05f);
    ASSERT_EQ(p.empezar->alpha, 1.0f);
    p.b->CerrarPanelEmpezar();
    for (int i = 0; i < 3; ++i) w.Frame(0.05f);
    const float alcanzado = p.empezar->alpha;
    // Three of six steps, so both panels are halfway when the closing is broken off.
    EXPECT_NEAR(alcanzado, 0.5f, 1e-4f);
    p.b->AbrirPanelEmpezar();
    EXPECT_FALSE(p.b->rutinaCerrarEmpezar.running());
    w.Frame(0.05f);
    // The new fade runs its full time over what is left: 0.5 + 0.5 / 6 gives about 0.583 for
    // Start, and Home falls to about 0.417. Starting from the usual ends would make the panels
    // flicker.
    EXPECT_NEAR(p.empezar->alpha, alcanzado + (1 - alcanzado) / 6, 1e-4f) << "no jump: from where it was";
    EXPECT_NEAR(p.inicio->alpha, 0.5f - 0.5f / 6, 1e-4f);
    for (int i = 0; i < 6; ++i) w.Frame(0.05f);
    EXPECT_EQ(p.empezar->alpha, 1.0f);
    EXPECT_EQ(p.inicio->alpha, 0.0f);
    // The closing had already handed the pointers back to Home, so the second opening has to swap
    // both flags again.
    EXPECT_TRUE(p.empezar->blocksRaycasts);
    EXPECT_FALSE(p.inicio->blocksRaycasts);
}

TEST_F(Menu, AFrameLongerThanTheFadeCompletesItAfterTheNextFrame) {
    eng::World& w = nuevoMundo();
    Paneles p(w);
    // As above, a frame of the length under study comes before the fade.
    w.Frame(0.5f);
    p.b->AbrirPanelEmpezar();
    EXPECT_EQ(p.inicio->alpha, 1.0f);
    // 0.5 / 0.3 is about 1.67 of the fade, so the share has to be held at 1; unclamped, Home would
    // end near -0.67.
    w.Frame(0.5f);
    EXPECT_EQ(p.inicio->alpha, 0.0f);
    EXPECT_EQ(p.empezar->alpha, 1.0f);
    EXPECT_FALSE(p.b->rutinaAbrirEmpezar.running());
    // One record for each panel and no more, the one leaving before the one arriving.
    ASSERT_EQ(deTipo("panel").size(), 2u);
    EXPECT_EQ(deTipo("panel")[0]["name"], "Home");
    EXPECT_EQ(deTipo("panel")[0]["shown"], false);
    EXPECT_EQ(deTipo("panel")[1]["name"], "Start");
    EXPECT_EQ(deTipo("panel")[1]["shown"], true);
}

TEST_F(Menu, AClickOnTheStartElementOpensTheStartPanel) {
    eng::World& w = nuevoMundo();
    w.system<eng::UISystem>();
    Paneles p(w);
    auto* lienzo = w.CreateObject("Canvas");
    lienzo->AddComponent<eng::RectTransform>();
    lienzo->AddComponent<eng::Canvas>();
    // Paneles makes the button at the root; under the canvas it gets the path that ClickPath is
    // given below.
    p.b->object()->transform()->SetParent(lienzo->transform());
    auto* rt = p.b->object()->AddComponent<eng::RectTransform>();
    rt->sizeDelta = {300, 80};
    p.b->object()->AddComponent<eng::Image>();
    w.Frame(kDt);
    std::string error;
    ASSERT_TRUE(w.system<eng::UISystem>().ClickPath("Canvas/Start Button", error)) << error;
    EXPECT_TRUE(p.b->rutinaAbrirEmpezar.running());
    // Well past the 0.3 s of the fade, so the alpha can be compared exactly.
    Hasta(w, 0.5);
    EXPECT_EQ(p.empezar->alpha, 1.0f);
}

// ---- the difficulty picker ------------------------------------------------------------------

struct Selector {
    UI_Seleccion_Dificultad* s;
    std::vector<eng::Image*> botones;
    std::vector<eng::Shadow*> sombras;
    std::vector<eng::SceneObject*> info;
    // All five choices get an image, but only the first sombrasEInfo of them get a shadow and an
    // information object. With 2, the component has to cope with lists shorter than its buttons.
    Selector(eng::World& w, size_t sombrasEInfo = 5) {
        auto* panel = w.CreateObject("Picker");
        s = panel->AddComponent<UI_Seleccion_Dificultad>();
        for (size_t i = 0; i < 5; ++i) {
            auto* b = w.CreateObject("Choice " + std::to_string(i), panel->transform());
            botones.push_back(b->AddComponent<eng::Image>());
            s->botones.push_back(botones.back());
            if (i >= sombrasEInfo) continue;
            sombras.push_back(b->AddComponent<eng::Shadow>());
            // Made at the root and not under the panel, so the five buttons are the panel's only
            // children and the sibling index checked below counts nothing else.
            info.push_back(w.CreateObject("Info " + std::to_string(i)));
            s->sombraBotones.push_back(sombras.back());
            s->dificultades_Informacion.push_back(info.back());
        }
    }
    // The one rule of the picker, checked for choice d.
    void comprobar(int d) const {
        const glm::vec4 claro{1, 1, 1, 1}, oscuro{0.25f, 0.25f, 0.25f, 1};
        EXPECT_EQ(s->dificultad, d);
        for (size_t i = 0; i < botones.size(); ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            // Compares places in the list, not in the hierarchy: a choice moves its button among
            // its siblings, while these vectors keep the order of creation.
            const bool el = static_cast<int>(i) == d;
            EXPECT_EQ(botones[i]->color, el ? claro : oscuro);
            EXPECT_EQ(botones[i]->transform()->localScale(), glm::vec3(el ? 1.1f : 1.0f));
            // Choices past the end of a short list have no shadow to look at; those present must
            // still be off unless they are the choice.
            if (i < sombras.size()) { EXPECT_EQ(sombras[i]->enabled(), el); }
            if (i < info.size()) { EXPECT_EQ(info[i]->activeSelf(), el); }
        }
        // Index 4 is the last of five siblings, and later siblings are drawn over earlier ones, so
        // the enlarged button is not covered at its edges.
        EXPECT_EQ(botones[d]->transform()->GetSiblingIndex(), 4) << "drawn above the other buttons";
    }
};

TEST_F(Menu, ThePickerShowsFacilOnEntryAndEachChoiceAloneEnlargedOnTop) {
    eng::World& w = nuevoMundo();
    Selector sel(w);
    // The picker makes its own first choice in this frame, with nobody calling it.
    w.Frame(kDt);
    sel.comprobar(3);
    ASSERT_EQ(sonidos().size(), 1u);
    EXPECT_EQ(sonidos()[0], std::make_pair(std::string("seleccionar_1"), 0.8f)) << "with the sound";
    // Covers both ends of the range and comes back to 3, so each button is also seen being put
    // back after it was chosen.
    for (int d : {0, 4, 1, 2, 3}) {
        SCOPED_TRACE("choice " + std::to_string(d));
        sel.s->Dificultad_Seleccionada(d);
        sel.comprobar(d);
    }
    auto elecciones = deTipo("difficulty");
    // One record from the entry and five from the loop. Record 0 is the entry's, so 1 and 2 belong
    // to the choices 0 and 4.
    ASSERT_EQ(elecciones.size(), 6u);
    EXPECT_EQ(elecciones[1]["choice"], 0);
    EXPECT_EQ(elecciones[1]["name"], "Extremo");
    EXPECT_EQ(elecciones[2]["name"], "Fantasma");
}

TEST_F(Menu, ThePickerTakesShortListsAndRefusesAChoiceOutsideTheFive) {
    eng::World& w = nuevoMundo();
    // With two shadows and two information objects, the entry choice 3 lies beyond both lists and
    // still has to recolour and enlarge its button.
    Selector sel(w, 2);
    w.Frame(kDt);
    sel.comprobar(3);
    sel.s->Dificultad_Seleccionada(1);
    sel.comprobar(1);
    // -1 and 5 are the nearest values outside 0 to 4. Each is told as one error and leaves the
    // earlier choice 1 fully in place.
    for (int d : {-1, 5, 20}) sel.s->Dificultad_Seleccionada(d);
    sel.comprobar(1);
    EXPECT_EQ(errores(), 3);
}

// ---- Play and the settings panel -------------------------------------------------------------

TEST_F(Menu, PlayHandsTheChoiceToTheGameStateHidesTheMenuAndLoadsTheGameSceneOnce) {
    eng::World& w = nuevoMundo();
    // The project lists the scenes, and Play needs one of them to load.
    w.LoadProject(TEST_CONTENT_DIR);
    auto* estado = w.CreateObject("Game State")->AddComponent<ES_EstadoJuego>();
    auto* lienzo = w.CreateObject("Menu Canvas")->AddComponent<eng::Canvas>();
    auto* cargador = w.CreateObject("Loading")->AddComponent<ES_EscenaCargando>();
    Selector sel(w);
    auto* jugar = w.CreateObject("Play")->AddComponent<UI_Boton_Jugar>();
    jugar->cargadorEscena = cargador;
    jugar->seleccionDificultad = sel.s;
    jugar->canvasMenu = lienzo;
    w.Frame(kDt);
    sel.s->Dificultad_Seleccionada(1);
    // Drops the sounds of the entry and of the choice, so the list below holds only what Play
    // itself starts.
    trazas.clear();

    jugar->Boton_Jugar();
    // Position 1 in the picker's list becomes Dificil in the game state.
    EXPECT_EQ(estado->dificultad, Dificultad::Dificil);
    EXPECT_FALSE(lienzo->enabled());
    EXPECT_TRUE(cargador->cargando);
    EXPECT_EQ(sonidos(), (std::vector<std::pair<std::string, float>>{{"seleccionar_2", 0.8f}}));
    // Another choice between the taps makes a repeated handover visible: if the second tap went
    // through, the state would no longer say Dificil.
    sel.s->Dificultad_Seleccionada(4);
    jugar->Boton_Jugar();
    // Lets the load get under way, so the third tap falls on the other side of its start.
    w.Frame(kDt);
    jugar->Boton_Jugar();
    EXPECT_EQ(deTipo("play").size(), 1u) << "a second tap, before or after the load starts, changes nothing";
    EXPECT_EQ(estado->dificultad, Dificultad::Dificil);

    // The load takes several frames, so this waits for the scene by name and gives up after
    // thirty.
    for (int i = 0; i < 30 && w.activeScene().name != "Game"; ++i) w.Frame(kDt);
    EXPECT_EQ(w.activeScene().name, "Game");
    // Read through the static and not through estado, which was taken in the scene now left
    // behind.
    ASSERT_TRUE(ES_EstadoJuego::estadoJuego);
    EXPECT_EQ(ES_EstadoJuego::estadoJuego->dificultad, Dificultad::Dificil) << "the choice survives the load";
}

TEST_F(Menu, TheSettingsPanelOpensAndClosesWithItsSounds) {
    eng::World& w = nuevoMundo();
    auto* panel = w.CreateObject("Settings");
    // Starts off, so that opening it is a visible change.
    panel->SetActive(false);
    auto* b = w.CreateObject("Settings Button")->AddComponent<UI_Boton_Ajustes>();
    b->ajustes = panel;
    // No frame is run in this test: opening and closing both act within the call.
    b->Abrir_Ajustes();
    EXPECT_TRUE(panel->activeSelf());
    b->Cerrar_Ajustes();
    EXPECT_FALSE(panel->activeSelf());
    // The two calls differ in clip and in volume, 0.6 for opening and 0.8 for closing, so a mix-up
    // would show.
    EXPECT_EQ(sonidos(),
              (std::vector<std::pair<std::string, float>>{{"seleccionar_1", 0.6f}, {"seleccionar_2", 0.8f}}));
    ASSERT_EQ(deTipo("panel").size(), 2u);
    EXPECT_EQ(deTipo("panel")[0]["shown"], true);
    EXPECT_EQ(deTipo("panel")[1]["shown"], false);
}

// ---- the game scene's opening ----------------------------------------------------------------

TEST_F(Menu, TheGameSceneOpensOnASecondOfBlackWithTheSuspenseSoundAtThePlayer) {
    for (bool conJugador : {true, false}) {
        SCOPED_TRACE(conJugador ? "with a player" : "without a player");
        eng::World& mundo = nuevoMundo();
        trazas.clear();
        auto* sonidosEscena = mundo.CreateObject("Sounds")->AddComponent<Sonidos>();
        sonidosEscena->suspenso_1 = Clip("suspenso_1");
        if (conJugador) {
            auto* j = mundo.CreateObject("Player");
            j->AddComponent<JG_Jugador>();
            // Whole numbers away from the origin, so the sound's position can be compared exactly
            // and cannot be mistaken for a default.
            j->transform()->setPosition({2, 1, -3});
        }
        auto* negro = mundo.CreateObject("Black")->AddComponent<eng::Image>();
        // The opening has to switch on the object itself, not just the image component.
        negro->object()->SetActive(false);
        mundo.CreateObject("Opening")->AddComponent<UI_Iniciar_Escena_Juego>()->fondoNegro = negro;
        mundo.Frame(kDt);
        EXPECT_TRUE(negro->object()->activeSelf());
        while (mundo.time().time < 0.99) mundo.Frame(kDt);
        // The loops stop at the first frame past 0.99 and past 1.03, so the end of the black is
        // pinned down to a few frames around one second.
        EXPECT_TRUE(negro->object()->activeSelf());
        while (mundo.time().time < 1.03) mundo.Frame(kDt);
        EXPECT_FALSE(negro->object()->activeSelf());
        auto s = deTipo("sound");
        // With no player the opening goes on in silence: the black still comes and goes, and there
        // is no sound to look at further.
        ASSERT_EQ(s.size(), conJugador ? 1u : 0u);
        if (!conJugador) continue;
        EXPECT_EQ(s[0]["clip"], "suspenso_1");
        // The sound plays from an object of its own, set down where the player stands, and not
        // from a source on the player.
        EXPECT_EQ(s[0]["object"], "One shot audio");
        EXPECT_FLOAT_EQ(s[0]["volume"].get<float>(), 0.5f);
        EXPECT_EQ(s[0]["position"], nlohmann::json::parse("[2, 1, -3]"));
    }
}

// ---- the menu camera and the enemy figure ----------------------------------------------------

TEST_F(Menu, TheMenuCameraCoversItsShareOfTheWayEachFrameAndStopsOnTheAnchor) {
    struct Caso {
        // The part of the remaining way covered in one frame. It is a plain fraction and is not
        // scaled by the frame's length.
        float share;
        glm::vec3 despues;
        // Whether the glide is still on after that one frame.
        bool sigue;
    };
    // From the origin to (4, 0, 2), a half gives (2, 0, 1). A share of 3 is held at 1, so the
    // camera lands on the anchor and not at (12, 0, 6); a share of 0 never arrives, so the glide
    // stays on.
    const Caso casos[] = {{0, {0, 0, 0}, true}, {0.5f, {2, 0, 1}, true}, {1, {4, 0, 2}, false}, {3, {4, 0, 2}, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("time_ " + std::to_string(c.share));
        eng::World& mundo = nuevoMundo();
        auto* ancla = mundo.CreateObject("Anchor")->transform();
        ancla->setPosition({4, 0, 2});
        ancla->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        auto* cam = mundo.CreateObject("Camera")->AddComponent<MenuCameraTransform>();
        cam->transforming = ancla;
        cam->time_ = c.share;
        cam->StartTrandrp();
        mundo.Frame(kDt);
        EXPECT_NEAR(glm::distance(cam->transform()->position(), c.despues), 0, 1e-5f);
        EXPECT_EQ(cam->startTransform, c.sigue);
    }
    // A glide at 0.2 a frame reaches the anchor and stops; the way back clears the first glide.
    eng::World& w = nuevoMundo();
    auto* ancla = w.CreateObject("Anchor")->transform();
    ancla->setPosition({4, 0, 2});
    auto* atras = w.CreateObject("Back")->transform();
    atras->setPosition({-1, 2, 0});
    auto* cam = w.CreateObject("Camera")->AddComponent<MenuCameraTransform>();
    cam->transforming = ancla;
    cam->transformingBack = atras;
    // Each frame leaves 0.8 of the distance: of about 4.47 units some 0.48 are left after ten
    // frames. That only shrinks toward zero, so stopping takes a closeness rule, and landing
    // within 1e-5 takes a final step onto the anchor.
    cam->time_ = 0.2f;
    cam->StartTrandrp();
    // Ends as soon as the flag drops; 400 frames is only the cap for a glide that would not stop.
    for (int i = 0; i < 400 && cam->startTransform; ++i) w.Frame(kDt);
    EXPECT_FALSE(cam->startTransform);
    EXPECT_NEAR(glm::distance(cam->transform()->position(), ancla->position()), 0, 1e-5f);
    // The flags are read straight after the call, before a frame has moved the camera back.
    cam->StartTrandrpBack();
    EXPECT_FALSE(cam->startTransform);
    EXPECT_TRUE(cam->startTransformback);
}

TEST_F(Menu, TheEnemyFigureAlternatesItsTwoPosesFirstAfterFiveToEightSecondsThenEveryFifteenToTwenty) {
    eng::World& w = nuevoMundo();
    // A fixed seed gives the same pauses in each run, so a failure can be repeated.
    w.Seed(7);
    auto* fig = w.CreateObject("Figure");
    auto* anim = fig->AddComponent<eng::Animator>();
    // Both poses can be entered from any state by their own trigger, and nothing leads back to
    // Quieto. Once the first pose is taken, the figure therefore just goes from one to the other.
    anim->controller = eng::AnimatorController::FromJson(eng::ParseJsonText(R"({"version": 1,
        "parameters": [{"name": "Teclear", "type": "trigger"}, {"name": "Voltear", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Quieto", "states": [
            {"name": "Quieto", "length": 1, "loop": true}, {"name": "Tecleando", "length": 1, "loop": true},
            {"name": "Volteado", "length": 1, "loop": true}],
          "transitions": [
            {"from": "any", "to": "Tecleando", "conditions": [{"parameter": "Teclear", "mode": "if"}]},
            {"from": "any", "to": "Volteado", "conditions": [{"parameter": "Voltear", "mode": "if"}]}]}]})",
                                                                            "figure.json"),
                                                         "figure.json", &w);
    auto* teclas = fig->AddComponent<eng::AudioSource>();
    teclas->clip = Clip("typing");
    // The clip lasts only 0.1 s. Looped, it goes on until something stops it; otherwise the check
    // on the second pose could pass because the clip had simply run out.
    teclas->loop = true;
    auto* en = fig->AddComponent<EN_Menu>();
    en->animator = anim;
    en->tecleando = teclas;
    en->murmullo = fig->AddComponent<eng::AudioSource>();
    en->murmullo->clip = Clip("murmur");

    std::vector<std::pair<double, std::string>> poses;
    // Starts as true, so the check at the end also fails when the second pose is never caught.
    bool sonabaAlVoltear = true;
    // The longest pauses put the third pose at about 8 + 20 + 20 = 48 s, so 70 s holds at least
    // the three that are asked for.
    while (w.time().time < 70) {
        w.Frame(0.05f);
        // The records pile up and are read from the start in every frame. Only one later than the
        // last pose kept is added, so none counts twice, and the resting state is left out.
        for (const auto& r : deTipo("animator"))
            if (poses.empty() || r["t"].get<double>() > poses.back().first)
                if (r["state"] != "Quieto") poses.emplace_back(r["t"].get<double>(), r["state"]);
        // The window of 0.06 s is just over one frame of 0.05, so the typing sound is sampled
        // right after the turn and not some time later.
        if (!poses.empty() && poses.back().second == "Volteado" && w.time().time - poses.back().first < 0.06)
            sonabaAlVoltear = teclas->isPlaying();
    }
    ASSERT_GE(poses.size(), 3u);
    EXPECT_GE(poses[0].first, 5.0);
    // A pause ends on a frame and not between two, hence the 0.1 s of slack over the 8 s.
    EXPECT_LE(poses[0].first, 8.1);
    for (size_t i = 0; i < poses.size(); ++i) {
        // Even places are the typing pose and odd ones the turned pose, so a pose repeated twice
        // running would fail here.
        EXPECT_EQ(poses[i].second, i % 2 == 0 ? "Tecleando" : "Volteado");
        if (i == 0) continue;
        // Both ends of a gap are rounded to frames of 0.05 s, so the limits are widened by 0.06 on
        // either side.
        EXPECT_GE(poses[i].first - poses[i - 1].first, 15.0 - 0.06);
        EXPECT_LE(poses[i].first - poses[i - 1].first, 20.0 + 0.06);
    }
    EXPECT_FALSE(sonabaAlVoltear) << "the second pose stops the typing";
    // A trigger is used up when its transition is taken. One left standing could throw the figure
    // back into a pose without a new pause.
    EXPECT_FALSE(anim->GetBool("Teclear"));
    EXPECT_FALSE(anim->GetBool("Voltear"));
    en->DesactivarAudioSource();
    EXPECT_FALSE(teclas->isPlaying());
    EXPECT_TRUE(en->murmullo->isPlaying());
}

// ---- plain hooks ------------------------------------------------------------------------------

TEST_F(Menu, MenuHooksSetTheQualityQuitAndLoadByBuildIndex) {
    eng::World& w = nuevoMundo();
    w.LoadProject(TEST_CONTENT_DIR);
    auto* m = w.CreateObject("Hooks")->AddComponent<MainMenu>();
    // Called in the order 2, 0, 1, so each call has to change the level the one before it left.
    m->UltraQuality();
    EXPECT_EQ(eng::Application::Get().QualityLevel(), 2);
    m->LowQuality();
    EXPECT_EQ(eng::Application::Get().QualityLevel(), 0);
    m->MediumQuality();
    EXPECT_EQ(eng::Application::Get().QualityLevel(), 1);
    // A scene's build index is its place in the project's list, so it is looked up here and not
    // written as a number that a reordered list would make wrong.
    const int juego = static_cast<int>(std::find(w.project().scenes.begin(), w.project().scenes.end(), "Game") -
                                       w.project().scenes.begin());
    m->level = juego;
    m->startGame();
    // The load is asked for in the call and carried out during a frame.
    w.Frame(kDt);
    EXPECT_EQ(w.activeScene().name, "Game");
    EXPECT_EQ(w.activeScene().buildIndex, juego);
    EXPECT_FALSE(w.quitRequested());
    // A new object in the scene now active, because m belonged to the one just replaced.
    w.CreateObject("Hooks")->AddComponent<MainMenu>()->exitGame();
    EXPECT_TRUE(w.quitRequested());
}

TEST_F(Menu, TheUpdateScreenShowsItsLaterButtonAfterFiveSecondsAndOpensTheSetPagesOnly) {
    eng::World& w = nuevoMundo();
    auto proyecto = eng::Project{};
    proyecto.settings = {{"makerPageUrl", "https://example.org/games"}, {"gamePageUrl", ""}};
    w.SetProject(proyecto);
    std::vector<std::string> abiertas;
    // Takes the place of opening a real page: the addresses are only written down, and true
    // reports each as opened.
    eng::Application::Get().SetUrlOpener([&](const std::string& u) {
        abiertas.push_back(u);
        return true;
    });
    auto* luego = w.CreateObject("Later");
    luego->SetActive(false);
    auto* u = w.CreateObject("Update Screen")->AddComponent<UpdateScreen>();
    u->textLater = luego;
    // 4.95 and 5.02 lie on either side of the five seconds, a few frames apart.
    Hasta(w, 4.95);
    EXPECT_FALSE(luego->activeSelf());
    Hasta(w, 5.02);
    EXPECT_TRUE(luego->activeSelf());
    u->BrenmorStd();
    u->GameSitePage();
    EXPECT_EQ(abiertas, std::vector<std::string>{"https://example.org/games"}) << "no address: nothing opened";
}

TEST_F(Menu, TheEndScreensJumpThroughTheLoadingScreenNowOrAfterTheirDelay) {
    eng::World& w = nuevoMundo();
    auto* fin = w.CreateObject("End")->AddComponent<EndToMenu>();
    // With nothing to jump through, the call logs one error and returns, and the component can be
    // used again below.
    fin->GoToMenushka();
    EXPECT_EQ(errores(), 1) << "no loading screen in the scene: told, nothing else";
    // Made only after the first call, so the second jump shows that the loading screen is looked
    // up when it is needed and not once beforehand.
    auto* cargador = w.CreateObject("Loading")->AddComponent<ES_EscenaCargando>();
    auto* panel = w.CreateObject("Loading Panel");
    panel->SetActive(false);
    cargador->contenedor = panel;
    // Set before the delayed call, which waits that many seconds. No frame has run yet, so the
    // delay counts from the start of the clock and 1.95 and 2.02 bracket its end.
    fin->OmgDelay = 2;
    fin->GoToMenushkaBefore();
    Hasta(w, 1.95);
    EXPECT_FALSE(panel->activeSelf());
    Hasta(w, 2.02);
    // Gathered over all log records, since the request may be followed by other messages; one that
    // quotes the scene's name is enough.
    bool pedida = false;
    for (const auto& r : deTipo("log"))
        pedida |= r["message"].get<std::string>().find("'AfterEnding'") != std::string::npos;
    EXPECT_TRUE(pedida) << "the after-ending scene was asked for (and, not in this project, refused)";
}

}  // namespace
