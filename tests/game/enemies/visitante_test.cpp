// The visitor: her arrival and walk in, the phrases that wait for the player to come near, the
// answers that lead to running away or to the pizza action, and her pose.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonText.h"
#include "engine/core/World.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/OriellaNPC.h"
#include "support/DatosDePrueba.h"

namespace {
using json = nlohmann::json;
// Step of each simulated frame: 50 frames make a second, so speeds given per step convert with it,
// and every wait below is a whole number of these steps.
constexpr float kDt = 0.02f;

// Builds a small stage around one visitor: sounds, audio pool, player, door, inner spot and
// subtitles. Tests drive it by moving the player and the clock, then read three things back: the
// event counts, the trace records and the animator's integer.
class Visitante : public DatosDePrueba {
protected:
    eng::World w;
    OriellaNPC* v = nullptr;
    eng::SceneObject* jugador = nullptr;
    eng::Animator* animador = nullptr;
    std::vector<eng::SceneObject*> subtitulos;
    // Times each event fired, by name. Reading a name that never fired inserts it with 0, so a
    // test can compare with 0 directly.
    std::map<std::string, int> eventos;

    // Door outside at x 10, the spot inside at x 0; the player far away at first.
    void SetUp() override {
        DatosDePrueba::SetUp();
        auto* sonidos = w.CreateObject("Sounds")->AddComponent<Sonidos>();
        for (int i = 1; i <= 6; ++i) {
            // 800 samples at 8000 Hz last 0.1 s, much less than a phrase stays up in these tests,
            // so the timings checked below cannot come from the clip length.
            auto clip = eng::AudioClip::Create("phrase", std::vector<std::int16_t>(800, 900), 1, 8000);
            clip->path = "phrase_" + std::to_string(i);
            sonidos->OriellaPhrases.push_back(clip);
        }
        w.CreateObject("Pool")->AddComponent<ST_Audio>();
        jugador = w.CreateObject("Player");
        jugador->setTag(ES_Tags::Jugador);
        jugador->transform()->setPosition({0, 0, 50});
        auto* inicio = w.CreateObject("Start");
        inicio->transform()->setPosition({10, 0, 0});
        inicio->transform()->setEulerAngles({0, -90, 0});
        auto* fin = w.CreateObject("End");
        fin->transform()->setEulerAngles({0, 90, 0});
        auto* o = w.CreateObject("Visitor");
        o->transform()->setPosition({10, 0, 0});
        // The object stays switched off until its components, fields and listeners are all in
        // place. Switched on earlier, it could run frames with the points, the animator or the
        // subtitles still unset.
        o->SetActive(false);
        v = o->AddComponent<OriellaNPC>();
        animador = o->AddComponent<eng::Animator>();
        // The default 9 is none of the values the tests expect (0, 1 and 2), so a check on the
        // pose can pass only after something has written the parameter.
        animador->SetController(eng::AnimatorController::FromJson(
            eng::ParseJson(R"({"parameters": [{"name": "Estado", "type": "int", "default": 9}],
                                   "layers": [{"states": [{"name": "S"}]}]})"),
            "visitor.json", &w));
        v->animator = animador;
        v->pointStart = inicio->transform();
        v->pointEnd = fin->transform();
        v->SpeedMoving = 0.1f;
        v->SpeedRot = 0.1f;
        v->itsReady = true;
        // With 0 and 10 here the tests find her speaking at 0.25 m and 4.9 m, but silent at 0.2 m
        // and at 5 m.
        v->d1 = 0;
        v->d2 = 10;
        // Phrase n has its subtitle at index n - 1, and all six start switched off, so an active
        // one was switched on by her.
        for (int i = 1; i <= 6; ++i) {
            auto* s = w.CreateObject("Subtitle " + std::to_string(i));
            s->SetActive(false);
            subtitulos.push_back(s);
            v->PhrasesObj.emplace_back(s);
        }
        contar(v->EventOpen, "open");
        contar(v->EventClose, "close");
        contar(v->EventAftr1stPhrase, "after1");
        contar(v->EventAftr2stPhrase, "after2");
        contar(v->EventAftr1stPhraseNoinv, "hide1");
        contar(v->EventAftr2stPhraseNoinv, "hide2");
        contar(v->EventAct, "act");
        contar(v->EventEndAct, "end_act");
        contar(v->EventFinalEv, "final");
        contar(v->RunAwayEv, "run_away");
        contar(v->playerNerby, "near");
        o->SetActive(true);
        w.Frame(kDt);
    }
    // The name is taken by value and copied into the listener, which runs long after this call has
    // returned. The value sent with the event is ignored; only the firing counts.
    void contar(eng::Event& e, std::string nombre) {
        e.AddListener([this, nombre](const eng::Value&) { ++eventos[nombre]; });
    }
    // Runs whole frames until the world clock has moved on by s. The small tolerance keeps a
    // rounding error in the summed time from adding one frame too many: 4.9 s is 245 frames.
    void segundos(double s) {
        const double fin = w.time().time + s;
        while (w.time().time < fin - 1e-6) w.Frame(kDt);
    }
    glm::vec3 donde() const { return v->transform()->position(); }
    // Numbers of the phrases said, in trace order. Repeats are kept, so a phrase said twice shows
    // up; clearing the traces starts the list afresh.
    std::vector<int> frases() const {
        std::vector<int> f;
        for (auto& r : deTipo("visitor"))
            if (r["change"] == "phrase") f.push_back(r["phrase"].get<int>());
        return f;
    }
    // Time of the first record for phrase n, or -1 when it was never said, which then fails the
    // closeness checks that use it.
    double cuandoFrase(int n) const {
        for (auto& r : deTipo("visitor"))
            if (r["change"] == "phrase" && r["phrase"] == n) return r["t"].get<double>();
        return -1;
    }
    // Puts the player 2 m from where she is now, well inside the talking range. It is a single
    // move: the player does not follow her if she walks on.
    void cerca() { jugador->transform()->setPosition(donde() + glm::vec3(0, 0, 2)); }
    void lejos() { jugador->transform()->setPosition({0, 0, 50}); }
};
}  // namespace

TEST_F(Visitante, SheWaitsFiveSecondsAtTheDoorThenWalksInAndTheFirstPhraseWaitsForThePlayer) {
    // From the door at x 10 this is about 10.2 m away, out of reach; once she has walked in it is
    // 2 m. The player therefore never has to move in this test.
    jugador->transform()->setPosition({0, 0, 2});  // by the spot where she stops
    const double t0 = w.time().time;
    v->OriellaHere();
    v->OriellaHere();  // a second call while she arrives
    EXPECT_TRUE(v->idle);
    // The waits of 4.9 s and 0.2 s close in on the 5 s mark from both sides, so a door opening too
    // early or too late fails.
    segundos(4.9);
    EXPECT_EQ(eventos["open"], 0);
    EXPECT_EQ(animador->GetInteger("Estado"), 1) << "she stands on her start";
    segundos(0.2);
    EXPECT_EQ(eventos["open"], 1);
    EXPECT_FALSE(v->idle);
    EXPECT_TRUE(v->MoveEndEnter);
    segundos(0.1);
    EXPECT_EQ(animador->GetInteger("Estado"), 0) << "walking";
    EXPECT_LT(donde().x, 10);
    segundos(2);
    EXPECT_EQ(eventos["close"], 1) << "the door closes 2 s after it opened";
    // The comparison is exact, so she has to end on the point itself and not merely within a step
    // of it.
    EXPECT_EQ(donde(), glm::vec3(0)) << "10 m at 0.1 m a step is 2 s";
    EXPECT_EQ(animador->GetInteger("Estado"), 1);
    EXPECT_TRUE(frases().empty()) << "the player stood near all along, but phrase 1 is armed only at 8 s";
    // This brings the clock to 8.2 s after the call, just past the moment when the first phrase is
    // armed.
    segundos(1.0);
    ASSERT_EQ(frases(), std::vector<int>{1});
    EXPECT_NEAR(cuandoFrase(1) - t0, 8, 0.05);
    const auto visita = deTipo("visitor");
    EXPECT_EQ(visita.front()["change"], "arrive");
    EXPECT_EQ(std::count_if(visita.begin(), visita.end(), [](const json& r) { return r["change"] == "arrive"; }), 1)
        << "the second call was ignored";
}

TEST_F(Visitante, NothingIsSaidUnlessThePlayerIsWithinHalfTheClampedRangeAndOutsideTwentyCentimetres) {
    v->OriellaHere();
    // Nine seconds cover the whole arrival. With the player still 50 m away, phrase 1 is armed but
    // unsaid when the cases begin.
    segundos(9);
    struct Caso {
        const char* nombre;
        float distancia;
        bool listo;
        bool habla;
    };
    // The pairs sit on either side of each limit, and both limits themselves are excluded. The
    // last case stands at a good distance, so only the ready flag can keep her silent.
    const Caso casos[] = {
        {"far", 5.0f, true, false},       {"inside half", 4.9f, true, true},
        {"too close", 0.2f, true, false}, {"just out of reach", 0.25f, true, true},
        {"not ready", 2, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v->itsReady = c.listo;
        // A phrase that was said disarms itself, so each case arms it again and does not depend on
        // the one before.
        v->fphr1 = true;
        jugador->transform()->setPosition(donde() + glm::vec3(c.distancia, 0, 0));
        const size_t antes = frases().size();
        w.Frame(kDt);
        w.Frame(kDt);
        EXPECT_EQ(frases().size(), antes + (c.habla ? 1 : 0));
        // Nearness is compared only when she is ready; what the flag holds otherwise is left open
        // here.
        if (c.listo) {
            EXPECT_EQ(v->playerOriellaNerby, c.habla);
        }
        EXPECT_EQ(v->fphr1, !c.habla) << "a phrase not said stays armed";
        // Longer than the 2.2 s of phrase 1, so a phrase said in this case is over before the next
        // one starts.
        segundos(2.5);
    }
}

TEST_F(Visitante, TheAnswersLeadToRunningAwayOrToThePizzaAction) {
    struct Caso {
        const char* nombre;
        bool huye, pizza;  // Answer2, Answer2_5
    };
    const Caso casos[] = {{"run for help", true, false}, {"stay", false, true}, {"both", true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases share one visitor, so the records and counts of the previous case have to go
        // first.
        trazas.clear();
        eventos.clear();
        v->transform()->setPosition({0, 0, 0});
        // Arming phrase 1 by hand, with her already on the inner spot, skips the arrival and its 8
        // s.
        v->fphr1 = true;
        cerca();
        segundos(2.3);
        EXPECT_EQ(eventos["after1"], 1) << "phrase 1 ends after 2.2 s";
        EXPECT_FALSE(subtitulos[0]->activeSelf());
        // The player leaves before the answer is given. Otherwise phrase 2 could follow at once
        // and its waiting would not be seen.
        lejos();
        v->Answer1();
        EXPECT_EQ(eventos["hide1"], 1);
        segundos(1);
        EXPECT_EQ(frases(), std::vector<int>{1}) << "phrase 2 waits for the player";
        cerca();
        segundos(0.6);
        EXPECT_EQ(frases(), (std::vector<int>{1, 2}));
        EXPECT_TRUE(subtitulos[1]->activeSelf());
        segundos(5);
        EXPECT_EQ(eventos["after2"], 1);
        EXPECT_FALSE(subtitulos[1]->activeSelf());
        segundos(2);
        EXPECT_EQ(frases(), (std::vector<int>{1, 2})) << "staying near repeats nothing";
        // In the last case both answers are given in the same frame, so the two sequences have to
        // run side by side without stopping each other.
        if (c.huye) v->Answer2();
        if (c.pizza) v->Answer2_5();
        EXPECT_EQ(eventos["hide2"], (c.huye ? 1 : 0) + (c.pizza ? 1 : 0));
        const double t = w.time().time;
        segundos(1.2);
        EXPECT_EQ(eventos["run_away"], c.huye ? 1 : 0) << "1 s after the answer";
        // Within 1.2 s each answer adds one phrase to the two already said: 3 for running away, 4
        // for the pizza action. Both together make four.
        EXPECT_EQ(frases().size(), 2u + (c.huye ? 1 : 0) + (c.pizza ? 1 : 0));
        // Long enough for either sequence to finish: the last phrase of the pizza action comes
        // about 8.8 s after the answer.
        segundos(19);
        if (c.huye) {
            EXPECT_EQ(eventos["open"], 1) << "the door opens for her leaving";
            EXPECT_EQ(eventos["close"], 1);
            EXPECT_FALSE(v->MoveAway);
            EXPECT_FALSE(subtitulos[2]->activeSelf());
        }
        if (c.pizza) {
            EXPECT_EQ(eventos["act"], 1);
            EXPECT_EQ(eventos["end_act"], 1);
            EXPECT_EQ(eventos["final"], 1);
            EXPECT_EQ(frases(), c.huye ? (std::vector<int>{1, 2, 3, 4, 5, 6}) : (std::vector<int>{1, 2, 4, 5, 6}));
            EXPECT_NEAR(cuandoFrase(5) - t, 5.8, 0.05);
            EXPECT_NEAR(cuandoFrase(6) - cuandoFrase(5), 3, 0.05);
            for (auto* s : subtitulos) EXPECT_FALSE(s->activeSelf());
            EXPECT_TRUE(v->ActBool) << "it stays set";
            EXPECT_EQ(animador->GetInteger("Estado"), 2);
        } else {
            EXPECT_EQ(eventos["final"], 0);
            EXPECT_EQ(donde(), glm::vec3(10, 0, 0)) << "gone back to the porch";
        }
        // The action flag stays set after the sequence, so it is cleared by hand together with the
        // leaving flags; left set, they would carry over into the next case.
        v->ActBool = false;
        v->MoveAway = v->RotAway = false;
    }
}
