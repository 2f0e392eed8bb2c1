// The level rules: creaking floors by the difficulty choice, the creak and the alert, the
// impossible mode's unlock and its stored flag across runs, the secret light, the fog presets,
// the wind's scaling and the authoring tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/anim/Wind.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/core/SaveDataPrefs.h"
#include "game/core/Sonidos.h"
#include "game/interaction/IT_Recogible.h"
#include "game/puzzles/CrackingFloors.h"
#include "game/puzzles/IluminacionTemporal.h"
#include "game/puzzles/ImpossibleManager.h"
#include "game/puzzles/SecretLightPref.h"
#include "support/DatosDePrueba.h"

namespace {
class ReglasNivel : public DatosDePrueba {
protected:
    // Runs whole frames of 0.02 s. Adding 0.5 rounds to the nearest count, so 0.4 s gives 20
    // frames even if the float division lands just under 20.
    static void segundos(eng::World& w, float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) w.Frame(0.02f);
    }
};
}  // namespace

TEST_F(ReglasNivel, CreakingZonesFollowTheDifficultyChoice) {
    struct Caso {
        const char* nombre;
        std::optional<Dificultad> d;
        // False leaves the game state out altogether, a different case from a state whose
        // difficulty is empty; both must leave the zones off.
        bool estado;  // a game state in the scene
        bool encendidas;
    };
    const std::vector<Caso> casos = {
        {"Extremo", Dificultad::Extremo, true, true},   {"Dificil", Dificultad::Dificil, true, true},
        {"Fantasma", Dificultad::Fantasma, true, true}, {"Normal", Dificultad::Normal, true, false},
        {"Facil", Dificultad::Facil, true, false},      {"no choice", std::nullopt, true, false},
        {"no game state", std::nullopt, false, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        eng::World w;
        if (caso.estado) w.CreateObject("Game State")->AddComponent<ES_EstadoJuego>()->dificultad = caso.d;
        auto* zonas = w.CreateObject("Creaking Zones");
        // The zones start in the opposite state to the one expected, so a switch that does nothing
        // fails in every row.
        zonas->SetActive(!caso.encendidas);
        w.CreateObject("Zones Switch")->AddComponent<ZC_ZonasDeCrujido>()->zonas = zonas;
        w.Frame(0.02f);
        EXPECT_EQ(zonas->activeSelf(), caso.encendidas);
    }
}

TEST_F(ReglasNivel, EveryEntryOfThePlayerCreaksAndAlertsHalfASecondLater) {
    eng::World w;
    auto* sonidos = w.CreateObject("Sounds")->AddComponent<Sonidos>();
    sonidos->crackings = {eng::AudioClip::Create("crack a", std::vector<std::int16_t>(2205, 1), 1, 22050),
                          eng::AudioClip::Create("crack b", std::vector<std::int16_t>(2205, 1), 1, 22050)};
    auto* jugador = w.CreateObject("Player");
    jugador->setTag(ES_Tags::Jugador);
    auto* cj = jugador->AddComponent<eng::BoxCollider>();
    auto* otro = w.CreateObject("Box")->AddComponent<eng::BoxCollider>();
    auto* suelo = w.CreateObject("Floor");
    suelo->transform()->setPosition({2, 0, 3});
    auto* f = suelo->AddComponent<CrackingFloors>();
    w.Frame(0.02f);
    // The trigger is called directly, with no overlap in the physics, so the test decides exactly
    // when each entry happens. The box has no player tag and must be ignored.
    f->OnTriggerEnter(otro);
    segundos(w, 1);
    EXPECT_TRUE(deTipo("creaking_floor").empty()) << "only the player creaks it";
    const double t0 = w.time().time;
    f->OnTriggerEnter(cj);
    // No frame has run since the entry: the creak is immediate and only the alert waits. The
    // assert also guards the [0] reads that follow.
    ASSERT_EQ(deTipo("sound").size(), 1u);
    EXPECT_NEAR(deTipo("sound")[0]["volume"].get<double>(), 0.175, 1e-4);
    // The sound comes from an object of its own, not from the floor.
    EXPECT_EQ(deTipo("sound")[0]["object"], "One shot audio");
    // 0.4 s and then 0.2 s put the checks on either side of the 0.5 s delay.
    segundos(w, 0.4f);
    EXPECT_TRUE(deTipo("creaking_floor").empty());
    segundos(w, 0.2f);
    ASSERT_EQ(deTipo("creaking_floor").size(), 1u);
    EXPECT_NEAR(deTipo("creaking_floor")[0]["t"].get<double>() - t0, 0.5, 0.021);
    f->OnTriggerEnter(cj);
    segundos(w, 0.6f);
    EXPECT_EQ(deTipo("creaking_floor").size(), 2u) << "every entry alerts again";
    EXPECT_EQ(deTipo("sound").size(), 2u);
}

TEST_F(ReglasNivel, TheImpossibleModeUnlocksAtTwelvePuzzlesOnLevelFiveWithTheSecondEnemyLoose) {
    struct Caso {
        const char* nombre;
        int nivel, suelto, puzles;
        bool desbloquea;
    };
    // Each failing row changes one condition of the row "twelve": the count, the level or the
    // second enemy. More than twelve still unlocks, so the count is a minimum.
    const std::vector<Caso> casos = {
        {"twelve", 5, 1, 12, true},      {"more than twelve", 5, 1, 14, true},   {"eleven", 5, 1, 11, false},
        {"level four", 4, 1, 12, false}, {"second enemy held", 5, 0, 12, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        eng::World w;
        auto& prefs = eng::Preferences::Get();
        // The preferences outlive each world, so without this the flag stored by the first row
        // would still be there in the next. It comes before the manager is created, which picks up
        // a stored flag when it starts.
        prefs.DeleteAll();
        auto* datos = w.CreateObject("Save Data")->AddComponent<SaveDataPrefs>();
        auto* m = w.CreateObject("Impossible")->AddComponent<ImpossibleManager>();
        w.Frame(0.02f);
        // Written after the first frame, when both components are already running.
        datos->levelGame = caso.nivel;
        datos->Unchained = caso.suelto;
        for (int i = 0; i < caso.puzles; ++i) m->PlusImpPuzzled();
        m->CheckImpossibleValues();
        EXPECT_EQ(m->impos, 0) << "before the start routine has seen the second enemy loose";
        // The counts and the level are the same in both checks; only the 155 frames between them
        // let the start routine go on. In the row "twelve", impos therefore goes from 0 to 1 here.
        segundos(w, 3.1f);
        m->CheckImpossibleValues();
        EXPECT_EQ(m->impos, caso.desbloquea ? 1 : 0);
        // A mode still locked must leave no key at all, not a key holding 0.
        EXPECT_EQ(prefs.HasKey(ES_Preferencias::ModoImposible), caso.desbloquea);
    }
}

TEST_F(ReglasNivel, AnUnlockedModeStaysAcrossRunsAndIsAnnouncedFourSecondsAfterEachStart) {
    {
        // The block ends this world before the next run begins, so only the stored preference
        // links them. Five seconds is past the moment of the announcement, which shows that
        // silence here means locked.
        eng::World w;
        auto* m = w.CreateObject("Impossible")->AddComponent<ImpossibleManager>();
        int anuncios = 0;
        m->ImpossibleCompleted.AddListener([&](const eng::Value&) { ++anuncios; });
        segundos(w, 5);
        EXPECT_EQ(anuncios, 0) << "nothing unlocked yet";
        // Unlocks directly, without the level, the count or the second enemy.
        m->JustDisblock();
        EXPECT_EQ(m->impos, 1);
    }
    // Two runs, because one could not show that announcing the mode leaves the stored flag in
    // place.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        eng::World w;
        auto* m = w.CreateObject("Impossible")->AddComponent<ImpossibleManager>();
        int anuncios = 0;
        m->ImpossibleCompleted.AddListener([&](const eng::Value&) { ++anuncios; });
        // 195 frames, then 10 more below, so the announcement has to fall between 3.9 and 4.1 s.
        segundos(w, 3.9f);
        EXPECT_EQ(anuncios, 0);
        EXPECT_EQ(m->ImpossiblePuzzles, 0) << "the count starts afresh";
        segundos(w, 0.2f);
        EXPECT_EQ(anuncios, 1);
        EXPECT_EQ(m->impos, 1);
    }
}

TEST_F(ReglasNivel, TheSecretLightFollowsTheCellarFlagAndItsOffIsNotRemembered) {
    {
        eng::World w;
        // Stored before the component exists, because it is read as the light starts.
        eng::Preferences::Get().SetInt(ES_Preferencias::RegresoSotano, 1);
        auto* luz = w.CreateObject("Secret Light")->AddComponent<SecretLightPref>();
        int veces = 0;
        luz->encender.AddListener([&](const eng::Value&) { ++veces; });
        w.Frame(0.02f);
        w.Frame(0.02f);
        // One call at the start plus one in each of the two frames makes 3.
        EXPECT_EQ(veces, 3) << "at the start, then in every frame including the first";
        luz->Off();
        w.Frame(0.02f);
        EXPECT_EQ(veces, 3);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(eng::Preferences::Get().GetInt(ES_Preferencias::LuzSecreta, -1), 0);
    }
    // A new world stands for the next run. LuzSecreta still holds 0 and RegresoSotano still holds
    // 1, and the light follows the second.
    eng::World w;
    auto* luz = w.CreateObject("Secret Light")->AddComponent<SecretLightPref>();
    w.Frame(0.02f);
    EXPECT_EQ(luz->on, 1) << "the cellar flag still reads 1";
}

TEST_F(ReglasNivel, FogPresetsSetTheRenderersLinearDistances) {
    eng::World w;
    auto* f = w.CreateObject("Fog")->AddComponent<FogEnabler>();
    // A reference, so the checks read the live settings after each preset. No frame runs: the
    // presets take effect at once.
    auto& s = eng::RenderSystem::of(w).settings;
    f->fogExtreme();
    EXPECT_TRUE(s.fog);
    EXPECT_FLOAT_EQ(s.fogStartDistance, 0.67f);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 2.38f);
    f->fogImpossible();
    EXPECT_FLOAT_EQ(s.fogStartDistance, 0.65f);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 1.39f);
}

TEST_F(ReglasNivel, AuthoringToolsSetTheStaticFlagOfWhatTheyGathered) {
    eng::World w;
    auto* puerta = w.CreateObject("Door")->AddComponent<IT_Interactivo>();
    auto* llave = w.CreateObject("Key")->AddComponent<IT_Recogible>();
    auto* apagado = w.CreateObject("Off");
    apagado->SetActive(false);
    auto* hijo = w.CreateObject("Child");
    hijo->transform()->SetParent(w.CreateObject("Parent")->transform());
    auto* il = w.CreateObject("Lighting Tool")->AddComponent<IluminacionTemporal>();
    il->Encontrar();
    // Both objects are gathered here, as a pickable item is an interactive one too; lista is the
    // narrower set, holding the door alone.
    EXPECT_EQ(il->interactivos.size(), 2u);
    ASSERT_EQ(il->lista.size(), 1u) << "pickable items are left out";
    EXPECT_EQ(il->lista[0].get(), puerta);
    // Set by hand because Estatico() is not expected to reach the key. ForzarDinamico() must clear
    // it all the same, so it covers more than lista.
    llave->object()->isStatic = true;
    il->Estatico();
    EXPECT_TRUE(puerta->object()->isStatic);
    il->ForzarDinamico();
    EXPECT_FALSE(puerta->object()->isStatic);
    EXPECT_FALSE(llave->object()->isStatic);

    auto* t = w.CreateObject("Static Tool")->AddComponent<TESTTTT>();
    t->Estaticos();
    EXPECT_TRUE(hijo->isStatic) << "children too";
    EXPECT_FALSE(apagado->isStatic) << "only active objects";
    // Set by hand, since Estaticos() passes over inactive objects. Rstaticos() does reach them, so
    // the two calls do not cover the same set.
    apagado->isStatic = true;
    t->Rstaticos();
    EXPECT_FALSE(hijo->isStatic);
    EXPECT_FALSE(apagado->isStatic);
}

TEST_F(ReglasNivel, TheWindControllerScalesItsZonesAgainOnEveryCall) {
    eng::World w;
    auto* zona = w.CreateObject("Wind")->AddComponent<eng::WindZone>();
    zona->radius = 10;
    zona->windMain = 2;
    zona->windTurbulence = 0.5f;
    zona->windPulseMagnitude = 1;
    zona->windPulseFrequency = 0.25f;
    auto* otra = w.CreateObject("Other Wind")->AddComponent<eng::WindZone>();
    auto* c = w.CreateObject("Gust")->AddComponent<WindZoneController>();
    c->windZones = {zona, nullptr};  // a zone gone from the scene is skipped
    c->valor = 3;
    // Each call multiplies the current values, not the first ones: with valor 3 the radius goes
    // 10, 30, 90 and windMain 2, 6, 18.
    c->Aplicar();
    c->Aplicar();
    EXPECT_FLOAT_EQ(zona->radius, 90);
    EXPECT_FLOAT_EQ(zona->windMain, 18);
    EXPECT_FLOAT_EQ(zona->windTurbulence, 4.5f);
    EXPECT_FLOAT_EQ(zona->windPulseMagnitude, 9);
    EXPECT_FLOAT_EQ(zona->windPulseFrequency, 2.25f);
    EXPECT_FLOAT_EQ(otra->windMain, 1) << "only the listed zones";
}

TEST_F(ReglasNivel, TheShaderListGathersEveryShaderTheRendererKnows) {
    eng::World w;
    // A shader registered by the test itself shows that the list is read from the renderer and is
    // not a fixed set of names.
    eng::Shader::Register("Test/Listed", eng::Shader::Kind::Surface,
                          "out vec4 fragColor; void main() { fragColor = vec4(1); }");
    auto* h = w.CreateObject("Shader Tool")->AddComponent<hlos>();
    EXPECT_TRUE(h->shaderss.empty());
    h->lala();
    // Only presence is checked, so neither the order nor further shaders matter.
    for (const char* nombre : {"Standard", "Unlit", "Transparent", "Hidden/Blit", "Test/Listed"})
        EXPECT_NE(std::find(h->shaderss.begin(), h->shaderss.end(), nombre), h->shaderss.end()) << nombre;
}
