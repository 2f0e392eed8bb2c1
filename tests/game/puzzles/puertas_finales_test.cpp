// The final doors: the chapters needed by the difficulty choice and the roots switched on, the
// ending played once, and the second map's exit door opening at two reports.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/Sonidos.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "support/DatosDePrueba.h"

namespace {
// Each test, and each row of a table, builds its own Mundo, so reports, switched roots and
// collider states do not pass from one case to the next.
class PuertasFinales : public DatosDePrueba {
protected:
    struct Mundo {
        eng::World w;
        ES_EstadoJuego* estado = nullptr;
        std::vector<eng::SceneObject*> raices;
        // An empty d leaves the game state without a choice, which the doors must cope with. The
        // five roots stay active here, so a root missing from encendidas() later was switched off
        // by the door.
        explicit Mundo(std::optional<Dificultad> d) {
            w.LoadProject(TEST_CONTENT_DIR);
            estado = w.CreateObject("Game State")->AddComponent<ES_EstadoJuego>();
            estado->dificultad = d;
            for (int i = 1; i <= 5; ++i) raices.push_back(w.CreateObject("Chapter " + std::to_string(i)));
        }
        PZ_Puerta_Final* puerta() {
            // Built switched off and woken with its fields set, as a scene load does.
            auto* o = w.CreateObject("Final Door");
            o->SetActive(false);
            auto* c = o->AddComponent<eng::BoxCollider>();
            auto* p = o->AddComponent<PZ_Puerta_Final>();
            p->colliderPuerta = c;
            p->puzle1 = raices[0];
            p->puzle2 = raices[1];
            p->puzle3 = raices[2];
            p->puzle4 = raices[3];
            p->puzle5 = raices[4];
            // The wake happens inside this call, which is why the fields come first: the caller
            // finds the collider already off before any frame has run.
            o->SetActive(true);
            return p;
        }
        // Gives chapter numbers counted from 1, in order: with raices[0], raices[2] and raices[3]
        // active it returns {1, 3, 4}.
        std::vector<int> encendidas() const {
            std::vector<int> v;
            for (int i = 0; i < 5; ++i)
                if (raices[i]->activeSelf()) v.push_back(i + 1);
            return v;
        }
    };
};
}  // namespace

TEST_F(PuertasFinales, ChaptersNeededByTheDifficultyChoiceAndTheRootsSwitchedOn) {
    struct Caso {
        const char* nombre;
        std::optional<Dificultad> d;
        int necesarios;
        std::vector<int> raices;
    };
    // In each row the number needed equals the number of roots left on, so the door can be
    // satisfied by the chapters in play. No choice counts as Facil.
    const std::vector<Caso> casos = {
        {"Extremo", Dificultad::Extremo, 5, {1, 2, 3, 4, 5}},   {"Dificil", Dificultad::Dificil, 4, {1, 2, 3, 4}},
        {"Normal", Dificultad::Normal, 3, {1, 3, 4}},           {"Facil", Dificultad::Facil, 2, {1, 3}},
        {"Fantasma", Dificultad::Fantasma, 5, {1, 2, 3, 4, 5}}, {"no choice", std::nullopt, 2, {1, 3}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Mundo m(caso.d);
        auto* p = m.puerta();
        EXPECT_FALSE(p->colliderPuerta->enabled()) << "off from its wake";
        m.w.Frame(0.02f);
        EXPECT_EQ(p->puzlesTotales, caso.necesarios);
        EXPECT_EQ(m.encendidas(), caso.raices);
        EXPECT_EQ(PZ_Puerta_Final::puerta_Final.get(), p);
        // Stops one report short: 4 for Extremo, 1 for Facil.
        for (int i = 0; i + 1 < caso.necesarios; ++i) p->Nuevo_Puzle_Desbloqueado();
        EXPECT_FALSE(p->Puerta_Desbloqueada()) << "one chapter short";
        // Here it is the query just above, though it answered false, that has switched the
        // collider on; reports alone leave it off until the last one needed.
        EXPECT_TRUE(p->colliderPuerta->enabled()) << "the collider is switched on all the same";
        p->Nuevo_Puzle_Desbloqueado();
        EXPECT_TRUE(p->Puerta_Desbloqueada());
        p->Nuevo_Puzle_Desbloqueado();
        EXPECT_TRUE(p->Puerta_Desbloqueada()) << "reports beyond the number keep it unlocked";
    }
}

// Nothing else in the house switches the door's collider on: without this the road ends at a
// door the hand cannot find.
TEST_F(PuertasFinales, TheLastChapterNeededBringsTheDoorWithinReach) {
    Mundo m(Dificultad::Normal);
    auto* p = m.puerta();
    m.w.Frame(0.02f);
    p->Nuevo_Puzle_Desbloqueado();
    p->Nuevo_Puzle_Desbloqueado();
    // Puerta_Desbloqueada() must not be asked before this line, since asking switches the collider
    // on and would hide what the reports do.
    EXPECT_FALSE(p->colliderPuerta->enabled()) << "one chapter short";
    p->Nuevo_Puzle_Desbloqueado();
    // Checked before the query below, so the third report itself has to be what enables the
    // collider.
    EXPECT_TRUE(p->colliderPuerta->enabled());
    EXPECT_TRUE(p->Puerta_Desbloqueada());
}

TEST_F(PuertasFinales, UsingTheFinalDoorPlaysTheEndingOnce) {
    Mundo m(Dificultad::Normal);
    auto* enemigo = m.w.CreateObject("Enemy");
    auto* negro = m.w.CreateObject("Black");
    negro->SetActive(false);
    auto* sonidos = m.w.CreateObject("Sounds")->AddComponent<Sonidos>();
    // 2205 samples at 22050 Hz make a clip of 0.1 s, so each sound is short and is told apart by
    // its name in the trace.
    sonidos->puerta_abriendose_y_rechinando =
        eng::AudioClip::Create("creak", std::vector<std::int16_t>(2205, 1), 1, 22050);
    sonidos->estas_muerto = eng::AudioClip::Create("dead", std::vector<std::int16_t>(2205, 1), 1, 22050);
    auto* carga = m.w.CreateObject("Loading")->AddComponent<ES_EscenaCargando>();
    auto* p = m.puerta();
    p->enemigo = enemigo;
    p->fondoNegro = negro;
    m.w.Frame(0.02f);
    const double t0 = m.w.time().time;
    // No chapter has been reported in this test: the ending follows from the use, whatever the
    // count. The second use, with another action, must add nothing.
    p->Interaccionar(Accion_Interaccion::Recoger, false);
    p->Interaccionar(Accion_Interaccion::Soltar, false);
    EXPECT_FALSE(enemigo->activeSelf());
    EXPECT_TRUE(negro->activeSelf());
    EXPECT_FLOAT_EQ(m.w.system<eng::AudioSystem>().mixer().GetFloat("MasterVolume").value_or(0), -80);
    // Seconds from the use to the first sound of that clip, or -1 if it was not played, which
    // fails both time checks below.
    auto sonido = [&](const char* c) -> double {
        for (auto& r : trazas)
            if (r["type"] == "sound" && r["clip"] == c) return r["t"].get<double>() - t0;
        return -1;
    };
    // At most 200 frames, or 4 s: if loading is not asked for, the loop still ends and the 3.5 s
    // check fails.
    for (int i = 0; i < 200 && !carga->cargando; ++i) m.w.Frame(0.02f);
    EXPECT_NEAR(sonido("creak"), 0, 0.021);
    EXPECT_NEAR(sonido("dead"), 1.3, 0.021);
    EXPECT_NEAR(m.w.time().time - t0, 3.5, 0.041) << "the ending scene asked for 3.5 s after the use";
    EXPECT_EQ(deTipo("final_door").size(), 1u) << "once";
    m.w.system<eng::AudioSystem>().mixer().ClearFloat("MasterVolume");
}

TEST_F(PuertasFinales, TheSecondMapsExitDoorOpensAtTwoReports) {
    Mundo m(std::nullopt);
    auto* o = m.w.CreateObject("Exit Door");
    auto* c = o->AddComponent<eng::BoxCollider>();
    c->setEnabled(false);
    auto* p = o->AddComponent<PZ_PueVorn>();
    p->colliderPuerta = c;
    p->puzle1 = m.raices[0];
    p->puzle2 = m.raices[1];
    // All five are switched off first, so {1, 2} after the first frame shows that this door turns
    // on its own two roots.
    for (auto* r : m.raices) r->SetActive(false);
    int despues = 0, abiertas = 0;
    p->PosleVipolneniya.AddListener([&](const eng::Value&) { ++despues; });
    p->Open.AddListener([&](const eng::Value&) { ++abiertas; });
    m.w.Frame(0.02f);
    EXPECT_EQ(m.encendidas(), (std::vector<int>{1, 2}));
    p->Nuevo_Puzle_Desbloqueado();
    m.w.Frame(0.02f);
    EXPECT_FALSE(p->VisibleParaMano());
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(despues, 0);
    p->Nuevo_Puzle_Desbloqueado();
    // The event is raised once in each of these three frames, not once for the unlocking, so
    // listeners must bear repeated calls.
    for (int i = 0; i < 3; ++i) m.w.Frame(0.02f);
    EXPECT_TRUE(p->VisibleParaMano());
    EXPECT_TRUE(c->enabled());
    EXPECT_EQ(despues, 3) << "every frame";
    EXPECT_EQ(o->layer(), m.w.project().layerIndex("Interactive"));
    p->Interaccionar(Accion_Interaccion::Recoger, false);
    // A repeated use is ignored, while the direct call to Abrir_Puerta() below raises Open again.
    p->Interaccionar(Accion_Interaccion::Recoger, false);
    EXPECT_EQ(abiertas, 1);
    p->Abrir_Puerta();
    EXPECT_EQ(abiertas, 2) << "the scene's call has no guard";
}
