// The player's state: what waking registers, the locks, the attack entries, the wake-up respawn
// and the vent teleport.
#include "engine/audio/AudioListener.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Camera.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ES_Utilidades.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_Vision.h"
#include "game/player/JG_Jugador.h"
#include "jugador_fixture.h"

namespace {
// Builds on the plain player scene by adding what the JG_Jugador tests need: the component with
// its references, a resurrection point, an enemy with its vision, two vent ends, and the sound and
// day-count objects. Each test builds its own Mundo from this text, so none inherits another's
// locks or counts.
class Jugador : public DatosPropios {
protected:
    // The per-scene state comes after the player in the file, so it wakes later.
    static nlohmann::json escena() {
        // The edits below address the player as entry 1 of the object list and the camera as the
        // first child of its first child, so they depend on the order in which EscenaJugador lists
        // them.
        nlohmann::json e = EscenaJugador(false);
        // This reference points into the object array. Every change made through it has to come
        // before the first push_back onto that array, because growth can move the elements and
        // leave the reference dangling.
        auto& player = e["objects"][1];
        // The obstacle starts disabled, so the lock test sees a real change when Obstaculo(true)
        // turns it on.
        player["components"].push_back({{"type", "NavMeshObstacle"}, {"enabled", false}});
        player["components"].push_back({{"type", "JG_Jugador"},
                                        {"fp_Controller", "#player/FP_Controller"},
                                        {"fp_CameraLook", "#player/FP_CameraLook"},
                                        {"camaraJugador", "#camera/Camera"},
                                        {"audioListener", "#camera/AudioListener"},
                                        {"navMeshObstacle", "#player/NavMeshObstacle"},
                                        {"puntoResucitacion", "#wake"},
                                        {"enemigo", "#enemy/EN_Enemigo"}});
        // This assigns the whole component list of the camera object rather than appending to it.
        // The "#camera/Camera" and "#camera/AudioListener" references above resolve to these two
        // entries.
        player["children"][0]["children"][0]["components"] = {{{"type", "Camera"}}, {{"type", "AudioListener"}}};
        // The wake point and the vent exit differ in both position and yaw (90 against 135
        // degrees), so the vent test can tell which of two destinations was used.
        e["objects"].push_back(
            {{"id", "wake"}, {"name", "Wake"}, {"position", {3, 0.95, 4}}, {"rotation", {0, 90, 0}}});
        e["objects"].push_back(
            {{"id", "enemy"},
             {"name", "Enemy"},
             {"components", {{{"type", "EN_Enemigo"}, {"vision", "#enemy/EN_Vision"}}, {{"type", "EN_Vision"}}}}});
        e["objects"].push_back({{"id", "vent_in"}, {"name", "VentIn"}, {"position", {-4, 1, 0}}});
        e["objects"].push_back(
            {{"id", "vent_out"}, {"name", "VentOut"}, {"position", {5, 0.95, 5}}, {"rotation", {-20, 135, 0}}});
        e["objects"].push_back(
            {{"id", "inventory"}, {"name", "Inventory"}, {"components", {{{"type", "IT_Cartera"}}}}});
        e["objects"].push_back({{"id", "pool"}, {"name", "Pool"}, {"components", {{{"type", "ST_Audio"}}}}});
        // The vent test expects exactly this clip path in the pool's sound record, so the two
        // strings have to change together.
        e["objects"].push_back(
            {{"id", "sounds"},
             {"name", "Sounds"},
             {"components", {{{"type", "Sonidos"}, {"cerrar_compuerta", "sounds/door_close.wav"}}}}});
        // With a maximum of 3 days, four attacks are enough to go past the cap.
        e["objects"].push_back(
            {{"id", "state"},
             {"name", "State"},
             {"components", {{{"type", "ES_EstadoEscena"}, {"audioGlobal", "Global"}, {"daysMax", 3}}}}});
        return e;
    }
    static JG_Jugador* jugador(Mundo& m) { return m.get<JG_Jugador>("player"); }
    static ES_EstadoEscena* estado(Mundo& m) { return m.get<ES_EstadoEscena>("state"); }
};
}  // namespace

// No frame runs in this test, so the registration must be complete once the Mundo constructor has
// activated the built objects. The camera has to appear both as the main one and as the player's
// own.
TEST_F(Jugador, WakingRegistersThePlayersCameraAndListenerEvenBeforeTheSceneStateWakes) {
    Mundo m(escena());
    EXPECT_EQ(estado(m)->camaraPrincipal.get(), m.get<eng::Camera>("camera"));
    EXPECT_EQ(estado(m)->camaraJugador.get(), m.get<eng::Camera>("camera"));
    EXPECT_EQ(estado(m)->audioListenerJugador.get(), m.get<eng::AudioListener>("camera"));
}

// Walks through the switches in pairs on one player, so each part relies on the previous one
// having restored everything. The full lock also raises iWatchCutscene, while the Cap variant
// stops the body only.
TEST_F(Jugador, EachLockSwitchesItsOwnPartsAndNothingCounts) {
    Mundo m(escena());
    m.w.Frame(0.02f);
    JG_Jugador* j = jugador(m);
    auto cuerpo = [&] { return m.body()->enabled(); };
    auto vista = [&] { return m.look()->enabled(); };
    // True only when both parts are on. A false result would not show that both are off, which is
    // why the off state is checked on the camera and the listener separately.
    auto camara = [&] {
        return m.get<eng::Camera>("camera")->enabled() && m.get<eng::AudioListener>("camera")->enabled();
    };
    j->BloquearMovimiento();
    j->BloquearMovimiento();
    EXPECT_TRUE(j->iWatchCutscene);
    EXPECT_FALSE(cuerpo());
    EXPECT_FALSE(vista());
    j->DesbloquearMovimiento();  // one unlock undoes two locks: they do not nest
    EXPECT_FALSE(j->iWatchCutscene);
    EXPECT_TRUE(cuerpo() && vista());
    j->BloquearMovimientoCap();
    EXPECT_FALSE(cuerpo());
    EXPECT_TRUE(vista()) << "the trap leaves the look free";
    EXPECT_FALSE(j->iWatchCutscene);
    j->DesbloquearMovimientoCap();
    EXPECT_TRUE(cuerpo());
    j->DesactivarCamara();
    EXPECT_FALSE(m.get<eng::Camera>("camera")->enabled());
    EXPECT_FALSE(m.get<eng::AudioListener>("camera")->enabled());
    j->ActivarCamara();
    EXPECT_TRUE(camara());
    j->Obstaculo(true);
    EXPECT_TRUE(m.get<eng::NavMeshObstacle>("player")->enabled());
    j->Obstaculo(false);
    EXPECT_FALSE(m.get<eng::NavMeshObstacle>("player")->enabled());
}

TEST_F(Jugador, EveryAttackEntryCountsADayLocksThePlayerAndClearsReactivado) {
    using Entrada = void (JG_Jugador::*)();
    // Every entry gets a new world, so the day count starts at 0 and must come out as 1, and the
    // locks left by the previous entry cannot hide a missing one.
    for (Entrada e : {&JG_Jugador::Es_Atacado, &JG_Jugador::Es_Atacado2, &JG_Jugador::Es_AtacadoIlv,
                      &JG_Jugador::Es_AtacadoHK, &JG_Jugador::Es_AtacadoQuil}) {
        Mundo m(escena());
        m.w.Frame(0.02f);
        JG_Jugador* j = jugador(m);
        // Set by hand first, because otherwise the check that the attack clears it could pass
        // without the attack doing anything.
        j->Reactivado = true;
        (j->*e)();
        EXPECT_EQ(estado(m)->vidas, 1);
        EXPECT_TRUE(j->iWatchCutscene);
        EXPECT_FALSE(m.body()->enabled());
        EXPECT_FALSE(m.look()->enabled());
        EXPECT_FALSE(j->Reactivado);
    }
}

// No frame passes between the calls, so a count that merged attacks within a frame would fail
// here. Going 1, 2, 3 and then staying at 3 must leave three "days" records: the fourth attack, at
// the cap, writes none.
TEST_F(Jugador, TwoAttacksInOneFrameCountTwoDaysAndTheCountStopsAtTheMaximum) {
    Mundo m(escena());
    m.w.Frame(0.02f);
    jugador(m)->Es_Atacado();
    jugador(m)->Es_AtacadoIlv();
    EXPECT_EQ(estado(m)->vidas, 2);
    jugador(m)->Es_Atacado2();
    jugador(m)->Es_AtacadoHK();  // the maximum is 3 in this scene
    EXPECT_EQ(estado(m)->vidas, 3);
    EXPECT_EQ(deTipo("days").size(), 3u);
}

TEST_F(Jugador, WakingUpPutsThePlayerAtTheResurrectionPointStandingAndHandsBackAfterFourAndAHalfSeconds) {
    Mundo m(escena());
    m.asentar();
    // Leaves the player crouched with a lowered capsule, so that the checks after waking prove
    // both the flag and the 1.8 standing height are restored.
    m.body()->crouch = true;
    m.cc()->height = 1.0f;
    jugador(m)->Es_Atacado();
    jugador(m)->Recolocar_Y_Despertar();
    // Place, facing and posture are checked before another frame runs, so Recolocar_Y_Despertar
    // has to apply them during the call itself. Only the hand-back is delayed.
    EXPECT_NEAR(glm::distance(m.pos(), glm::vec3(3, 0.95f, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(m.obj("player")->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(m.body()->crouch);
    EXPECT_FLOAT_EQ(m.cc()->height, 1.8f);
    for (int i = 0; i < 224; ++i) m.w.Frame(0.02f);  // 4.48 s
    EXPECT_FALSE(jugador(m)->Reactivado);
    // The checks straddle the limit: 224 frames make 4.48 s and 226 make 4.52 s. The frame at
    // exactly 4.50 s is not tested, since rounding could put it on either side.
    m.pasos(2);
    EXPECT_TRUE(jugador(m)->Reactivado);
}

TEST_F(Jugador, TheVentTeleportHidesThePlayerForThreeSecondsAndLandsItFacingTheExit) {
    Mundo m(escena());
    m.asentar();
    // Set before the teleport, so the last check shows that it is cleared when the hiding ends,
    // while the one at 2.96 s shows it is not cleared early.
    m.get<EN_Vision>("enemy")->_perderDeVista = true;
    JG_Jugador* j = jugador(m);
    j->Recolocar_Conducto(m.obj("vent_in")->transform(), m.obj("vent_out")->transform());
    // Made while the first relocation is still running. Had it counted, the player would stand at
    // (3, 0.95, 4) with a yaw of 90 instead of at the vent exit.
    j->Recolocar_Conducto(m.obj("vent_in")->transform(), m.obj("wake")->transform());  // ignored
    EXPECT_TRUE(j->Escondido);
    EXPECT_TRUE(j->_recolocando);
    EXPECT_NEAR(glm::distance(m.pos(), glm::vec3(5, 0.95f, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(m.obj("player")->transform()->eulerAngles().y, 135.0f, 1e-3f);
    // The camera pivot takes the exit's pitch, without yaw or roll of its own.
    glm::vec3 cabeza = m.obj("head")->transform()->localEulerAngles();
    // An upward pitch of 20 degrees can also read as 340, so Angulo brings it to the signed form
    // before the comparison.
    EXPECT_NEAR(ES_Utilidades::Angulo(cabeza.x), -20.0f, 1e-3f);
    EXPECT_NEAR(cabeza.y, 0.0f, 1e-3f);
    EXPECT_NEAR(cabeza.z, 0.0f, 1e-3f);
    EXPECT_TRUE(m.body()->enabled() && m.look()->enabled()) << "movement is free from the first frame after the cut";
    // Nineteen frames end at 0.38 s and two more at 0.42 s, so the relocation flag must drop, and
    // the hatch must sound, between those two times.
    m.pasos(19);  // 0.38 s
    EXPECT_TRUE(j->_recolocando);
    EXPECT_TRUE(deTipo("pool_sound").empty());
    m.pasos(2);
    EXPECT_FALSE(j->_recolocando);
    auto hatch = deTipo("pool_sound");
    // An assertion rather than an expectation, because the lines below index the first record.
    ASSERT_EQ(hatch.size(), 1u);
    EXPECT_EQ(hatch[0]["clip"], "sounds/door_close.wav");
    EXPECT_EQ(hatch[0]["position"], nlohmann::json::array({-4, 1, 0})) << "at the hatch, not where the player lands";
    m.pasos(127);  // 2.96 s
    EXPECT_TRUE(j->Escondido);
    EXPECT_TRUE(m.get<EN_Vision>("enemy")->_perderDeVista);
    // The frames since the teleport are now 19 + 2 + 127 + 5 = 153, or 3.06 s, just past the three
    // seconds of hiding.
    m.pasos(5);
    EXPECT_FALSE(j->Escondido);
    EXPECT_FALSE(m.get<EN_Vision>("enemy")->_perderDeVista) << "the first enemy may see the player again";
}
