// Sound muffled behind walls, and the menu's two alternating sources.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "game/core/SD_SonidosMenu.h"
#include "game/core/ST_AudioHD.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

class Sonido : public ::testing::Test {
protected:
    void SetUp() override { eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback); }
};

// An emitter at the origin with two sources, the player 10 m away and, on request, a wall between.
struct Emisor {
    eng::World w;
    ST_AudioHD* hd = nullptr;
    eng::AudioSource *a = nullptr, *b = nullptr;
    eng::SceneObject* jugador = nullptr;
    eng::SceneObject* muro = nullptr;
    Emisor() {
        w.LoadProject(TEST_CONTENT_DIR);
        nlohmann::json doc = {{"format", 1},
                              {"objects",
                               {{{"id", "wall"},
                                 {"name", "Wall"},
                                 {"layer", "Static"},
                                 {"position", {0, 0, 5}},
                                 {"scale", {4, 4, 0.2}},
                                 {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}}}}};
        auto built = eng::BuildObjects(w, doc, "wall.json", w.activeScene().handle);
        w.activateBuilt(built.roots);
        muro = built.ids.at("wall");
        jugador = w.CreateObject("player");
        jugador->transform()->setPosition({0, 0, 10});
        auto* o = w.CreateObject("radio");
        o->SetActive(false);
        a = o->AddComponent<eng::AudioSource>();
        a->volume = 0.8f;
        b = o->AddComponent<eng::AudioSource>();
        b->volume = 0.3f;
        hd = o->AddComponent<ST_AudioHD>();
        hd->audioSources = {a, b};
        hd->jugador = jugador->transform();
        hd->layer = {"Static"};
        o->SetActive(true);
    }
    void segundos(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) w.Frame(kDt);
    }
};

}  // namespace

TEST_F(Sonido, BehindAWallTheSourcesSettleAtHalfVolumeWithinASecond) {
    Emisor e;
    e.w.Frame(kDt);
    EXPECT_TRUE(e.hd->CaminoLibre()) << "true means blocked";
    e.segundos(0.2f);
    EXPECT_LT(e.a->volume, 0.8f);
    EXPECT_GT(e.a->volume, 0.5f) << "eased, not at once";
    e.segundos(0.8f);
    EXPECT_NEAR(e.a->volume, 0.4f, 0.01f);
    EXPECT_NEAR(e.b->volume, 0.15f, 0.005f);
    e.segundos(3);
    EXPECT_NEAR(e.a->volume, 0.4f, 1e-3f) << "halved once, not again and again";

    // The way clears: back to the full volume.
    e.jugador->transform()->setPosition({0, 0, 2});
    e.segundos(1.5f);
    EXPECT_FALSE(e.hd->CaminoLibre());
    EXPECT_NEAR(e.a->volume, 0.8f, 0.01f);
}

TEST_F(Sonido, SwitchingTheMufflerOffRestoresTheVolumesAtOnce) {
    Emisor e;
    e.segundos(1);
    ASSERT_LT(e.a->volume, 0.5f);
    e.hd->setEnabled(false);
    EXPECT_FLOAT_EQ(e.a->volume, 0.8f);
    EXPECT_FLOAT_EQ(e.b->volume, 0.3f);
    e.segundos(1);
    EXPECT_FLOAT_EQ(e.a->volume, 0.8f) << "the loop is stopped";
    // Switched on again, the full volumes are the base again (not the muffled ones).
    e.hd->setEnabled(true);
    e.segundos(2);
    EXPECT_NEAR(e.a->volume, 0.4f, 0.01f);
}

TEST_F(Sonido, AnOpenWayOrAnotherLayerDoesNotMuffle) {
    Emisor e;
    e.hd->layer = {"Water"};
    e.segundos(1);
    EXPECT_FALSE(e.hd->CaminoLibre());
    EXPECT_FLOAT_EQ(e.a->volume, 0.8f);
}

TEST_F(Sonido, MenuSoundsGoToTheFirstSourceUnlessItIsBusy) {
    eng::World w;
    w.assets().setRoot(TEST_CONTENT_DIR);
    auto sel1 = w.assets().Load<eng::AudioClip>("sounds/ui_select.wav");
    auto sel2 = w.assets().Load<eng::AudioClip>("sounds/ui_select_2.wav");
    auto whoosh = w.assets().Load<eng::AudioClip>("sounds/whoosh.wav");
    auto* o = w.CreateObject("menu sounds");
    auto* f1 = o->AddComponent<eng::AudioSource>();
    auto* f2 = o->AddComponent<eng::AudioSource>();
    auto* m = o->AddComponent<SD_SonidosMenu>();
    m->fuente1 = f1;
    m->fuente2 = f2;
    EXPECT_EQ(SD_SonidosMenu::sonidosMenu.get(), m);

    m->ReproducirSonido(sel1, 0.7f);
    EXPECT_EQ(f1->clip, sel1);
    EXPECT_FLOAT_EQ(f1->volume, 0.7f);
    EXPECT_TRUE(f1->isPlaying());
    EXPECT_FALSE(f2->isPlaying());

    m->ReproducirSonido(sel2, 0.5f);
    EXPECT_EQ(f1->clip, sel1) << "the busy first source is not cut off";
    EXPECT_EQ(f2->clip, sel2);
    EXPECT_FLOAT_EQ(f2->volume, 0.5f);

    m->ReproducirSonido(whoosh, 0.9f);
    EXPECT_EQ(f1->clip, sel1);
    EXPECT_EQ(f2->clip, whoosh) << "both busy: the second source's sound is replaced";
    EXPECT_TRUE(f2->isPlaying());

    for (int i = 0; i < 600 && f1->isPlaying(); ++i) w.Frame(kDt);
    ASSERT_FALSE(f1->isPlaying());
    m->ReproducirSonido(sel2, 0.2f);
    EXPECT_EQ(f1->clip, sel2) << "the first source again once it is free";
    EXPECT_FLOAT_EQ(f1->volume, 0.2f);
}
