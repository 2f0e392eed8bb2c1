// Scripted runs of the house through the game executable, checked on the trace: the bedroom's
// drawer opened and the note in it taken; the music box examined, turned and put back; the toy
// car driven under the bed to the key, brought back and the key taken from its magnet; and the
// vent crawled through while the chasing enemy loses the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// The tests send a timed script into the game through jugar and judge the returned Partida, read
// as trace records by type and as scene dumps by path.
class Objetos : public ::testing::Test {
protected:
    Partida jugar(const std::string& guion, double segundos) { return Jugar(tmp, "Game", guion, segundos); }
    // Keeps the order of the trace, so comparing the result with a literal list fails on an extra
    // or missing action as well as on a swapped one.
    static std::vector<std::string> acciones(const Partida& r, const std::string& tipo) {
        std::vector<std::string> v;
        for (auto& x : r.of(tipo)) v.push_back(x["action"]);
        return v;
    }
    static double T(const json& r) { return r["t"].get<double>(); }
    TempFolder tmp{"objects"};
};

// Facing the dresser from 1.1 m: the mouse turns 0.2 degrees a unit.
TEST_F(Objetos, TheUpperDrawerOpensAndTheNoteInItIsTaken) {
    // A script line is a time in seconds and a command. At 0.2 degrees a unit, 450 turns the view
    // 90 degrees and -245 tips it 49 degrees down; the later -32 adds 6.4. The 1.5 s after the
    // first tap give the drawer time to come out before the view drops to the note.
    Partida r = jugar(
        "1.2 teleport Player 26.6 0.95 -5.0\n"
        "1.3 mouse_delta 450 -245\n"
        "2.0 key_tap f\n"
        // Down into the open drawer.
        "3.5 mouse_delta 0 -32\n"
        "4.0 key_tap f\n",
        4.6);
    ASSERT_EQ(r.code, 0);
    bool puesta = false;
    for (auto& p : r.of("placed")) puesta |= p["object"] == "Note" && p["point"] == "Bedroom/Upper Drawer";
    EXPECT_TRUE(puesta) << "the note's one place is the drawer";
    auto cajon = r.of("drawer");
    // Stops the test before cajon[0] is read from an empty list. A single record also means that
    // the second tap did not work the drawer again.
    ASSERT_EQ(cajon.size(), 1u);
    EXPECT_EQ(cajon[0]["object"], "Bedroom/Upper Drawer");
    EXPECT_EQ(cajon[0]["action"], "open");
    bool vista = false;
    // Needs one sighting strictly later than the opening; a record from before it cannot satisfy
    // the check.
    for (auto& s : r.of("sight")) vista |= s["object"] == "Bedroom/Upper Drawer/Note" && T(s) > T(cajon[0]);
    EXPECT_TRUE(vista) << "seen once the drawer was out";
    auto item = r.of("item");
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0]["name"], "Note");
    EXPECT_EQ(item[0]["action"], "pick");
    bool leida = false;
    for (auto& o : r.of("observe")) leida |= o["text"] == "\u201cThe little car can reach what you cannot.\u201d";
    EXPECT_TRUE(leida);
}

TEST_F(Objetos, TheMusicBoxIsExaminedTurnedAndPutBack) {
    // The two dumps of the model bracket the second for which d is held, 2.7 to 3.7, so their
    // difference is the turn. The box and the player are dumped 1.5 s after the second tap, when
    // the box has had time to travel back.
    Partida r = jugar(
        "1.2 teleport Player 26.6 0.95 -5.3\n"
        "1.3 mouse_delta 450 -165\n"
        "2.0 key_tap f\n"
        "2.6 dump Player/Head/Camera/Music box\n"
        "2.7 dump Player/Head/Camera/Music box/Model\n"
        "2.7 key_down d\n"
        "3.7 key_up d\n"
        "3.8 dump Player/Head/Camera/Music box/Model\n"
        "4.0 key_tap f\n"
        "5.5 dump Bedroom/Music box\n"
        "5.5 dump Player\n",
        5.7);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(acciones(r, "examine"), (std::vector<std::string>{"start", "close", "end"}));
    auto held = r.dumps("Player/Head/Camera/Music box");
    ASSERT_EQ(held.size(), 1u) << "held under the camera";
    auto modelo = r.dumps("Player/Head/Camera/Music box/Model");
    ASSERT_EQ(modelo.size(), 2u);
    double giro = modelo[1]["rotation"][1].get<double>() - modelo[0]["rotation"][1].get<double>();
    // Wraps the difference into -180..180. Without it a turn of only 10 degrees, from 355 to 5,
    // would read as -350 and pass the check for more than 20.
    giro = std::remainder(giro, 360.0);
    EXPECT_GT(std::abs(giro), 20.0) << "the held key turned the model";
    auto vuelta = r.dumps("Bedroom/Music box");
    ASSERT_EQ(vuelta.size(), 1u);
    glm::vec3 p = Posicion(vuelta[0], "position");
    EXPECT_NEAR(glm::distance(p, glm::vec3(27.7f, 0.83f, -5.3f)), 0.0f, 0.01f) << "back on the dresser";
    EXPECT_NEAR(vuelta[0]["rotation"][0].get<double>(), 0.0, 0.01) << "upright again";
    // Frozen while holding: the held key did not walk the player.
    glm::vec3 jugador = Posicion(r.dumps("Player").at(0), "position");
    EXPECT_NEAR(jugador.x, 26.6f, 0.01f);
    bool dicho = false;
    for (auto& o : r.of("observe"))
        dicho |= o["text"] == "A music box. Something is scratched under it: \u201cV-7\u201d.";
    EXPECT_TRUE(dicho);
}

TEST_F(Objetos, TheToyCarFetchesTheKeyFromUnderTheBedAndTheHandTakesIt) {
    // The car gets 2.2 s of space and then 2.2 s of left shift, so the way back matches the way
    // out. The drive is left at 7.3, before the tap at 8.0, which has to come from the player's
    // own hand.
    Partida r = jugar(
        "1.2 teleport Player 21.5 0.95 -2.8\n"
        "1.3 mouse_delta 900 -256\n"
        "1.8 key_tap r\n"
        "2.0 key_down space\n"
        "4.2 key_up space\n"
        "4.6 key_down left shift\n"
        "6.8 key_up left shift\n"
        "7.3 key_tap backspace\n"
        "7.5 dump Car\n"
        "8.0 key_tap f\n",
        8.4);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(acciones(r, "vehicle"), (std::vector<std::string>{"drive", "leave"}));
    auto botones = r.of("buttons");
    ASSERT_GE(botones.size(), 2u);
    // A brace list of plain strings makes a JSON array, so the order of the buttons is compared
    // along with their names.
    EXPECT_EQ(botones[0]["shown"], (json{"btn_accel", "btn_brake", "btn_left", "btn_right", "btn_exit"}));
    auto iman = r.of("magnet");
    ASSERT_EQ(iman.size(), 2u);
    EXPECT_EQ(iman[0]["action"], "hold");
    EXPECT_EQ(iman[0]["key"], "Car/Magnet/Small Key");
    // Left shift goes down at 4.6, so a hold recorded before that belongs to the forward run or to
    // the short pause after it.
    EXPECT_LT(T(iman[0]), 4.6) << "reached under the bed going forward";
    EXPECT_EQ(iman[1]["action"], "release");
    glm::vec3 coche = Posicion(r.dumps("Car").at(0), "position");
    EXPECT_LT(glm::distance(coche, glm::vec3(21.5f, 0, -4.0f)), 0.3f) << "brought back to its dock";
    auto item = r.of("item");
    ASSERT_EQ(item.size(), 1u);
    // The item's own name has a small k, unlike the object's path in the magnet record, and the
    // comparison is exact.
    EXPECT_EQ(item[0]["name"], "Small key") << "the hand took the key, not the car";
    EXPECT_EQ(item[0]["action"], "pick");
    // Its camera stutters while it is driven.
    auto congelado = r.of("freeze");
    ASSERT_GE(congelado.size(), 2u);
    EXPECT_TRUE(congelado[0]["frozen"].get<bool>());
    // 1.8 is the time of the r tap: the first freeze has to come with the start of the drive.
    EXPECT_NEAR(T(congelado[0]), 1.8, 0.02);
}

TEST_F(Objetos, TheChasingEnemyLosesThePlayerInTheVent) {
    // Six taps 0.2 s apart match the six records expected of the cover: five pushes and the
    // opening.
    Partida r = jugar(
        // The ghost stays away: when it shows follows the shared generator, which every piece of
        // the house that draws at start moves on.
        "1.0 set Ghost QuillerGhost.nextTime 1000\n"
        "1.2 teleport Player 7.6 0.95 -3\n"
        "1.2 mouse_delta 450 0\n"
        "1.6 key_tap c\n"
        "1.8 key_down w\n"
        "2.0 key_up w\n"
        "2.0 key_tap f\n2.2 key_tap f\n2.4 key_tap f\n2.6 key_tap f\n2.8 key_tap f\n3.0 key_tap f\n"
        // Seen by the patrolling enemy at the vent's mouth, it crawls in.
        "24.4 key_down w\n"
        "27.2 key_up w\n"
        "27.3 key_tap f\n"
        "30.0 key_down w\n"
        "31.5 key_up w\n"
        "31.6 dump Player\n",
        32);
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> tapa, resto;
    // The conditional yields a reference to one of the two vectors, so push_back fills the cover's
    // list or the list for the other vent records.
    for (auto& v : r.of("vent")) (v["object"] == "Room/Vent cover" ? tapa : resto).push_back(v["action"]);
    EXPECT_EQ(tapa, (std::vector<std::string>{"push", "push", "push", "push", "push", "opened"}));
    EXPECT_EQ(resto, (std::vector<std::string>{"inside", "entered", "left"}));
    // visto starts below zero so that a run in which the enemy saw nothing beforehand fails the
    // later check for a positive time.
    double dentro = 0, fuera = 0, visto = -1;
    for (auto& v : r.of("vent")) {
        if (v["action"] == "inside") dentro = T(v);
        if (v["action"] == "left") fuera = T(v);
    }
    bool perseguia = false;
    // Assigned rather than accumulated: the last state before entry decides, so a chase given up
    // earlier does not count.
    for (auto& e : r.of("enemy"))
        if (T(e) < dentro) perseguia = e["state"] == "Persecucion";
    EXPECT_TRUE(perseguia) << "chased when it went in";
    bool perdido = false;
    for (auto& s : r.of("enemy_sight")) {
        if (s["seen"].get<bool>() && T(s) < dentro) visto = T(s);
        // Both ends of the stay are included. Sightings after the player has left are not judged,
        // since the enemy may find it again in the hall.
        if (T(s) >= dentro && T(s) <= fuera) {
            EXPECT_FALSE(s["seen"].get<bool>()) << "seen inside the duct at " << T(s);
            perdido |= s["lost"].get<bool>();
        }
    }
    EXPECT_GT(visto, 0.0);
    EXPECT_TRUE(perdido);
    EXPECT_TRUE(r.of("catch").empty());
    glm::vec3 p = Posicion(r.dumps("Player").at(0), "position");
    // The player began at x 7.6, so passing 13.5 means that it covered more than 5.9 m along the
    // duct's direction.
    EXPECT_GT(p.x, 13.5f) << "out in the hall";
}
}  // namespace
