// The enemy controller: the idle start, the patrol-alert cycle, the transitions of its state
// machine, the noises it hears or refuses, and its constants per difficulty level.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "enemigo_fixture.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Preferencias.h"

namespace {
using casa::Casa;
using casa::Opciones;
using E = EN_Enemigo::Estado;
using A = EN_Enemigo::Accion;
using V = EN_Enemigo::EventoEspecial;

// Builds the option sets shared by the tests below. Most start from SinJugador, so that sight
// cannot start a chase unless a test moves the player into view.
class Enemigo : public DatosDePrueba {
protected:
    // A player far behind a wall, where the sight never reaches.
    static Opciones SinJugador() {
        // The screen stands at z -25, between the house's centre and the player at z -30. It is 10
        // m wide and reaches from the floor to 3 m, well above the player's 0.95 m.
        Opciones o;
        o.jugador = {0, 0.95f, -30};
        o.extra.push_back(casa::Caja("screen", {0, 1.5f, -25}, {10, 3, 0.3f}));
        return o;
    }
    // An island the agent cannot reach: a noise there has a partial path.
    static Opciones ConIsla(Opciones o) {
        // The box is 2 m high with its centre at y 1, so its top is at y 2. The noise at {20, 2,
        // -10} therefore lies on top of it, out of the agent's reach.
        o.extra.push_back(casa::Caja("island", {20, 1, -10}, {4, 2, 4}));
        return o;
    }
};

}  // namespace

TEST_F(Enemigo, StandsStillFor20SecondsThenPatrolsAtItsSpeed) {
    Casa c(SinJugador());
    glm::vec3 inicio = c.posEnemigo();
    // 995 frames of 0.02 s, just short of the delay. The 0.2 s below add ten more, ending at 20.1
    // s, past the expected start at 20.02 s.
    c.segundos(19.9f);
    EXPECT_FALSE(c.enemigo()->_comenzoAMoverse);
    EXPECT_LT(glm::distance(c.posEnemigo(), inicio), 1e-4f) << "no state, no movement";
    EXPECT_TRUE(deTipo("enemy").empty());
    c.segundos(0.2f);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
    EXPECT_EQ(c.enemigo()->accionActual(), A::Patrullar);
    EXPECT_FLOAT_EQ(c.agente()->speed, 0.9f) << "patrol speed of the normal level";
    auto r = deTipo("enemy");
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r.front()["t"].get<double>(), 20.02, 0.021) << "20 s after the first frame (at 0.02 s)";
    EXPECT_EQ(r.front()["state"], "Patrulla");
    // Two seconds at 0.9 m/s give at most 1.8 m, so asking for more than 1 m leaves room for
    // turning and speeding up.
    c.segundos(2);
    EXPECT_GT(glm::distance(c.posEnemigo(), inicio), 1.0f) << "walking to a patrol point";
}

TEST_F(Enemigo, PatrolAlertPatrolCycle) {
    Opciones o = SinJugador();
    // A single patrol point makes the destination, and so the arrival time, known in advance.
    o.puntos = {{0, 0, 4}};
    Casa c(o);
    // The first frame sets the speeds and times of the level. The patrol is started by hand after
    // it, which skips the 20 s wait.
    c.pasos(1);
    c.enemigo()->ComenzarAPatrullar();
    ASSERT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
    // 3.5 m at 0.9 m/s: about 4 s to the stopping distance.
    double llegada = -1;
    // Stepping frame by frame catches the time of the change to within one frame. The limit of 500
    // frames is 10 s, and llegada stays at -1 if the alert never comes, which fails the check
    // below.
    for (int i = 0; i < 500 && llegada < 0; ++i) {
        c.pasos(1);
        if (c.enemigo()->estadoActual() == E::Alerta) llegada = c.w.time().time;
    }
    ASSERT_GT(llegada, 3.0);
    EXPECT_LT(llegada, 6.0);
    EXPECT_TRUE(c.agente()->isStopped) << "the alert stands and looks around";
    EXPECT_EQ(c.enemigo()->accionActual(), A::Observar);
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(0, 0, 4)), 0.6f);
    while (c.enemigo()->estadoActual() == E::Alerta) c.pasos(1);
    // 6.25 s is 312.5 frames, so the change can only fall on a neighbouring frame; the tolerance
    // is just over one frame.
    EXPECT_NEAR(c.w.time().time - llegada, 6.25, 0.021) << "the alert time of the normal level";
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
}

TEST_F(Enemigo, WithEveryPointWithinTheStoppingDistanceItNeverTurnsAlert) {
    Opciones o = SinJugador();
    // Both points lie about 0.2 m from the enemy's start, so there is no walk whose end could
    // count as an arrival.
    o.puntos = {{0.2f, 0, 0}, {-0.2f, 0, 0.1f}};
    Casa c(o);
    c.pasos(1);
    c.enemigo()->ComenzarAPatrullar();
    c.segundos(3);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
    // The trace is searched as well as the final state, since an alert that began and ended within
    // the 3 s would not show in the latter.
    for (auto& r : deTipo("enemy")) EXPECT_NE(r["state"], "Alerta");
}

// Each case builds its own house, brings the enemy to a starting state with antes, applies one
// suceso and checks state and action together. Cases whose event steps no frame also require the
// change to happen inside the call itself.
TEST_F(Enemigo, Transitions) {
    struct Caso {
        const char* nombre;
        std::function<void(Casa&)> antes;  // brings the enemy to its state
        std::function<void(Casa&)> suceso;
        E estado;
        A accion;
    };
    auto patrulla = [](Casa& c) {
        c.enemigo()->ComenzarAPatrullar();
        c.pasos(2);
    };
    auto alerta = [](Casa& c) {
        c.enemigo()->ActivarEstado(E::Alerta, V::Nulo, false);
        c.pasos(1);
    };
    auto persiguiendoRuido = [](Casa& c) {
        // The noise is about 11.3 m from the origin. At the chase speed of 0.7 m/s the walk takes
        // roughly 16 s, so the case that runs 18 s ends after the arrival but before the 6.25 s
        // alert is over.
        c.enemigo()->Ruido({8, 0, 8}, V::Nulo);
        c.pasos(1);
    };
    auto ver = [](Casa& c) {
        // Puts the player in the enemy's view, 6 m along z and away from the screen. The frames
        // let the vision notice him, as nothing tells the controller directly.
        c.ponerJugador({0, 0.95f, 6});
        c.pasos(2);
    };
    const std::vector<Caso> casos = {
        {"no state: the delayed patrol start", [](Casa&) {}, [](Casa& c) { c.segundos(20.1f); }, E::Patrulla,
         A::Patrullar},
        {"no state: a noise", [](Casa&) {},
         [](Casa& c) {
             c.enemigo()->Ruido({8, 0, 8}, V::Nulo);
         },
         E::Persecucion, A::Perseguir},
        {"no state: the player seen", [](Casa&) {}, ver, E::Persecucion, A::Perseguir},
        {"patrol: the player seen", patrulla, ver, E::Persecucion, A::Perseguir},
        {"patrol: a noise", patrulla,
         [](Casa& c) {
             c.enemigo()->Ruido({8, 0, 8}, V::EscucharCrujido);
         },
         E::Persecucion, A::Perseguir},
        {"alert: a noise", alerta,
         [](Casa& c) {
             c.enemigo()->Ruido({8, 0, 8}, V::Nulo);
         },
         E::Persecucion, A::Perseguir},
        {"alert: its time elapsed", alerta, [](Casa& c) { c.segundos(6.3f); }, E::Patrulla, A::Patrullar},
        {"alert: ContinuarPatrullando", alerta, [](Casa& c) { c.enemigo()->ContinuarPatrullando(); }, E::Patrulla,
         A::Patrullar},
        {"patrol: ContinuarPatrullando keeps the patrol", patrulla,
         [](Casa& c) { c.enemigo()->ContinuarPatrullando_SinVoz(); }, E::Patrulla, A::Patrullar},
        {"chasing a noise: its place reached", persiguiendoRuido, [](Casa& c) { c.segundos(18); }, E::Alerta,
         A::Observar},
        {"chasing a noise: TrueDestination", persiguiendoRuido,
         [](Casa& c) {
             c.enemigo()->TrueDestination();
             c.pasos(1);
         },
         E::Alerta, A::Observar},
        {"chasing a noise: ContinuarPatrullando", persiguiendoRuido,
         [](Casa& c) { c.enemigo()->ContinuarPatrullando(); }, E::Patrulla, A::Patrullar},
        {"the patrol start after a state was given: nothing", alerta,
         [](Casa& c) { c.enemigo()->ComenzarAPatrullar(); }, E::Alerta, A::Observar},
        {"catching (_atacando): no state change", alerta,
         [](Casa& c) {
             // The flag must refuse both ways in: the noise, which would start a chase, and the
             // direct request for a patrol. Either one getting through would end the alert set by
             // antes.
             c.enemigo()->_atacando = true;
             c.enemigo()->Ruido({8, 0, 8}, V::Nulo);
             c.enemigo()->ActivarEstado(E::Patrulla, V::Nulo, false);
         },
         E::Alerta, A::Observar},
        {"switched off: no state change", alerta,
         [](Casa& c) {
             // The state is asked for after the object is switched off, so the request reaches a
             // component whose object is inactive. The earlier alert must still be reported.
             c.obj("enemy")->SetActive(false);
             c.enemigo()->ActivarEstado(E::Persecucion, V::Nulo, false);
         },
         E::Alerta, A::Observar},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Casa c(SinJugador());
        c.pasos(1);  // the enemy's first frame: its level's speeds and times
        caso.antes(c);
        caso.suceso(c);
        EXPECT_EQ(c.enemigo()->estadoActual(), caso.estado);
        EXPECT_EQ(c.enemigo()->accionActual(), caso.accion);
        // At most one state routine runs.
        int rutinas = c.enemigo()->estadoPatrulla.running() + c.enemigo()->estadoAlerta.running() +
                      c.enemigo()->estadoPersecucion.running();
        // A state change has to stop the routine of the state it leaves. Two running together
        // would both drive the same agent and could each switch the state later.
        EXPECT_LE(rutinas, 1);
    }
}

TEST_F(Enemigo, NoisesHeardOrRefused) {
    struct Caso {
        const char* nombre;
        std::function<void(Casa&)> antes;
        glm::vec3 ruido;
        bool oido;           // a new destination at the noise
        const char* motivo;  // the trace's reason
        V eventoEsperado;    // the voices' pending event afterwards
    };
    auto patrulla = [](Casa& c) {
        c.enemigo()->ComenzarAPatrullar();
        c.pasos(2);
        // Clears whatever the start of the patrol left pending, so that an event found after the
        // noise can only come from the noise. The two setups below do the same.
        c.get<EN_Voces>("voices")->eventoEspecial = V::Nulo;
    };
    auto persiguiendoJugador = [](Casa& c) {
        c.ponerJugador({0, 0.95f, 6});
        c.pasos(2);
        c.get<EN_Voces>("voices")->eventoEspecial = V::Nulo;
    };
    auto persiguiendoPerdido = [](Casa& c) {
        c.ponerJugador({0, 0.95f, 6});
        c.pasos(2);
        // The player has to be seen first and hidden afterwards: this turns the pursuit of a
        // visible player, which refuses noises, into one of a lost point, which accepts them.
        c.jugador()->Escondido = true;
        c.pasos(2);
        ASSERT_TRUE(c.vision()->JugadorPerdido());
        c.get<EN_Voces>("voices")->eventoEspecial = V::Nulo;
    };
    // Distances count from near the origin, as two patrol frames at 0.9 m/s move the enemy under 4
    // cm. The noise 0.3 m away is thus already reached, while the one at {10, 0, -6} needs a real
    // walk.
    const std::vector<Caso> casos = {
        {"patrolling, a full path", patrulla, {10, 0, -6}, true, "chase", V::EscucharMuñeco},
        {"within the stopping distance", patrulla, {0.3f, 0, 0}, false, "already_there", V::Nulo},
        {"a partial path (an island)", patrulla, {20, 2, -10}, false, "partial_path", V::Nulo},
        {"chasing the seen player", persiguiendoJugador, {10, 0, -6}, false, "chasing_player", V::Nulo},
        {"chasing a lost point", persiguiendoPerdido, {10, 0, -6}, true, "new_destination", V::EscucharMuñeco},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The records outlive the house of each case. Without clearing them, the second case would
        // find two noise records where exactly one is expected.
        trazas.clear();
        Casa c(ConIsla(SinJugador()));
        c.pasos(1);
        caso.antes(c);
        // Kept from before the noise, because a refused one must leave the old destination
        // untouched, including when there was none.
        auto antes = c.enemigo()->ObjetivoNoConstante();
        c.enemigo()->Ruido(caso.ruido, V::EscucharMuñeco);
        auto r = deTipo("noise");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0]["heard"].get<bool>(), caso.oido);
        EXPECT_EQ(r[0]["reason"], caso.motivo);
        EXPECT_EQ(r[0]["kind"], "EscucharMuñeco");
        EXPECT_EQ(c.get<EN_Voces>("voices")->eventoEspecial, caso.eventoEsperado);
        if (caso.oido) {
            EXPECT_EQ(c.enemigo()->estadoActual(), E::Persecucion);
            ASSERT_TRUE(c.enemigo()->ObjetivoNoConstante().has_value());
            // A heard noise is a fixed point, so the moving target must be empty. Having both set
            // would leave two destinations competing.
            EXPECT_FALSE(c.enemigo()->ObjetivoConstante().has_value());
            glm::vec3 p = *c.enemigo()->ObjetivoNoConstante();
            EXPECT_NEAR(p.x, caso.ruido.x, 0.2f);
            EXPECT_NEAR(p.z, caso.ruido.z, 0.2f);
            EXPECT_NEAR(p.y, 0.1f, 0.1f) << "the ground point under the noise";
            c.pasos(1);
            // The speed is checked a frame later, when the chase has taken effect. At the normal
            // level the chase is slower than the patrol, 0.7 against 0.9 m/s, so the value tells
            // the two apart.
            EXPECT_FLOAT_EQ(c.agente()->speed, 0.7f) << "at chase speed";
        } else {
            EXPECT_EQ(c.enemigo()->ObjetivoNoConstante(), antes) << "the destination is kept";
        }
    }
}

TEST_F(Enemigo, AHeardNoiseIsReachedThenAlertThenPatrol) {
    Casa c(SinJugador());
    c.pasos(1);
    c.enemigo()->ComenzarAPatrullar();
    c.pasos(2);
    c.enemigo()->Ruido({4, 0, 0}, V::Nulo);
    // Both waits are limited by simulated time, so a state that never ends fails the checks
    // instead of hanging the run. The 4 m walk at 0.7 m/s needs about 6 s at most, well under the
    // 15 s allowed.
    double t0 = c.w.time().time;
    while (c.enemigo()->estadoActual() == E::Persecucion && c.w.time().time - t0 < 15) c.pasos(1);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Alerta);
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(4, 0, 0)), 0.7f);
    double t1 = c.w.time().time;
    while (c.enemigo()->estadoActual() == E::Alerta && c.w.time().time - t1 < 10) c.pasos(1);
    EXPECT_NEAR(c.w.time().time - t1, 6.25, 0.021);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
}

TEST_F(Enemigo, ANoiseDuringAKnockOutSwitchesTheStateButNotTheDestination) {
    Casa c(SinJugador());
    c.pasos(1);
    c.enemigo()->ActivarEstado(E::Alerta, V::Nulo, false);
    c.pasos(1);
    // Comes after the alert has run for a frame, so the enemy has a state and the noise arrives
    // while only the agent is off. The state then changes to chase, but no new destination is set.
    c.enemigo()->DesactivarAgente();
    auto antes = c.enemigo()->ObjetivoNoConstante();
    c.enemigo()->Ruido({8, 0, 8}, V::Nulo);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Persecucion);
    EXPECT_EQ(c.enemigo()->ObjetivoNoConstante(), antes);
    EXPECT_FALSE(c.agente()->updatePosition) << "the agent does not steer the body";
    c.enemigo()->ActivarAgente();
    EXPECT_TRUE(c.agente()->updatePosition);
    EXPECT_FALSE(c.enemigo()->_neutralizado);
}

TEST_F(Enemigo, ConstantsPerDifficultyLevel) {
    struct Caso {
        int nivel;
        float patrulla, persecucion, alerta, neutralizacion, puertas, trampa;
        int practica, normal;  // events raised
    };
    // Level 0 and unknown levels change nothing: the scene's starting values (0) stay.
    const std::vector<Caso> casos = {
        {0, 0, 0, 0, 0, 0, 0, 1, 0},
        {1, 0.2f, 0.3f, 7, 150, 1.1f, 0.4f, 0, 0},
        {2, 0.9f, 0.7f, 6.25f, 90, 0.9f, 0.55f, 0, 1},
        {3, 1, 1.7f, 5.5f, 60, 0.8f, 0.7f, 0, 1},
        {4, 1, 1.9f, 5.5f, 30, 0.8f, 0.9f, 0, 1},
        {5, 1, 1.9f, 5.5f, 15, 0.8f, 0, 0, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE("level " + std::to_string(caso.nivel));
        Opciones o = SinJugador();
        o.nivel = 4;  // the stored level wins over the scene's
        Casa c(o);
        // Stored after the house is built but before its first frame, which is when the enemy
        // takes its level. The listeners below must be in place by then too, as the events are
        // raised in that same frame.
        eng::Preferences::Get().SetInt(ES_Preferencias::NivelDificultad, caso.nivel);
        int practica = 0, normal = 0;
        c.enemigo()->EventPractice.AddListener([&](const eng::Value&) { ++practica; });
        c.enemigo()->EventNormal.AddListener([&](const eng::Value&) { ++normal; });
        c.pasos(1);
        auto* e = c.enemigo();
        EXPECT_EQ(e->levelGame, caso.nivel);
        EXPECT_FLOAT_EQ(e->velocidad_Patrulla(), caso.patrulla);
        EXPECT_FLOAT_EQ(e->velocidad_Persecucion(), caso.persecucion);
        EXPECT_FLOAT_EQ(e->tiempo_Alerta(), caso.alerta);
        EXPECT_FLOAT_EQ(e->tiempo_Neutralizacion(), caso.neutralizacion);
        EXPECT_FLOAT_EQ(e->tiempo_Abrir_Puertas(), caso.puertas);
        EXPECT_FLOAT_EQ(e->spawnKapkanVar, caso.trampa);
        // Level 0 raises only the practice event and levels 2 to 5 only the normal one; level 1
        // and the unknown level 7 raise neither. Counting instead of using flags also catches an
        // event raised twice.
        EXPECT_EQ(practica, caso.practica);
        EXPECT_EQ(normal, caso.normal);
        // The preferences are shared by the whole process, so a level left here would override the
        // scene's own level in later tests.
        eng::Preferences::Get().DeleteAll();
    }
}

TEST_F(Enemigo, OnThePracticeLevelWithoutListenersItNeverMovesAndItsAlertEndsAtOnce) {
    Opciones o = SinJugador();
    o.nivel = 0;
    // The point is 5 m away, so standing still cannot be mistaken for having arrived.
    o.puntos = {{0, 0, 5}};
    Casa c(o);
    glm::vec3 inicio = c.posEnemigo();
    // Runs past the 20 s start delay: the patrol state is entered as usual, but the level leaves
    // the speed at 0.
    c.segundos(25);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
    EXPECT_LT(glm::distance(c.posEnemigo(), inicio), 1e-3f);
    c.enemigo()->ActivarEstado(E::Alerta, V::Nulo, false);
    c.pasos(1);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla) << "an alert of 0 s ends at the next frame";
}

TEST_F(Enemigo, TheMenuChoiceTable) {
    struct Caso {
        Dificultad d;
        float patrulla, persecucion, alerta, neutralizacion, puertas;
        bool fantasma;
    };
    // These values are separate from the stored levels' table: Normal chases at 1.35 with a
    // neutralization time of 7 here, against 0.7 and 90 for level 2. Changing one table must not
    // be expected to change the other.
    const std::vector<Caso> casos = {
        {Dificultad::Extremo, 1, 1.7f, 5, 20, 0.65f, false},   {Dificultad::Fantasma, 1, 1.7f, 5, 20, 0.65f, true},
        {Dificultad::Dificil, 1, 1.7f, 5.5f, 30, 0.8f, false}, {Dificultad::Normal, 0.9f, 1.35f, 6.25f, 7, 0.9f, false},
        {Dificultad::Facil, 0.2f, 0.3f, 7, 60, 1.1f, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.d));
        Casa c(SinJugador());
        auto* estado = c.w.CreateObject("Game State")->AddComponent<ES_EstadoJuego>();
        estado->dificultad = caso.d;
        auto* obstaculo = c.obj("player")->AddComponent<eng::NavMeshObstacle>();
        // The obstacle starts off and the enemy's sight starts on, so the values checked at the
        // end show what the choice did and not how the scene began.
        obstaculo->setEnabled(false);
        c.jugador()->navMeshObstacle = obstaculo;
        c.vision()->_ignorarJugador = false;
        c.pasos(1);
        auto* e = c.enemigo();
        // Called after the first frame, which applies the stored level's constants. In the
        // opposite order that frame could overwrite the values of the menu choice.
        e->InicializarCaracteristicas();
        EXPECT_FLOAT_EQ(e->velocidad_Patrulla(), caso.patrulla);
        EXPECT_FLOAT_EQ(e->velocidad_Persecucion(), caso.persecucion);
        EXPECT_FLOAT_EQ(e->tiempo_Alerta(), caso.alerta);
        EXPECT_FLOAT_EQ(e->tiempo_Neutralizacion(), caso.neutralizacion);
        EXPECT_FLOAT_EQ(e->tiempo_Abrir_Puertas(), caso.puertas);
        EXPECT_EQ(c.vision()->_ignorarJugador, caso.fantasma) << "the ghost choice blinds the enemy";
        EXPECT_EQ(c.jugador()->Escondido, caso.fantasma) << "and hides the player";
        EXPECT_EQ(obstaculo->enabled(), caso.fantasma) << "and switches the player's obstacle on";
    }
}
