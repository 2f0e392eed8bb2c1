// The fear meter: the look test's 75-degree edge, the forced turn, the rise while the player looks
// with nothing between, the drain, the aura, the kill with its 5 s re-arm; and a scripted run of
// the game scene in which the ghost shows behind the player and a full meter kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/core/SaveDataPrefs.h"
#include "game/player/Fear.h"
#include "game/player/JG_Jugador.h"
#include "support/DatosDePrueba.h"
#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// Unit vector on the horizontal plane, turned from +z toward +x: 0 gives (0, 0, 1) and 90 gives
// (1, 0, 0).
glm::vec3 Girado(float grados) {
    float r = glm::radians(grados);
    return {std::sin(r), 0, std::cos(r)};
}

// The smallest scene in which the meter works: preferences that carry the kill event, an aura
// image and the player. The player has no position of its own, and the optional wall stands at z =
// 2, between the start and the ghost positions at z = 5.
json Escena(bool pared, bool conJugador = false) {
    // The id doubles as the name. The extra keys are merged last, so they can add a tag, a
    // position or children, and would replace a key already set.
    auto obj = [](const char* id, json comps, json extra = json::object()) {
        json o = {{"id", id}, {"name", id}, {"components", comps}};
        o.update(extra);
        return o;
    };
    json objetos = {
        obj("prefs", {{{"type", "SaveDataPrefs"}}}),
        obj("ui", {{{"type", "Canvas"}}},
            {{"children", {obj("aura", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"color", "#FF0000FF"}}})}}}),
        obj("player", {{{"type", "Fear"}, {"fearAura", "#aura/Image"}}}, {{"tag", "Player"}}),
    };
    // Index 2 is the player in the list above; an object inserted before it would receive this
    // component instead.
    if (conJugador) objetos[2]["components"].push_back({{"type", "JG_Jugador"}});
    if (pared)
        objetos.push_back(obj("wall", {{{"type", "BoxCollider"}, {"size", {4, 4, 0.2}}}}, {{"position", {0, 0, 2}}}));
    return {{"format", 1}, {"objects", objetos}};
}

// Its world is separate from the first-person one: there is no floor, body or camera, and the
// ghost is only a position and a visibility callback passed to Scare.
class Miedo : public DatosDePrueba {
protected:
    struct Mundo {
        eng::World w;
        eng::BuiltObjects b;
        explicit Mundo(bool pared = false, bool conJugador = false) {
            w.LoadProject(TEST_CONTENT_DIR);
            b = eng::BuildObjects(w, Escena(pared, conJugador), "fear.json", w.activeScene().handle);
            w.activateBuilt(b.roots);
            // This first frame puts the trace clock at 0.02 s before a test begins, which is why
            // the kill after 5 s of fright is expected at 5.02.
            w.Frame(0.02f);
        }
        Fear* miedo() { return b.ids.at("player")->GetComponent<Fear>(); }
        float alfa() { return b.ids.at("aura")->GetComponent<eng::Image>()->color.a; }
        void segundos(double s) {
            // The small margin absorbs the rounding of repeated additions of 0.02, which could
            // otherwise leave t just below s and run one frame too many.
            for (double t = 0; t < s - 1e-9; t += 0.02) w.Frame(0.02f);
        }
    };
};

}  // namespace

TEST_F(Miedo, ThePlayerLooksAtTheGhostBelowSeventyFiveDegrees) {
    // The limit itself is excluded: 74 degrees counts as looking and 75 does not.
    const std::pair<float, bool> casos[] = {{0, true}, {40, true}, {74, true}, {75, false}, {120, false}, {180, false}};
    for (auto [grados, mira] : casos) {
        SCOPED_TRACE(grados);
        EXPECT_EQ(Fear::LooksAtGhost(Girado(grados), Girado(0)), mira);
        // Scaling the two vectors by different factors must not change the answer, so callers may
        // pass directions that are not normalised.
        EXPECT_EQ(Fear::LooksAtGhost(5.0f * Girado(grados), 0.5f * Girado(0)), mira) << "lengths do not count";
    }
    EXPECT_TRUE(Fear::LooksAtGhost(glm::vec3(0), Girado(0))) << "no direction: angle 0";
}

TEST_F(Miedo, TheScareTurnsThePlayerToFaceTheGhostAtTurnSpeed) {
    Mundo m;
    auto* jugador = m.b.ids.at("player")->transform();
    // The callback reports the ghost as gone from the start. The turn must still complete, while
    // the level stays at 0.
    m.miedo()->Scare(glm::vec3(0, 0, -5), 2, [] { return false; });  // straight behind: half a turn
    m.segundos(0.26);
    // Rounding can push the dot product slightly past 1, where the arccosine is not a number,
    // hence the clamp. Thirteen frames at 360 degrees a second make 93.6 degrees, inside the
    // tolerance around 90.
    float aMitad = glm::degrees(std::acos(std::clamp(glm::dot(glm::vec3(0, 0, 1), jugador->forward()), -1.0f, 1.0f)));
    EXPECT_NEAR(aMitad, 90, 8) << "360 degrees a second";
    m.segundos(0.3);
    EXPECT_NEAR(glm::dot(jugador->forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(m.miedo()->level, 0) << "no fear when the ghost is gone at once";
}

TEST_F(Miedo, AFullMeterKillsOnceThenReArmsFiveSecondsLater) {
    Mundo m;
    int muertes = 0;
    m.b.ids.at("prefs")->GetComponent<SaveDataPrefs>()->quillethKill.AddListener([&](const eng::Value&) { ++muertes; });
    // Captured by reference, so changing it later makes the ghost disappear without another call
    // to Scare.
    bool visible = true;
    m.miedo()->Scare(glm::vec3(0, 0, 5), 2, [&] { return visible; });
    // At a force of 2 the level rises by 2 a second: 2.5 s gives 5, half of the fatal 10, and so
    // an aura alpha of 0.5.
    m.segundos(2.5);
    EXPECT_NEAR(m.miedo()->level, 5, 0.1);
    EXPECT_NEAR(m.alfa(), 0.5f, 0.01f) << "the aura shows level / fatal level";
    m.segundos(2.6);
    EXPECT_EQ(muertes, 1) << "10 / 2 = 5 s of fright";
    ASSERT_EQ(deTipo("fear").back()["change"], "kill");
    EXPECT_NEAR(deTipo("fear").back()["t"].get<double>(), 5.02, 0.05);
    EXPECT_TRUE(m.miedo()->killed);
    // The first kill comes 5 s into the fright and the re-arm 5 s after that. This wait ends at
    // 9.9 s and the next at 10.2 s, one on each side of it.
    m.segundos(4.8);
    EXPECT_EQ(muertes, 1) << "no second kill within 5 s, though the level stays above the fatal one";
    m.segundos(0.3);
    EXPECT_EQ(muertes, 2) << "re-armed, the next frightened frame kills again";
    visible = false;
    const float pico = m.miedo()->level;
    m.segundos(3);
    EXPECT_NEAR(m.miedo()->level, pico - 3, 0.1) << "the drain: 1 a second";
}

// A ghost shown before a catch stays shown through the death scene: its fright must not kill the
// player a second time there (each kill costs a day).
TEST_F(Miedo, NothingFrightensAPlayerHeldByADeathSceneOrACutScene) {
    Mundo m(false, true);
    int muertes = 0;
    m.b.ids.at("prefs")->GetComponent<SaveDataPrefs>()->quillethKill.AddListener([&](const eng::Value&) { ++muertes; });
    auto* jugador = m.b.ids.at("player")->GetComponent<JG_Jugador>();
    // Starting at 9, an unheld player would reach 10 in half a second. Held for 6 s, the level
    // must instead fall by 1 a second to 3.
    m.miedo()->GetScared(9);
    jugador->iWatchCutscene = true;
    m.miedo()->Scare(glm::vec3(0, 0, 5), 2, [] { return true; });
    m.segundos(6);
    EXPECT_EQ(muertes, 0);
    EXPECT_NEAR(m.miedo()->level, 3, 0.05) << "held, the meter only drains";
    jugador->iWatchCutscene = false;
    // From 3 to 10 at 2 a second takes 3.5 s. Scare is not called again, so the fright given
    // during the hold must still be in force.
    m.segundos(3.6);
    EXPECT_EQ(muertes, 1) << "free again, the fright rises by 2 a second and kills";
}

TEST_F(Miedo, AWallBetweenStopsTheRiseAndTheMeterDrainsToRest) {
    Mundo m(true);
    m.miedo()->GetScared(3);
    // The callback keeps saying the ghost is visible, so only the wall can be what stops the rise.
    m.miedo()->Scare(glm::vec3(0, 0, 5), 2, [] { return true; });
    m.segundos(1);
    EXPECT_NEAR(m.miedo()->level, 2, 0.1) << "behind the wall it only drains";
    // Two more seconds would empty the meter. The extra half second shows that the level stops at
    // 0 instead of going negative, and that the component then disables itself.
    m.segundos(2.5);
    EXPECT_FLOAT_EQ(m.miedo()->level, 0);
    EXPECT_FALSE(m.miedo()->enabled()) << "calm and drained, the meter rests";
    EXPECT_FLOAT_EQ(m.alfa(), 0);
}

TEST(MiedoPartida, TheGhostShowsBehindThePlayerAndAFullMeterKillsWithTheGhostsSequence) {
    TempFolder f;
    // Long enough for the latest wait (35 s), the 5 s to the kill and the 3.5 s to the banner.
    Partida p = Jugar(f, "Game", "0.02 call Enemy SceneObject.SetActive false\n", 45);
    ASSERT_EQ(p.code, 0);
    auto fantasma = p.of("ghost");
    ASSERT_GE(fantasma.size(), 2u);
    EXPECT_EQ(fantasma[0]["change"], "shown");
    const double visto = fantasma[0]["t"].get<double>();
    EXPECT_GE(visto, 20.0) << "the normal level's wait: 20 to 35 s";
    EXPECT_LE(visto, 35.0);
    // Keeps the first record of each kind. The value -1 means none was found, and a missing rise
    // then fails the comparison with the time the ghost appeared.
    double subida = -1, muerte = -1;
    for (auto& r : p.of("fear")) {
        if (subida < 0 && r["change"] == "rise") subida = r["t"].get<double>();
        if (muerte < 0 && r["change"] == "kill") muerte = r["t"].get<double>();
    }
    EXPECT_GT(subida, visto) << "the fear rises once the player has been turned toward it";
    // A half turn at 360 degrees a second takes 0.5 s, so the rise has to begin within 0.6 s of
    // the ghost appearing.
    EXPECT_LT(subida, visto + 0.6);
    EXPECT_NEAR(muerte - subida, 5.0, 0.1) << "the normal level's fatal fear 10 at force 2";
    auto muertes = p.of("kill");
    ASSERT_EQ(muertes.size(), 1u);
    EXPECT_EQ(muertes[0]["kind"], "ghost");
    EXPECT_EQ(fantasma[1]["change"], "hidden");
    EXPECT_NEAR(fantasma[1]["t"].get<double>() - muerte, 1.75, 0.05) << "sent away with the black screen";
    auto banner = p.of("banner");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_NEAR(banner[0]["t"].get<double>() - muerte, 3.5, 0.05);
}
