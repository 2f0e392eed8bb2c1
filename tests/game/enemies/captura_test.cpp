// The enemy's catches: the catch conditions, the catch timeline to within a frame, the bed and
// no-catch sequences, striking enemy objects, and the knock-out by fire with its return.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "enemigo_fixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/enemies/EN_ObjetoEnemigo.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"

namespace {
using casa::Casa;
using casa::Opciones;
using E = EN_Enemigo::Estado;
using A = EN_Enemigo::Accion;

// An item in the hand that notes what the dispatcher sends it.
class Anotador : public IT_Recogible {
public:
    std::vector<Accion_Interaccion> recibido;
    void Interaccionar(Accion_Interaccion a, bool) override { recibido.push_back(a); }
};

// An enemy object that notes its strikes and is used up by the first.
class Jarron : public EN_ObjetoEnemigo {
public:
    int golpes = 0;
    bool gastar = true;
    void Interaccionar() override {
        ++golpes;
        if (gastar) Utilizado(true);
    }
    void Disponer(bool d) { Disponible(d); }
};

class Captura : public DatosDePrueba {
protected:
    // The player 0.6 m in front of the enemy: seen and within the 1.2 m catching distance.
    static Opciones Cerca() {
        Opciones o;
        o.jugador = {0, 0.95f, 0.6f};
        return o;
    }
    static double Tiempo(Casa& c) { return c.w.time().time; }
};

}  // namespace

TEST_F(Captura, TheCatchTimeline) {
    Casa c(Cerca());
    auto* item = c.obj("inventory")->AddComponent<Anotador>();
    c.get<IT_Cartera>("inventory")->Asignar_ElementoEnCartera(item);
    int kills = 0;
    c.enemigo()->OnKill.AddListener([&](const eng::Value&) { ++kills; });
    c.pasos(1);
    auto capturas = deTipo("catch");
    ASSERT_EQ(capturas.size(), 1u);
    const double t0 = capturas[0]["t"].get<double>();
    EXPECT_TRUE(c.enemigo()->_atacando);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(c.get<ES_EstadoEscena>("scene_state")->Vidas(), 1) << "the player was told: a day counted";
    EXPECT_EQ(item->recibido, std::vector<Accion_Interaccion>{Accion_Interaccion::DejarEnSuelo});
    EXPECT_TRUE(c.vision()->_ignorarJugador);
    EXPECT_TRUE(c.agente()->isStopped);
    glm::vec3 f = c.obj("enemy")->transform()->forward();
    EXPECT_NEAR(f.z, 1.0f, 1e-4f) << "faces the player, level";

    std::map<std::string, double> cuando;
    auto marcar = [&](const std::string& k, bool cond) {
        if (cond && !cuando.count(k)) cuando[k] = Tiempo(c) - t0;
    };
    glm::vec3 enSpawn{};
    bool quietoHasta23 = true;
    while (Tiempo(c) - t0 < 24) {
        c.pasos(1);
        auto* e = c.enemigo();
        marcar("attack", e->accionActual() == A::Atacar);
        marcar("look", cuando.count("attack") && e->accionActual() == A::Observar);
        marcar("spawn", glm::distance(c.posEnemigo(), glm::vec3(-20, 0, -20)) < 1e-3f);
        marcar("not catching", !e->_atacando);
        marcar("sees", cuando.count("spawn") && !c.vision()->_ignorarJugador);
        marcar("agent on", cuando.count("spawn") && c.agente()->enabled());
        marcar("patrol", e->estadoActual() == E::Patrulla);
        if (cuando.count("spawn") && !cuando.count("patrol")) {
            if (enSpawn == glm::vec3{}) enSpawn = c.posEnemigo();
            quietoHasta23 &= glm::distance(c.posEnemigo(), enSpawn) < 1e-3f;
        }
    }
    const double frame = 0.021;
    EXPECT_NEAR(cuando["attack"], 0.215, frame);
    EXPECT_NEAR(cuando["look"], 0.515, frame);
    EXPECT_NEAR(cuando["spawn"], 6.015, frame);
    EXPECT_NEAR(cuando["not catching"], 6.015, frame);
    EXPECT_NEAR(cuando["sees"], 7.015, frame);
    EXPECT_NEAR(cuando["agent on"], 15.015, frame);
    EXPECT_NEAR(cuando["patrol"], 23.015, frame);
    // It sees the player from the spawn point but stands until the resumption.
    EXPECT_TRUE(quietoHasta23);
    EXPECT_EQ(kills, 1) << "caught once";
    EXPECT_EQ(c.get<ES_EstadoEscena>("scene_state")->Vidas(), 1);
}

TEST_F(Captura, NoCatchOfAPlayerInReachWhoIsNotSeen) {
    struct Caso {
        const char* nombre;
        std::function<void(Casa&)> antes;
    };
    const std::vector<Caso> casos = {
        {"hidden", [](Casa& c) { c.jugador()->Escondido = true; }},
        {"the sight blind", [](Casa& c) { c.vision()->_ignorarJugador = true; }},
        {"behind the enemy, never seen",
         [](Casa& c) {
             c.ponerJugador({0, 0.95f, -0.6f});
         }},
        {"knocked out", [](Casa& c) { c.enemigo()->DesactivarAgente(); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        trazas.clear();
        Casa c(Cerca());
        caso.antes(c);
        c.pasos(30);
        EXPECT_TRUE(deTipo("catch").empty());
        EXPECT_FALSE(c.enemigo()->_atacando);
        EXPECT_EQ(c.get<ES_EstadoEscena>("scene_state")->Vidas(), 0);
    }
}

TEST_F(Captura, TheBedSequencePlaysNoAttackAndDoesNotTurn) {
    Opciones o;
    o.jugador = {5, 0.95f, -5};  // behind, out of sight
    Casa c(o);
    c.pasos(1);
    glm::quat antes = c.obj("enemy")->transform()->rotation();
    int kills = 0;
    c.enemigo()->OnKill.AddListener([&](const eng::Value&) { ++kills; });
    c.enemigo()->Ruido({10, 0, 10}, EN_Enemigo::EventoEspecial::Nulo);  // chasing a noise, far away
    c.enemigo()->Atacar2();
    const double t0 = Tiempo(c);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(c.enemigo()->_atacando);
    EXPECT_EQ(c.get<ES_EstadoEscena>("scene_state")->Vidas(), 1);
    bool atacó = false;
    double spawn = -1, ve = -1, patrulla = -1;
    while (Tiempo(c) - t0 < 16) {
        c.pasos(1);
        atacó |= c.enemigo()->accionActual() == A::Atacar;
        if (spawn < 0 && glm::distance(c.posEnemigo(), glm::vec3(-20, 0, -20)) < 1e-3f) spawn = Tiempo(c) - t0;
        if (ve < 0 && spawn > 0 && !c.vision()->_ignorarJugador) ve = Tiempo(c) - t0;
        if (patrulla < 0 && c.enemigo()->estadoActual() == E::Patrulla) patrulla = Tiempo(c) - t0;
    }
    EXPECT_FALSE(atacó);
    EXPECT_EQ(c.obj("enemy")->transform()->rotation(), antes);
    EXPECT_NEAR(spawn, 5.8, 0.021);
    EXPECT_NEAR(ve, 6.8, 0.021);
    EXPECT_NEAR(patrulla, 14.8, 0.021) << "back on patrol 8 s later";
}

TEST_F(Captura, TheSequenceWithoutACatchTellsThePlayerNothing) {
    Opciones o;
    o.jugador = {5, 0.95f, -5};
    Casa c(o);
    c.pasos(1);
    int kills = 0;
    c.enemigo()->OnKill.AddListener([&](const eng::Value&) { ++kills; });
    c.enemigo()->AtacarKillOther();
    c.segundos(0.6f);
    EXPECT_EQ(c.get<EN_Voces>("voices")->accion, A::Atacar) << "the voices' action of the main enemy";
    c.segundos(6);
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(c.enemigo()->_atacando);
    EXPECT_EQ(c.get<ES_EstadoEscena>("scene_state")->Vidas(), 0);
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(-20, 0, -20)), 1e-3f);
}

TEST_F(Captura, StrikingEnemyObjects) {
    struct Caso {
        const char* nombre;
        const char* etiqueta;
        bool disponible, utilizado, conComponente;
        int golpes;
    };
    const std::vector<Caso> casos = {
        {"available", "EnemyObject", true, false, true, 1},
        {"not available", "EnemyObject", false, false, true, 0},
        {"already used", "EnemyObject", true, true, true, 0},
        {"tagged, without the component", "EnemyObject", true, false, false, 0},
        {"the component, another tag", "Untagged", true, false, true, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Opciones o;
        o.jugador = {0, 0.95f, -30};
        o.extra.push_back(casa::Caja("screen", {0, 1.5f, -25}, {10, 3, 0.3f}));
        Casa c(o);
        // The enemy's trigger zone, with a kinematic body so it reports.
        auto* e = c.obj("enemy");
        auto* zona = e->AddComponent<eng::CapsuleCollider>();
        zona->isTrigger = true;
        zona->height = 1.8f;
        zona->radius = 0.5f;
        zona->center = {0, 0.9f, 0};
        e->AddComponent<eng::Rigidbody>()->isKinematic = true;
        auto* jarron = c.w.CreateObject("Vase");
        jarron->setTag(caso.etiqueta);
        jarron->transform()->setPosition({0, 0.5f, 3});
        auto* caja = jarron->AddComponent<eng::BoxCollider>();
        caja->isTrigger = true;
        Jarron* j = caso.conComponente ? jarron->AddComponent<Jarron>() : nullptr;
        if (j) {
            j->Disponer(caso.disponible);
            if (caso.utilizado) j->Interaccionar();
            j->golpes = 0;
        }
        c.pasos(2);
        c.enemigo()->Ruido({0, 0, 6}, EN_Enemigo::EventoEspecial::Nulo);  // it walks through the vase
        bool parado = false;
        for (int i = 0; i < 400 && !parado; ++i) {
            c.pasos(1);
            parado = c.enemigo()->accionActual() == A::Atacar;
        }
        EXPECT_EQ(parado, caso.golpes > 0);
        if (j) {
            EXPECT_EQ(j->golpes, caso.golpes);
        }
        if (parado) {
            glm::vec3 donde = c.posEnemigo();
            c.segundos(2);
            EXPECT_TRUE(c.agente()->isStopped) << "until another part resumes it";
            EXPECT_LT(glm::distance(c.posEnemigo(), donde), 0.05f);
        }
    }
}

TEST_F(Captura, AKnockOutByFireVanishesTheEnemyAndBringsItBackAwayFromThePlayer) {
    Opciones o;
    o.jugador = {0, 0.95f, -30};
    o.puntos = {{15, 0, 15}};
    o.extra.push_back(casa::Caja("screen", {0, 1.5f, -25}, {10, 3, 0.3f}));
    Casa c(o);
    auto [modelo, cuerpo, disolver] = c.cuerpo();
    auto* e = c.enemigo();
    c.pasos(1);
    e->ActivarEstado(E::Alerta, EN_Enemigo::EventoEspecial::Nulo, false);
    const double t0 = Tiempo(c);
    e->Fired();
    e->Fired();  // once
    EXPECT_EQ(deTipo("knockout").size(), 1u);
    EXPECT_TRUE(e->_neutralizado);
    EXPECT_TRUE(e->_activado);
    EXPECT_TRUE(c.vision()->_ignorarJugador);
    EXPECT_FALSE(c.agente()->updatePosition);
    EXPECT_EQ(e->accionActual(), A::Fired);
    double disuelto = -1, oculto = -1, vuelta = -1, visible = -1;
    while (Tiempo(c) - t0 < 95) {  // 90 s on the normal level
        c.pasos(1);
        double t = Tiempo(c) - t0;
        if (disuelto < 0 && disolver->GetCurrentAnimatorStateInfo(0).IsName("DissolveOut")) disuelto = t;
        if (oculto < 0 && !cuerpo->activeSelf()) oculto = t;
        if (vuelta < 0 && !deTipo("enemy_return").empty()) vuelta = t;
        if (vuelta > 0 && visible < 0 && cuerpo->activeSelf()) visible = t;
    }
    EXPECT_NEAR(disuelto, 1.5, 0.021);
    EXPECT_NEAR(oculto, 3.0, 0.021);
    EXPECT_GE(vuelta, 90.0 - 0.021) << "not before the knock-out time";
    EXPECT_NEAR(visible, vuelta + 1.0, 0.021);
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(15, 0, 15)), 0.1f);
    EXPECT_FALSE(e->_neutralizado);
    EXPECT_FALSE(e->_activado);
    EXPECT_FALSE(c.vision()->_ignorarJugador);
    EXPECT_EQ(e->estadoActual(), E::Patrulla);
}

TEST_F(Captura, AShortKnockOutDoesNotHideTheEnemyAfterItCameBack) {
    Opciones o;
    o.jugador = {0, 0.95f, -30};
    o.puntos = {{15, 0, 15}};
    o.extra.push_back(casa::Caja("screen", {0, 1.5f, -25}, {10, 3, 0.3f}));
    o.nivel = 0;  // the practice level leaves the knock-out time at 0
    Casa c(o);
    auto* cuerpo = c.w.CreateObject("Body", c.obj("enemy")->transform());
    c.enemigo()->animator = cuerpo->AddComponent<eng::Animator>();
    c.pasos(1);
    c.enemigo()->Fired();
    c.segundos(5);
    EXPECT_FALSE(deTipo("enemy_return").empty());
    EXPECT_TRUE(cuerpo->activeSelf()) << "the vanishing was cancelled by the recovery";
}
