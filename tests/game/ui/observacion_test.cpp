/*
 * Drives the on-screen observation line and the black-screen fade through simulated frames, and
 * checks at chosen moments which graphics are on and how opaque they are. Linea builds a small
 * world with a background, a text and the component, and a trace listener collects the texts in
 * the order they are shown. A test sends a text, runs the world to an absolute game time, then
 * reads the graphics. Times add up from one check to the next, so moving one step shifts the phase
 * that the later checks fall in.
 */
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UI_Canvas_Dinamico.h"
#include "game/ui/UI_Observacion.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct Linea {
    eng::World w;
    UI_Observacion* obs = nullptr;
    eng::Text* texto = nullptr;
    eng::Image* fondo = nullptr;
    std::vector<std::string> mostrados;
    Linea() {
        eng::SceneObject* o = w.CreateObject("obs");
        // Inactive until both graphics exist and the 0.5 s fade is set, so activation finds them
        // all in place.
        o->SetActive(false);
        fondo = o->AddComponent<eng::Image>();
        texto = w.CreateObject("t", o->transform())->AddComponent<eng::Text>();
        obs = o->AddComponent<UI_Observacion>();
        obs->segundosSuavidad = 0.5f;
        o->SetActive(true);
        fondo->setEnabled(false);
        texto->setEnabled(false);
        eng::Trace::SetListener([this](const nlohmann::json& j) {
            if (j["type"] == "observe") mostrados.push_back(j["text"]);
        });
    }
    // The listener is global and captures this, so it has to be removed before the object goes.
    ~Linea() { eng::Trace::SetListener(nullptr); }
    // Runs until game time t (seconds from the first frame).
    void hasta(double t) {
        while (w.time().time + 1e-6 < t) w.Frame(kDt);
    }
};
}  // namespace

TEST(Observacion, WaitsFadesInHoldsAndFadesOut) {
    Linea l;
    l.obs->Observar("La puerta está cerrada");
    // With a 0.5 s fade, a text sent at 0 appears at 0.25 s, is opaque at 0.75 s, holds until 4.25
    // s and is gone at 4.75 s. The checks sit on either side of those moments.
    l.hasta(0.2);
    EXPECT_FALSE(l.texto->enabled()) << "nothing before 0.25 s";
    l.hasta(0.27);
    EXPECT_TRUE(l.texto->enabled());
    EXPECT_TRUE(l.fondo->enabled());
    EXPECT_EQ(l.texto->text, "La puerta está cerrada");
    EXPECT_LT(l.texto->color.a, 0.2f) << "the fade starts transparent";
    l.hasta(0.5);
    float mitad = l.texto->color.a;
    EXPECT_GT(mitad, 0.3f);
    EXPECT_LT(mitad, 0.7f);
    l.hasta(0.8);
    EXPECT_FLOAT_EQ(l.texto->color.a, 1.0f);
    l.hasta(4.2);
    EXPECT_FLOAT_EQ(l.texto->color.a, 1.0f) << "held for 3.5 s";
    l.hasta(4.5);
    EXPECT_LT(l.texto->color.a, 1.0f);
    EXPECT_TRUE(l.texto->enabled());
    l.hasta(4.85);
    EXPECT_FALSE(l.texto->enabled()) << "gone after the fade-out";
    EXPECT_FALSE(l.fondo->enabled());
    EXPECT_EQ(l.texto->text, "");
    EXPECT_EQ(l.mostrados, std::vector<std::string>{"La puerta está cerrada"});
}

TEST(Observacion, ANewTextReplacesTheOneInProgress) {
    Linea l;
    // "uno" was due at 0.25 s. The call at 0.1 s restarts the wait, so "dos" appears at about 0.35
    // s and is opaque by 0.85 s.
    l.obs->Observar("uno");
    l.hasta(0.1);
    l.obs->Observar("dos");
    l.hasta(1.0);
    EXPECT_EQ(l.mostrados, std::vector<std::string>{"dos"}) << "two calls within 0.25 s: only the second shows";
    l.hasta(2.0);
    l.obs->Observar("tres");  // during the hold: the old text stays until the new one replaces it
    l.hasta(2.2);
    EXPECT_EQ(l.texto->text, "dos");
    EXPECT_FLOAT_EQ(l.texto->color.a, 1.0f);
    // The 0.25 s wait from 2.0 s has just ended: the text is swapped and alpha starts again from
    // near zero instead of carrying on from 1.
    l.hasta(2.3);
    EXPECT_EQ(l.texto->text, "tres");
    EXPECT_LT(l.texto->color.a, 0.2f);
}

TEST(Observacion, StopFadesOutAndZeroFadeTakesOneFrame) {
    Linea l;
    l.obs->DetenerObservacion();  // nothing running: nothing happens
    EXPECT_FALSE(l.texto->enabled());
    // A fade of zero seconds must still end at full alpha, here one frame after the text appears.
    l.obs->segundosSuavidad = 0;
    l.obs->Observar("x");
    l.hasta(0.27);
    l.w.Frame(kDt);
    EXPECT_FLOAT_EQ(l.texto->color.a, 1.0f);
    l.obs->DetenerObservacion();
    l.w.Frame(kDt);
    l.w.Frame(kDt);
    EXPECT_FALSE(l.texto->enabled());
}

TEST(Observacion, ATextSentDuringAFadeOutIsShownAndStays) {
    Linea l;
    l.obs->Observar("uno");
    l.hasta(4.4);  // the fade-out of "uno" runs from about 4.25 s to 4.75 s
    ASSERT_TRUE(l.texto->enabled());
    ASSERT_LT(l.texto->color.a, 1.0f);
    // "dos" is due at about 4.65 s, before the fade-out of "uno" would end at 4.75 s. The check at
    // 5.0 s comes after that end and catches an old fade that was left running.
    l.obs->Observar("dos");
    l.hasta(4.7);
    EXPECT_EQ(l.texto->text, "dos");
    l.hasta(5.0);
    EXPECT_TRUE(l.texto->enabled()) << "the old fade-out must not switch the new text off";
    EXPECT_EQ(l.texto->text, "dos");
    l.hasta(5.3);
    EXPECT_FLOAT_EQ(l.texto->color.a, 1.0f);

    // The fade-out that a stop starts gives way to a new text as well.
    l.obs->DetenerObservacion();
    // The stop at 5.3 s would fade until 5.8 s, while "tres", sent at 5.4 s, appears at about 5.65
    // s, so the two overlap again.
    l.hasta(5.4);
    l.obs->Observar("tres");
    l.hasta(6.5);
    EXPECT_TRUE(l.texto->enabled());
    EXPECT_EQ(l.texto->text, "tres");
    EXPECT_FLOAT_EQ(l.texto->color.a, 1.0f);
    EXPECT_EQ(l.mostrados, (std::vector<std::string>{"uno", "dos", "tres"}));
}

TEST(Observacion, AnEmptyTextShowsTheBackgroundForTheWholeCycle) {
    Linea l;
    l.obs->Observar("");
    l.hasta(0.27);
    EXPECT_TRUE(l.fondo->enabled());
    EXPECT_EQ(l.texto->text, "");
    // The background keeps the usual times: still on just before 4.25 s, off after 4.75 s.
    l.hasta(4.2);
    EXPECT_TRUE(l.fondo->enabled());
    l.hasta(4.85);
    EXPECT_FALSE(l.fondo->enabled());
    EXPECT_FALSE(l.texto->enabled());
}

TEST(CanvasDinamico, BlackScreenHoldsThenFadesAndNegativeTimeDoesNothing) {
    eng::World w;
    auto* o = w.CreateObject("fade");
    auto* negro = w.CreateObject("black", o->transform())->AddComponent<eng::Image>();
    negro->setEnabled(false);
    auto* c = o->AddComponent<UI_Canvas_Dinamico>();
    c->Aparecer(negro, -1, true, 1);
    EXPECT_FALSE(negro->enabled());
    // Two seconds of hold and one of fade: opaque until 2 s, about half at 2.5 s, off by 3.1 s.
    // The image is on and opaque before a frame has run.
    c->Aparecer(negro, 2, true, 1);
    EXPECT_TRUE(negro->enabled());
    EXPECT_FLOAT_EQ(negro->color.a, 1.0f);
    while (w.time().time < 1.9) w.Frame(kDt);
    EXPECT_FLOAT_EQ(negro->color.a, 1.0f);
    while (w.time().time < 2.5) w.Frame(kDt);
    EXPECT_GT(negro->color.a, 0.3f);
    EXPECT_LT(negro->color.a, 0.7f);
    while (w.time().time < 3.1) w.Frame(kDt);
    EXPECT_FALSE(negro->enabled());
    // The routine must have ended too, not just left the image hidden.
    EXPECT_FALSE(c->rutinaDesaparecer.running());
}
