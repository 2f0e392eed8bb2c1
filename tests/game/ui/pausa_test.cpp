// The pause panel (the key on desktop, the 0.3 s opening, time stopped and given back) and the
// desktop-controls tips with the answers kept in the preferences.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/ui/Selectable.h"
#include "game/core/ES_Preferencias.h"
#include "game/player/jugador_fixture.h"
#include "game/ui/ControlPcManager.h"
#include "game/ui/VS5_PAuse.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The first room's player with a look pad and the pause panel bound as the game scene binds it.
struct Pausa {
    Mundo m;
    VS5_PAuse* p = nullptr;
    eng::SceneObject *panel = nullptr, *lookpad = nullptr;
    eng::Button *ajustes = nullptr, *cerrar = nullptr;
    // Counts each open event, including a repeated one while the panel is still opening.
    int aperturas = 0;

    // tmscl is the time scale that a resume sets, 1 in normal play.
    explicit Pausa(bool movil, float tmscl = 1) : m(EscenaJugador(movil)) {
        lookpad = m.w.CreateObject("Look Pad");
        panel = m.w.CreateObject("Pause Panel");
        panel->SetActive(false);
        ajustes = m.w.CreateObject("Settings")->AddComponent<eng::Button>();
        cerrar = m.w.CreateObject("Close")->AddComponent<eng::Button>();
        p = m.w.CreateObject("Pause")->AddComponent<VS5_PAuse>();
        p->tmscl = tmscl;
        p->Lookpad = lookpad;
        p->Settings = ajustes;
        p->Close = cerrar;
        // The key reaches Pause() and Unpause() through these two events, so a test that presses
        // it covers the whole path. Both listeners capture this, so a Pausa must stay where it was
        // built.
        p->openPanlPause.AddListener([this](const eng::Value&) {
            ++aperturas;
            panel->SetActive(true);
            p->Pause();
        });
        p->closePanlPause.AddListener([this](const eng::Value&) {
            panel->SetActive(false);
            p->Unpause();
        });
        m.w.Frame(kDt);
    }
    // Press and release get a frame each, so that a second call counts as a new press. A call
    // therefore runs two frames.
    void tecla() {
        m.w.input().InjectKey("escape", true);
        m.w.Frame(kDt);
        m.w.input().InjectKey("escape", false);
        m.w.Frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) m.w.Frame(kDt);
    }
    bool vista() const { return m.look()->enabled(); }
    // Game time, which stands still during a pause, so tests wait by frame count once time has
    // stopped.
    double t() { return m.w.time().time; }
};

class Pause : public DatosPropios {};

TEST_F(Pause, TheKeyOpensThePanelTimeStopsAfterAPointThreeSecondsAndTheKeyAgainResumesAtOnce) {
    Pausa s(false);
    // The key is read in the next frame, so the opening counts from that frame's time.
    const double abierto = s.t() + kDt;
    s.m.w.input().InjectKey("escape", true);
    // One frame instead of tecla(), to look at the state in the very frame of the opening.
    s.m.w.Frame(kDt);
    s.m.w.input().InjectKey("escape", false);
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_FALSE(s.ajustes->interactable);
    EXPECT_FALSE(s.cerrar->interactable);
    EXPECT_FALSE(s.lookpad->activeSelf());
    EXPECT_TRUE(s.vista()) << "the look goes off only when time stops";
    while (s.t() < abierto + 0.28) s.m.w.Frame(kDt);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.p->isPaused);
    // The loop above stops 17 frames in, at about 0.283 s. The 18th frame reaches 0.3 s, and the
    // others leave room for rounding.
    s.frames(3);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.p->isPaused);
    EXPECT_FALSE(s.vista());
    EXPECT_TRUE(s.ajustes->interactable);
    EXPECT_TRUE(s.cerrar->interactable);
    const double parado = s.t();
    // The tolerance is a little over one frame (0.0167 s).
    EXPECT_NEAR(parado, abierto + 0.3, 0.02);
    s.frames(30);
    EXPECT_EQ(s.t(), parado) << "game time stands still";

    s.tecla();
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.p->isPaused);
    EXPECT_TRUE(s.vista());
    EXPECT_TRUE(s.lookpad->activeSelf());
    s.frames(30);
    // 32 frames have run since the key, but the one that read it still had a time scale of 0, so
    // 31 count.
    EXPECT_NEAR(s.t(), parado + 31 * kDt, 1e-3) << "and runs again";
    // One record for the stop and one for the resume; the opening itself adds none.
    auto pausas = deTipo("pause");
    ASSERT_EQ(pausas.size(), 2u);
    EXPECT_EQ(pausas[0]["paused"], true);
    EXPECT_EQ(pausas[0]["timeScale"], 0.0);
    EXPECT_EQ(pausas[1]["paused"], false);
    EXPECT_EQ(pausas[1]["timeScale"], 1.0);
}

TEST_F(Pause, InTouchPlayTheKeyDoesNothing) {
    Pausa s(true);
    s.tecla();
    s.frames(30);
    EXPECT_EQ(s.aperturas, 0);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(Pause, AKeyDuringTheOpeningOpensAgainAndAResumeDuringItIsOverriddenByThePendingPause) {
    Pausa s(false);
    // The second press comes two frames after the first, well inside the 0.3 s, so isPaused is
    // still false and the key is taken as an opening.
    s.tecla();
    s.tecla();
    EXPECT_EQ(s.aperturas, 2) << "not yet paused: the key opens again";
    // Unpause() restores time and the look but does not cancel the opening under way, which pauses
    // again when its 0.3 s are over.
    s.p->Unpause();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "restored at once";
    EXPECT_TRUE(s.vista());
    s.frames(30);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the pending opening still stops time";
    EXPECT_TRUE(s.p->isPaused);
    s.tecla();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "and the key resumes it";
    EXPECT_TRUE(s.vista());
    EXPECT_TRUE(s.lookpad->activeSelf());
}

TEST_F(Pause, AResumeTimeScaleOfZeroLeavesTheGameFrozen) {
    Pausa s(false, 0);
    s.tecla();
    s.frames(30);
    s.tecla();
    // isPaused tells whether the panel holds the game, not whether time runs: here it is false
    // while the scale stays 0.
    EXPECT_FALSE(s.p->isPaused);
    const double t = s.t();
    s.frames(10);
    EXPECT_EQ(s.t(), t);
}

TEST_F(Pause, ResumingGivesBackOnlyWhatThePauseSwitchedOff) {
    Pausa s(false);
    // Both are off before the pause, so a resume that simply switched them on would fail here.
    s.m.look()->setEnabled(false);  // as a death scene or hiding under the bed does
    s.lookpad->SetActive(false);
    s.tecla();
    s.frames(30);
    s.tecla();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.vista());
    EXPECT_FALSE(s.lookpad->activeSelf());
}

TEST_F(Pause, TheDesktopTipsAreHiddenOffWindowsAndTheAnswersAreKept) {
    if (eng::Application::Platform() == "Windows") GTEST_SKIP() << "the tips show on Windows builds";
    eng::World w;
    auto* c = w.CreateObject("Desktop Controls")->AddComponent<ControlPcManager>();
    int mostrar = 0, ocultar = 0;
    c->enablePCTips.AddListener([&](const eng::Value&) { ++mostrar; });
    c->disablePCTips.AddListener([&](const eng::Value&) { ++ocultar; });
    // The first frame makes the platform choice, with no answer given yet.
    w.Frame(kDt);
    EXPECT_EQ(ocultar, 1) << "on the first frame";
    EXPECT_EQ(mostrar, 0);
    // Each answer is on disk within a quarter of a second (the store writes at most four times a
    // second).
    auto unCuarto = [&] { w.Frame(0.25f); };
    c->Yes();
    EXPECT_EQ(mostrar, 1);
    EXPECT_EQ(prefsEnDisco()["ints"][ES_Preferencias::RespuestaControlesPC], 1) << "the first write goes out at once";
    c->No();
    EXPECT_EQ(ocultar, 2);
    // The second write follows the first too closely to go out at once, so the file is read after
    // the quarter second has passed.
    unCuarto();
    EXPECT_EQ(prefsEnDisco()["ints"][ES_Preferencias::RespuestaControlesPC], 0);
    c->disablePanerl();
    EXPECT_EQ(c->panelYesNoPref, 1);
    unCuarto();
    EXPECT_EQ(prefsEnDisco()["ints"][ES_Preferencias::PanelControlesPC], 1);
    // The hide event is raised again on each pass: first frame 1, No() 2, this call 3.
    c->SynchrPCMobile();  // a wake-up
    EXPECT_EQ(ocultar, 3);
}

}  // namespace
