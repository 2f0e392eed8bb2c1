// The jump-scare on a small world: a wall 5 m behind the player, a wait of one second. Switched off
// while it shows (a kill sequence carries the player out of its room) it goes away as a button
// would send it and forgets its wait; something holding the player keeps it from showing and
// keeps the body held through a dismissal; on desktop the pointer is freed while it shows. And the
// doll's sounds thrown out of step with its animation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/enemies/QuillerGhost.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_Input.h"
#include "game/player/JG_Jugador.h"
#include "support/DatosDePrueba.h"
#include "support/MundoDePrueba.h"

namespace {
using json = nlohmann::json;

json Escena() {
    return {
        {"format", 1},
        {"objects",
         {ObjetoDePrueba("floor", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}, {{"position", {0, -0.5, 0}}}),
          ObjetoDePrueba("wall", {{{"type", "BoxCollider"}, {"size", {10, 3, 1}}}}, {{"position", {0, 1.5, -5.5}}}),
          ObjetoDePrueba("player",
                         {{{"type", "CharacterController"}, {"height", 1.8}, {"radius", 0.35}},
                          {{"type", "FP_Input"}, {"UseMobileInput", false}},
                          {{"type", "FP_Controller"}},
                          {{"type", "JG_Jugador"}, {"fp_Controller", "#player/FP_Controller"}},
                          {{"type", "Quilleth"},
                           {"MinTime", 1},
                           {"MaxTime", 2},
                           {"QuillethEnemy", "#figure"},
                           {"QuillethButtons", "#panel"},
                           {"QuillethPos", "#pos"}}},
                         {{"position", {0, 0.95, 0}},
                          {"tag", "Player"},
                          {"layer", "Player"},
                          {"children", {ObjetoDePrueba("pos", json::array(), {{"position", {0, -0.95, 0.9}}})}}}),
          ObjetoDePrueba("figure", json::array(), {{"active", false}}),
          ObjetoDePrueba("panel", json::array(),
                         {{"active", false},
                          {"children", {ObjetoDePrueba("b1", json::array()), ObjetoDePrueba("b2", json::array())}}})}}};
}

class Susto : public DatosDePrueba {
protected:
    struct Mundo : MundoDePrueba {
        Mundo() : MundoDePrueba(Escena(), "jump_scare.json") {}
        Quilleth* susto() const { return get<Quilleth>("player"); }
        FP_Controller* cuerpo() const { return get<FP_Controller>("player"); }
        bool mostrado() const { return obj("panel")->activeSelf(); }
        // Frames until it shows, at most s seconds.
        bool esperar(double s) {
            for (double t = 0; t < s && !mostrado(); t += 0.02) w.Frame(0.02f);
            return mostrado();
        }
    };
};
}  // namespace

TEST_F(Susto, SwitchedOffWhileShownItGoesAwayAndSwitchedOnItWaitsAfresh) {
    Mundo m;
    ASSERT_TRUE(m.esperar(1.5));
    EXPECT_FALSE(m.cuerpo()->enabled());
    EXPECT_NEAR(glm::distance(m.obj("figure")->transform()->position(), m.obj("pos")->transform()->position()), 0,
                0.001f);
    m.obj("b2")->SetActive(false);  // a button that hid itself when pressed

    m.susto()->setEnabled(false);
    EXPECT_FALSE(m.mostrado());
    EXPECT_TRUE(m.obj("b2")->activeSelf()) << "the panel's buttons are ready for the next time";
    EXPECT_TRUE(m.cuerpo()->enabled());
    EXPECT_TRUE(m.obj("figure")->activeSelf());
    m.segundos(0.6);
    EXPECT_FALSE(m.obj("figure")->activeSelf()) << "gone half a second later";
    ASSERT_EQ(deTipo("jump_scare").size(), 2u);
    EXPECT_EQ(deTipo("jump_scare")[1]["change"], "dismissed");

    // Off for longer than its wait: the old wait neither ran on nor shows it the moment it is back.
    m.segundos(2);
    m.susto()->setEnabled(true);
    m.segundos(0.5);
    EXPECT_FALSE(m.mostrado());
    EXPECT_TRUE(m.esperar(1.0)) << "a whole new wait of one second";
}

TEST_F(Susto, SomethingHoldingThePlayerKeepsItAwayAndKeepsTheBodyHeld) {
    Mundo m;
    auto* jugador = m.get<JG_Jugador>("player");
    jugador->iWatchCutscene = true;
    EXPECT_FALSE(m.esperar(2.0)) << "never over a cut-scene";
    jugador->iWatchCutscene = false;
    ASSERT_TRUE(m.esperar(0.1)) << "shown in the first frame nothing holds the player";

    // A bear trap closes on the frozen player: the dismissal must not free the body.
    jugador->trappedJug = true;
    m.susto()->ResetShow();
    EXPECT_FALSE(m.cuerpo()->enabled());
    EXPECT_FALSE(deTipo("jump_scare").back()["body"].get<bool>());
}

TEST_F(Susto, OnDesktopThePointerIsFreeWhileItShowsAndLockedAgainAfter) {
    Mundo m;
    auto& in = m.w.input();
    ASSERT_TRUE(in.cursorLocked) << "desktop play locks the pointer";
    ASSERT_TRUE(m.esperar(1.5));
    EXPECT_FALSE(in.cursorLocked);
    EXPECT_TRUE(in.cursorVisible);
    m.susto()->ResetShow();
    EXPECT_TRUE(in.cursorLocked);
    EXPECT_FALSE(in.cursorVisible);

    // Touch play leaves the pointer alone.
    m.get<FP_Input>("player")->UseMobileInput = true;
    in.cursorLocked = false;
    ASSERT_TRUE(m.esperar(1.5));
    m.susto()->ResetShow();
    EXPECT_FALSE(in.cursorLocked);
}

namespace {
// The doll alone with the house's animator and clips: the records of its sounds, with their times.
json Muñeca() {
    return {{"format", 1},
            {"objects",
             {ObjetoDePrueba(
                 "doll",
                 {{{"type", "Animator"}, {"controller", "animators/doll.json"}},
                  {{"type", "AudioSource"}, {"playOnAwake", false}},
                  {{"type", "HauntedVentriloquistSound"},
                   {"sounds",
                    {"sounds/doll_creepiness.wav", "sounds/doll_creepiness2.wav", "sounds/doll_standup.wav",
                     "sounds/doll_total_haunted.wav"}}}},
                 {{"children", {ObjetoDePrueba("Head", json::array()), ObjetoDePrueba("Torso", json::array())}}})}}};
}
}  // namespace

// Thrown out of step (its reaction plays between the first and the second sound), the doll's
// second test fails and plays nothing; the 3.6 s wait comes again before the next test, which
// finds the second state and plays the second sound then.
TEST_F(Susto, TheDollWaitsAgainBeforeEachTestOfItsSecondStepAndPlaysOnlyInStep) {
    MundoDePrueba m(Muñeca(), "doll.json");
    auto sonidos = [&] {
        std::vector<std::pair<std::string, double>> v;
        for (auto& s : deTipo("sound")) v.push_back({s["clip"].get<std::string>(), s["t"].get<double>()});
        return v;
    };
    m.segundos(1.0);
    ASSERT_EQ(sonidos().size(), 1u);
    const double primero = sonidos()[0].second;
    EXPECT_NEAR(primero, 0.4, 0.05);
    m.get<eng::Animator>("doll")->Play("React");  // 1.2 s, then the cycle from its start
    m.segundos(7.0);
    auto v = sonidos();
    ASSERT_EQ(v.size(), 2u) << "at 3.6 s after the first sound the doll was not in its second state";
    EXPECT_EQ(v[1].first, "sounds/doll_creepiness2.wav");
    EXPECT_NEAR(v[1].second - primero, 7.2, 0.1) << "two waits of 3.6 s";
    EXPECT_EQ(m.get<HauntedVentriloquistSound>("doll")->stage, 2);
}
