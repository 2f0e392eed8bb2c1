// The three enemies side by side, each alone in the small house: the same speeds and waits of a
// level, each its own kill sequence, its own voice on the chase, and only the main enemy drops
// bear traps when it turns alert.
#include <gtest/gtest.h>

#include "enemigo_fixture.h"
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
