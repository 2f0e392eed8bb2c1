// The enemies at doors: each stands at a closed door for its level's time, opens it as the
// player's hand does and moves on 0.5 s later; open, locked and blocked doors are left alone; only
// the main and third enemy mark the door they open; the safety net finishes an opening that a
// newer door cut short (the third enemy's later, and without clearing the opening flag).
#include <gtest/gtest.h>

#include "enemigo_fixture.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/interaction/IT_DoorAnim.h"
#include "game/interaction/IT_Puerta.h"

namespace {
using namespace casa;

class PuertasEnemigo : public DatosDePrueba {};

json Puerta(const char* id, glm::vec3 en) {
    return {{"id", id},
            {"name", id},
            {"position", {en.x, en.y, en.z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 2, 0.1}}},
                                        {{"type", "IT_Puerta"}, {"grados", 90}, {"interaccionaConEnemigo", true}}})}};
}

// An animated door (a gate, a hatch, a lift door) whose animator the test leaves out.
json PuertaAnimada(const char* id, glm::vec3 en) {
    return {{"id", id},
            {"name", id},
            {"position", {en.x, en.y, en.z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 2, 0.1}}},
                                        {{"type", "IT_DoorAnim"}, {"interaccionaConEnemigo", true}}})}};
}

struct Mundo {
    Casa c;
    EN_EnemigoBase* e;
    IT_Puerta* puerta;
    IT_Puerta* otra;
    IT_DoorAnim* animada;
    explicit Mundo(const char* tipo)
        : c([&] {
              Opciones o;
              o.tipo = tipo;
              o.jugador = {0, 0.95f, -30};
              o.extra = {Puerta("door", {0, 1, 2}), Puerta("other", {3, 1, 2}), PuertaAnimada("gate", {-3, 1, 2})};
              return o;
          }()) {
        c.jugador()->Escondido = true;
        c.segundos(1.6f);  // the second enemy's level comes 1.5 s after its first frame
        e = c.obj("enemy")->GetComponent<EN_EnemigoBase>();
        puerta = c.get<IT_Puerta>("door");
        otra = c.get<IT_Puerta>("other");
        animada = c.get<IT_DoorAnim>("gate");
    }
};

}  // namespace

TEST_F(PuertasEnemigo, AClosedDoorIsOpenedAfterTheLevelsTimeAndTheEnemyMovesOnHalfASecondLater) {
    const std::pair<const char*, bool> casos[] = {
        {"EN_Enemigo", true}, {"EN_EnemigoIlv", false}, {"EN_EnemigoHK", true}};
    for (auto [tipo, marca] : casos) {
        SCOPED_TRACE(tipo);
        Mundo m(tipo);
        const float espera = m.e->tiempo_Abrir_Puertas();
        EXPECT_FLOAT_EQ(espera, 0.9f) << "the normal level";
        m.e->Informar_AbrirPuerta(m.puerta);
        EXPECT_TRUE(m.e->opendoor);
        EXPECT_EQ(m.puerta->IEnemAndIInteract, marca);
        m.c.segundos(espera - 0.04f);
        EXPECT_FALSE(m.puerta->_abierta) << "it stands at the door first";
        m.c.segundos(0.06f);
        EXPECT_TRUE(m.puerta->_abierta);
        EXPECT_TRUE(m.e->opendoor);
        m.c.segundos(0.5f);
        EXPECT_FALSE(m.e->opendoor) << "on its way 0.5 s after the opening";
        EXPECT_FALSE(m.puerta->IEnemAndIInteract);
    }
}

TEST_F(PuertasEnemigo, OpenLockedAndBlockedDoorsAreLeftAlone) {
    struct Caso {
        const char* nombre;
        bool abierta, conLlave, cerrojoAbierto, bloqueada;
        bool abre;
    };
    const Caso casos[] = {
        {"open", true, false, false, false, false},
        {"locked", false, true, false, false, false},
        {"unlocked by its key", false, true, true, false, true},
        {"blocked", false, false, false, true, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Mundo m("EN_Enemigo");
        m.puerta->_abierta = caso.abierta;
        m.puerta->cerradaConLlave = caso.conLlave;
        m.puerta->_cerrojoAbierto = caso.cerrojoAbierto;
        m.puerta->bloqueada = caso.bloqueada;
        trazas.clear();
        m.e->Informar_AbrirPuerta(m.puerta);
        EXPECT_EQ(m.e->opendoor, caso.abre) << "no pause for a door it leaves";
        m.c.segundos(1.5f);
        EXPECT_EQ(m.puerta->_abierta, caso.abierta || caso.abre);
        EXPECT_TRUE(deTipo("observe").empty()) << "nothing shows on the player's line";
    }
}

TEST_F(PuertasEnemigo, TheSafetyNetFinishesAnOpeningCutShortByANewerDoor) {
    struct Caso {
        const char* tipo;
        float libera;  // seconds after the first touch at which opendoor is cleared; 0: never
    };
    const Caso casos[] = {{"EN_Enemigo", 0.9f + 0.5f}, {"EN_EnemigoHK", 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        Mundo m(caso.tipo);
        m.otra->_abierta = true;
        m.e->Informar_AbrirPuerta(m.puerta);
        m.c.segundos(0.3f);
        m.e->Informar_AbrirPuerta(m.otra);  // open: left alone, but the first opening is stopped
        m.c.segundos(1.2f - 0.3f);
        EXPECT_FALSE(m.puerta->_abierta) << "the first door keeps the state it had reached";
        EXPECT_TRUE(m.e->opendoor);
        m.c.segundos(0.3f);
        EXPECT_EQ(m.e->opendoor, caso.libera == 0) << "1.5 s after the touch";
        m.c.segundos(8);
        EXPECT_EQ(m.e->opendoor, caso.libera == 0) << "the third enemy's net leaves the flag set";
    }
}

TEST_F(PuertasEnemigo, AnAnimatedDoorIsOpenedByTheSameRoutineAndLeftAloneWhenLockedBlockedOrOpen) {
    struct Caso {
        const char* nombre;
        bool abierta, conLlave, cerrojoAbierto, bloqueada;
        bool abre, rehusa;
    };
    const Caso casos[] = {
        {"closed", false, false, false, false, true, false},
        {"unlocked by its key", false, true, true, false, true, false},
        {"locked", false, true, false, false, false, true},
        {"blocked", false, false, false, true, false, true},
        {"open", true, false, false, false, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Mundo m("EN_Enemigo");
        IT_DoorAnim* d = m.animada;
        d->_abierta = caso.abierta;
        d->cerradaConLlave = caso.conLlave;
        d->_cerrojoAbierto = caso.cerrojoAbierto;
        d->bloqueada = caso.bloqueada;
        trazas.clear();
        m.e->Informar_AbrirPuerta(d);
        EXPECT_EQ(m.e->opendoor, caso.abre);
        m.c.segundos(0.9f - 0.04f);
        EXPECT_EQ(d->_abierta, caso.abierta) << "it stands at the door first";
        m.c.segundos(0.06f);
        EXPECT_EQ(d->_abierta, caso.abierta || caso.abre);
        // No mark on an animated door, so no last wait: on its way 0.5 s after the opening.
        m.c.segundos(0.5f);
        EXPECT_FALSE(m.e->opendoor);
        std::vector<std::string> cambios;
        for (auto& r : deTipo("enemy_door")) cambios.push_back(r["change"]);
        std::vector<std::string> esperados;
        if (caso.abre) esperados = {"opening", "opened"};
        if (caso.rehusa) esperados = {"refused"};
        EXPECT_EQ(cambios, esperados);
        EXPECT_TRUE(deTipo("observe").empty()) << "nothing shows on the player's line";
    }
}
