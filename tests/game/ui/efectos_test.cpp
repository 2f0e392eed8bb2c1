// The tape and television looks' parameters for each rendered frame: the shader by the scan-line
// switch, the vertical offset by its sign (and the rare jump of a still tape), the drift's random
// walk, the colour offset read back, and the slider hooks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "game/ui/VHS_Effect.h"

namespace {
using E = Efectos;

// One camera carries both effects. The tests call Aplicar directly, once per rendered frame they
// want, and then read what it wrote to the material.
struct Cinta : ::testing::Test {
    eng::World w;
    VHS_Effect* vhs = nullptr;
    TV_Effect* tv = nullptr;
    void SetUp() override {
        auto* o = w.CreateObject("Camera");
        o->AddComponent<eng::Camera>();
        vhs = o->AddComponent<VHS_Effect>();
        tv = o->AddComponent<TV_Effect>();
        // One frame has to run first: it leaves the material and the starting offset in place,
        // both of which the tests read without further preparation.
        w.Frame(0.02f);
    }
    float p(const std::string& n) const { return vhs->_VHS_Material->GetFloat(n); }
};

TEST_F(Cinta, TheFirstFrameSetsTheVerticalOffsetAndEachRenderedFrameSetsEveryParameter) {
    // Must be read before any call to Aplicar, which replaces this exact value with a random one
    // between 0 and the bound.
    EXPECT_FLOAT_EQ(p(E::kDesplazamientoVertical), 0.076f);
    vhs->_textureIntensity = 0.5f;
    vhs->_OffsetDistortion = 900;
    vhs->Aplicar();
    EXPECT_EQ(vhs->_VHS_Material->shader, E::kShaderVHS);
    EXPECT_FLOAT_EQ(p(E::kDistorsion), 900);
    EXPECT_FLOAT_EQ(p(E::kDesplazamientoColor), 0.0108f);
    EXPECT_FLOAT_EQ(p(E::kIntensidadRuido), 0.5f);
    EXPECT_GE(p(E::kAleatorio), 0.0f);
    EXPECT_LE(p(E::kAleatorio), 0.6f);
    EXPECT_FLOAT_EQ(vhs->offsetColor, 0.0108f);
    EXPECT_EQ(vhs->material, vhs->_VHS_Material) << "the pass draws through the effect's material";
    vhs->_scan = true;
    vhs->_adjustLines = 3;
    vhs->_scanLinesColor = {0, 1, 0, 1};
    vhs->Aplicar();
    EXPECT_EQ(vhs->_VHS_Material->shader, E::kShaderVHSLineas);
    EXPECT_FLOAT_EQ(p(E::kDensidadLineas), 3);
    EXPECT_FLOAT_EQ(vhs->_VHS_Material->GetColor(E::kColorLineas).g, 1);
    EXPECT_NE(eng::Shader::Find(E::kShaderVHS), nullptr);
    EXPECT_NE(eng::Shader::Find(E::kShaderVHSLineas), nullptr);
}

TEST_F(Cinta, TheVerticalOffsetJittersBetweenZeroAndItsBoundOfEitherSign) {
    for (float limite : {0.076f, -0.2f}) {
        SCOPED_TRACE(limite);
        vhs->_verticalOffset = limite;
        // The starting values lie outside both ranges and the wrong way round, so the first sample
        // replaces them both.
        float lo = 1, hi = -1;
        for (int i = 0; i < 2000; ++i) {
            vhs->Aplicar();
            float v = p(E::kDesplazamientoVertical);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, std::min(0.0f, limite));
        EXPECT_LE(hi, std::max(0.0f, limite));
        // For -0.2 the samples must lie in -0.2..0 and spread over more than 0.18, which a
        // constant or a half-range jitter would fail.
        EXPECT_GT(hi - lo, std::abs(limite) * 0.9f) << "it covers the range";
    }
}

TEST_F(Cinta, AStillTapeJumpsInAboutOneFrameInAHundredAndFifty) {
    // Zero is the special case: the offset stays exactly 0 between jumps, so any other value
    // counts as one.
    vhs->_verticalOffset = 0;
    int saltos = 0;
    // 30000 / 150 gives 200 jumps with a standard deviation of about 14, so the limits of 60
    // either side are more than four deviations away.
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        vhs->Aplicar();
        float v = p(E::kDesplazamientoVertical);
        EXPECT_LE(std::abs(v), 0.5f);
        if (v != 0) ++saltos;
    }
    // 200 expected; well within chance either side.
    EXPECT_GT(saltos, 140);
    EXPECT_LT(saltos, 260);
}

TEST_F(Cinta, TheDriftIsAnUnboundedRandomWalk) {
    float antes = p(E::kDeriva), lejos = 0;
    for (int i = 0; i < 20000; ++i) {
        vhs->Aplicar();
        float d = p(E::kDeriva);
        EXPECT_LE(std::abs(d - antes), 0.03f + 1e-6f);
        antes = d;
        lejos = std::max(lejos, std::abs(d));
    }
    // A walk of 20000 steps of up to 0.03 wanders far beyond one step (about 2.4 typically).
    EXPECT_GT(lejos, 0.3f);
}

TEST_F(Cinta, TheColourOffsetIsReadBackFromTheMaterial) {
    vhs->Aplicar();
    // Aplicar must write the field to the material before reading it back. In the other order the
    // old 0.0108 would overwrite this 0.05.
    vhs->offsetColor = 0.05f;
    vhs->Aplicar();
    EXPECT_FLOAT_EQ(vhs->offsetColor, 0.05f);
    EXPECT_FLOAT_EQ(p(E::kDesplazamientoColor), 0.05f);
}

TEST_F(Cinta, TheSlidersSetTheEffectsFieldsAndTheTelevisionSetsItsParameters) {
    auto* o = w.CreateObject("Sliders");
    auto* c = o->AddComponent<VHSCanvasControl>();
    auto* t = o->AddComponent<TVCanvasControl>();
    c->_vhs = vhs;
    t->_tv = tv;
    c->NoiseTexture(0.1f);
    c->OffsetColor(0.2f);
    c->OffsetDistortion(300);
    c->VerticalOffset(-0.3f);
    // The hooks change fields alone. The resolution set here reaches the television's material
    // with the Aplicar call below.
    t->Resolution(240);
    EXPECT_FLOAT_EQ(vhs->_textureIntensity, 0.1f);
    EXPECT_FLOAT_EQ(vhs->offsetColor, 0.2f);
    EXPECT_FLOAT_EQ(vhs->_OffsetDistortion, 300);
    EXPECT_FLOAT_EQ(vhs->_verticalOffset, -0.3f);
    tv->_hardScan = -8;
    tv->Aplicar();
    EXPECT_EQ(tv->_TV_Material->shader, E::kShaderTV);
    EXPECT_FLOAT_EQ(tv->_TV_Material->GetFloat(E::kDureza), -8);
    EXPECT_FLOAT_EQ(tv->_TV_Material->GetFloat(E::kResolucion), 240);
}
}  // namespace
