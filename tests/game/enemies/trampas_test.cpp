// The main enemy's bear-trap roll on its alert entries: the share of alerts followed by a trap is
// the level's chance, each trap 0.5 to 4 s after its alert, at the trap point, switched on.
#include <gtest/gtest.h>

#include <cmath>

#include "enemigo_fixture.h"

namespace {
using namespace casa;

class TiradaDeTrampas : public DatosDePrueba {};

}  // namespace

TEST_F(TiradaDeTrampas, TrapsFollowAlertsByTheLevelsChance) {
    struct Caso {
        int nivel;
        double probabilidad;
    };
    const Caso casos[] = {{0, 0.0}, {1, 0.4}, {2, 0.55}, {3, 0.7}, {4, 0.9}, {5, 0.0}};
    constexpr int kAlertas = 400;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        // Traces pile up across cases, so without this a level would also count the traps of the
        // levels before it.
        trazas.clear();
        Opciones o;
        o.nivel = caso.nivel;
        // Far straight behind the enemy, which faces +z, so that no sighting adds alerts of its
        // own to the counted ones.
        o.jugador = {0, 0.95f, -30};
        o.extra = {
            {{"id", "trap"}, {"name", "Trap"}, {"active", false}, {"components", json::array()}},
            {{"id", "trap_point"}, {"name", "Trap Point"}, {"position", {3, 0, 4}}, {"components", json::array()}}};
        Casa c(o);
        // A fixed seed per level makes each run's rolls repeatable.
        c.w.Seed(100 + caso.nivel);
        auto* e = c.enemigo();
        e->capcan = c.obj("trap");
        e->spawnCapcan = c.obj("trap_point")->transform();
        c.pasos(1);
        const double t0 = c.w.time().time;
        // No frame runs inside the loop, so t0 is the start time of all the alerts; the return to
        // patrol makes the next call a new entry into alert.
        for (int i = 0; i < kAlertas; ++i) {
            e->ActivarEstado(EN_Enemigo::Estado::Alerta, EN_Enemigo::EventoEspecial::Nulo, true);
            e->ActivarEstado(EN_Enemigo::Estado::Patrulla, EN_Enemigo::EventoEspecial::Nulo, true);
        }
        // Just past the longest delay of 4 s, so even a trap rolled at the last alert has dropped.
        c.segundos(4.2f);
        auto trampas = deTipo("bear_trap");
        const double n = kAlertas * caso.probabilidad;
        // Four standard deviations of a binomial count, plus half a trap: at 0.4 that is 160 give
        // or take about 39.7, while at chance 0 only the 0.5 remains and a single trap fails.
        const double margen = 4 * std::sqrt(kAlertas * caso.probabilidad * (1 - caso.probabilidad)) + 0.5;
        EXPECT_NEAR(static_cast<double>(trampas.size()), n, margen);
        double primera = 1e9, ultima = -1;
        for (auto& t : trampas) {
            EXPECT_EQ(t["change"], "dropped");
            EXPECT_EQ(t["position"], json::array({3.0, 0.0, 4.0}));
            primera = std::min(primera, t["t"].get<double>() - t0);
            ultima = std::max(ultima, t["t"].get<double>() - t0);
        }
        if (!trampas.empty()) {
            EXPECT_GE(primera, 0.5 - 0.02);
            EXPECT_LE(ultima, 4.0 + 0.02);
        }
        int copias = 0;
        // The trap point's name also begins with "Trap", so it is left out by name and the
        // template by pointer.
        for (auto* r : c.w.roots())
            if (r != c.obj("trap") && r->name().rfind("Trap", 0) == 0 && r->name() != "Trap Point" && r->activeSelf())
                ++copias;
        EXPECT_EQ(copias, static_cast<int>(trampas.size())) << "each copy switched on, the template kept off";
        EXPECT_FALSE(c.obj("trap")->activeSelf());
    }
}
