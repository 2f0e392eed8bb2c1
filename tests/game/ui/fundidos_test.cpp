// The black-screen overlay when it is asked twice or for no time, and the alpha easing.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UI_Animaciones.h"
#include "game/ui/UI_Canvas_Dinamico.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The black image is a child of the component's own object and starts disabled, so an enabled
// image can only come from a call to Aparecer.
struct Negro {
    eng::World w;
    UI_Canvas_Dinamico* c = nullptr;
    eng::Image* negro = nullptr;
    Negro() {
        auto* o = w.CreateObject("fade");
        negro = w.CreateObject("black", o->transform())->AddComponent<eng::Image>();
        negro->setEnabled(false);
        c = o->AddComponent<UI_Canvas_Dinamico>();
        c->fondoNegro = negro;
    }
    // Runs whole frames until the clock reaches t. The 1e-6 absorbs the rounding of summed
    // sixtieths, which could otherwise cost one frame more; a time already passed runs none.
    void hasta(double t) {
        while (w.time().time + 1e-6 < t) w.Frame(kDt);
    }
};
}  // namespace

TEST(CanvasDinamico, NoTimeAndASmoothHideTurnsBlackAndFadesFromTheNextFrame) {
    Negro n;
    n.negro->color = {0.2f, 0.3f, 0.4f, 0.1f};
    n.c->Aparecer(n.negro, 0, true, 1);
    EXPECT_TRUE(n.negro->enabled());
    // No frame has run yet: the call itself replaces all four channels, which started at other
    // values.
    EXPECT_EQ(n.negro->color, glm::vec4(0, 0, 0, 1));
    n.w.Frame(kDt);
    EXPECT_FLOAT_EQ(n.negro->color.a, 1.0f) << "the fade's first value is opaque";
    n.w.Frame(kDt);
    EXPECT_LT(n.negro->color.a, 1.0f);
    EXPECT_GT(n.negro->color.a, 0.95f);
    n.hasta(1.1);
    EXPECT_FALSE(n.negro->enabled());
}

TEST(CanvasDinamico, TwoCallsRunSideBySideAndTheEarlierEndDisablesTheImage) {
    Negro n;
    n.c->Aparecer(n.negro, 6.5f, true, 1.5f);
    n.hasta(0.5);
    // Made at 0.5 s with a 3 s hold, this call fades from about 3.5 to 5.0 s. The first one holds
    // until 6.5 and would end at 8.0, so the later call finishes first.
    n.c->Aparecer(n.negro, 3, true, 1.5f);
    EXPECT_TRUE(n.c->rutinaDesaparecer.running());
    n.hasta(3.4);
    EXPECT_FLOAT_EQ(n.negro->color.a, 1.0f);
    n.hasta(4.3);
    EXPECT_LT(n.negro->color.a, 0.9f) << "the second call's fade";
    n.hasta(5.1);
    EXPECT_FALSE(n.negro->enabled()) << "disabled when the second call's routine ends";
    // By those times the first routine is still waiting, so the handle speaks for the later call
    // alone.
    EXPECT_FALSE(n.c->rutinaDesaparecer.running());
    n.hasta(8.5);
    EXPECT_FALSE(n.negro->enabled()) << "the first routine's end leaves it disabled";
}

TEST(CanvasDinamico, AHideWithoutFadeLeavesTheColourAsItIs) {
    Negro n;
    n.negro->color = {1, 0, 0, 0.5f};
    n.c->Aparecer(n.negro, 0.5f, false, 1);
    n.hasta(0.45);
    EXPECT_TRUE(n.negro->enabled());
    n.hasta(0.55);
    EXPECT_FALSE(n.negro->enabled());
    EXPECT_EQ(n.negro->color, glm::vec4(1, 0, 0, 0.5f));
}

TEST(Animaciones, TheAlphaEasesTowardTheTargetAndSnapsWithinFiveHundredths) {
    eng::World w;
    auto* anim = w.CreateObject("anim")->AddComponent<UI_Animaciones>();
    auto* img = w.CreateObject("img")->AddComponent<eng::Image>();
    img->color = {0.3f, 0.6f, 0.9f, 0.5f};
    anim->Efecto_Alfa_Interpolacion(img, 0.54f, 1);
    EXPECT_FLOAT_EQ(img->color.a, 0.54f) << "0.04 away: set at once";
    EXPECT_FALSE(anim->rutinaAlfa.running());

    anim->Efecto_Alfa_Interpolacion(img, 0.0f, 6);
    w.Frame(kDt);
    // Kept as the level the opposite easing has to climb above.
    float a1 = img->color.a;
    EXPECT_LT(a1, 0.54f);
    EXPECT_GT(a1, 0.0f);
    // A new call stops the running one: easing up from where it is now.
    anim->Efecto_Alfa_Interpolacion(img, 1.0f, 6);
    for (int i = 0; i < 10; ++i) w.Frame(kDt);
    EXPECT_GT(img->color.a, a1);
    // The cap of 200 frames turns an easing that never settles into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && anim->rutinaAlfa.running(); ++i) w.Frame(kDt);
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
    EXPECT_EQ(glm::vec3(img->color), glm::vec3(0.3f, 0.6f, 0.9f)) << "the colour is kept";
}
