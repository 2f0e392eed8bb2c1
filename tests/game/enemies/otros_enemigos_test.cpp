// Scripted runs of the game scene with the second and the third enemy, checked on the trace: the
// second stays out of the house unless its preference sets it loose, and then hunts and kills with
// its own sequence; the third sleeps in its bed beside a player until the vase falls.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Partida.h"
#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

double T(const json& r) { return r["t"].get<double>(); }

// The stored preferences of a run, written before it starts.
void Preferencias(const TempFolder& f, const json& enteros) {
    // The stream does not create missing folders, so this comes first. The stream below is a
    // temporary and closes at the end of its statement, so the file is complete when the function
    // returns.
    std::filesystem::create_directories(f.str() + "/data");
    std::ofstream(f.str() + "/data/prefs.json") << json{{"version", 1}, {"ints", enteros}}.dump();
}

// Keeps the trace's order. The default "" lets records without an "enemy" field drop out instead
// of failing the lookup.
std::vector<json> De(const Partida& p, const char* tipo, const char* enemigo) {
    std::vector<json> v;
    for (auto& r : p.of(tipo))
        if (r.value("enemy", "") == enemigo) v.push_back(r);
    return v;
}

// With the main enemy and the ghost switched off at 0.02 s, whatever hunts or catches in the run
// must be one of the others.
const char* kSinPrincipal =
    "0.02 call Enemy SceneObject.SetActive false\n"
    "0.02 call Ghost SceneObject.SetActive false\n";
const char* kSinSegundo = "0.02 call Enemy2 SceneObject.SetActive false\n";

}  // namespace

// A missing preference must act like 0. With the preference at 1 the level still decides: 0 and 1
// keep the enemy out, while 3 and an unset level let it in.
TEST(OtrosEnemigos, TheSecondEnemyTakesPartOnlyWhenLooseFromLevelTwo) {
    struct Caso {
        const char* nombre;
        json preferencias;
        bool participa;
    };
    const Caso casos[] = {
        {"no preference", json::object(), false},
        {"not loose", {{"game.secondEnemyLoose", 0}}, false},
        {"loose", {{"game.secondEnemyLoose", 1}}, true},
        {"loose on level 3", {{"game.secondEnemyLoose", 1}, {"game.difficultyLevel", 3}}, true},
        {"loose on level 1", {{"game.secondEnemyLoose", 1}, {"game.difficultyLevel", 1}}, false},
        {"loose on practice", {{"game.secondEnemyLoose", 1}, {"game.difficultyLevel", 0}}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new folder for each case keeps the preferences and saved data of one case away from
        // the next.
        TempFolder f;
        Preferencias(f, c.preferencias);
        // The two dumps stand on either side of the decision at 1.5 s: at 1.4 s the enemy is
        // active in every case, at 1.7 s only where it takes part.
        Partida p = Jugar(f, "Game", "1.4 dump Enemy2\n1.7 dump Enemy2\n", 1.8);
        ASSERT_EQ(p.code, 0);
        auto nivel = p.of("enemy_level");
        ASSERT_EQ(nivel.size(), 1u);
        EXPECT_NEAR(T(nivel[0]), 1.5, 0.02) << "1.5 s after the first frame";
        EXPECT_EQ(nivel[0]["takes_part"].get<bool>(), c.participa);
        auto d = p.dumps("Enemy2");
        ASSERT_EQ(d.size(), 2u);
        EXPECT_TRUE(d[0]["active"].get<bool>()) << "it stands in the house until it is decided";
        EXPECT_EQ(d[1]["active"].get<bool>(), c.participa);
    }
}

TEST(OtrosEnemigos, TheLooseSecondEnemyHuntsAndKillsWithItsOwnSequence) {
    TempFolder f;
    Preferencias(f, {{"game.secondEnemyLoose", 1}});
    Partida p = Jugar(f, "Game", kSinPrincipal, 75);
    ASSERT_EQ(p.code, 0);
    auto estados = De(p, "enemy", "Enemy2");
    ASSERT_FALSE(estados.empty());
    EXPECT_NEAR(T(estados[0]), 20.0, 0.05) << "it patrols 20 s after the start";
    auto capturas = p.of("catch");
    ASSERT_FALSE(capturas.empty());
    for (auto& c : capturas) EXPECT_EQ(c["enemy"], "Enemy2");
    // One chase record earlier than the first catch is enough. The assertion above makes sure that
    // there is a first catch to compare with.
    bool persiguio = false;
    for (auto& e : estados) persiguio |= e.value("state", "") == "Persecucion" && T(e) < T(capturas[0]);
    EXPECT_TRUE(persiguio);
    auto muertes = p.of("kill");
    // Every catch must lead to exactly one kill within the run, so the 75 s must not end between
    // the two.
    ASSERT_EQ(muertes.size(), capturas.size());
    for (auto& m : muertes) EXPECT_EQ(m["kind"], "second");
    auto banner = p.of("banner");
    ASSERT_FALSE(banner.empty());
    EXPECT_NEAR(T(banner[0]) - T(capturas[0]), 3.25, 0.1);
    EXPECT_TRUE(De(p, "voice", "second").empty()) << "it speaks no lines";
}

// The vase is moved only at 26 s, after the usual patrol start at 20 s, so the run also shows that
// this start does not rouse the sleeper. The remaining 8 s leave room for the 2 s until it is
// armed again and the 3.2 s until the vase is back.
TEST(OtrosEnemigos, TheThirdSleepsBesideThePlayerUntilTheVaseFalls) {
    TempFolder f;
    std::string guion = std::string(kSinPrincipal) + kSinSegundo +
                        "3 teleport Player -8.2 0.95 -10.6\n"  // beside the bed, in its way
                        "26 teleport Vase -9 1.6 -11.4\n";     // off its shelf
    Partida p = Jugar(f, "Game", guion, 34);
    ASSERT_EQ(p.code, 0);
    auto sueno = p.of("sleep");
    // At least four, since the enemy may fall asleep again before the run ends; only the first
    // four are checked, in order.
    ASSERT_GE(sueno.size(), 4u);
    EXPECT_EQ(sueno[0]["change"], "falling_asleep") << "it starts on its sleep point, armed";
    EXPECT_EQ(sueno[1]["change"], "asleep");
    EXPECT_NEAR(T(sueno[1]) - T(sueno[0]), 1.0, 0.02);
    EXPECT_EQ(sueno[2]["change"], "woken");
    EXPECT_EQ(sueno[3]["change"], "armed");
    EXPECT_NEAR(T(sueno[3]) - T(sueno[2]), 2.0, 0.02);

    auto jarron = p.of("vase");
    ASSERT_EQ(jarron.size(), 2u);
    EXPECT_EQ(jarron[0]["change"], "fell");
    EXPECT_TRUE(jarron[0]["wakes"].get<bool>());
    // Exact equality, with no tolerance: the fall and the waking must carry the same time in the
    // trace.
    EXPECT_DOUBLE_EQ(T(jarron[0]), T(sueno[2])) << "the vase's fall wakes it";
    EXPECT_EQ(jarron[1]["change"], "back");
    EXPECT_NEAR(T(jarron[1]) - T(jarron[0]), 3.2, 0.02);

    // Asleep, it moved toward no one and caught no one, though the player stood by its bed and
    // its patrol start came at 20 s.
    for (auto& e : De(p, "enemy", "Enemy3"))
        if (e.value("change", "") == "state") { EXPECT_FALSE(T(e) > T(sueno[1]) && T(e) < T(sueno[2])) << e.dump(); }
    // The empty check comes first so that the index is not evaluated on an empty list. A catch
    // after the waking is allowed.
    EXPECT_TRUE(p.of("catch").empty() || T(p.of("catch")[0]) > T(sueno[2]));
    // Only the first state change after the waking is timed. The flag catches a run with no such
    // change, where the loop would otherwise check nothing and pass.
    bool patrulla = false;
    for (auto& e : De(p, "enemy", "Enemy3"))
        if (e.value("change", "") == "state" && T(e) > T(sueno[2])) {
            EXPECT_NEAR(T(e) - T(sueno[2]), 0.1, 0.02) << "it patrols 0.1 s after waking";
            patrulla = true;
            break;
        }
    EXPECT_TRUE(patrulla);
}
