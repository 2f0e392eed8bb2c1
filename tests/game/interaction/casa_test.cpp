// Scripted runs of the house's ground floor through the game executable, checked on the trace:
// the key found, picked up, carried to the locked kitchen and used; items dropped, thrown and sent
// back from under the floor; the ladder, the moving platform and the low passage.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// How the player faces each spot the key can take: yaw from the start (mouse units: 0.2 degrees
// each) and how far down it looks.
struct Acceso {
    glm::vec3 mirando;  // the horizontal direction it faces
    int giro;           // mouse units of yaw from facing +z
    float inclinacion;  // degrees down
};
const std::map<std::string, Acceso> kSitios = {
    {"Hall/Shelf Spot", {{0, 0, -1}, 900, 35}},
    {"Living Room/Table Spot", {{0, 0, 1}, 0, 50}},
    {"Bedroom/Nightstand Spot", {{0, 0, -1}, 900, 50}},
    {"Bathroom/Sink Spot", {{1, 0, 0}, 450, 50}},
};
constexpr float kAlturaOjos = 1.6f;  // the camera over the floor

class Casa : public ::testing::Test {
protected:
    Partida jugar(const std::string& guion, double segundos) { return Jugar(tmp, "Game", guion, segundos); }
    static std::string v(glm::vec3 p) {
        std::ostringstream s;
        s << p.x << " " << p.y << " " << p.z;
        return s.str();
    }
    static std::vector<std::string> acciones(const Partida& r, const std::string& tipo, const std::string& objeto) {
        std::vector<std::string> out;
        for (auto& x : r.of(tipo))
            if (x.value("object", "") == objeto) out.push_back(x["action"]);
        return out;
    }
    // The spot the key took on the first frame, and where it lies once it has settled there.
    void buscarLlave() {
        std::string guion;
        for (auto& [sitio, _] : kSitios) guion += "1.5 dump " + sitio + "/Key\n";
        Partida r = jugar(guion, 1.6);
        ASSERT_EQ(r.code, 0);
        for (auto& p : r.of("placed"))
            if (p["object"] == "Key") sitio = p["point"];
        ASSERT_TRUE(kSitios.count(sitio)) << "the key took a spot this test does not know: " << sitio;
        auto d = r.dumps(sitio + "/Key");
        ASSERT_EQ(d.size(), 1u);
        llave = Posicion(d[0], "position");
    }
    TempFolder tmp{"house"};
    std::string sitio;
    glm::vec3 llave{0};
};
}  // namespace

TEST_F(Casa, TheKeyIsSeenOnTheWayPickedUpIntoTheArmAndOpensTheLockedKitchen) {
    buscarLlave();
    const Acceso& a = kSitios.at(sitio);
    float d = (kAlturaOjos - llave.y) / std::tan(glm::radians(a.inclinacion));
    glm::vec3 enFrente = llave - a.mirando * d;
    enFrente.y = 0.95f;
    glm::vec3 lejos = enFrente - a.mirando * 1.2f;
    int bajar = static_cast<int>(std::lround(a.inclinacion / 0.2f));
    std::string guion =
        // Without the key the kitchen refuses.
        "1.2 teleport Player 23 0.95 0\n"
        "1.5 key_tap f\n"
        // Toward the key, looking down at it, then right in front of it: its name is in view.
        "2.0 teleport Player " + v(lejos) + "\n" +
        "2.0 mouse_delta " + std::to_string(a.giro) + " " + std::to_string(-bajar) + "\n" +
        "2.6 key_down w\n"
        "2.9 key_up w\n"
        "3.3 teleport Player " + v(enFrente) + "\n" +
        "3.8 key_tap f\n"
        "4.2 dump Arm/Pose/Hand\n"
        // Carried to the kitchen door, facing it again.
        "4.3 teleport Player 23 0.95 0\n"
        "4.3 mouse_delta " + std::to_string(-a.giro) + " " + std::to_string(bajar) + "\n" +
        "5.0 key_tap f\n";
    Partida r = jugar(guion, 5.5);
    ASSERT_EQ(r.code, 0);
    auto puerta = r.of("door");
    ASSERT_EQ(puerta.size(), 2u);
    EXPECT_EQ(puerta[0]["object"], "Corridor/Kitchen Door");
    EXPECT_EQ(puerta[0]["reason"], "locked");
    EXPECT_EQ(puerta[1]["action"], "open") << "opened with the key in hand";
    bool cerradaDicha = false;
    for (auto& o : r.of("observe")) cerradaDicha |= o["text"] == "Locked. Its key must be somewhere in the house.";
    EXPECT_TRUE(cerradaDicha);
    json vista;
    for (auto& s : r.of("sight"))
        if (s["t"].get<double>() < 3.8) vista = s;
    ASSERT_FALSE(vista.is_null());
    EXPECT_EQ(vista["name"], "Brass key") << "in view when the hand is pressed";
    EXPECT_EQ(vista["object"], sitio + "/Key");
    EXPECT_EQ(acciones(r, "item", "Key"), std::vector<std::string>{"pick"});
    auto brazo = r.of("arm");
    ASSERT_FALSE(brazo.empty());
    EXPECT_EQ(brazo.back()["pose"], "HoldKey");
    EXPECT_TRUE(r.dumps("Arm/Pose/Hand").at(0)["active"].get<bool>()) << "the arm holds it";
}

TEST_F(Casa, ADroppedKeyLandsWithItsSoundAndAThrownCanFliesAhead) {
    buscarLlave();
    const Acceso& a = kSitios.at(sitio);
    float d = (kAlturaOjos - llave.y) / std::tan(glm::radians(a.inclinacion));
    glm::vec3 enFrente = llave - a.mirando * d;
    enFrente.y = 0.95f;
    int bajar = static_cast<int>(std::lround(a.inclinacion / 0.2f));
    // Both cans are put on the hall floor in front of the player, who then picks one up while
    // holding the key: the key falls; then the can is thrown.
    std::string guion =
        "1.2 teleport Player " + v(enFrente) + "\n" +
        "1.2 mouse_delta " + std::to_string(a.giro) + " " + std::to_string(-bajar) + "\n" +
        "1.8 key_tap f\n"
        "2.0 teleport Hall/Can 16 0.3 -1.2\n"
        "2.0 teleport Player 16 0.95 -2.8\n"
        "2.0 mouse_delta " + std::to_string(-a.giro) + " " + std::to_string(bajar - 225) + "\n" +
        "3.0 key_tap f\n"
        "3.6 key_tap g\n";
    Partida r = jugar(guion, 5.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(acciones(r, "item", "Key"), (std::vector<std::string>{"pick", "drop", "landed"}))
        << "picking up the can lets the key fall";
    EXPECT_EQ(acciones(r, "item", "Can"), (std::vector<std::string>{"pick", "throw", "landed"}));
    std::vector<std::string> caidas;
    for (auto& s : r.of("pool_sound"))
        if (s["t"].get<double>() > 1.9) caidas.push_back(s["clip"]);
    int llaves = 0, latas = 0;
    for (auto& c : caidas) {
        llaves += c.rfind("sounds/key_", 0) == 0;
        latas += c.rfind("sounds/metal_", 0) == 0;
    }
    EXPECT_EQ(llaves, 1) << "the key lands once, with a key's clink";
    EXPECT_EQ(latas, 1) << "the can lands once, with a clang";
    // Thrown along the view: it lands ahead of where the player stands.
    std::vector<glm::vec3> aterrizajes;
    for (auto& i : r.of("item")) {
        if (i["action"] != "landed") continue;
        aterrizajes.push_back(Posicion(i["position"]));
        if (i["object"] == "Can") { EXPECT_GT(aterrizajes.back().z, -2.5f); }
    }
    // Each landing is a plain noise for the main enemy, where the item came down.
    std::vector<json> ruidos;
    for (auto& n : r.of("noise"))
        if (n["enemy"] == "Enemy") ruidos.push_back(n);
    ASSERT_EQ(ruidos.size(), aterrizajes.size());
    for (size_t i = 0; i < ruidos.size(); ++i) {
        EXPECT_EQ(ruidos[i]["kind"], "Nulo");
        EXPECT_NEAR(glm::distance(Posicion(ruidos[i]["position"]), aterrizajes[i]), 0.0f, 0.001f);
    }
}

TEST_F(Casa, AnItemFallenUnderTheHouseComesBackToTheHall) {
    Partida r = jugar("1.2 teleport Living Room/Bottle 30 -6 5\n", 2.0);
    ASSERT_EQ(r.code, 0);
    std::vector<json> vuelta;
    for (auto& i : r.of("item"))
        if (i["object"] == "Bottle") vuelta.push_back(i);
    ASSERT_FALSE(vuelta.empty());
    EXPECT_EQ(vuelta[0]["action"], "returned");
    EXPECT_NEAR(glm::distance(Posicion(vuelta[0]["position"]), glm::vec3(16, 1.5f, -2)), 0.0f, 0.01f);
    auto obs = r.of("observe");
    ASSERT_FALSE(obs.empty());
    EXPECT_EQ(obs.back()["text"], "It is back where it was.");
}

TEST_F(Casa, TheLadderTakesThePlayerUpToTheLanding) {
    Partida r = jugar("1.2 teleport Player 17 0.95 1.45\n1.5 key_down space\n1.5 key_down w\n5.0 key_up space\n"
                      "5.5 key_up w\n6.0 dump Player\n",
                      6.1);
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> escalera;
    for (auto& l : r.of("ladder")) escalera.push_back(l["action"]);
    ASSERT_GE(escalera.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(escalera.begin(), escalera.begin() + 3),
              (std::vector<std::string>{"enter", "climb", "leave"}));
    glm::vec3 p = Posicion(r.dump(0), "position");
    EXPECT_NEAR(p.y, 3.0f + 0.95f, 0.1f) << "standing on the landing";
    EXPECT_GT(p.z, 2.0f);
}

TEST_F(Casa, ThePlatformCarriesThePlayerStandingOnIt) {
    // On the deck the player is the platform's child.
    Partida r = jugar("1.5 teleport Player 30.3 1.4 6.5\n2.0 dump Living Room/Platform/Player\n"
                      "4.5 dump Living Room/Platform/Player\n4.6 key_down s\n5.4 key_up s\n5.5 dump Player\n",
                      5.6);
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> plataforma;
    for (auto& p : r.of("platform")) plataforma.push_back(p["action"]);
    EXPECT_EQ(plataforma, (std::vector<std::string>{"board", "leave"}));
    glm::vec3 a = Posicion(r.dump(0), "position"), b = Posicion(r.dump(1), "position");
    EXPECT_GT(b.x - a.x, 1.5f) << "carried east without walking";
    EXPECT_NEAR(b.z, a.z, 0.05f);
    EXPECT_NEAR(b.y, 0.3f + 0.95f, 0.1f) << "on the deck";
    EXPECT_EQ(r.dumps("Player").size(), 1u) << "walked off: back at the top level";
}

TEST_F(Casa, UnderTheLowPassageStandingUpIsRefused) {
    Partida r = jugar("1.2 teleport Player 31.3 0.95 0\n1.2 mouse_delta 450 0\n1.6 key_tap c\n2.0 key_down w\n"
                      "3.0 key_up w\n3.3 key_tap c\n3.8 dump Player\n",
                      3.9);
    ASSERT_EQ(r.code, 0);
    json p = r.dump(0);
    glm::vec3 pos = Posicion(p, "position");
    EXPECT_GT(pos.x, 32.5f) << "under the beam";
    EXPECT_LT(pos.x, 35.5f);
    EXPECT_TRUE(p["components"]["FP_Controller"]["crouch"].get<bool>()) << "standing up refused";
    EXPECT_TRUE(p["components"]["FP_Controller"]["playerInCrouchZone"].get<bool>());
}
