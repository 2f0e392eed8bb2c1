// The loading screen: the bar against the engine's progress, one load at a time, the load on the
// first frame, and recovery from loads that cannot start or fail.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/core/ES_EscenaCargando.h"
#include "servicios_fixture.h"

namespace fs = std::filesystem;

namespace {

class EscenaCargando : public ServiciosJuego {
protected:
    void SetUp() override {
        ServiciosJuego::SetUp();
        contenido = raiz / "contenido";
        fs::create_directories(contenido / "scenes");
        std::ofstream(contenido / "project.json")
            << R"({"scenes": ["Juego", "Otra", "Roto", "Malo", "Ajeno"]})";
        std::ofstream(contenido / "scenes/Juego.json")
            << R"({"format": 1, "objects": [{"id": "m", "name": "MarcaJuego"}]})";
        std::ofstream(contenido / "scenes/Otra.json")
            << R"({"format": 1, "objects": [{"id": "m", "name": "MarcaOtra"}]})";
        // "Roto" is listed but has no file.
        std::ofstream(contenido / "scenes/Malo.json") << R"({"format": 1, "objects": [)";
        std::ofstream(contenido / "scenes/Ajeno.json")
            << R"({"format": 1, "objects": [{"id": "x", "name": "X", "components": [{"type": "NoSuchType"}]}]})";
    }

    struct Pantalla {
        eng::Ref<ES_EscenaCargando> cargador;
        eng::Ref<eng::SceneObject> panel;
        eng::Ref<eng::Slider> barra;
    };
    // A loader with its panel hidden and its bar inside the panel, as scenes have it.
    Pantalla crear(eng::World& w, bool persistente = false) {
        eng::SceneObject* o = w.CreateObject("Cargador");
        eng::SceneObject* panel = w.CreateObject("Panel", o->transform());
        eng::SceneObject* barra = w.CreateObject("Barra", panel->transform());
        panel->SetActive(false);
        auto* c = o->AddComponent<ES_EscenaCargando>();
        c->contenedor = panel;
        c->barraCargando = barra->AddComponent<eng::Slider>();
        if (persistente) w.DontDestroyOnLoad(o);
        return {c, panel, c->barraCargando};
    }
    // "scene change", with " panel" where the panel showed, for each loading record in order.
    std::vector<std::string> cargas() const {
        std::vector<std::string> v;
        for (const auto& r : deTipo("loading"))
            v.push_back(r["scene"].get<std::string>() + " " + r["change"].get<std::string>() +
                        (r.value("panel", false) ? " panel" : ""));
        return v;
    }
    std::vector<std::string> escenasConstruidas() const {
        std::vector<std::string> v;
        for (const auto& r : deTipo("scene")) v.push_back(r["name"]);
        return v;
    }

    fs::path contenido;
};

TEST_F(EscenaCargando, BarShowsTheEngineProgressOverNineTenthsUntilTheSceneTakesOver) {
    eng::World w;
    w.LoadProject(contenido.string());
    Pantalla p = crear(w);
    Frames(w, 1);
    p.cargador->CargarEscenaAsyncronica("Juego");
    // A second load of the same scene that never switches advances in step with the loader's own,
    // so its progress is what the loader sees every frame. Both files are read on worker threads
    // and progress follows what they have read: each frame waits a moment, so that it comes after
    // the reads and the bar is seen partway.
    auto testigo = w.LoadSceneAsync("Juego");
    testigo->allowSceneActivation = false;
    EXPECT_TRUE(p.cargador->cargando);
    EXPECT_TRUE(p.panel->activeSelf());

    struct Muestra {
        float progreso, barra;
    };
    // Every value the bar takes, with the progress of that moment, up to the frame that replaces
    // the scene (the bar goes with it).
    std::vector<Muestra> muestras{{testigo->progress(), p.barra->value()}};
    p.barra->onValueChanged.AddListener(
        [&](const eng::Value&) { muestras.push_back({testigo->progress(), p.barra->value()}); });
    for (int i = 0; i < 30 && p.cargador; ++i) {
        EXPECT_TRUE(p.cargador->cargando);
        EXPECT_TRUE(p.panel->activeSelf());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        w.Frame(1 / 60.f);
    }
    ASSERT_FALSE(p.cargador) << "the new scene replaces the loader's own";
    EXPECT_EQ(w.activeScene().name, "Juego");

    bool entreMedias = false;
    for (size_t i = 0; i < muestras.size(); ++i) {
        SCOPED_TRACE("value " + std::to_string(i));
        const Muestra& m = muestras[i];
        EXPECT_NEAR(m.barra, std::min(1.0f, m.progreso / 0.9f), 1e-5f);
        if (i > 0) {
            EXPECT_GT(m.barra, muestras[i - 1].barra);
        }
        entreMedias = entreMedias || (m.progreso > 0 && m.progreso < 0.9f);
    }
    EXPECT_TRUE(entreMedias) << "the bar was never seen between its ends";
    ASSERT_FALSE(muestras.empty());
    EXPECT_FLOAT_EQ(muestras.back().progreso, 0.9f);
    EXPECT_FLOAT_EQ(muestras.back().barra, 1.0f) << "at the engine's 0.9 the bar is full";
}

TEST_F(EscenaCargando, PressesWhileLoadingAreIgnored) {
    eng::World w;
    w.LoadProject(contenido.string());
    Pantalla p = crear(w);
    Frames(w, 1);
    p.cargador->CargarEscenaAsyncronica("Juego");
    p.cargador->CargarEscenaAsyncronica("Otra");
    Frames(w, 1);
    ASSERT_TRUE(p.cargador);
    p.cargador->CargarEscenaAsyncronica("Otra");
    ASSERT_TRUE(FramesHasta(w, [&] { return w.activeScene().name == "Juego"; }, 5));
    Frames(w, 10);
    EXPECT_EQ(escenasConstruidas(), std::vector<std::string>{"Juego"});
    EXPECT_EQ(cargas(), std::vector<std::string>{"Juego started panel"}) << "the ignored presses leave no record";
    EXPECT_TRUE(w.Find("MarcaJuego"));
    EXPECT_TRUE(errores().empty());
}

TEST_F(EscenaCargando, LoadOnTheFirstFrameOnlyWhenAsked) {
    for (bool alIniciar : {true, false}) {
        SCOPED_TRACE(alIniciar ? "load at start" : "no load at start");
        trazas.clear();
        eng::World w;
        w.LoadProject(contenido.string());
        Pantalla p = crear(w);
        p.cargador->cargarAlIniciar = alIniciar;
        p.cargador->escenaCargar = "Otra";
        EXPECT_FALSE(p.panel->activeSelf());
        w.Frame(1 / 60.f);
        EXPECT_EQ(p.panel->activeSelf(), alIniciar) << "the panel shows from the first frame";
        EXPECT_EQ(p.cargador->cargando, alIniciar);
        bool llego = FramesHasta(w, [&] { return w.activeScene().name == "Otra"; }, 0.5);
        EXPECT_EQ(llego, alIniciar);
        EXPECT_EQ(escenasConstruidas(), alIniciar ? std::vector<std::string>{"Otra"} : std::vector<std::string>{});
    }
}

// A load that cannot start or fails must leave the loader usable: flag cleared, panel hidden,
// the reason logged, and the next jump working.
TEST_F(EscenaCargando, FailedLoadsRecover) {
    struct Caso {
        const char* nombre;
        std::string escena;
        std::string motivo;  // part of the logged reason
    };
    const Caso casos[] = {
        {"a name the build does not have", "NoEsta", "no scene 'NoEsta'"},
        {"listed, but its file is missing", "Roto", "scenes/Roto.json"},
        {"a file that is not JSON", "Malo", "scenes/Malo.json"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        eng::World w;
        w.LoadProject(contenido.string());
        Pantalla p = crear(w);
        Frames(w, 1);
        const std::string escenaAntes = w.activeScene().file;
        p.cargador->CargarEscenaAsyncronica(c.escena);
        ASSERT_TRUE(FramesHasta(w, [&] { return !p.cargador || !p.cargador->cargando; }, 2));
        ASSERT_TRUE(p.cargador) << "the loader's scene stays";
        EXPECT_EQ(w.activeScene().file, escenaAntes);
        EXPECT_FALSE(p.panel->activeSelf());
        EXPECT_EQ(p.barra->value(), 0.0f);
        EXPECT_EQ(lineasCon("error", {"loading screen", "'" + c.escena + "'", c.motivo}), 1u)
            << ::testing::PrintToString(errores());
        EXPECT_EQ(cargas(), (std::vector<std::string>{c.escena + " started panel", c.escena + " failed"}));

        p.cargador->CargarEscenaAsyncronica("Juego");
        EXPECT_TRUE(p.panel->activeSelf());
        EXPECT_TRUE(FramesHasta(w, [&] { return w.activeScene().name == "Juego"; }, 2)) << "the next jump works";
    }
}

// A scene whose objects cannot be built fails only after the old scene is gone; a loader that
// survives scene loads must still come back to idle.
TEST_F(EscenaCargando, PersistentLoaderRecoversFromASceneThatCannotBeBuilt) {
    eng::World w;
    w.LoadProject(contenido.string());
    Pantalla p = crear(w, true);
    Frames(w, 1);
    p.cargador->CargarEscenaAsyncronica("Ajeno");
    ASSERT_TRUE(FramesHasta(w, [&] { return !p.cargador->cargando; }, 2));
    EXPECT_FALSE(p.panel->activeSelf());
    EXPECT_EQ(lineasCon("error", {"loading screen", "'Ajeno'", "scenes/Ajeno.json", "NoSuchType"}), 1u)
        << ::testing::PrintToString(errores());
    p.cargador->CargarEscenaAsyncronica("Juego");
    EXPECT_TRUE(FramesHasta(w, [&] { return w.activeScene().name == "Juego"; }, 2));
    EXPECT_TRUE(p.cargador);
}

}  // namespace
