// The three enemies side by side, each alone in the small house: the same speeds and waits of a
// level, each its own kill sequence, its own voice on the chase, and only the main enemy drops
// bear traps when it turns alert; and the wait before each goes back on patrol after a catch or
// after the sequence without one.
#include <gtest/gtest.h>

#include "enemigo_fixture.h"
#include "engine/core/Reflect.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/player/JG_AnimacionMorir.h"

namespace {
using namespace casa;

class Variantes : public DatosDePrueba {};

std::vector<json> De(const std::vector<json>& v, const char* clave, const char* valor) {
    std::vector<json> r;
    for (auto& x : v)
        if (x.value(clave, "") == valor) r.push_back(x);
    return r;
}

}  // namespace

TEST_F(Variantes, SameLevelValuesOwnKillOwnVoiceTrapsOnlyFromTheMain) {
    struct Caso {
        const char* tipo;
        const char* muerte;  // the kill sequence the catch plays
        const char* voz;     // who speaks when the chase begins ("" nobody)
        bool trampas;        // alerts drop bear traps
    };
    const Caso casos[] = {
        {"EN_Enemigo", "standard", "", true},
        {"EN_EnemigoIlv", "second", "", false},
        {"EN_EnemigoHK", "third", "third", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        trazas.clear();
        // The hard level, the player 5 m in front.
        Opciones o;
        o.tipo = caso.tipo;
        o.nivel = 3;
        o.jugador = {0, 0.95f, 5};
        o.extra = {{{"id", "rig"}, {"name", "Rig"}, {"components", json::array({{{"type", "JG_AnimacionMorir"}}})}},
                   {{"id", "trap"}, {"name", "Trap"}, {"active", false}, {"components", json::array()}}};
        Casa c(o);
        c.w.Seed(3);
        c.jugador()->jugadorAnimacionMorir = c.get<JG_AnimacionMorir>("rig");
        auto* e = c.obj("enemy")->GetComponent<EN_EnemigoBase>();
        if (auto* principal = dynamic_cast<EN_Enemigo*>(e)) {
            principal->capcan = c.obj("trap");
            principal->spawnCapcan = c.obj("spawn")->transform();
        }
        c.jugador()->Escondido = true;
        c.segundos(1.6f);  // the second enemy's level comes 1.5 s after its first frame
        EXPECT_FLOAT_EQ(e->tiempo_Alerta(), 5.5f);
        EXPECT_FLOAT_EQ(e->tiempo_Abrir_Puertas(), 0.8f);
        EXPECT_FLOAT_EQ(e->velocidad_Patrulla(), e->easyPatrolHard);
        EXPECT_FLOAT_EQ(e->velocidad_Persecucion(), e->easyChaseHard);
        EXPECT_FLOAT_EQ(e->tiempo_Neutralizacion(), e->easyKilledTimeHard);

        // Forty alerts: traps follow from the main enemy only (its hard chance is 0.7).
        for (int i = 0; i < 40; ++i) {
            e->ActivarEstado(EN_Enemigo::Estado::Alerta, EN_Enemigo::EventoEspecial::Nulo, true);
            e->ActivarEstado(EN_Enemigo::Estado::Patrulla, EN_Enemigo::EventoEspecial::Nulo, true);
        }
        c.segundos(4.2f);
        EXPECT_EQ(!deTipo("bear_trap").empty(), caso.trampas);

        // Seen, chased and caught.
        trazas.clear();
        c.jugador()->Escondido = false;
        c.segundos(12);
        auto capturas = deTipo("catch");
        ASSERT_FALSE(capturas.empty());
        auto muertes = deTipo("kill");
        ASSERT_FALSE(muertes.empty());
        EXPECT_EQ(muertes[0]["kind"], caso.muerte);
        auto voces = deTipo("voice");
        if (*caso.voz) {
            EXPECT_FALSE(De(voces, "enemy", caso.voz).empty()) << "a line on the chase";
        } else {
            EXPECT_TRUE(voces.empty()) << "no line on the chase";
        }
    }
}

TEST_F(Variantes, TheWaitBeforeThePatrolAfterACatchOrTheSequenceWithoutOne) {
    struct Caso {
        const char* tipo;
        bool captura;     // a catch, else the sequence without one
        double patrulla;  // seconds from its start to the patrol
    };
    const Caso casos[] = {
        {"EN_Enemigo", true, 23.015},     {"EN_Enemigo", false, 23.015},  {"EN_EnemigoIlv", true, 23.015},
        {"EN_EnemigoIlv", false, 23.015}, {"EN_EnemigoHK", true, 17.015}, {"EN_EnemigoHK", false, 23.015},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.tipo << (caso.captura ? " catch" : " without"));
        Opciones o;
        o.tipo = caso.tipo;
        o.jugador = {5, 0.95f, -5};  // behind, out of sight
        o.extra = {{{"id", "rig"}, {"name", "Rig"}, {"components", json::array({{{"type", "JG_AnimacionMorir"}}})}}};
        Casa c(o);
        c.jugador()->jugadorAnimacionMorir = c.get<JG_AnimacionMorir>("rig");
        auto* e = c.obj("enemy")->GetComponent<EN_EnemigoBase>();
        c.segundos(1.6f);
        e->Ruido({10, 0, 10}, EN_Enemigo::EventoEspecial::Nulo);  // chasing a noise, far away
        c.pasos(1);
        ASSERT_NE(e->estadoActual(), EN_Enemigo::Estado::Patrulla);
        const double t0 = c.w.time().time;
        if (caso.captura)
            e->Atacar();
        else
            e->AtacarSinCaptura();
        double patrulla = -1;
        while (patrulla < 0 && c.w.time().time - t0 < 30) {
            c.pasos(1);
            if (e->estadoActual() == EN_Enemigo::Estado::Patrulla) patrulla = c.w.time().time - t0;
        }
        EXPECT_NEAR(patrulla, caso.patrulla, 0.021);
    }
}

// A scene names the action by number, each enemy in its own order: the third's has its sleep
// before the knock-out.
TEST_F(Variantes, ASceneCallsAnAnimationByTheEnemysOwnNumbers) {
    struct Caso {
        const char* tipo;
        int valor;
        EN_Tipos::Accion accion;
    };
    const Caso casos[] = {{"EN_Enemigo", 4, EN_Tipos::Accion::Fired},
                          {"EN_EnemigoHK", 3, EN_Tipos::Accion::Atacar},
                          {"EN_EnemigoHK", 4, EN_Tipos::Accion::Sleep},
                          {"EN_EnemigoHK", 5, EN_Tipos::Accion::Fired}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.tipo << " " << caso.valor);
        Opciones o;
        o.tipo = caso.tipo;
        Casa c(o);
        auto* e = c.obj("enemy")->GetComponent<EN_EnemigoBase>();
        const eng::TypeInfo* t = eng::Registry::get().byName(caso.tipo);
        ASSERT_NE(t, nullptr);
        const eng::MethodInfo* m = t->findMethod("ReproducirAnimacion");
        ASSERT_NE(m, nullptr);
        m->call(e, eng::Value(caso.valor));
        EXPECT_EQ(e->accionActual(), caso.accion);
    }
}
