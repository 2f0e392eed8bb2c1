// The first-person body on a real floor: crouch-key preference, touch running, control off,
// the landing sound and jump timing.
#include <algorithm>
#include <cmath>

#include "jugador_fixture.h"

namespace {

// Drives the first-person body through real frames with injected keys, touch input or direct
// calls, and reads back posture, capsule, head height, velocity, sounds and saved preferences.
// EscenaJugador supplies the scene, its flag choosing touch or desktop, and asentar brings the
// body to rest on the floor before anything is measured. Time then advances by pasos or by single
// calls of Frame, and a key or a jump request takes effect only once a frame runs. The shape tests
// share two sizes: 1.8 m standing, and 1.0 m crouched with the centre lowered.
class Cuerpo : public DatosPropios {};

nlohmann::json ConOutlines(bool movil) {
    nlohmann::json e = EscenaJugador(movil);
    e["objects"].push_back({{"id", "outC"}, {"name", "OutlineC"}});
    e["objects"].push_back({{"id", "outCtrl"}, {"name", "OutlineCtrl"}});
    // Taken only after the push_backs, which may move the array's storage and leave an earlier
    // reference dangling. Index 1 is the player, and adding at the end keeps it there.
    auto& comps = e["objects"][1]["components"];
    for (auto& c : comps)
        if (c["type"] == "FP_Controller") {
            c["outlineC"] = "#outC";
            c["outlineCtrl"] = "#outCtrl";
        }
    return e;
}

}  // namespace

TEST_F(Cuerpo, FirstStartChoosesTheCKeyShowsItsOutlineAndWritesZero) {
    Mundo m(ConOutlines(false));
    m.w.Frame(0.02f);
    EXPECT_EQ(m.body()->crouchKey, "c");
    EXPECT_EQ(m.body()->conrolCrouchInt, 0);
    EXPECT_TRUE(m.obj("outC")->activeSelf());
    EXPECT_FALSE(m.obj("outCtrl")->activeSelf());
    nlohmann::json disco = prefsEnDisco();
    ASSERT_FALSE(disco.is_null()) << "saved at once, not at the end of the run";
    EXPECT_NE(disco.dump().find("controls.crouchKey"), std::string::npos) << disco.dump();
    // The default of -1 would show up if nothing were stored, so 0 here is a written choice and
    // not a fallback.
    EXPECT_EQ(eng::Preferences::Get().GetInt("controls.crouchKey", -1), 0);
}

TEST_F(Cuerpo, AStoredCrouchKeyChoiceIsReadAtStart) {
    struct Caso {
        int guardado;
        std::string tecla;
        bool outlineC, outlineCtrl;
    };
    // The 7 is neither of the two known choices: the key falls to left ctrl, but neither outline
    // lights up.
    for (Caso c : {Caso{1, "left ctrl", false, true}, Caso{0, "c", true, false}, Caso{7, "left ctrl", false, false}}) {
        SCOPED_TRACE(c.guardado);
        {
            // This world lives only to store the value; it is gone before Mundo starts, which then
            // finds the choice already saved.
            eng::World w;
            eng::Preferences::Get().SetInt("controls.crouchKey", c.guardado);
            eng::Preferences::Get().Save();
        }
        Mundo m(ConOutlines(false));
        m.w.Frame(0.02f);
        EXPECT_EQ(m.body()->crouchKey, c.tecla);
        EXPECT_EQ(m.obj("outC")->activeSelf(), c.outlineC);
        EXPECT_EQ(m.obj("outCtrl")->activeSelf(), c.outlineCtrl);
        EXPECT_EQ(eng::Preferences::Get().GetInt("controls.crouchKey"), c.guardado)
            << "an unknown value is left as it is";
    }
}

TEST_F(Cuerpo, ChoosingTheCrouchKeyLaterSwitchesKeyOutlinesAndTheStoredChoice) {
    struct Caso {
        const char* llamada;
        std::string tecla;
        bool outlineC, outlineCtrl;
        int guardado;
    };
    Mundo m(ConOutlines(false));
    m.w.Frame(0.02f);
    // A first start leaves C chosen, so beginning with SetCtrl makes each call a real change, and
    // the third shows that switching can be repeated.
    for (Caso c : {Caso{"SetCtrl", "left ctrl", false, true, 1}, Caso{"SetC", "c", true, false, 0},
                   Caso{"SetCtrl", "left ctrl", false, true, 1}}) {
        SCOPED_TRACE(c.llamada);
        if (std::string(c.llamada) == "SetC")
            m.body()->SetC();
        else
            m.body()->SetCtrl();
        EXPECT_EQ(m.body()->crouchKey, c.tecla);
        EXPECT_EQ(m.body()->conrolCrouchInt, c.guardado);
        EXPECT_EQ(m.obj("outC")->activeSelf(), c.outlineC);
        EXPECT_EQ(m.obj("outCtrl")->activeSelf(), c.outlineCtrl);
        nlohmann::json disco = prefsEnDisco();
        ASSERT_FALSE(disco.is_null());
        EXPECT_NE(disco.dump().find("\"controls.crouchKey\""), std::string::npos) << disco.dump();
        EXPECT_EQ(eng::Preferences::Get().GetInt("controls.crouchKey", -1), c.guardado);
    }
}

TEST_F(Cuerpo, TheDesktopCrouchKeyTogglesTheCrouchAndTheCapsuleFollows) {
    Mundo m(EscenaJugador(false));
    m.asentar();
    m.w.input().InjectKey("c", true);
    m.w.Frame(0.02f);
    // Letting go changes nothing: the press toggles, so the body goes on crouching through the
    // following steps.
    m.w.input().InjectKey("c", false);
    EXPECT_TRUE(m.body()->crouch);
    m.pasos(60);
    EXPECT_NEAR(m.cc()->height, 1.0f, 0.02f);
    // Centre -0.4 less half of 1.0 gives -0.9, the same bottom as standing: 0 less half of 1.8.
    EXPECT_NEAR(m.cc()->center.y, (1.0f - 1.8f) * 0.5f, 0.02f) << "the bottom of the capsule stays put";
    // The head sinks with the capsule, 0.25 m under its top.
    EXPECT_NEAR(m.obj("head")->transform()->localPosition().y, -0.4f + 0.5f - 0.25f, 0.01f);
    m.w.input().InjectKey("c", true);
    m.w.Frame(0.02f);
    m.w.input().InjectKey("c", false);
    m.pasos(60);
    EXPECT_FALSE(m.body()->crouch);
    EXPECT_NEAR(m.cc()->height, 1.8f, 0.02f);
    // 0.65 standing against -0.15 crouched: the head moves by the full 0.8 m that the capsule
    // loses.
    EXPECT_NEAR(m.obj("head")->transform()->localPosition().y, 0.9f - 0.25f, 0.01f);
}

// The shape follows the posture, not the speed: with the crouch speed tuned to the walking one a
// standing body keeps its full height.
TEST_F(Cuerpo, EqualWalkAndCrouchSpeedsLeaveTheStandingShapeWhole) {
    nlohmann::json e = EscenaJugador(false);
    // 6 is also the walking speed, so speed cannot tell the postures apart and a shape derived
    // from it would go wrong.
    for (auto& c : e["objects"][1]["components"])
        if (c["type"] == "FP_Controller") c["crouchSpeed"] = 6;
    Mundo m(e);
    m.asentar();
    m.pasos(60);
    EXPECT_EQ(m.body()->posture(), FP_Controller::Posture::Standing);
    EXPECT_NEAR(m.cc()->height, 1.8f, 0.02f);
    m.body()->crouccch();
    m.pasos(60);
    EXPECT_EQ(m.body()->posture(), FP_Controller::Posture::Crouched);
    EXPECT_NEAR(m.cc()->height, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(m.body()->speed(), 6.0f);
}

TEST_F(Cuerpo, UnderALowCeilingTheBodyKeepsItsCrouchedShapeWhateverClearsTheCrouch) {
    Mundo m(EscenaJugador(false));
    m.asentar();
    m.body()->crouccch();
    m.pasos(60);
    ASSERT_NEAR(m.cc()->height, 1.0f, 0.02f);
    // Put in only once the body is low: 1.3 m lies between the crouched top of 1.05 m and the
    // standing head at 1.85 m, so an earlier ceiling would cut through the capsule.
    eng::SceneObject* techo = m.techo(1.3f);
    ASSERT_FALSE(m.body()->CanStand());
    m.w.input().InjectKey("c", true);
    m.w.Frame(0.02f);
    m.w.input().InjectKey("c", false);
    EXPECT_TRUE(m.body()->crouch) << "the key cannot stand the player up";
    m.body()->Uncrouccch();  // a scene binding clears the flag anyway
    m.pasos(60);
    EXPECT_NEAR(m.cc()->height, 1.0f, 0.02f) << "the capsule does not grow into the ceiling";
    EXPECT_NEAR(m.cc()->center.y, -0.4f, 0.02f);
    // No key press follows: the flag is already clear, so the body stands up by itself once the
    // space above is free.
    m.w.Destroy(techo);
    m.pasos(60);
    EXPECT_NEAR(m.cc()->height, 1.8f, 0.02f) << "room again: it stands up";
    EXPECT_NEAR(m.cc()->center.y, 0.0f, 0.02f);
}

TEST_F(Cuerpo, ACeilingJustOverTheStandingHeadMakesTheCrouchKeyDoNothing) {
    Mundo m(EscenaJugador(false));
    m.asentar();
    m.techo(1.9f);  // within the 1 m ray above the centre, clear of the 1.85 m head
    ASSERT_FALSE(m.body()->CanStand());
    m.w.input().InjectKey("c", true);
    m.w.Frame(0.02f);
    m.w.input().InjectKey("c", false);
    m.pasos(30);
    // Lack of room blocks the key in both directions: it can neither raise a crouched body nor
    // lower a standing one.
    EXPECT_FALSE(m.body()->crouch);
    EXPECT_NEAR(m.cc()->height, 1.8f, 0.02f);
}

// Forward speed along the body's forward axis with the stick held forward on a touch screen.
TEST_F(Cuerpo, TouchRunDoublesTheForwardInputOnlyWhileStanding) {
    using P = FP_Controller::Posture;
    struct Caso {
        const char* nombre;
        bool agachado, correr;
        float velocidad;
        P postura;
    };
    for (Caso c :
         {Caso{"walk", false, false, 6, P::Standing}, Caso{"run", false, true, 12, P::Standing},
          Caso{"crouched run", true, true, 2, P::Crouched}, Caso{"crouched walk", true, false, 2, P::Crouched}}) {
        SCOPED_TRACE(c.nombre);
        Mundo m(EscenaJugador(true));
        Tactil t(m);
        // Turned to face +x, so movement mixed up with the world's z axis would show as sideways
        // drift.
        m.obj("player")->transform()->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        m.asentar();
        m.body()->crouch = c.agachado;
        t.sostener(c.correr);
        m.pasos(30);  // speed settles, capsule shape done
        // Speed is the posture's speed times this input: running gives 6 x 2 = 12, while crouched
        // the doubling is dropped, leaving 2 x 1 = 2.
        EXPECT_FLOAT_EQ(m.body()->inputZ(), c.correr && !c.agachado ? 2.0f : 1.0f);
        EXPECT_EQ(m.body()->posture(), c.postura) << "touch running doubles the input, not the speed";
        glm::vec3 a = m.pos();
        m.pasos(25);
        // 25 steps of 0.02 s make the 0.5 s, so d is an average velocity in m/s.
        glm::vec3 d = (m.pos() - a) / 0.5f;
        glm::vec3 adelante = m.obj("player")->transform()->rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(d, adelante), c.velocidad, 0.15f);
        glm::vec3 lateral = d - adelante * glm::dot(d, adelante);
        lateral.y = 0;
        EXPECT_NEAR(glm::length(lateral), 0.0f, 0.05f) << "no sideways drift";
    }
}

TEST_F(Cuerpo, ControlOffFreezesTheBodyAndSwitchingOnClearsVelocityAndInput) {
    Mundo m(EscenaJugador(true));
    Tactil t(m);
    m.asentar();
    t.sostener(false);
    m.pasos(10);
    ASSERT_GT(glm::length(m.body()->moveVelocity()), 5.0f);
    m.body()->canControl = false;
    glm::vec3 a = m.pos();
    m.pasos(30);
    EXPECT_NEAR(glm::distance(m.pos(), a), 0.0f, 1e-4f) << "the body does not move with control off";
    EXPECT_GT(glm::length(m.body()->moveVelocity()), 5.0f) << "the velocity values are kept";
    m.body()->setEnabled(false);
    // No frame runs between here and the checks, so the clearing must happen in the switch itself.
    m.body()->setEnabled(true);
    EXPECT_EQ(m.body()->moveVelocity(), glm::vec3(0));
    EXPECT_EQ(m.body()->inputX(), 0.0f);
    EXPECT_EQ(m.body()->inputZ(), 0.0f);
}

TEST_F(Cuerpo, TheLandingSoundPlaysAfterAFallOfMoreThanTwoMetresOnly) {
    struct Caso {
        float altura;  // of the capsule's bottom above the floor
        bool suena;
    };
    for (Caso c : {Caso{3.5f, true}, Caso{0.8f, false}}) {
        SCOPED_TRACE(c.altura);
        trazas.clear();
        Mundo m(EscenaJugador(false));
        m.asentar();
        auto s0 = sonidos();
        // Counted before the fall and subtracted later, so a landing sound made while settling
        // does no harm.
        auto antes = std::count(s0.begin(), s0.end(), "sounds/land.wav");
        m.obj("player")->transform()->setPosition({0, 0.95f + c.altura, 0});
        float muelle = 0, cabeceo = 0;
        for (int i = 0; i < 100; ++i) {
            m.pasos(1);
            // The extremes are gathered step by step because the spring swings back; its value
            // after the loop could miss the dip.
            muelle = std::min(muelle, m.look()->landSpringOffset);
            cabeceo = std::max(cabeceo, m.look()->bobPitch);
        }
        // The sudden stop throws the landing spring down and tilts the camera; then it rests.
        EXPECT_LT(muelle, -0.05f);
        // Both falls must pass this: the short one moves the camera too, and only the sound
        // depends on the height.
        EXPECT_GT(cabeceo, 0.5f);
        m.pasos(150);
        EXPECT_EQ(m.look()->landSpringOffset, 0.0f);
        ASSERT_TRUE(m.body()->IsGrounded());
        auto s = sonidos();
        auto despues = std::count(s.begin(), s.end(), "sounds/land.wav");
        EXPECT_EQ(despues - antes, c.suena ? 1 : 0);
    }
}

TEST_F(Cuerpo, AJumpWaitsForTheGroundedStepsOfTheAntiBunnyHopFactor) {
    Mundo m(EscenaJugador(false));
    m.body()->antiBunnyHopFactor = 5;
    m.asentar();
    float suelo = m.pos().y;
    auto* b = m.body();
    b->jump = true;
    // A frame without a physics step: the request is seen by the frame handler first, which
    // plays the jump sound while the take-off is still allowed.
    long long pasosAntes = m.w.time().fixedStepCount;
    // 1 ms is far shorter than the 20 ms physics step; the assert after it confirms that none ran.
    m.w.Frame(0.001f);
    ASSERT_EQ(m.w.time().fixedStepCount, pasosAntes);
    auto s = sonidos();
    EXPECT_EQ(std::count(s.begin(), s.end(), "sounds/jump.wav"), 1);
    m.w.Frame(0.02f);
    EXPECT_GT(m.pos().y, suelo + 0.05f) << "a rested body jumps at once";
    EXPECT_EQ(b->jumpTimer(), 0);
    // Keep asking: after the landing the request is refused for as long as it is held.
    bool aterrizo = false;
    for (int i = 0; i < 200; ++i) {
        m.w.Frame(0.02f);
        if (b->IsGrounded() && m.pos().y < suelo + 0.01f) {
            aterrizo = true;
            break;
        }
    }
    ASSERT_TRUE(aterrizo);
    // If steps with the request held counted, 20 would be well over the 5 needed and the body
    // would leave the floor.
    m.pasos(20);
    EXPECT_LT(m.pos().y, suelo + 0.01f) << "held jump request: no second jump";
    b->jump = false;
    m.pasos(4);  // four grounded steps without the request
    b->jump = true;
    m.w.Frame(0.02f);
    EXPECT_LT(m.pos().y, suelo + 0.01f) << "four steps are not five";
    b->jump = false;
    // The refused request has not reset the count: the four free steps and this one make five.
    m.w.Frame(0.02f);
    b->jump = true;
    m.w.Frame(0.02f);
    EXPECT_GT(m.pos().y, suelo + 0.05f) << "the fifth step allows it";
}
