// The camera look (turning, pitch limits, smoothing, the saved sensitivity), the head bob and
// the footstep clips.
#include "jugador_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Slider.h"

namespace {

// Drives the look through injected mouse movement and reads the result from the transforms, the
// look's own fields and the stored preferences. Frame times are chosen per test because the
// smoothing depends on them.
class Mirada : public DatosPropios {
protected:
    // Heading in degrees, 0 along +z and growing toward +x: a forward of (1, 0, 0) gives 90. The
    // result wraps at 180, so subtracting two headings is only meaningful for small turns away
    // from that seam.
    static float yaw(eng::Transform* t) {
        glm::vec3 f = t->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // A frame with a mouse movement of d pixels (the look axes read 0.1 per pixel, times 10).
    static void raton(Mundo& m, glm::vec2 d, float dt) {
        // The movement has to be injected before the frame that is to read it. With the scale
        // above, one pixel arrives as one unit of look.
        m.w.input().InjectMouseDelta(d);
        m.w.Frame(dt);
    }
    // The slider is attached after the world is built, so a test must run a frame before the look
    // and the slider agree. Every value the tests use lies within 0.5 to 5.
    static eng::Slider* deslizador(Mundo& m) {
        auto* s = m.w.CreateObject("sensitivity")->AddComponent<eng::Slider>();
        s->minValue = 0.5f;
        s->maxValue = 5;
        m.look()->sliderSens = s;
        return s;
    }
};

}  // namespace

TEST_F(Mirada, PitchFollowsTheMouseAndStopsAtSixtyDegrees) {
    Mundo m(EscenaJugador(false));
    m.asentar();
    eng::Transform* head = m.obj("head")->transform();
    raton(m, {0, 20}, 1 / 25.f);
    EXPECT_GT(head->forward().y, 0.0f) << "mouse up looks up";
    // Far more movement than the range needs, so the value ends pressed against the limit. The way
    // down starts at +60 and has 120 degrees to cover, and it gets twice as many frames.
    for (int i = 0; i < 20; ++i) raton(m, {0, 400}, 1 / 25.f);
    EXPECT_FLOAT_EQ(m.look()->rotationY, 60.0f);
    // The head's forward is a unit vector, so the arcsine of its height is the real pitch: 0.866
    // gives 60 degrees. This checks the transform as well as the stored number.
    EXPECT_NEAR(glm::degrees(std::asin(head->forward().y)), 60.0f, 0.01f);
    for (int i = 0; i < 40; ++i) raton(m, {0, -400}, 1 / 25.f);
    EXPECT_FLOAT_EQ(m.look()->rotationY, -60.0f);
    EXPECT_NEAR(glm::degrees(std::asin(head->forward().y)), -60.0f, 0.01f);
}

TEST_F(Mirada, OneUnitOfSmoothedLookTurnsTheBodyByTheSensitivityOverTen) {
    struct Caso {
        bool disparando;
        float grados;
    };
    // With the default sensitivity of 2, one unit turns the body by 2 / 10 = 0.2 degrees. Holding
    // the shot button halves that to 0.1.
    for (Caso c : {Caso{false, 0.2f}, Caso{true, 0.1f}}) {
        SCOPED_TRACE(c.disparando);
        Mundo m(EscenaJugador(false));
        auto* disparo = m.w.CreateObject("shot")->AddComponent<FP_Button>();
        m.get<FP_Input>("player")->mobileInputs.shotButton = disparo;
        m.asentar();
        // Pressed only after settling, so just the measured frame runs with the button held.
        disparo->isHeld = c.disparando;
        float antes = yaw(m.obj("player")->transform());
        raton(m, {1, 0}, 1 / 25.f);  // 25 fps: no smoothing, the smoothed value is 1
        EXPECT_FLOAT_EQ(m.look()->smoothedLook.x, 1.0f);
        EXPECT_NEAR(yaw(m.obj("player")->transform()) - antes, c.grados, 1e-4f);
    }
}

TEST_F(Mirada, TheSmoothingFractionIsTheRateTimesTheFrameTime) {
    struct Caso {
        float fps;
        float fraccion;
    };
    // The expected fractions correspond to a rate of 25 per second: 0.02 s gives 0.5 and 0.01 s
    // gives 0.25. At 10 fps the product would be 2.5, so the fraction must be capped at 1 or the
    // value would overshoot the input.
    for (Caso c : {Caso{50, 0.5f}, Caso{100, 0.25f}, Caso{25, 1.0f}, Caso{10, 1.0f}}) {
        SCOPED_TRACE(c.fps);
        Mundo m(EscenaJugador(false));
        m.asentar();
        raton(m, {0, 4}, 1 / c.fps);
        EXPECT_NEAR(m.look()->smoothedLook.y, 4 * c.fraccion, 1e-4f);
        raton(m, {0, 4}, 1 / c.fps);
        // Each frame closes that fraction of the remaining gap. At 50 fps the input 4 gives 2,
        // then 2 + (4 - 2) * 0.5 = 3; at 100 fps it gives 1, then 1.75. With a fraction of 1 it is
        // already at 4 and stays there.
        float esperado = 4 * c.fraccion + (4 - 4 * c.fraccion) * c.fraccion;
        EXPECT_NEAR(m.look()->smoothedLook.y, esperado, 1e-4f);
    }
}

TEST_F(Mirada, WithoutAStoredSensitivityTheSliderShowsTwoAndTwoIsSaved) {
    Mundo m(EscenaJugador(false));
    eng::Slider* s = deslizador(m);
    m.w.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(s->value(), 2.0f);
    // One long frame carries the clock past the quarter second within which the preferences must
    // reach the disk. Memory and file are checked separately, since a value can be readable before
    // it is written.
    m.w.Frame(0.25f);
    nlohmann::json disco = prefsEnDisco();
    ASSERT_FALSE(disco.is_null()) << "written within a quarter of a second";
    EXPECT_NE(disco.dump().find("controls.lookSensitivity"), std::string::npos) << disco.dump();
    EXPECT_FLOAT_EQ(eng::Preferences::Get().GetFloat("controls.lookSensitivity"), 2.0f);
}

TEST_F(Mirada, AStoredSensitivityOfTheWrongTypeOrOutOfRangeLeavesTheDefault) {
    // Three ways to be unusable: a number stored under the integers, one too large for a float,
    // and one that fits in a float but lies far outside a sensible range. The last is not caught
    // by a check for infinity alone.
    const char* ficheros[] = {
        R"({"version": 1, "ints": {"controls.lookSensitivity": 3}})",
        R"({"version": 1, "floats": {"controls.lookSensitivity": 1e300}})",
        R"({"version": 1, "floats": {"controls.lookSensitivity": 1e38}})",
    };
    for (const char* texto : ficheros) {
        SCOPED_TRACE(texto);
        std::filesystem::create_directories(raiz);
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before the world is built.
        std::ofstream((raiz / eng::Preferences::kFileName).string()) << texto;
        Mundo m(EscenaJugador(false));
        m.asentar();
        EXPECT_FLOAT_EQ(m.look()->LookSensitivity, 2.0f);
        // Fifty times 1e38 exceeds the largest float, about 3.4e38. An infinite turn would give a
        // rotation that is not a number and could spread to the position.
        raton(m, {50, 0}, 1 / 25.f);
        EXPECT_TRUE(std::isfinite(m.pos().x)) << "the body stays where numbers are";
        // Removes the file and anything saved during the pass, so the next text starts from an
        // empty folder.
        std::filesystem::remove_all(raiz);
    }
}

TEST_F(Mirada, TheSensitivityFollowsTheSliderAlsoWithControlOff) {
    Mundo m(EscenaJugador(false));
    eng::Slider* s = deslizador(m);
    m.asentar();
    s->setValue(3.25f);
    m.w.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(m.look()->LookSensitivity, 3.25f);
    EXPECT_FLOAT_EQ(eng::Preferences::Get().GetFloat("controls.lookSensitivity"), 3.25f);
    // Turning control off must stop the turning but not the slider: a new value still reaches both
    // the look and the stored preference in the same frame.
    m.body()->canControl = false;
    s->setValue(0.75f);
    // Taken just before the movement, so the exact comparison below covers that one frame.
    float antes = yaw(m.obj("player")->transform());
    raton(m, {50, 0}, 1 / 25.f);
    EXPECT_FLOAT_EQ(m.look()->LookSensitivity, 0.75f);
    EXPECT_FLOAT_EQ(eng::Preferences::Get().GetFloat("controls.lookSensitivity"), 0.75f);
    EXPECT_FLOAT_EQ(yaw(m.obj("player")->transform()), antes) << "no look while control is off";
}

TEST_F(Mirada, ResetSensitivityThenARestartComesBackAtOneSeventyFive) {
    {
        Mundo m(EscenaJugador(false));
        eng::Slider* s = deslizador(m);
        m.asentar();
        // Moves the value away from both the default 2 and the reset value, so the 1.75 that
        // follows can only come from resetSen.
        s->setValue(4);
        m.w.Frame(1 / 60.f);
        m.look()->resetSen();
        EXPECT_FLOAT_EQ(s->value(), 1.75f);
        // The look passes the slider's value to the preferences during a frame, so one is run
        // before the world is destroyed at the end of this block.
        m.w.Frame(1 / 60.f);
    }
    // A new world with a new slider stands for the restart. Getting 1.75 and not the default 2
    // shows that the value came back from the stored preference.
    Mundo m(EscenaJugador(false));
    eng::Slider* s = deslizador(m);
    m.w.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(m.look()->LookSensitivity, 1.75f);
    EXPECT_FLOAT_EQ(s->value(), 1.75f);
}

TEST_F(Mirada, SwitchingTheLookOnResumesFromTheHeadsPitchWithoutSmoothing) {
    Mundo m(EscenaJugador(false));
    m.asentar();
    // Builds up a smoothed value and a pitch of its own, so the zero and the 25 degrees below
    // prove that enabling discards both.
    for (int i = 0; i < 5; ++i) raton(m, {30, 30}, 1 / 60.f);
    m.look()->setEnabled(false);
    // The signs are opposite: a local x angle of -25 tips the head up, which the look stores as
    // +25. No frame runs before the checks, so setEnabled itself must do the reading.
    m.obj("head")->transform()->setLocalEulerAngles({-25, 0, 0});
    m.look()->setEnabled(true);
    EXPECT_EQ(m.look()->smoothedLook, glm::vec2(0));
    EXPECT_NEAR(m.look()->rotationY, 25.0f, 1e-3f);
    m.obj("head")->transform()->setLocalEulerAngles({30, 0, 0});
    m.look()->setEnabled(false);
    m.look()->setEnabled(true);
    EXPECT_NEAR(m.look()->rotationY, -30.0f, 1e-3f) << "330 degrees read as -30";
}

// Walking forward on a touch screen at 6 m/s.
TEST_F(Mirada, HeadBobAtWalkingSpeedAndBackToRestWhenStanding) {
    Mundo m(EscenaJugador(true));
    Tactil t(m);
    m.asentar();
    eng::Transform* cam = m.obj("camera")->transform();
    // Read before the walk begins, as the position the camera has to return to.
    glm::vec3 reposo = m.look()->cameraRestPosition;
    t.sostener(false);
    // Two seconds to reach a steady speed, so the cycle measured over the next two seconds is not
    // distorted by the acceleration.
    m.pasos(100);
    EXPECT_NEAR(m.look()->groundSpeed, 6.0f, 0.05f);
    EXPECT_NEAR(m.look()->strideFactor, 3.1f, 0.02f);
    float c0 = m.look()->bobCycle;
    m.pasos(100);
    // Speed over stride over 1.5 gives cycles per second: 6 / 3.1 / 1.5 is 1.29, or about 2.58
    // over the 2 s measured.
    EXPECT_NEAR(m.look()->bobCycle - c0, 6.0f / 3.1f / 1.5f * 2.0f, 0.02f) << "about 1.29 bobs per second";
    EXPECT_GT(m.look()->bobFade, 0.8f);
    auto pasosAndando = deTipo("footstep").size();
    EXPECT_GE(pasosAndando, 8u);

    // Let go: the knob springs back and the body stops.
    t.stick->pressed = false;
    t.stick->returningToCentre = true;
    m.pasos(500);
    EXPECT_LT(m.look()->groundSpeed, 0.01f);
    EXPECT_LT(m.look()->bobFade, 0.01f);
    float ciclo = m.look()->bobCycle;
    // Both snapshots are taken after the body has come to rest, so steps made while slowing down
    // are not counted as steps standing still.
    auto pasosParado = deTipo("footstep").size();
    m.pasos(100);
    EXPECT_FLOAT_EQ(m.look()->bobCycle, ciclo) << "the cycle does not advance";
    EXPECT_EQ(deTipo("footstep").size(), pasosParado) << "no footsteps standing still";
    EXPECT_NEAR(glm::distance(cam->localPosition(), reposo), 0.0f, 0.005f) << "the camera is back at rest";
    // A tiny negative roll can read as 359.98, so angles above 180 are brought down by 360 before
    // the comparison with zero.
    EXPECT_NEAR(cam->localEulerAngles().z > 180 ? cam->localEulerAngles().z - 360 : cam->localEulerAngles().z, 0.0f,
                0.05f);
}

TEST_F(Mirada, ASurfaceWithoutAnEntryIsSilentButTheBobRuns) {
    nlohmann::json e = EscenaJugador(true);
    // Entry 0 is the floor. Footstep entries are chosen by the tag of the surface underfoot, and
    // this tag has none.
    e["objects"][0]["tag"] = "Untagged";
    Mundo m(e);
    Tactil t(m);
    m.asentar();
    t.sostener(false);
    m.pasos(150);
    // At least one whole cycle must have passed, otherwise the silence would prove nothing.
    EXPECT_GT(m.look()->bobCycle, 1.0f);
    EXPECT_TRUE(deTipo("footstep").empty());
    for (auto& s : sonidos()) EXPECT_EQ(s.find("step_"), std::string::npos) << s;
}

TEST_F(Mirada, FootstepClipsRotateSoTheLastOneIsNeverRepeated) {
    Mundo m(EscenaJugador(false));
    m.asentar();
    auto* pies = m.get<FP_FootSteps>("player");
    auto* fuente = m.get<eng::AudioSource>("player");
    ASSERT_EQ(m.body()->SurfaceTag(), "Floor");
    auto& clips = pies->footsteps.at(0).stepSounds;
    // Copies, not references: the live list is reordered by every call and reset for every seed.
    const auto A = clips[0], B = clips[1], C = clips[2];
    std::set<std::string> primeros;
    for (std::uint64_t semilla = 1; semilla <= 30; ++semilla) {
        clips = {A, B, C};
        m.w.Seed(semilla);
        pies->PlayFootstepSounds(fuente);
        // The draw takes any slot but the first, then swaps the drawn clip into slot 0. Slot 0
        // therefore holds the last clip played, and that is what prevents an immediate repeat.
        // Drawing B from A, B, C leaves B, A, C.
        ASSERT_TRUE(fuente->clip == B || fuente->clip == C) << "never slot 0";
        if (fuente->clip == B) EXPECT_EQ(clips, (std::vector{B, A, C}));
        else EXPECT_EQ(clips, (std::vector{C, B, A}));
        primeros.insert(fuente->clip->path);
        auto anterior = clips[0];
        pies->PlayFootstepSounds(fuente);
        EXPECT_NE(fuente->clip, anterior) << "the clip just before is not drawn again";
        EXPECT_EQ(fuente->clip, clips[0]);
    }
    EXPECT_EQ(primeros.size(), 2u) << "both B and C are drawn over the seeds";
    // A landing replays the last one.
    auto ultimo = clips[0];
    pies->ResetFootstepSounds(fuente);
    EXPECT_EQ(fuente->clip, ultimo);
}

TEST_F(Mirada, EntriesWithFewerThanTwoClipsPlayTheirOnlyClipOrNothing) {
    Mundo m(EscenaJugador(false));
    m.asentar();
    auto* pies = m.get<FP_FootSteps>("player");
    auto* fuente = m.get<eng::AudioSource>("player");
    auto uno = pies->footsteps[0].stepSounds[0];
    // With a single clip there is no slot beyond the first to draw from, so this case has to play
    // slot 0 itself, even though that repeats it.
    pies->footsteps[0].stepSounds = {uno};
    // Drops the records made while settling, so the count covers only the two calls below.
    trazas.clear();
    pies->PlayFootstepSounds(fuente);
    pies->PlayFootstepSounds(fuente);
    EXPECT_EQ(deTipo("footstep").size(), 2u);
    EXPECT_EQ(fuente->clip, uno);
    pies->footsteps[0].stepSounds.clear();
    trazas.clear();
    pies->PlayFootstepSounds(fuente);
    pies->ResetFootstepSounds(fuente);
    EXPECT_TRUE(deTipo("footstep").empty());
}
