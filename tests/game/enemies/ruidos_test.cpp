// The house's noise makers in a small house with the main enemy: the vase and the falling prop on
// real physics, the vase's guard, the doll's draw and delayed call, the invoker and the enemy zone.
#include <gtest/gtest.h>

#include "enemigo_fixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/NoiseMakers.h"
#include "game/enemies/vasNoiser.h"
#include "support/Partida.h"

namespace {
using json = nlohmann::json;

json Vec(glm::vec3 v) { return {v.x, v.y, v.z}; }

// A small prop with a solid box, a trigger sphere around it and a body; kinematic: held still.
json Prop(const std::string& id, glm::vec3 p, const json& comp, bool kinematic = false, float reach = 0.7f) {
    // The unit box takes its size from the scale, so the prop is 0.2 x 0.3 x 0.2 m. Gravity is the
    // opposite of kinematic, so a held prop begins with gravity off. comp is the noise maker under
    // test.
    return {{"id", id},
            {"name", id},
            {"position", Vec(p)},
            {"scale", {0.2, 0.3, 0.2}},
            {"components",
             json::array({{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                          {{"type", "SphereCollider"}, {"radius", reach}, {"isTrigger", true}},
                          {{"type", "Rigidbody"}, {"mass", 1}, {"isKinematic", kinematic}, {"useGravity", !kinematic}},
                          comp})}};
}

// tam is the full size of the trigger, centred on p: the default reaches 1 m from the centre along
// each axis. comp is the component that reacts to whatever enters.
json Zona(const std::string& id, glm::vec3 p, const json& comp, glm::vec3 tam = {2, 2, 2}) {
    return {{"id", id},
            {"name", id},
            {"position", Vec(p)},
            {"components", json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(tam)}}, comp})}};
}

class Ruidos : public DatosDePrueba {
protected:
    // The main enemy's noise records of one kind.
    std::vector<json> oidos(const char* tipo) const {
        // The kind is the enemy's reason for listening, such as "Nulo" or "EscucharMuñeco". These
        // "noise" records are what the enemy received; "noise_made" records are what the props
        // emitted.
        std::vector<json> v;
        for (auto& r : deTipo("noise"))
            if (r["kind"] == tipo) v.push_back(r);
        return v;
    }
    static double T(const json& r) { return r["t"].get<double>(); }
};

constexpr glm::vec3 kLejos{0, 0.95f, 10};  // the player's start, away from every zone
}  // namespace

TEST_F(Ruidos, AVaseMakesOneNoisePerFallAndIsPutBackThreeSecondsAfterItsFirstFloorContact) {
    casa::Opciones o;
    o.extra = {Prop("vase", {4, 2, 4}, {{"type", "vasNoiser"}})};
    casa::Casa c(o);
    // Long enough for the vase to land and finish bouncing, yet before it is put back at about 3.6
    // s (landing at 0.6 s plus 3 s).
    c.segundos(3);
    auto hechos = deTipo("noise_made");
    ASSERT_EQ(hechos.size(), 1u) << "bounces make no further noise";
    EXPECT_EQ(hechos[0]["component"], "vasNoiser");
    EXPECT_EQ(hechos[0]["kind"], "Nulo");
    ASSERT_EQ(oidos("Nulo").size(), 1u) << "the main enemy hears it";
    const glm::vec3 dondeOye = Posicion(oidos("Nulo")[0], "position");
    EXPECT_NEAR(dondeOye.x, 4, 0.3f);
    EXPECT_NEAR(dondeOye.z, 4, 0.3f);
    const double caida = T(hechos[0]);
    // The vase's centre starts at 2 m and its half height is 0.15 m, so it drops 1.85 m: sqrt(2 *
    // 1.85 / 9.81) is about 0.61 s.
    EXPECT_NEAR(caida, 0.6, 0.15) << "it fell from 2 m";

    // Runs up to 3.05 s after the contact whatever its exact time: with a landing at 0.6 s and the
    // clock at 3 s, 0.65 s remain.
    c.segundos(caida + 3.05f - float(c.w.time().time));
    const glm::vec3 p = c.obj("vase")->transform()->position();
    EXPECT_NEAR(p.y, 2, 1e-3) << "back on its spot 3 s after the first contact";
    EXPECT_TRUE(c.get<eng::Rigidbody>("vase")->isKinematic);
    // noNoised true means armed. Between being put back and being armed the vase is held
    // kinematic, so it neither falls nor makes a noise.
    EXPECT_FALSE(c.get<vasNoiser>("vase")->noNoised);
    c.segundos(0.2f);
    EXPECT_TRUE(c.get<vasNoiser>("vase")->noNoised) << "armed 0.2 s after being put back";
    EXPECT_FALSE(c.get<eng::Rigidbody>("vase")->isKinematic);
    // The second drop also takes about 0.6 s, so its noise falls within this second.
    c.segundos(1);
    ASSERT_EQ(deTipo("noise_made").size(), 2u) << "armed again, it can make a noise again";
    EXPECT_EQ(deTipo("vase")[0]["wakes"], false) << "no third enemy in this house";
}

TEST_F(Ruidos, AFallingPropFallsAtThePlayersTouchAndMakesItsNoiseOnce) {
    casa::Opciones o;
    // Kinematic, so that it hangs at 1.9 m, with a wider trigger sphere than the default so that
    // it reaches a player standing below.
    o.extra = {Prop("prop", {0, 1.9f, 3}, {{"type", "droppingNoiser"}}, true, 1.5f)};
    casa::Casa c(o);
    c.segundos(1);
    EXPECT_NEAR(c.obj("prop")->transform()->position().y, 1.9f, 1e-4) << "held still until touched";
    EXPECT_TRUE(deTipo("noise_made").empty());
    c.ponerJugador({0, 0.95f, 3});
    c.pasos(2);
    c.ponerJugador(kLejos);  // out from under it: it would land on the player's head
    c.segundos(2);
    EXPECT_LT(c.obj("prop")->transform()->position().y, 1);
    ASSERT_EQ(deTipo("noise_made").size(), 1u);
    EXPECT_EQ(deTipo("noise_made")[0]["component"], "droppingNoiser");
    ASSERT_EQ(oidos("Nulo").size(), 1u);
    // Longer than the 3 s after which a vase would be put back, so a prop that returned and fell
    // again would show up here.
    c.segundos(5);
    EXPECT_EQ(deTipo("noise_made").size(), 1u) << "it never puts itself back: one noise in the scene";
    EXPECT_LT(c.obj("prop")->transform()->position().y, 1);
}

TEST_F(Ruidos, TheGuardPutsTheVaseBackAtOnceAndRestsFiveSeconds) {
    casa::Opciones o;
    o.extra = {Prop("vase", {6, 2, 0}, {{"type", "vasNoiser"}}),
               Zona("guard", {0, 1, 0}, {{"type", "CameraDetector"}, {"vas", "#vase/vasNoiser"}})};
    casa::Casa c(o);
    // The vase has landed at about 0.6 s but would not return by itself before about 3.6 s, so the
    // return checked below can only be the guard's doing.
    c.segundos(1.5f);
    ASSERT_EQ(deTipo("noise_made").size(), 1u);
    ASSERT_LT(c.obj("vase")->transform()->position().y, 1);
    c.ponerJugador({0, 0.95f, 0});
    c.pasos(2);
    EXPECT_NEAR(c.obj("vase")->transform()->position().y, 2, 1e-3) << "put back at once";
    ASSERT_EQ(deTipo("vase_guard").size(), 1u);
    c.segundos(0.2f);
    EXPECT_TRUE(c.get<vasNoiser>("vase")->noNoised) << "armed within 0.2 s";
    c.ponerJugador(kLejos);
    c.segundos(1.5f);
    EXPECT_EQ(deTipo("noise_made").size(), 2u) << "it falls again";
    c.ponerJugador({0, 0.95f, 0});
    // About 2.2 s after the guard first acted (0.2 + 1.5 + 0.5), inside its 5 s rest.
    c.segundos(0.5f);
    EXPECT_EQ(deTipo("vase_guard").size(), 1u) << "passing again within 5 s does nothing";
    EXPECT_FALSE(c.get<CameraDetector>("guard")->detecting);
    c.ponerJugador(kLejos);
    // Brings the time since the first passage to about 5.7 s. The rest ends with an "armed"
    // record, so the next passage makes the third one.
    c.segundos(3.5f);
    ASSERT_EQ(deTipo("vase_guard").size(), 2u);
    EXPECT_EQ(deTipo("vase_guard")[1]["change"], "armed");
    EXPECT_NEAR(T(deTipo("vase_guard")[1]) - T(deTipo("vase_guard")[0]), 5, 0.03);
    c.ponerJugador({0, 0.95f, 0});
    c.pasos(2);
    EXPECT_EQ(deTipo("vase_guard").size(), 3u) << "rested, it guards again";
}

TEST_F(Ruidos, TheDollReactsOnADrawUpToTwentyFiveAndCallsTheMainEnemyWhereThePlayerStood) {
    casa::Opciones o;
    o.extra = {Zona("doll", {0, 1, 0}, {{"type", "MC_Muñeco"}, {"enemigo", "#enemy/EN_Enemigo"}}, {3, 2, 3})};
    casa::Casa c(o);
    c.segundos(0.1f);
    // Where the next two draws both react: two entries 0.3 s apart.
    auto reacciona = [](eng::RandomSource copia) { return copia.range(0, 100) <= 25 && copia.range(0, 100) <= 25; };
    while (!reacciona(c.w.random())) c.w.random().range(0, 100);
    // reacciona receives the random source by value, so looking ahead did not advance the real
    // one. The loop skipped draws one at a time until the next two were both 25 or less, and these
    // two entries use them.
    c.ponerJugador({0.5f, 0.95f, 0});
    c.pasos(2);
    const double t1 = c.w.time().time;
    c.ponerJugador(kLejos);
    c.segundos(0.3f);
    // A different spot from the first entry, so the position heard tells which of the two entries
    // the alert belongs to.
    c.ponerJugador({-0.5f, 0.95f, 1});
    c.pasos(2);
    const double t2 = c.w.time().time;
    c.ponerJugador(kLejos);
    c.segundos(1.5f);
    auto tiradas = deTipo("doll");
    ASSERT_EQ(tiradas.size(), 2u);
    EXPECT_TRUE(tiradas[0]["reacts"].get<bool>());
    EXPECT_TRUE(tiradas[1]["reacts"].get<bool>());
    auto oido = oidos("EscucharMuñeco");
    ASSERT_EQ(oido.size(), 1u) << "the second entry replaced the pending alert";
    // The alert comes 0.75 s after the second entry, about 1.05 s after the first. One started by
    // the first entry alone would have come before the 0.9 s checked next.
    EXPECT_NEAR(T(oido[0]) - t2, 0.75, 0.05);
    EXPECT_GT(T(oido[0]) - t1, 0.9);
    const glm::vec3 p = Posicion(oido[0], "position");
    // The player has been back at kLejos for most of the delay, so the position must have been
    // stored on entry and not read when the alert goes out.
    EXPECT_NEAR(p.x, -0.5f, 0.05f);
    EXPECT_NEAR(p.z, 1, 0.05f);

    // Entries now until one draw does not react: it changes nothing.
    while (c.w.random().range(0, 100) <= 25) {
    }
    // The loop above has used up the draw over 25, so the entry takes the one after it. The copy
    // reads that value in advance without advancing the source, and the expectations below follow
    // either outcome.
    eng::RandomSource copia = c.w.random();
    const bool siguiente = copia.range(0, 100) <= 25;
    c.ponerJugador({0, 0.95f, 0});
    c.pasos(2);
    c.ponerJugador(kLejos);
    c.segundos(1);
    ASSERT_EQ(deTipo("doll").size(), 3u);
    EXPECT_EQ(deTipo("doll")[2]["reacts"].get<bool>(), siguiente);
    EXPECT_EQ(deTipo("doll")[2]["draw"].get<int>() <= 25, siguiente);
    // One alert was heard earlier in the test; a reacting draw adds a second, and one that does
    // not react leaves the count as it was.
    EXPECT_EQ(oidos("EscucharMuñeco").size(), siguiente ? 2u : 1u);
}

TEST_F(Ruidos, TheInvokerAndTheEnemyZoneSpeakForTheScene) {
    casa::Opciones o;
    o.extra = {{{"id", "invoker"}, {"name", "Invoker"}, {"components", json::array({{{"type", "EnemyInvoker"}}})}},
               {{"id", "place"}, {"name", "Place"}, {"position", {5, 0, -3}}},
               Zona("zone", {15, 1, 0}, {{"type", "TrigEvenFORENEMY"}}, {3, 2, 3})};
    casa::Casa c(o);
    // The main enemy's body as the game's scenes give it: a trigger capsule on a kinematic body.
    auto* cuerpo = c.obj("enemy")->AddComponent<eng::CapsuleCollider>();
    cuerpo->isTrigger = true;
    c.obj("enemy")->AddComponent<eng::Rigidbody>()->isKinematic = true;
    c.pasos(1);
    auto* invocador = c.get<EnemyInvoker>("invoker");
    invocador->InvokeIlvVs(c.obj("place"));
    // No frame runs between the call and this check: the invoker reaches the enemy directly, with
    // the position of the object it is given.
    ASSERT_EQ(oidos("Nulo").size(), 1u);
    EXPECT_EQ(Posicion(oidos("Nulo")[0], "position"), glm::vec3(5, 0, -3));
    invocador->InvokeIlvVs(nullptr);
    EXPECT_EQ(oidos("Nulo").size(), 1u) << "without a place nobody hears anything";

    // The middle of the zone, which spans x 13.5 to 16.5. The enemy is moved to the same x and z
    // afterwards, so the difference in result comes from who enters.
    c.ponerJugador({15, 0.95f, 0});
    c.pasos(3);
    EXPECT_TRUE(deTipo("enemy_zone").empty()) << "the player does not count";
    c.ponerJugador(kLejos);
    c.obj("enemy")->transform()->setPosition({15, 0, 0});
    c.pasos(3);
    ASSERT_EQ(deTipo("enemy_zone").size(), 1u);
    EXPECT_EQ(deTipo("enemy_zone")[0]["enemy"], "Enemy");
}
