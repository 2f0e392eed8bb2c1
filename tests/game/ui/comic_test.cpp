// The comic: slides dissolving in on a tap or after 5 s, laid over or replacing the one before,
// the menu's comic button with its music levels and Escape, the end in the menu and the outro
// that loads the scene after the comic.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/ui/UI_Diapositivas.h"
#include "support/DatosDePrueba.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Builds a comic that stays switched off until activar, then plays it by world time. The tests
// look at the alpha of each slide, the slide traces and cerrado, which counts how often the comic
// announced its end.
class Comic : public DatosDePrueba {
protected:
    void TearDown() override {
        mundo_.reset();
        DatosDePrueba::TearDown();
    }
    // Slides (each laid over the one before unless listed) that start transparent, on an object
    // switched off until they are filled in.
    eng::World& montar(int n, std::vector<int> sobrepuestas = {}, bool toques = true) {
        mundo_ = std::make_unique<eng::World>();
        eng::World& w = *mundo_;
        w.LoadProject(TEST_CONTENT_DIR);  // the mixer's levels
        auto* o = w.CreateObject("Comic");
        o->SetActive(false);
        d = o->AddComponent<UI_Diapositivas>();
        d->detectarToques = toques;
        for (int i = 0; i < n; ++i) {
            auto* img = w.CreateObject("Slide " + std::to_string(i), o->transform())->AddComponent<eng::Image>();
            img->color = {1, 1, 1, 0};
            bool sobre = std::find(sobrepuestas.begin(), sobrepuestas.end(), i) != sobrepuestas.end();
            // The flag is the opposite of the list: true means the slide replaces the one before
            // it, which then fades out; false means it is laid over and the one before stays
            // visible.
            d->diapositivas.push_back({img, !sobre});
        }
        d->comic_Cerro.AddListener([this](const eng::Value&) { ++cerrado; });
        return w;
    }
    void activar() { d->object()->SetActive(true); }
    float alfa(int i) const { return d->diapositivas[i].diapositiva->color.a; }
    // Runs to an absolute world time, not for a duration. The small slack absorbs rounding: sixty
    // steps of 1/60 can add up to a hair under 1 and would otherwise cost an extra frame.
    void hasta(double t) {
        while (mundo_->time().time + 1e-6 < t) mundo_->Frame(kDt);
    }
    // The press gets a frame of its own, but the release is merely injected and is seen by the
    // next frame somebody runs. Two calls in a row therefore need a frame between them.
    void toque() {
        mundo_->input().InjectMouseButton(0, true);
        mundo_->Frame(kDt);
        mundo_->input().InjectMouseButton(0, false);
    }

    UI_Diapositivas* d = nullptr;
    int cerrado = 0;
    std::unique_ptr<eng::World> mundo_;
};

TEST_F(Comic, WithTapsTheFirstSlideDissolvesInAtOnceAndWithoutAfterFiveSeconds) {
    montar(2);
    activar();
    hasta(1);
    EXPECT_NEAR(alfa(0), 0.5, 0.02) << "two seconds to dissolve in";
    hasta(2.2);
    EXPECT_GT(alfa(0), 0.98);
    EXPECT_LT(alfa(0), 1.0f) << "the last colour written is the one before t reached 1";

    // Resetting first keeps two worlds from living at once, since montar builds the new one before
    // its assignment would drop the old. The traces are not cleared, hence the two slide entries
    // below.
    mundo_.reset();
    montar(2, {}, false);
    activar();
    hasta(4.9);
    EXPECT_EQ(alfa(0), 0);
    hasta(5.1);
    EXPECT_GT(alfa(0), 0);
    ASSERT_EQ(deTipo("slide").size(), 2u);  // one of each run
    EXPECT_EQ(deTipo("slide")[1]["index"], 0);
}

TEST_F(Comic, ATapShowsTheNextSlideAtOnceWhileTheOneBeforeFadesOutUnlessItIsLaidOver) {
    montar(3, {2});
    activar();
    hasta(2.5);
    toque();
    // One second after the tap, half of the two-second dissolve has passed, so slide 1 rising and
    // slide 0 falling meet at 0.5. The waits in this test stay under five seconds from the last
    // tap, so no slide advances on its own.
    hasta(3.5);
    EXPECT_NEAR(alfa(1), 0.5, 0.03);
    EXPECT_NEAR(alfa(0), 0.5, 0.03) << "fading out meanwhile";
    hasta(5);
    toque();  // slide 2 is laid over slide 1
    hasta(8);
    EXPECT_GT(alfa(2), 0.98);
    EXPECT_GT(alfa(1), 0.98) << "stays visible under it";
    EXPECT_LT(alfa(0), 0.02);
    EXPECT_EQ(cerrado, 0);
    toque();  // past the last slide: the end
    EXPECT_EQ(cerrado, 1);
}

TEST_F(Comic, UntouchedSlidesAdvanceEveryFiveSecondsAndEndOneStepAfterTheLast) {
    montar(2, {}, false);
    activar();
    // Without taps slide 0 comes at 5 s, slide 1 at 10 s and the end at 15 s. The checks sit just
    // after the second and the third step.
    hasta(10.05);
    EXPECT_EQ(deTipo("slide").size(), 2u);
    EXPECT_EQ(cerrado, 0);
    hasta(15.2);
    EXPECT_EQ(cerrado, 1);
}

// ---- the menu's comic button ------------------------------------------------------------

class BotonComic : public Comic {
protected:
    UI_Ver_Comic* boton = nullptr;
    eng::Canvas *lienzoComic = nullptr, *lienzoMenu = nullptr;

    void montarMenu() {
        eng::World& w = montar(2, {}, true);  // the scene's taps are cleared by the button
        lienzoComic = w.CreateObject("Comic Canvas")->AddComponent<eng::Canvas>();
        lienzoComic->setEnabled(false);
        lienzoMenu = w.CreateObject("Menu Canvas")->AddComponent<eng::Canvas>();
        boton = w.CreateObject("Comic Button")->AddComponent<UI_Ver_Comic>();
        boton->canvasComic = lienzoComic;
        boton->canvasMenu = lienzoMenu;
        boton->diapositivas = d;
        auto* musica = w.CreateObject("Comic Music")->AddComponent<eng::AudioSource>();
        // 8000 samples at 8000 per second are one second of sound. With looping on, the source is
        // still playing whenever a test looks.
        musica->clip = eng::AudioClip::Create("comic", std::vector<std::int16_t>(8000, 500), 1, 8000);
        musica->loop = true;
        boton->musicaComic = musica;
        activar();
        w.Frame(kDt);
    }
    // The optional is empty if the mixer does not know the name, and an empty one never equals a
    // number, so a missing parameter fails the comparisons.
    std::optional<float> musica() { return mundo_->system<eng::AudioSystem>().mixer().GetFloat("MusicVolume"); }
};

TEST_F(BotonComic, OpeningSwapsTheCanvasesSilencesTheMenuMusicAndStartsTheSlidesWithTaps) {
    montarMenu();
    EXPECT_FALSE(d->detectarToques) << "cleared on the button's first frame";
    hasta(0.5);
    EXPECT_EQ(alfa(0), 0) << "without taps nothing shows before 5 s";
    boton->Activar_Comic();
    EXPECT_TRUE(lienzoComic->enabled());
    EXPECT_FALSE(lienzoMenu->enabled());
    EXPECT_TRUE(boton->musicaComic->isPlaying());
    EXPECT_EQ(musica(), -80);
    EXPECT_TRUE(boton->comicAbierto);
    mundo_->Frame(kDt);
    EXPECT_GT(alfa(0), 0) << "the first slide at once";

    toque();
    // This frame sees the button up. Without it the second press would follow the first with no
    // released frame between them, and would not be a new tap.
    mundo_->Frame(kDt);
    toque();  // the end: the comic closes itself
    EXPECT_FALSE(boton->comicAbierto);
    EXPECT_TRUE(lienzoMenu->enabled());
    EXPECT_FALSE(lienzoComic->enabled());
    EXPECT_FALSE(boton->musicaComic->isPlaying());
    EXPECT_EQ(musica(), -10);
    EXPECT_FALSE(d->detectarToques);
}

TEST_F(BotonComic, EscapeClosesAnOpenComicAndAClosedComicsEndChangesNothing) {
    montarMenu();
    mundo_->input().InjectKey("escape", true);
    mundo_->Frame(kDt);
    mundo_->input().InjectKey("escape", false);
    EXPECT_TRUE(lienzoMenu->enabled());
    // -10 is the level set when a comic closes, so finding it here would mean that Escape had
    // closed something although nothing was open.
    EXPECT_FALSE(musica().has_value() && *musica() == -10) << "nothing was open to close";

    boton->Activar_Comic();
    mundo_->Frame(kDt);
    mundo_->input().InjectKey("escape", true);
    mundo_->Frame(kDt);
    mundo_->input().InjectKey("escape", false);
    EXPECT_FALSE(boton->comicAbierto);
    EXPECT_EQ(musica(), -10);

    // Closed, the slides run out on their own; the menu meanwhile hid its canvas (a load).
    lienzoMenu->setEnabled(false);
    // -20 is neither the -80 of an open comic nor the -10 of closing one, so any write by the
    // button would show.
    mundo_->system<eng::AudioSystem>().mixer().SetFloat("MusicVolume", -20);
    // Sixteen seconds outlast even a full untouched run of two slides, which ends at 15 s.
    hasta(mundo_->time().time + 16);
    EXPECT_EQ(cerrado, 1);
    EXPECT_FALSE(lienzoMenu->enabled()) << "the menu does not come back over what hid it";
    EXPECT_EQ(musica(), -20);
}

TEST_F(Comic, TheOutroFadesTheSlidesKnocksShowsTheCoverAndLoadsTheNextScene) {
    eng::World& w = montar(2);
    d->cargarEscena = true;
    auto* golpe = w.CreateObject("Knock")->AddComponent<eng::AudioSource>();
    // The knock lasts 800 / 8000 = 0.1 s, so it can be caught playing only shortly after it
    // starts. That is why the check comes at 0.55 s and no later.
    golpe->clip = eng::AudioClip::Create("knock", std::vector<std::int16_t>(800, 500), 1, 8000);
    d->golpear_Y_Abrir_Puerta = golpe;
    auto* cubierta = w.CreateObject("Loading Cover");
    cubierta->SetActive(false);
    d->canvasCargando = cubierta;
    w.CreateObject("Loader")->AddComponent<ES_EscenaCargando>();
    // Asks the traces and not the world's objects, so it still works after the scene change has
    // taken the comic's objects away. From then on d, golpe and cubierta must not be touched.
    auto cargada = [this] {
        for (auto& r : deTipo("scene"))
            if (r["name"] == "Game") return true;
        return false;
    };
    activar();
    hasta(2.5);
    toque();
    hasta(5);
    // Taken before the tap, because toque runs a frame itself; the offsets below count from the
    // last frame before it.
    const double fin = w.time().time;
    toque();  // past the last slide: the outro
    EXPECT_EQ(w.system<eng::AudioSystem>().mixer().GetFloat("ComicVolume"), -7);
    EXPECT_FALSE(golpe->isPlaying());
    hasta(fin + 0.55);
    EXPECT_TRUE(golpe->isPlaying());
    EXPECT_FALSE(cubierta->activeSelf());
    hasta(fin + 1.55);
    EXPECT_TRUE(cubierta->activeSelf());
    hasta(fin + 3.65);
    EXPECT_LT(alfa(0), 0.02);
    EXPECT_EQ(cerrado, 0);
    EXPECT_FALSE(cargada());
    hasta(fin + 5);  // the comic's objects go with the scene from here on
    EXPECT_TRUE(cargada()) << "the scene after the comic, through the loading screen";
}

}  // namespace
