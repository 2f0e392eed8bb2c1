// The menu's version check against a server on 127.0.0.1, and the version label.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "engine/services/Application.h"
#include "engine/ui/Graphic.h"
#include "game/core/UpdateChecker.h"
#include "servicios_fixture.h"
#include "servidor_local.h"

using json = nlohmann::json;

namespace {

class ComprobarVersion : public ServiciosJuego {
protected:
    void SetUp() override {
        ServiciosJuego::SetUp();
        servidor.Responder("GET", "/version", [this](const httplib::Request&, httplib::Response& r) {
            int espera = esperaMs;
            if (espera > 0) std::this_thread::sleep_for(std::chrono::milliseconds(espera));
            std::lock_guard<std::mutex> l(m);
            r.status = estado;
            r.set_content(cuerpo, tipo);
        });
        servidor.Iniciar();
        servir(200, json{{"VersionAvailableStatus", "update_available"}}.dump());
    }
    void TearDown() override {
        servidor.Parar();
        ServiciosJuego::TearDown();
    }
    void servir(int st, std::string c, std::string t = "application/json") {
        std::lock_guard<std::mutex> l(m);
        estado = st;
        cuerpo = std::move(c);
        tipo = std::move(t);
    }
    void usarDireccion(eng::World& w, const std::string& url) {
        eng::Project p;
        p.settings["versionUrl"] = url;
        w.SetProject(p);
    }
    UpdateChecker* crear(eng::World& w) {
        auto* u = w.CreateObject("Version")->AddComponent<UpdateChecker>();
        u->FirstShablonOn.AddListener([this, &w](const eng::Value&) { avisos.push_back(w.time().time); });
        u->OnError.AddListener([this, &w](const eng::Value&) { fallos.push_back(w.time().time); });
        return u;
    }
    // Frames over `segundos` of game time, with a little real time for the server each frame.
    static void Jugar(eng::World& w, double segundos) {
        double fin = w.time().time + segundos;
        while (w.time().time < fin) {
            w.Frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ServidorLocal servidor;
    std::mutex m;
    int estado = 200;
    std::string cuerpo, tipo;
    std::atomic<int> esperaMs{0};
    std::vector<double> avisos, fallos;
};

TEST_F(ComprobarVersion, ANewVersionIsAnnouncedAtStartAndAgainOneAndAHalfSecondsLater) {
    eng::World w;
    usarDireccion(w, servidor.url("/version"));
    UpdateChecker* u = crear(w);
    w.Frame(1 / 60.f);
    const double inicio = w.time().time;
    // Frames slow enough in real time that the first answer comes long before 1.5 s of game time.
    ASSERT_TRUE(FramesHasta(w, [&] { return avisos.size() == 1; }, 10, 5));
    EXPECT_LT(avisos[0] - inicio, 1.5);
    EXPECT_EQ(servidor.cuantas("/version"), 1u) << "the second request waits";
    ASSERT_TRUE(FramesHasta(w, [&] { return avisos.size() == 2; }));
    EXPECT_GE(avisos[1] - inicio, 1.5 - 1e-4);
    Jugar(w, 3);
    EXPECT_EQ(avisos.size(), 2u);
    EXPECT_TRUE(fallos.empty());
    EXPECT_EQ(servidor.cuantas("/version"), 2u);
    EXPECT_EQ(u->VersionAvailableStatusA, "update_available");

    u->NewsStrt();
    ASSERT_TRUE(FramesHasta(w, [&] { return avisos.size() == 3; })) << "one more request on demand";
    EXPECT_EQ(servidor.cuantas("/version"), 3u);
}

TEST_F(ComprobarVersion, WithoutNetworkOnlyTheErrorIsRaisedOncePerRequest) {
    struct Caso {
        const char* nombre;
        std::string direccion;
    };
    const Caso casos[] = {
        {"nothing listening", UrlSinRed("/version")},
        {"no address", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.clear();
        fallos.clear();
        eng::World w;
        usarDireccion(w, c.direccion);
        UpdateChecker* u = crear(w);
        u->VersionAvailableStatusA = "earlier";
        ASSERT_TRUE(FramesHasta(w, [&] { return !fallos.empty(); }));
        EXPECT_LT(fallos[0], 1.5) << "the first request's error";
        Jugar(w, 2);
        ASSERT_TRUE(FramesHasta(w, [&] { return w.runningRoutineCount() == 0; }));
        EXPECT_EQ(fallos.size(), 2u);
        EXPECT_GE(fallos[1], 1.5);
        EXPECT_TRUE(avisos.empty());
        EXPECT_EQ(u->VersionAvailableStatusA, "earlier");
        EXPECT_TRUE(errores().empty());
    }
}

// Error pages and bodies that are not the record raise nothing, neither the notice nor the
// network error.
TEST_F(ComprobarVersion, AnswersThatAreNotTheRecordRaiseNothing) {
    const std::string registro = json{{"VersionAvailableStatus", "update_available"}}.dump();
    struct Caso {
        const char* nombre;
        int estado;
        std::string cuerpo;
        std::string tipo;
        std::string estadoGuardado;  // VersionAvailableStatusA afterwards
    };
    const Caso casos[] = {
        {"no new version", 200, R"({"VersionAvailableStatus": "up_to_date"})", "application/json", "up_to_date"},
        {"status with other case", 200, R"({"VersionAvailableStatus": "Update_Available"})", "application/json", "Update_Available"},
        {"not found, with the record as its page", 404, registro, "application/json", "earlier"},
        {"server error, with the record as its page", 500, registro, "application/json", "earlier"},
        {"a captive portal's page", 200, "<html><body>Sign in</body></html>", "text/html", "earlier"},
        {"empty body", 200, "", "application/json", "earlier"},
        {"a list", 200, "[1, 2]", "application/json", "earlier"},
        {"the status as a number", 200, R"({"VersionAvailableStatus": 5})", "application/json", "earlier"},
        {"cut short", 200, R"({"VersionAvailableStatus": "upda)", "application/json", "earlier"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.clear();
        fallos.clear();
        servir(c.estado, c.cuerpo, c.tipo);
        eng::World w;
        usarDireccion(w, servidor.url("/version"));
        size_t antes = servidor.cuantas("/version");
        UpdateChecker* u = crear(w);
        u->VersionAvailableStatusA = "earlier";
        Jugar(w, 2);
        ASSERT_TRUE(FramesHasta(w, [&] { return w.runningRoutineCount() == 0; })) << "both requests done";
        EXPECT_EQ(servidor.cuantas("/version"), antes + 2);
        EXPECT_TRUE(avisos.empty());
        EXPECT_TRUE(fallos.empty());
        EXPECT_EQ(u->VersionAvailableStatusA, c.estadoGuardado);
        EXPECT_TRUE(errores().empty());
    }
}

TEST_F(ComprobarVersion, TheScenesAddressComesBeforeTheProjectSetting) {
    servidor.Responder("GET", "/otra", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(json{{"VersionAvailableStatus", "update_available"}}.dump(), "application/json");
    });
    eng::World w;
    usarDireccion(w, servidor.url("/version"));
    auto* u = w.CreateObject("Version")->AddComponent<UpdateChecker>();
    u->jsonURL = servidor.url("/otra");
    Jugar(w, 2);
    ASSERT_TRUE(FramesHasta(w, [&] { return servidor.cuantas("/otra") == 2; }));
    EXPECT_EQ(servidor.cuantas("/version"), 0u);
}

// The menu can be left while a request is on its way: nothing is raised afterwards.
TEST_F(ComprobarVersion, ACheckerDestroyedWhileWaitingRaisesNothing) {
    esperaMs = 200;
    eng::World w;
    usarDireccion(w, servidor.url("/version"));
    UpdateChecker* u = crear(w);
    w.Frame(1 / 60.f);
    w.Destroy(u->object());
    w.Frame(1 / 60.f);
    esperaMs = 0;
    FramesHasta(w, [] { return false; }, 0.5);
    Jugar(w, 2);
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(fallos.empty());
    EXPECT_LE(servidor.cuantas("/version"), 1u) << "the delayed second request went with it";
}

TEST_F(ComprobarVersion, TheLabelShowsTheApplicationsVersion) {
    eng::World w;
    auto* t = w.CreateObject("Etiqueta")->AddComponent<eng::Text>();
    t->text = "v?";
    auto* v = t->object()->AddComponent<VersionGetter>();
    auto* sinEtiqueta = w.CreateObject("Suelto")->AddComponent<VersionGetter>();
    w.Frame(1 / 60.f);
    EXPECT_EQ(t->text, eng::Application::Version());
    EXPECT_FALSE(t->text.empty());
    EXPECT_EQ(v->ver.get(), t);
    EXPECT_FALSE(sinEtiqueta->ver);
}

}  // namespace
