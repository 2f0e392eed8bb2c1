// The level carousel: following a drag, snapping to the nearer page, gliding to a clicked page,
// the centred page's look, the information events by position, the stored level and position,
// and the game scene's settings (level, button opacity, flashing wall, escape screens).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/core/ES_Preferencias.h"
#include "game/ui/LevelAcceptGame.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/swipe.h"
#include "support/DatosDePrueba.h"

namespace {
// Frames are stepped by hand at a sixtieth of a second, so a frame count is a time: the 240 frames
// soltarEn runs by default are four simulated seconds, and the 62 after a tap are a little over
// one.
constexpr float kDt = 1.0f / 60.0f;
// The carousel is given these in this order: index 0 dims the images off centre and index 1 lights
// the centred one. Swapping them would invert the look the tests expect.
const glm::vec4 kApagado{0.4f, 0.4f, 0.4f, 1}, kEncendido{1, 1, 1, 1};

// Six pages with their buttons and images, on a horizontal bar, under a full-screen canvas.
struct Carrusel {
    // The world belongs to the test fixture. A Carrusel holds only a reference and raw pointers
    // into it, so it must not be used once nuevoMundo has been called again.
    eng::World& w;
    swipe* s = nullptr;
    eng::Scrollbar* bar = nullptr;
    std::vector<eng::SceneObject*> paginas, imagenes;

    explicit Carrusel(eng::World& mundo, int n = 6) : w(mundo) {
        w.system<eng::UISystem>();
        auto* lienzo = w.CreateObject("Canvas");
        lienzo->AddComponent<eng::RectTransform>();
        lienzo->AddComponent<eng::Canvas>();
        auto* barra = w.CreateObject("Bar", lienzo->transform());
        barra->AddComponent<eng::RectTransform>()->sizeDelta = {600, 20};
        bar = barra->AddComponent<eng::Scrollbar>();
        auto* fotos = w.CreateObject("Images", lienzo->transform());
        fotos->AddComponent<eng::RectTransform>();
        auto* contenido = w.CreateObject("Pages", lienzo->transform());
        auto* lleno = contenido->AddComponent<eng::RectTransform>();
        lleno->anchorMin = {0, 0};
        lleno->anchorMax = {1, 1};
        lleno->sizeDelta = {0, 0};
        for (int i = 0; i < n; ++i) {
            auto* p = w.CreateObject("Page " + std::to_string(i), contenido->transform());
            auto* rt = p->AddComponent<eng::RectTransform>();
            // Both anchors sit on the corner of a parent stretched over the whole canvas, so
            // anchoredPosition reads as a screen position. Pages are 160 wide and 180 apart,
            // leaving 20 between neighbours. The tap test repeats this formula to find page 4 at
            // 100 + 180 * 4 = 820, so the two must change together.
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->anchoredPosition = {100.0f + 180.0f * i, 300};
            rt->sizeDelta = {160, 200};
            p->AddComponent<eng::Image>();
            auto* b = p->AddComponent<eng::Button>();
            // The listener captures this and reads s when the click comes, because the swipe is
            // not added until after the loop. Capturing s by value here would keep a null pointer.
            // It also means the Carrusel must stay alive and in place while its world runs frames.
            b->onClick.AddListener([this, p](const eng::Value&) { s->WhichBtnClicked(p); });
            paginas.push_back(p);
            auto* img = w.CreateObject("Image " + std::to_string(i), fotos->transform());
            img->AddComponent<eng::RectTransform>();
            // The images do not take part in hit testing, so they cannot catch a tap meant for a
            // page's button.
            img->AddComponent<eng::Image>()->raycastTarget = false;
            imagenes.push_back(img);
        }
        s = contenido->AddComponent<swipe>();
        s->scrollbar = barra;
        s->imageContent = fotos;
        s->colors = {kApagado, kEncendido};
        // The centred page is expected to reach this 1.3, while its counterpart under Images is
        // expected to reach 1.2.
        s->scaleImages = 1.3f;
    }
    // Held at v, then let go, then n frames.
    void soltarEn(float v, int n = 240) {
        // The press has to be in place in the same frame as the bar's new value, since scroll_pos
        // takes the bar's value while the button is held. After the release the bar closes a tenth
        // of its gap per frame, so 240 frames shrink any gap by 0.9^240, far below the 1e-4 the
        // tests allow.
        w.input().InjectMouseButton(0, true);
        bar->setValue(v);
        w.Frame(kDt);
        w.input().InjectMouseButton(0, false);
        for (int i = 0; i < n; ++i) w.Frame(kDt);
    }
};

class Carousel : public DatosDePrueba {
protected:
    // Starts a fresh launch in the same test. The old world is destroyed before the new one is
    // built, so the two never live together, and the traces are emptied so that counts cover the
    // new world alone. Stored preferences are left as they are, which lets a test write in one
    // world and read in the next. The returned reference is good until the next call.
    eng::World& nuevoMundo() {
        mundo_.reset();
        trazas.clear();
        mundo_ = std::make_unique<eng::World>();
        return *mundo_;
    }
    void TearDown() override {
        // The world must go before the base class cleans up. Left to the unique_ptr's own
        // destructor, it would outlive the base's TearDown and its objects would be destroyed
        // after their test data.
        mundo_.reset();
        DatosDePrueba::TearDown();
    }

private:
    std::unique_ptr<eng::World> mundo_;
};

TEST_F(Carousel, ReleasedBetweenTwoPagesItSnapsToTheNearerOneAndHalfWayToNeither) {
    struct Caso {
        float suelta, pagina;
    };
    // Six pages at 0, 0.2 .. 1; half-way between two pages (0.3) belongs to neither.
    const Caso casos[] = {{0.05f, 0}, {0.27f, 0.2f}, {0.33f, 0.4f}, {0.3f, 0.3f}, {0.62f, 0.6f}, {0.95f, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("let go at " + std::to_string(c.suelta));
        eng::World& w = nuevoMundo();
        Carrusel k(w);
        w.Frame(kDt);
        k.soltarEn(c.suelta);
        // The bar and scroll_pos part ways after the release. Let go at 0.27, the bar is 0.07 from
        // page 0.2 and 0.13 from page 0.4, so it ends at 0.2 while scroll_pos still reads 0.27.
        // Let go at 0.3, it is 0.1 from both and stays put.
        EXPECT_NEAR(k.bar->value(), c.pagina, 1e-4f);
        EXPECT_FLOAT_EQ(k.s->scroll_pos, c.suelta) << "the resting position is where it was let go";
    }
}

TEST_F(Carousel, WhileHeldItFollowsTheBarAndTheSnapMovesATenthOfTheWayPerFrame) {
    eng::World& w = nuevoMundo();
    Carrusel k(w);
    w.Frame(kDt);
    w.input().InjectMouseButton(0, true);
    k.bar->setValue(0.45f);
    w.Frame(kDt);
    EXPECT_FLOAT_EQ(k.s->scroll_pos, 0.45f);
    // A second held frame is what shows the absence of snapping: a snap step would have moved the
    // bar from 0.45 to 0.445 here.
    w.Frame(kDt);
    EXPECT_FLOAT_EQ(k.bar->value(), 0.45f) << "no snapping while held";
    w.input().InjectMouseButton(0, false);
    w.Frame(kDt);
    // The nearest page to 0.45 is 0.4, so the first step is a tenth of -0.05 and gives 0.445. The
    // next starts from there and gives 0.4405: the steps shrink, and the bar approaches the page
    // without jumping to it.
    EXPECT_NEAR(k.bar->value(), 0.45f + (0.4f - 0.45f) * 0.1f, 1e-6f);
    w.Frame(kDt);
    EXPECT_NEAR(k.bar->value(), 0.445f + (0.4f - 0.445f) * 0.1f, 1e-6f);
}

TEST_F(Carousel, TheCentredPageAndItsImageGrowAndLightUpTheOthersShrinkFlatAndDim) {
    eng::World& w = nuevoMundo();
    Carrusel k(w);
    w.Frame(kDt);
    // Letting go at 0.41 centres the page at 0.4, which is index 2 with pages 0.2 apart. The 300
    // frames give the sizes five seconds to settle within 1e-3.
    k.soltarEn(0.41f, 300);
    for (size_t i = 0; i < k.paginas.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        const bool centrada = i == 2;
        const glm::vec3 pagina = k.paginas[i]->transform()->localScale();
        const glm::vec3 imagen = k.imagenes[i]->transform()->localScale();
        EXPECT_NEAR(pagina.x, centrada ? 1.3f : 0.8f, 1e-3f);
        EXPECT_NEAR(pagina.y, centrada ? 1.3f : 0.8f, 1e-3f);
        // Depth is expected to be exactly 0 on the centred page too, not the usual 1, so the
        // scaling concerns width and height alone.
        EXPECT_EQ(pagina.z, 0.0f);
        EXPECT_NEAR(imagen.x, centrada ? 1.2f : 0.8f, 1e-3f);
        EXPECT_EQ(imagen.z, 0.0f);
        EXPECT_EQ(k.imagenes[i]->GetComponent<eng::Image>()->color, centrada ? kEncendido : kApagado);
    }
}

TEST_F(Carousel, ATapOnAPageButtonGlidesThereForASecondAndTheCarouselRestsOnIt) {
    eng::World& w = nuevoMundo();
    Carrusel k(w);
    w.Frame(kDt);
    // Page 4's box centre on the screen.
    const glm::vec2 en{100 + 180 * 4, 300};
    // A tap needs two frames. The press must be seen on page 4 in one, and the release at the same
    // point in the next completes the click, which reaches WhichBtnClicked through the button's
    // onClick.
    w.input().InjectTouch(3, en, eng::TouchPhase::Began);
    w.Frame(kDt);
    w.input().InjectTouch(3, en, eng::TouchPhase::Ended);
    w.Frame(kDt);
    EXPECT_TRUE(k.s->glidingToButton);
    EXPECT_EQ(k.s->btnNumber, 4);
    // Page 4 of six lies at 4 / 5 = 0.8. If the release frame still counted as holding, scroll_pos
    // would take the bar's current value instead and the glide would lose its target.
    EXPECT_FLOAT_EQ(k.s->scroll_pos, 0.8f) << "the finger lifted in the click's frame holds nothing";
    // 62 frames are 1.03 s, just past the end of the glide. By then time_ must be back at 0, ready
    // for another click.
    for (int i = 0; i < 62; ++i) w.Frame(kDt);
    EXPECT_FALSE(k.s->glidingToButton) << "the glide lasts about a second";
    EXPECT_EQ(k.s->time_, 0.0f);
    for (int i = 0; i < 240; ++i) w.Frame(kDt);
    EXPECT_NEAR(k.bar->value(), 0.8f, 1e-4f);
}

TEST_F(Carousel, OnePageFillsTheBarWithoutDividingByZero) {
    eng::World& w = nuevoMundo();
    // Six pages are spaced 1 / (6 - 1) = 0.2 apart; with one page the same division would be by
    // zero. The lone page is expected at 0, and the bar must come back to it from 0.3.
    Carrusel k(w, 1);
    w.Frame(kDt);
    k.soltarEn(0.3f, 120);
    ASSERT_EQ(k.s->pagePositions.size(), 1u);
    EXPECT_EQ(k.s->pagePositions[0], 0.0f);
    EXPECT_NEAR(k.bar->value(), 0.0f, 1e-4f);
    EXPECT_NEAR(k.paginas[0]->transform()->localScale().x, 1.3f, 1e-3f);
}

TEST_F(Carousel, EachRestingPositionRaisesItsInformationEventAndAGapRaisesNone) {
    eng::World& w = nuevoMundo();
    // This swipe has no bar and no pages, so the frames leave scroll_pos as the test sets it and
    // the positions can be tried directly.
    auto* s = w.CreateObject("Pages")->AddComponent<swipe>();
    auto* info = w.CreateObject("Info")->AddComponent<DificInfoEvents>();
    info->swipe_ = s;
    std::vector<int> cuenta(6, 0);
    eng::Event* eventos[] = {&info->Pract, &info->Easy, &info->normal, &info->hard, &info->extreme, &info->impossible};
    for (int i = 0; i < 6; ++i) eventos[i]->AddListener([&cuenta, i](const eng::Value&) { ++cuenta[i]; });
    struct Caso {
        float pos;
        int evento;  // -1: none
    };
    const Caso casos[] = {{-0.03f, 0}, {0, 0},    {0.07f, -1}, {0.075f, -1}, {0.08f, -1}, {0.1f, 1},
                          {0.24f, -1}, {0.3f, 2}, {0.4f, -1},  {0.45f, 3},   {0.57f, -1}, {0.6f, 4},
                          {0.74f, -1}, {0.8f, 5}, {0.999f, 5}, {1, -1},      {-0.05f, -1}};
    // The cases probe bands and the gaps between them. Position 0.1 raises event 1, 0.08 none;
    // 0.999 still raises event 5, exactly 1 does not. The events repeat per frame while a position
    // rests in its band, so one frame per case, with the counts cleared first, must give exactly 1
    // or 0.
    for (const Caso& c : casos) {
        SCOPED_TRACE("position " + std::to_string(c.pos));
        std::fill(cuenta.begin(), cuenta.end(), 0);
        s->scroll_pos = c.pos;
        w.Frame(kDt);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(cuenta[i], i == c.evento ? 1 : 0) << "event " << i;
    }
}

TEST_F(Carousel, TheChosenLevelIsStoredWithThePositionAndTheNextMenuOpensOnIt) {
    {
        eng::World& w = nuevoMundo();
        auto* s = w.CreateObject("Pages")->AddComponent<swipe>();
        auto* sel = w.CreateObject("Levels")->AddComponent<LevelSelector>();
        sel->Swipe = s;
        int practicas = 0;
        sel->practice.AddListener([&](const eng::Value&) { ++practicas; });
        for (int i = 0; i < 3; ++i) w.Frame(kDt);
        EXPECT_EQ(sel->Dificulty_level, 0) << "first start: practice";
        EXPECT_EQ(practicas, 3) << "its event every frame";
        EXPECT_EQ(s->scroll_pos, 0.0f);
        EXPECT_FALSE(eng::Preferences::Get().HasKey(ES_Preferencias::NivelDificultad)) << "nothing stored yet";
        // The position is set before LevelAct because the choice stores the level and the current
        // position together. Set afterwards, 0.6 would not be what the next launch finds.
        s->scroll_pos = 0.6f;
        sel->LevelAct(3);
        // -1 and 6 lie just outside the six levels 0..5. Both calls must leave the level at 3.
        for (int bad : {-1, 6}) sel->LevelAct(bad);
        EXPECT_EQ(sel->Dificulty_level, 3);
    }
    eng::World& w = nuevoMundo();  // the next launch reads the file
    auto* s = w.CreateObject("Pages")->AddComponent<swipe>();
    auto* lista = w.CreateObject("Dropdown")->AddComponent<eng::Dropdown>();
    lista->AddOptions({"Practice", "Easy", "Normal", "Hard", "Extreme", "Impossible"});
    auto* sel = w.CreateObject("Levels")->AddComponent<LevelSelector>();
    sel->Swipe = s;
    sel->dropdownn = lista;
    // The scene binds the dropdown's change to the choice.
    lista->onValueChanged.AddListener([sel](const eng::Value& v) { sel->LevelAct(v.asInt()); });
    int dificiles = 0;
    sel->hard.AddListener([&](const eng::Value&) { ++dificiles; });
    w.Frame(kDt);
    EXPECT_EQ(sel->Dificulty_level, 3);
    EXPECT_EQ(lista->value(), 3) << "the dropdown shows the level";
    EXPECT_FLOAT_EQ(s->scroll_pos, 0.6f) << "and the carousel opens on its page";
    EXPECT_EQ(dificiles, 1);
    EXPECT_FLOAT_EQ(eng::Preferences::Get().GetFloat(ES_Preferencias::PosicionCarrusel), 0.6f)
        << "showing the stored level stores nothing over the position";
    // Zero because nuevoMundo emptied the traces: the LevelAct(3) of the first launch is not
    // counted here, and showing the stored level adds nothing.
    ASSERT_EQ(deTipo("level").size(), 0u);
    lista->setValue(5);
    ASSERT_EQ(deTipo("level").size(), 1u);
    EXPECT_EQ(deTipo("level")[0]["level"], 5);
    EXPECT_EQ(eng::Preferences::Get().GetInt(ES_Preferencias::NivelDificultad), 5);
}

// ---- the game scene's settings ------------------------------------------------------------------

TEST_F(Carousel, TheButtonsOpacityFollowsTheSliderAtOnceAndIsKeptAcrossLaunches) {
    struct Caso {
        float guardada, inicial;
    };
    // A stored value outside 0..1 (a hand-edited file) is held to the range.
    const Caso casos[] = {{0.4f, 0.4f}, {2.5f, 1}, {-1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("stored " + std::to_string(c.guardada));
        eng::World& w = nuevoMundo();
        // Stored before the first frame, in which the settings read it. 2.5 then shows as 1 and -1
        // as 0, in the group's alpha and the slider alike.
        eng::Preferences::Get().SetFloat(ES_Preferencias::OpacidadBotones, c.guardada);
        auto* grupo = w.CreateObject("Buttons")->AddComponent<eng::CanvasGroup>();
        auto* deslizador = w.CreateObject("Opacity")->AddComponent<eng::Slider>();
        auto* ajustes = w.CreateObject("Settings")->AddComponent<LevelAcceptGame>();
        ajustes->buttomsCanv = grupo;
        ajustes->sliderOpacity = deslizador;
        w.Frame(kDt);
        EXPECT_FLOAT_EQ(grupo->alpha, c.inicial);
        EXPECT_FLOAT_EQ(deslizador->value(), c.inicial);
    }
    {
        eng::World& w = nuevoMundo();
        auto* grupo = w.CreateObject("Buttons")->AddComponent<eng::CanvasGroup>();
        auto* deslizador = w.CreateObject("Opacity")->AddComponent<eng::Slider>();
        auto* ajustes = w.CreateObject("Settings")->AddComponent<LevelAcceptGame>();
        ajustes->buttomsCanv = grupo;
        ajustes->sliderOpacity = deslizador;
        w.Frame(kDt);
        // The last case left a negative opacity stored, so this scene opens at 0 and 0.7 is a real
        // change.
        deslizador->setValue(0.7f);
        w.Frame(kDt);
        EXPECT_FLOAT_EQ(grupo->alpha, 0.7f) << "in the same frame";
    }
    nuevoMundo();  // the scene gone, the stored value stays
    EXPECT_FLOAT_EQ(eng::Preferences::Get().GetFloat(ES_Preferencias::OpacidadBotones), 0.7f);
}

TEST_F(Carousel, TheFlashingWallSwitchShowsOneWallAndCanBringEitherBackWhileTheSceneRuns) {
    eng::World& w = nuevoMundo();
    // The settings are given no pointer to the walls and have to find them by tag, so the tag
    // matters here and the equal name is incidental.
    auto pared = [&](const std::string& tag) {
        auto* o = w.CreateObject(tag);
        o->setTag(tag);
        return o;
    };
    eng::SceneObject* intermitente = pared(LevelAcceptGame::kTagParedIntermitente);
    eng::SceneObject* normal = pared(LevelAcceptGame::kTagParedNormal);
    auto& prefs = eng::Preferences::Get();
    auto* ajustes = w.CreateObject("Settings")->AddComponent<LevelAcceptGame>();
    w.Frame(kDt);
    EXPECT_TRUE(intermitente->activeSelf() && normal->activeSelf()) << "no preference: nothing changes";
    struct Caso {
        int valor;
        bool intermitente, normal;
    };
    const Caso casos[] = {{1, true, false}, {0, false, true}, {1, true, false}, {2, true, false}};
    // One world runs through the values 1, 0, 1, 2, so each wall has to come back after having
    // been switched off. The last value, 2, leaves the walls as 1 did.
    for (const Caso& c : casos) {
        SCOPED_TRACE("preference " + std::to_string(c.valor));
        prefs.SetInt(ES_Preferencias::ParedIntermitente, c.valor);
        w.Frame(kDt);
        w.Frame(kDt);
        EXPECT_EQ(ajustes->ToggleOffOn, c.valor);
        EXPECT_EQ(intermitente->activeSelf(), c.intermitente);
        EXPECT_EQ(normal->activeSelf(), c.normal);
    }
    // The normal wall is off at this point, so seeing it active below proves that the switch still
    // works with its partner destroyed.
    w.Destroy(intermitente);
    prefs.SetInt(ES_Preferencias::ParedIntermitente, 0);
    w.Frame(kDt);
    w.Frame(kDt);
    EXPECT_TRUE(normal->activeSelf()) << "a wall that is gone is skipped";
}

TEST_F(Carousel, TheGameSceneReadsTheLevelAndShowsTheEscapeScreenOfIt) {
    struct Caso {
        int nivel;
        bool escape, final_;
    };
    const Caso casos[] = {{3, true, false}, {5, true, false}, {20, false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("level " + std::to_string(c.nivel));
        eng::World& w = nuevoMundo();
        eng::Preferences::Get().SetInt(ES_Preferencias::NivelDificultad, c.nivel);
        auto* escape = w.CreateObject("Escape");
        auto* final_ = w.CreateObject("Final Escape");
        // Both screens start inactive, so an active one afterwards was shown by the call below.
        // The frame in between must run first, because levelGame is read from the preferences in
        // it.
        escape->SetActive(false);
        final_->SetActive(false);
        auto* ajustes = w.CreateObject("Settings")->AddComponent<LevelAcceptGame>();
        ajustes->EscapeScreen = escape;
        ajustes->FinalEscapeScreen = final_;
        w.Frame(kDt);
        EXPECT_EQ(ajustes->levelGame, c.nivel);
        ajustes->InfoAfterEscapeMirevault();
        EXPECT_EQ(escape->activeSelf(), c.escape);
        EXPECT_EQ(final_->activeSelf(), c.final_);
    }
}

}  // namespace
