// The display settings and the frame pacer: quality presets stored now and applied with their
// events at the next scene start, the render distance kept across runs, the two frame-rate caps,
// and the pacer's deadlines followed on a clock of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Slider.h"
#include "game/ui/FrameRateManager.h"
#include "game/ui/QualitySettingsG.h"
#include "support/DatosDePrueba.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

class Ajustes : public DatosDePrueba {
protected:
    // A fresh world of the game's project (its six quality levels); the one before it ends
    // first, so the preferences it stored are on disk.
    eng::World& nuevoMundo() {
        mundo_.reset();
        mundo_ = std::make_unique<eng::World>();
        mundo_->LoadProject(TEST_CONTENT_DIR);
        return *mundo_;
    }
    void TearDown() override {
        mundo_.reset();
        DatosDePrueba::TearDown();
    }

    // A settings component whose six events write their names, in the order raised.
    QualitySettingsG* ajustes(eng::World& w, std::vector<std::string>& eventos, int indiceDeEscena = 0) {
        auto* q = w.CreateObject("Settings")->AddComponent<QualitySettingsG>();
        q->quailityIndex = indiceDeEscena;
        std::pair<eng::Event*, const char*> todos[] = {{&q->Onultra, "Onultra"},   {&q->OnNoultra, "OnNoultra"},
                                                       {&q->OnLow, "OnLow"},       {&q->OnMed, "OnMed"},
                                                       {&q->OnLowSup, "OnLowSup"}, {&q->OnHigh, "OnHigh"}};
        for (auto& [e, nombre] : todos)
            e->AddListener([&eventos, n = std::string(nombre)](const eng::Value&) { eventos.push_back(n); });
        return q;
    }

private:
    std::unique_ptr<eng::World> mundo_;
};

struct Preset {
    const char* nombre;
    void (QualitySettingsG::*elegir)();
    int valor;
    std::vector<std::string> eventos;
};

TEST_F(Ajustes, EachPresetIsStoredAtOnceAndAppliedWithItsEventsOnlyAtTheNextSceneStart) {
    const Preset presets[] = {
        {"SuperLow", &QualitySettingsG::SuperLow, 0, {"OnNoultra", "OnLowSup"}},
        {"Low", &QualitySettingsG::Low, 1, {"OnNoultra", "OnLow"}},
        {"Middle", &QualitySettingsG::Middle, 3, {"OnNoultra", "OnMed"}},
        {"High", &QualitySettingsG::High, 4, {"OnNoultra", "OnHigh"}},
        {"Ultra", &QualitySettingsG::Ultra, 5, {"Onultra"}},
    };
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.nombre);
        std::vector<std::string> eventos;
        {
            eng::World& w = nuevoMundo();
            eng::Preferences::Get().DeleteKey("settings.quality");
            eng::Application::Get().SetQualityLevel(2);
            auto* q = ajustes(w, eventos, 2);  // 2 is no preset: this scene applies nothing
            w.Frame(kDt);
            (q->*p.elegir)();
            w.Frame(kDt);
            EXPECT_EQ(eng::Application::Get().QualityLevel(), 2) << "chosen, not applied";
            EXPECT_TRUE(eventos.empty());
            EXPECT_EQ(q->quailityIndex, p.valor);
        }
        eng::World& w = nuevoMundo();
        ajustes(w, eventos);
        w.Frame(kDt);
        EXPECT_EQ(eng::Application::Get().QualityLevel(), p.valor);
        EXPECT_EQ(eng::Preferences::Get().GetInt("settings.quality", -1), p.valor);
        EXPECT_EQ(eventos, p.eventos);
    }
    EXPECT_EQ(deTipo("quality").back()["action"], "applied");
}

TEST_F(Ajustes, AStoredValueThatIsNoPresetAppliesNothingAndNoStoredValueAppliesTheScenes) {
    for (int guardado : {2, 6, -1}) {
        SCOPED_TRACE(guardado);
        eng::World& w = nuevoMundo();
        eng::Preferences::Get().SetInt("settings.quality", guardado);
        eng::Application::Get().SetQualityLevel(1);
        std::vector<std::string> eventos;
        ajustes(w, eventos, 4);
        w.Frame(kDt);
        EXPECT_EQ(eng::Application::Get().QualityLevel(), 1);
        EXPECT_TRUE(eventos.empty());
        eng::Preferences::Get().DeleteKey("settings.quality");
    }
    eng::World& w = nuevoMundo();
    std::vector<std::string> eventos;
    ajustes(w, eventos, 4);
    w.Frame(kDt);
    EXPECT_EQ(eng::Application::Get().QualityLevel(), 4) << "the scene's own preset";
    EXPECT_EQ(eventos, (std::vector<std::string>{"OnNoultra", "OnHigh"}));
    EXPECT_FALSE(eng::Preferences::Get().HasKey("settings.quality")) << "applying stores nothing";
}

// ---- render distance --------------------------------------------------------------------

struct Distancia {
    eng::Camera* camara;
    eng::Slider* slider;
    RenderDistanceSettiger* r;
};

Distancia Montar(eng::World& w, float lejos, float valor) {
    auto* cam = w.CreateObject("Player Camera")->AddComponent<eng::Camera>();
    cam->farClipPlane = lejos;
    auto* s = w.CreateObject("Slider")->AddComponent<eng::Slider>();
    s->minValue = 10;
    s->maxValue = 300;
    s->SetValueWithoutNotify(valor);
    auto* r = w.CreateObject("Distance")->AddComponent<RenderDistanceSettiger>();
    r->CameraPlayer = cam;
    r->sliderRenderDist = s;
    s->onValueChanged.AddListener([r](const eng::Value& v) { r->valueRenderDist(v.asFloat()); });
    return {cam, s, r};
}

TEST_F(Ajustes, TheSlidersDistanceSetsTheFarClipAndIsRestoredInTheNextRun) {
    {
        eng::World& w = nuevoMundo();
        Distancia d = Montar(w, 150, 150);
        w.Frame(kDt);
        EXPECT_FLOAT_EQ(d.camara->farClipPlane, 150) << "nothing stored: the scene's value";
        d.slider->setValue(42);
        EXPECT_FLOAT_EQ(d.camara->farClipPlane, 42);
        EXPECT_FLOAT_EQ(d.r->ValueDist, 42);
    }
    eng::World& w = nuevoMundo();
    Distancia d = Montar(w, 150, 150);
    w.Frame(kDt);
    EXPECT_FLOAT_EQ(d.camara->farClipPlane, 42);
    EXPECT_FLOAT_EQ(d.slider->value(), 42);
    EXPECT_EQ(deTipo("render_distance").size(), 1u) << "restoring is not a new choice";
}

TEST_F(Ajustes, ADistanceThatCannotMakeAPictureIsRefusedAndAStoredOneIsIgnored) {
    eng::World& w = nuevoMundo();
    Distancia d = Montar(w, 150, 150);
    d.camara->nearClipPlane = 0.5f;
    w.Frame(kDt);
    for (float mala :
         {0.0f, 0.5f, -20.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        d.r->valueRenderDist(mala);
        EXPECT_FLOAT_EQ(d.camara->farClipPlane, 150) << mala;
    }
    EXPECT_FALSE(eng::Preferences::Get().HasKey("settings.renderDistance"));

    eng::Preferences::Get().SetFloat("settings.renderDistance", 0.1f);
    eng::World& w2 = nuevoMundo();
    Distancia d2 = Montar(w2, 150, 150);
    w2.Frame(kDt);
    EXPECT_FLOAT_EQ(d2.camara->farClipPlane, 150);
    EXPECT_FLOAT_EQ(d2.slider->value(), 150);
}

// ---- frame rate -------------------------------------------------------------------------

TEST_F(Ajustes, ThePacerLiftsTheEnginesCapAndTheFiftyCapComesLaterAndStays) {
    eng::World& w = nuevoMundo();
    w.CreateObject("Pacer")->AddComponent<FrameRateManager>();
    EXPECT_EQ(eng::Application::Get().targetFrameRate(), 9999);
    EXPECT_EQ(eng::Application::Get().vSyncCount(), 0);
    w.CreateObject("Cap")->AddComponent<fps>();
    w.Frame(kDt);
    EXPECT_EQ(eng::Application::Get().targetFrameRate(), 50);
}

TEST_F(Ajustes, WithAFixedFrameTimeThePacerKeepsNoDeadline) {
    eng::World& w = nuevoMundo();
    auto* m = w.CreateObject("Pacer")->AddComponent<FrameRateManager>();
    const double despertar = m->nextFrameTime;
    for (int i = 0; i < 30; ++i) w.Frame(kDt);
    EXPECT_EQ(m->nextFrameTime, despertar) << "nothing to keep pace with: no frame waited";
}

// A clock that moves only when slept or read (each read is a microsecond of spinning).
struct Reloj {
    double ahora = 0;
    std::vector<int> sueños;
    FramePacing pacer() {
        FramePacing p;
        p.ahora = [this] { return ahora += 1e-6; };
        p.dormir = [this](int ms) {
            sueños.push_back(ms);
            ahora += ms / 1000.0;
        };
        return p;
    }
};

TEST(FramePacing, SleepsToTenMillisecondsBeforeEachDeadlineThenSpinsToIt) {
    Reloj r;
    FramePacing p = r.pacer();
    for (int i = 1; i <= 3; ++i) {
        r.ahora += 0.002;  // the frame's own work
        p.Esperar(60);
        EXPECT_NEAR(p.nextFrameTime, i / 60.0, 1e-12);
        EXPECT_GE(r.ahora, p.nextFrameTime);
        EXPECT_LT(r.ahora, p.nextFrameTime + 1e-5) << "spun up to the deadline, not past it";
    }
    // 1/60 - 0.002 - 0.01 = 4.67 ms, cut to 4.
    EXPECT_EQ(r.sueños, (std::vector<int>{4, 4, 4}));
}

TEST(FramePacing, AfterAnOverrunFramesGoWithoutWaitingUntilTheDeadlineIsAheadAgain) {
    Reloj r;
    FramePacing p = r.pacer();
    r.ahora = 0.1;  // a stall: six deadlines have gone by
    int sinEspera = 0;
    while (true) {
        double antes = r.ahora;
        p.Esperar(60);
        if (r.ahora - antes > 0.001) break;
        ++sinEspera;
    }
    EXPECT_EQ(sinEspera, 6) << "the deadlines step on by 1/60 s from where they were";
    EXPECT_NEAR(p.nextFrameTime, 7 / 60.0, 1e-12);
}

TEST(FramePacing, ARateThatIsNotPositivePacesNothing) {
    for (double malo : {0.0, -60.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        Reloj r;
        FramePacing p = r.pacer();
        p.Esperar(malo);
        EXPECT_EQ(p.nextFrameTime, 0) << malo;
        EXPECT_TRUE(r.sueños.empty());
    }
}

}  // namespace
