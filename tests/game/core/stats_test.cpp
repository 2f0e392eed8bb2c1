// The usage statistics: one form post with one field per event, checked on a server on
// 127.0.0.1, and a game that behaves the same whether the posts arrive or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/DifficultiesStatsSend.h"
#include "servicios_fixture.h"
#include "servidor_local.h"

// Counts its frames, as any other part of the scene would go on doing its work.
class FramesDeEscenaStats : public eng::Component {
public:
    int frames = 0;

private:
    void Update() override { ++frames; }
};
ENG_REGISTER(FramesDeEscenaStats) { r.base<eng::Component>(); }

namespace {

using Envio = std::function<void(DifficultiesStatsSend&)>;

class Estadisticas : public ServiciosJuego {
protected:
    void SetUp() override {
        ServiciosJuego::SetUp();
        servidor.Responder("POST", "/stats", [this](const httplib::Request&, httplib::Response& r) {
            int espera = esperaMs;
            if (espera > 0) std::this_thread::sleep_for(std::chrono::milliseconds(espera));
            r.set_content("counted", "text/plain");
        });
        servidor.Iniciar();
    }
    void TearDown() override {
        servidor.Parar();
        ServiciosJuego::TearDown();
    }
    void usarDireccion(eng::World& w, const std::string& url) {
        eng::Project p;
        p.settings["statsUrl"] = url;
        w.SetProject(p);
    }
    std::vector<ServidorLocal::Peticion> envios() const {
        std::vector<ServidorLocal::Peticion> v;
        for (const auto& p : servidor.peticiones())
            if (p.ruta == "/stats") v.push_back(p);
        return v;
    }
    // Runs frames until the sender has no request left on its way.
    static bool Terminar(eng::World& w) {
        return FramesHasta(w, [&] { return w.runningRoutineCount() == 0; });
    }

    ServidorLocal servidor;
    std::atomic<int> esperaMs{0};
};

struct Operacion {
    const char* nombre;
    Envio enviar;
    std::string campo;
};
const Operacion kOperaciones[] = {
    {"SendPract", [](DifficultiesStatsSend& s) { s.SendPract(); }, "difficulty_practice"},
    {"SendEasy", [](DifficultiesStatsSend& s) { s.SendEasy(); }, "difficulty_easy"},
    {"SendNormal", [](DifficultiesStatsSend& s) { s.SendNormal(); }, "difficulty_normal"},
    {"SendHard", [](DifficultiesStatsSend& s) { s.SendHard(); }, "difficulty_hard"},
    {"SendExtreme", [](DifficultiesStatsSend& s) { s.SendExtreme(); }, "difficulty_extreme"},
    {"SendImpossible", [](DifficultiesStatsSend& s) { s.SendImpossible(); }, "difficulty_impossible"},
    {"SendFirstEnteringGame", [](DifficultiesStatsSend& s) { s.SendFirstEnteringGame(); }, "first_entry"},
};

TEST_F(Estadisticas, EachSendPostsOneFormWithItsOwnSingleField) {
    std::set<std::string> nombres;
    for (const Operacion& op : kOperaciones) {
        SCOPED_TRACE(op.nombre);
        size_t antes = envios().size();
        eng::World w;
        usarDireccion(w, servidor.url("/stats"));
        auto* s = w.CreateObject("Estadisticas")->AddComponent<DifficultiesStatsSend>();
        op.enviar(*s);
        ASSERT_TRUE(Terminar(w));
        auto v = envios();
        ASSERT_EQ(v.size(), antes + 1);
        const auto& p = v.back();
        EXPECT_EQ(p.metodo, "POST");
        EXPECT_EQ(p.tipo.rfind("application/x-www-form-urlencoded", 0), 0u) << p.tipo;
        ASSERT_EQ(p.campos.size(), 1u) << p.cuerpo;
        EXPECT_EQ(p.campos[0].first, op.campo);
        EXPECT_EQ(p.campos[0].second, "1");
        nombres.insert(p.campos[0].first);
    }
    EXPECT_EQ(nombres.size(), std::size(kOperaciones)) << "every event has a field of its own";
}

TEST_F(Estadisticas, ChoosingALevelTwicePostsTwice) {
    eng::World w;
    usarDireccion(w, servidor.url("/otra"));
    auto* s = w.CreateObject("Estadisticas")->AddComponent<DifficultiesStatsSend>();
    s->direccion = servidor.url("/stats");  // set in the scene: comes before the project setting
    s->SendHard();
    s->SendHard();  // both on their way at once
    ASSERT_TRUE(Terminar(w));
    auto v = envios();
    ASSERT_EQ(v.size(), 2u);
    for (const auto& p : v) EXPECT_EQ(p.campos, (std::vector<std::pair<std::string, std::string>>{{"difficulty_hard", "1"}}));
    EXPECT_EQ(servidor.cuantas("/otra"), 0u);
}

// What the game does and shows, apart from the HTTP client's own records, after a run that sends
// every statistic: the same with the server up, down, slow or absent.
TEST_F(Estadisticas, WithoutNetworkTheGameBehavesExactlyAsWithNetwork) {
    struct Resultado {
        std::vector<nlohmann::json> registros;
        int frames = 0;
        int errores = 0;
        size_t avisos = 0;
    };
    auto jugar = [&](const std::string& direccion, bool esperarEnvios) {
        trazas.clear();
        Resultado r;
        eng::World w;
        usarDireccion(w, direccion);
        auto* escena = w.CreateObject("Escena")->AddComponent<FramesDeEscenaStats>();
        auto* s = w.CreateObject("Estadisticas")->AddComponent<DifficultiesStatsSend>();
        w.Frame(1 / 60.f);
        for (const Operacion& op : kOperaciones) op.enviar(*s);
        for (int i = 0; i < 40; ++i) {
            w.Frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        r.frames = escena->frames;
        EXPECT_TRUE(s->isActiveAndEnabled());
        if (esperarEnvios) {
            EXPECT_TRUE(Terminar(w));
        }
        w.Destroy(s->object());  // leaving the scene with posts still on their way
        w.Frame(1 / 60.f);
        for (const auto& t : trazas) {
            std::string tipo = t.value("type", "");
            if (tipo == "http.request") continue;
            if (tipo == "log" && t.value("level", "") != "warning" && t.value("level", "") != "error") continue;
            nlohmann::json sinUrl = t;
            sinUrl.erase("url");
            r.registros.push_back(sinUrl);
        }
        r.errores = static_cast<int>(errores().size());
        r.avisos = lineas("warning").size();
        return r;
    };
    const Resultado conRed = jugar(servidor.url("/stats"), true);
    EXPECT_EQ(envios().size(), std::size(kOperaciones));
    EXPECT_EQ(std::count_if(conRed.registros.begin(), conRed.registros.end(),
                            [](const nlohmann::json& r) { return r["type"] == "stats_post"; }),
              static_cast<long>(std::size(kOperaciones)));
    ASSERT_EQ(conRed.errores, 0);
    ASSERT_EQ(conRed.avisos, 0u);

    struct Caso {
        const char* nombre;
        std::function<std::string()> direccion;
        int espera;
    };
    const Caso casos[] = {
        {"nothing listening", [] { return UrlSinRed("/stats"); }, 0},
        {"no address", [] { return std::string(); }, 0},
        {"a server that answers late", [this] { return servidor.url("/stats"); }, 1500},
        {"no such page", [this] { return servidor.url("/nada"); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        esperaMs = c.espera;
        Resultado sinRed = jugar(c.direccion(), false);
        EXPECT_EQ(sinRed.frames, conRed.frames);
        EXPECT_EQ(sinRed.registros, conRed.registros);
        EXPECT_EQ(sinRed.errores, 0);
        EXPECT_EQ(sinRed.avisos, 0u);
    }
    esperaMs = 0;
}

}  // namespace

TEST_F(Estadisticas, CredentialsInTheAddressStayOutOfTheTrace) {
    eng::World w;
    usarDireccion(w, "http://usuario:secreto@127.0.0.1:9/stats");
    std::vector<std::string> urls;
    eng::Trace::SetListener([&](const nlohmann::json& j) {
        if (j["type"] == "stats_post") urls.push_back(j["url"]);
    });
    auto* s = w.CreateObject("Estadisticas")->AddComponent<DifficultiesStatsSend>();
    s->SendHard();
    eng::Trace::SetListener(nullptr);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "http://127.0.0.1:9/stats");
}
