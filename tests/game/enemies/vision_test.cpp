// The enemies' sights at their edges: the view angle, walls, a hidden or ignored player, a player
// whose body is switched off, a loss with the player's position of that frame, a player seen
// behind the enemy; and the sensors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemigo_fixture.h"
#include "engine/core/Trace.h"
#include "game/core/ST_AudioHD.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Sensor.h"

namespace {
using casa::Casa;
using casa::Opciones;

// The player's body at yaw grados from the enemy's forward (+z), distancia metres away.
glm::vec3 EnAngulo(float grados, float distancia) {
    float r = glm::radians(grados);
    return {distancia * std::sin(r), 0.95f, distancia * std::cos(r)};
}

class Vista : public DatosDePrueba {};

}  // namespace

TEST_F(Vista, EdgesOfTheSight) {
    struct Caso {
        const char* nombre;
        bool vistoAntes;                    // one frame seen in front before the change
        std::function<void(Casa&)> cambio;  // then this, then one frame
        bool visto, perdido, disponible;
        bool conLugar;  // a place of loss is kept
    };
    const std::vector<Caso> casos = {
        {"100 m away in front, clear line: seen (no distance limit)", false,
         [](Casa& c) { c.ponerJugador(EnAngulo(0, 100)); }, true, false, true, false},
        {"exactly at the 120 degree limit: in front", false, [](Casa& c) { c.ponerJugador(EnAngulo(120, 5)); }, true,
         false, true, false},
        {"the limit on the other side", false, [](Casa& c) { c.ponerJugador(EnAngulo(-120, 5)); }, true, false, true,
         false},
        {"121 degrees, never seen: only the availability", false, [](Casa& c) { c.ponerJugador(EnAngulo(121, 5)); },
         false, false, true, false},
        {"121 degrees after being seen: still seen", true, [](Casa& c) { c.ponerJugador(EnAngulo(121, 5)); }, true,
         false, true, false},
        {"straight behind after being seen: still seen", true, [](Casa& c) { c.ponerJugador(EnAngulo(180, 3)); }, true,
         false, true, false},
        {"a wall in between, never seen: nothing to lose", false,
         [](Casa& c) {
             c.muro({0, 1.5f, 2.5f}, {4, 3, 0.3f});
         },
         false, false, false, false},
        {"a wall in between after being seen: lost", true,
         [](Casa& c) {
             c.muro({0, 1.5f, 2.5f}, {4, 3, 0.3f});
         },
         false, true, false, true},
        {"hidden, never seen: ignored", false, [](Casa& c) { c.jugador()->Escondido = true; }, false, false, false,
         false},
        {"hidden after being seen: lost", true, [](Casa& c) { c.jugador()->Escondido = true; }, false, true, false,
         true},
        {"blind (_ignorarJugador) after being seen: lost", true, [](Casa& c) { c.vision()->_ignorarJugador = true; },
         false, true, false, true},
        {"in a vent's zone (_perderDeVista) after being seen: lost", true,
         [](Casa& c) { c.vision()->_perderDeVista = true; }, false, true, false, true},
        {"blind while behind the enemy: a seen player stays seen", true,
         [](Casa& c) {
             c.ponerJugador(EnAngulo(180, 3));
             c.vision()->_ignorarJugador = true;
         },
         true, false, false, false},
        // The claw machine switches the player's body off: the line then meets nothing.
        {"body switched off after being seen, in front: lost", true, [](Casa& c) { c.obj("player")->SetActive(false); },
         false, true, false, true},
        {"body switched off while behind the enemy after being seen: lost all the same", true,
         [](Casa& c) {
             c.ponerJugador(EnAngulo(180, 3));
             c.obj("player")->SetActive(false);
         },
         false, true, false, true},
        {"body switched off, never seen: nothing to lose", false, [](Casa& c) { c.obj("player")->SetActive(false); },
         false, false, false, false},
        {"in front with a line that hits nothing: only the availability", true,
         [](Casa& c) {
             c.obj("camera")->transform()->setLocalPosition({0, 4, 0});
         },
         true, false, false, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Opciones o;
        o.controlador = false;
        o.jugador = EnAngulo(0, 5);
        Casa c(o);
        if (caso.vistoAntes) {
            c.pasos(1);
            ASSERT_TRUE(c.vision()->JugadorEnVista());
        }
        caso.cambio(c);
        glm::vec3 alPerder = c.obj("player")->transform()->position();
        c.pasos(1);
        EXPECT_EQ(c.vision()->JugadorEnVista(), caso.visto);
        EXPECT_EQ(c.vision()->JugadorPerdido(), caso.perdido);
        EXPECT_EQ(c.vision()->JugadorDisponible(), caso.disponible);
        ASSERT_EQ(c.vision()->ObjetivoPerdido().has_value(), caso.conLugar);
        if (caso.conLugar) {
            glm::vec3 p = *c.vision()->ObjetivoPerdido();
            EXPECT_NEAR(glm::distance(p, alPerder), 0.0f, 1e-3f);
        }
        EXPECT_EQ(c.vision()->_perdidoDeVista, !caso.visto) << "out of sight exactly when not seen";
        // The sight holds the player's transform while it sees the player.
        if (caso.visto) {
            EXPECT_EQ(c.vision()->ObjetivoEnVista(), c.obj("player")->transform());
        }
    }
}

TEST_F(Vista, ALossHappensOnceAndKeepsThePlaceOfThatFrame) {
    Opciones o;
    o.controlador = false;
    o.jugador = EnAngulo(0, 6);
    Casa c(o);
    c.pasos(1);
    ASSERT_TRUE(c.vision()->JugadorEnVista());
    c.muro({0, 1.5f, 3}, {4, 3, 0.3f});
    c.pasos(1);
    ASSERT_TRUE(c.vision()->JugadorPerdido());
    glm::vec3 lugar = *c.vision()->ObjetivoPerdido();
    // The player walks on behind the wall: the place of the loss stays.
    c.ponerJugador({1.5f, 0.95f, 8});
    c.pasos(3);
    EXPECT_TRUE(c.vision()->JugadorPerdido());
    EXPECT_NEAR(glm::distance(*c.vision()->ObjetivoPerdido(), lugar), 0.0f, 1e-4f);
    EXPECT_NEAR(lugar.z, 6.0f, 1e-3f);

    c.vision()->ObjetivoAlcanzado();
    EXPECT_FALSE(c.vision()->JugadorPerdido());
    EXPECT_FALSE(c.vision()->ObjetivoPerdido().has_value());
    EXPECT_TRUE(c.vision()->_perdidoDeVista) << "reached, not seen";
    c.pasos(1);
    EXPECT_FALSE(c.vision()->JugadorPerdido()) << "no second loss without a sighting";

    // Seen again past the wall's end, then lost again: a new place.
    c.ponerJugador({6, 0.95f, 6});
    c.pasos(1);
    ASSERT_TRUE(c.vision()->JugadorEnVista());
    c.jugador()->Escondido = true;
    c.pasos(1);
    ASSERT_TRUE(c.vision()->JugadorPerdido());
    EXPECT_NEAR(c.vision()->ObjetivoPerdido()->x, 6.0f, 1e-3f);
}

TEST_F(Vista, TheSightStartsBlindAndReportsItsChangesToTheTrace) {
    Opciones o;
    o.controlador = false;
    o.jugador = EnAngulo(0, 5);
    o.ciego = true;
    Casa c(o);
    c.pasos(3);
    EXPECT_FALSE(c.vision()->JugadorEnVista()) << "blind until a sequence or the scene clears _ignorarJugador";
    EXPECT_TRUE(deTipo("enemy_sight").empty());
    c.vision()->Invis(false);
    c.pasos(2);
    c.jugador()->Escondido = true;
    c.pasos(2);
    c.vision()->ObjetivoAlcanzado();
    auto r = deTipo("enemy_sight");
    ASSERT_EQ(r.size(), 3u) << "seen, lost, place reached: one record per change";
    EXPECT_TRUE(r[0]["seen"].get<bool>());
    EXPECT_TRUE(r[1]["lost"].get<bool>());
    EXPECT_NEAR(r[1]["position"][2].get<float>(), 5.0f, 1e-3f);
    EXPECT_FALSE(r[2]["lost"].get<bool>());
    EXPECT_TRUE(r[2]["position"].is_null());
}

TEST_F(Vista, ASeenPlayerWalkingBehindTheEnemyIsChasedAtTheLivePosition) {
    Opciones o;
    o.jugador = EnAngulo(0, 6);
    Casa c(o);
    c.pasos(2);
    ASSERT_EQ(c.enemigo()->estadoActual(), EN_Enemigo::Estado::Persecucion);
    ASSERT_TRUE(c.enemigo()->PersiguiendoAlJugador());
    c.ponerJugador(EnAngulo(170, 6));
    c.pasos(1);
    EXPECT_TRUE(c.vision()->JugadorEnVista());
    glm::vec3 destino = c.agente()->destination();
    EXPECT_LT(glm::distance(glm::vec2(destino.x, destino.z), glm::vec2(EnAngulo(170, 6).x, EnAngulo(170, 6).z)), 0.5f)
        << "the agent goes to where the player is now";
}

TEST_F(Vista, ALostPlayerIsChasedToThePlaceOfTheLossAndTheArrivalEndsTheLoss) {
    Opciones o;
    o.jugador = EnAngulo(0, 4);
    Casa c(o);
    c.pasos(2);
    ASSERT_TRUE(c.enemigo()->PersiguiendoAlJugador());
    c.jugador()->Escondido = true;
    c.pasos(1);
    ASSERT_TRUE(c.vision()->JugadorPerdido());
    c.ponerJugador({25, 0.95f, 25});  // far away, behind the enemy's back
    c.pasos(1);
    ASSERT_TRUE(c.enemigo()->ObjetivoNoConstante().has_value());
    EXPECT_NEAR(c.enemigo()->ObjetivoNoConstante()->z, 4.0f, 0.05f) << "the ground point under the place of loss";
    EXPECT_FALSE(c.enemigo()->PersiguiendoAlJugador());
    // Chase speed 0.7 m/s on level 2: 3.5 m to the stopping distance in about 5 s.
    for (int i = 0; i < 600 && c.vision()->JugadorPerdido(); ++i) c.pasos(1);
    EXPECT_FALSE(c.vision()->JugadorPerdido()) << "the lost state ends on arrival";
    EXPECT_EQ(c.enemigo()->estadoActual(), EN_Enemigo::Estado::Alerta);
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(0, 0, 4)), 0.7f);
}

// A player who gets into the claw machine (its body switched off) while chased: the enemy goes to
// where the player was, turns alert there once and patrols after its alert time. Were the body
// still counted as seen, every arrival would end the chase in an alert and the next frame's sight
// check would start it again, the state flipping every frame. The catching distance is set below
// the player's height so that no catch can end the run early.
TEST_F(Vista, ASwitchedOffBodyIsChasedToItsPlaceOnceWithoutTheStateFlipping) {
    Opciones o;
    o.jugador = EnAngulo(0, 4);
    o.atacar = 0.3f;
    Casa c(o);
    c.pasos(2);
    ASSERT_TRUE(c.enemigo()->PersiguiendoAlJugador());
    c.obj("player")->SetActive(false);
    c.segundos(12);
    std::vector<std::string> estados;
    for (auto& r : deTipo("enemy"))
        if (r["change"] == "state") estados.push_back(r["state"]);
    EXPECT_EQ(estados, (std::vector<std::string>{"Persecucion", "Alerta", "Patrulla"}));
    EXPECT_FALSE(c.enemigo()->_atacando);
    EXPECT_FALSE(c.vision()->JugadorEnVista());
}

// A player in sight whom the enemy cannot come within catching distance of (here the catching
// distance is below the player's height): the enemy stands at the end of its way watching, in one
// chase, follows when the player moves on, and turns alert once the player is lost and the place
// reached.
TEST_F(Vista, ASeenPlayerOutOfReachIsWatchedFromTheEndOfTheWayWithoutTheStateFlipping) {
    Opciones o;
    o.jugador = EnAngulo(0, 4);
    o.atacar = 0.3f;
    Casa c(o);
    auto estados = [&] {
        std::vector<std::string> v;
        for (auto& r : deTipo("enemy"))
            if (r["change"] == "state") v.push_back(r["state"]);
        return v;
    };
    c.segundos(8);
    EXPECT_EQ(estados(), (std::vector<std::string>{"Persecucion"}));
    ASSERT_TRUE(c.enemigo()->PersiguiendoAlJugador());
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(0, 0, 4)), 0.7f) << "at the end of its way";
    c.ponerJugador({0, 0.95f, 7});
    c.segundos(6);
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(0, 0, 7)), 0.7f) << "it follows";
    c.jugador()->Escondido = true;
    c.segundos(2);
    EXPECT_EQ(estados(), (std::vector<std::string>{"Persecucion", "Alerta"}));
}

TEST_F(Vista, EachSightReportsToItsOwnController) {
    // The second enemy's sight sends what it sees to the second enemy.
    Opciones o;
    o.jugador = EnAngulo(0, 5);
    o.extra.push_back({{"id", "ilv"},
                       {"name", "Enemy Ilv"},
                       {"position", {3, 0, 0}},
                       {"components",
                        {{{"type", "NavMeshAgent"}, {"angularSpeed", 0}, {"stoppingDistance", 0.5}},
                         {{"type", "EN_VisionIlv"},
                          {"enemigoIlv", "#ilv/EN_EnemigoIlv"},
                          {"jugador", "#player/JG_Jugador"},
                          {"ojos", "#ilv_eyes/Transform"},
                          {"_ignorarJugador", false},
                          {"layer", {"Static", "Player"}}},
                         {{"type", "EN_EnemigoIlv"},
                          {"agente", "#ilv/NavMeshAgent"},
                          {"visionIlv", "#ilv/EN_VisionIlv"},
                          {"jugador", "#player/JG_Jugador"}}}},
                       {"children", {{{"id", "ilv_eyes"}, {"name", "Eyes"}, {"position", {0, 1.6, 0}}}}}});
    o.ciego = true;  // the main enemy sees nothing
    Casa c(o);
    c.pasos(2);
    auto* ilv = c.get<EN_EnemigoIlv>("ilv");
    EXPECT_TRUE(c.get<EN_VisionIlv>("ilv")->JugadorEnVista());
    EXPECT_EQ(ilv->estadoActual(), EN_Enemigo::Estado::Persecucion);
    EXPECT_TRUE(ilv->PersiguiendoAlJugador());
    EXPECT_FALSE(c.enemigo()->_comenzoAMoverse) << "the main enemy heard nothing";
}

TEST_F(Vista, TheSensorKeepsTheEnemysSoundComponentOn) {
    Opciones o;
    o.extra.push_back({{"id", "sensor"},
                       {"name", "Sensor"},
                       {"components", {{{"type", "EN_Sensor"}, {"enemigo", "#enemy/EN_Enemigo"}}}}});
    o.extra.push_back({{"id", "hd"}, {"name", "HD"}, {"components", {{{"type", "ST_AudioHD"}}}}});
    Casa c(o);
    auto* hd = c.get<ST_AudioHD>("hd");
    c.enemigo()->audioHD = hd;
    c.pasos(1);
    hd->setEnabled(false);
    c.pasos(1);
    EXPECT_TRUE(hd->enabled());
}
