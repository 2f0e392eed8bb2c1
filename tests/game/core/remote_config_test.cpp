// The menu's remote configuration against a server on 127.0.0.1: what is applied for each origin
// of the values, the remote picture on the renderer, stale handlers of an earlier menu, and the
// remote link.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Application.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Graphic.h"
#include "game/core/RemoteConfigsManager.h"
#include "servicios_fixture.h"
#include "servidor_local.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Packed as red, green, blue, alpha from the highest byte down: 0xFF0000FF is opaque red and
// 0x0000FFFF opaque blue. The pictures are encoded with these values and the texture's pixels are
// compared with them.
constexpr std::uint32_t kRojo = 0xFF0000FFu, kAzul = 0x0000FFFFu;

// Fixture that ties one local server to the menu under test. A test sets the server's answer with
// servir(), gives a world its address with usarDireccion(), then calls crearMenu(), which starts
// the fetch; the listeners fill eventos and textoAlEvento while esperarRespuesta() runs frames.
// Address and answer have to be in place before the menu is made.
class ConfigRemota : public ServiciosJuego {
protected:
    void SetUp() override {
        ServiciosJuego::SetUp();
        servidor.Responder("POST", "/config", [this](const httplib::Request&, httplib::Response& r) {
            // The delay is slept before the lock is taken, so servir() on the test's thread is not
            // held up by a waiting request. It also means that a delayed request answers with what
            // estado and respuesta hold when its wait ends, not when it came in.
            int espera = esperaMs;
            if (espera > 0) std::this_thread::sleep_for(std::chrono::milliseconds(espera));
            std::lock_guard<std::mutex> l(m);
            r.status = estado;
            r.set_content(respuesta, "application/json");
        });
        // Top row red, bottom row blue: the texture must not come out upside down.
        servidor.Responder("GET", "/foto.png", [](const httplib::Request&, httplib::Response& r) {
            // Rows are given from the top down, one colour for each.
            r.set_content(EncodePngRows(2, 2, {kRojo, kAzul}), "image/png");
        });
        // Slow enough for a test to act between the request's arrival and its answer.
        servidor.Responder("GET", "/lenta.png", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            r.set_content(EncodePngRows(2, 2, {kRojo, kAzul}), "image/png");
        });
        // Status and content type are those of a good picture, so the failure has to come from the
        // bytes themselves.
        servidor.Responder("GET", "/texto.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("this is no picture", "image/png");
        });
        // Started once the routes are registered, so no request can find one missing.
        servidor.Iniciar();
        valores = {{"update_notice", true},      {"news_window", true},
                   {"death_screen", true},       {"more_button", true},
                   {"more_text", "More inside"}, {"more_link", "https://example.org/more"},
                   {"news_text", "News body"},   {"news_title", "News title"},
                   {"death_text", "Death body"}, {"death_title", "Death title"},
                   {"seasonal", true},           {"picture_url", servidor.url("/foto.png")},
                   {"diagnostic", "diag-7"}};
        // The answer unless a test sets another. A test that needs its own calls servir() before
        // making the menu.
        servir(200, valores.dump());
    }
    void TearDown() override {
        // Stopped first, while the members that the handlers reach through `this` still exist.
        servidor.Parar();
        ServiciosJuego::TearDown();
    }
    // Changes status and body under one lock, as the handler runs on a thread of the server: a
    // request must not get the new status with the old body.
    void servir(int st, std::string cuerpo) {
        std::lock_guard<std::mutex> l(m);
        estado = st;
        respuesta = std::move(cuerpo);
    }
    // Gives the world a project whose only setting is the address. An empty url stands for a game
    // without remote configuration.
    void usarDireccion(eng::World& w, const std::string& url) {
        eng::Project p;
        p.settings["remoteConfigUrl"] = url;
        w.SetProject(p);
    }

    // The menu's notices: five labels with their scene texts, the seasonal decoration, the
    // renderer that receives the picture, and every event listened to.
    struct Menu {
        eng::Ref<RemoteConfigsManager> rc;
        std::vector<eng::Ref<eng::Text>> etiquetas;
        eng::Ref<eng::SceneObject> navidad;
        eng::Ref<eng::MeshRenderer> vesmara;
        // Kept to compare by pointer: while the material still holds this very texture, no picture
        // has landed.
        std::shared_ptr<eng::Texture> texturaInicial;
    };
    Menu crearMenu(eng::World& w, bool navidadVisible) {
        Menu menu;
        eng::SceneObject* o = w.CreateObject("Remoto");
        // Kept inactive while labels, decoration, renderer and listeners are connected. Awake from
        // the start, the manager would begin its fetch with none of them in place.
        o->SetActive(false);
        auto* rc = o->AddComponent<RemoteConfigsManager>();
        // This order is also the order of textos() and of kTextosRemotos: news body, news title,
        // death body, death title, more-information text.
        eng::Ref<eng::Text>* campos[] = {&rc->textNewsMain, &rc->textTitleNews, &rc->textDeathScreen,
                                         &rc->titleDeathScreen, &rc->moreInfoText};
        for (size_t i = 0; i < std::size(campos); ++i) {
            auto* t = w.CreateObject("Etiqueta" + std::to_string(i))->AddComponent<eng::Text>();
            t->text = "scene text";
            *campos[i] = t;
            menu.etiquetas.push_back(t);
        }
        eng::SceneObject* navidad = w.CreateObject("Navidad");
        // Each test picks the starting state. Starting hidden proves that the values showed the
        // decoration; starting visible proves that they hid it or left it alone.
        navidad->SetActive(navidadVisible);
        rc->environmentChritmas = navidad;
        auto* r = w.CreateObject("Vesmara")->AddComponent<eng::MeshRenderer>();
        auto material = std::make_shared<eng::Material>();
        // One pixel by one, so that its size differs too from the 2x2 picture of the server.
        menu.texturaInicial = std::make_shared<eng::Texture2D>(1, 1);
        material->mainTexture = menu.texturaInicial;
        r->materials = {material};
        rc->rendererVesmara = r;
        // Each listener notes its event's name and, at that same moment, what the more-information
        // label says. This is how the tests see that the notices are raised before the texts are
        // written. The records belong to the fixture and not to the menu, so a test that makes
        // several menus clears them in between.
        for (auto [nombre, ev] : {std::pair{"updateWindow", &rc->updateWindow}, {"newWindow", &rc->newWindow},
                                  {"DeathScreenE", &rc->DeathScreenE}, {"MoreButtonEvent", &rc->MoreButtonEvent}})
            ev->AddListener([this, nombre = std::string(nombre), rc = eng::Ref<RemoteConfigsManager>(rc)](const eng::Value&) {
                eventos.push_back(nombre);
                textoAlEvento.push_back(rc->moreInfoText->text);
            });
        menu.rc = rc;
        menu.navidad = navidad;
        menu.vesmara = r;
        o->SetActive(true);  // wakes: the fetch starts
        return menu;
    }
    std::vector<std::string> textos(const Menu& menu) const {
        std::vector<std::string> v;
        for (const auto& t : menu.etiquetas) v.push_back(t->text);
        return v;
    }
    // Read through the renderer, which sits on an object of its own, so it still works after the
    // manager's object has been destroyed.
    std::shared_ptr<eng::Texture> textura(const Menu& menu) const { return menu.vesmara->materials[0]->mainTexture; }
    // Counts the fetches completed since trazas was last cleared, not since the call: a second
    // fetch in the same test has to be awaited with cuantas = 2. Gives false when the time limit
    // of FramesHasta runs out.
    bool esperarRespuesta(eng::World& w, size_t cuantas = 1) {
        return FramesHasta(w, [&] { return deTipo("remote_config.fetched").size() >= cuantas; });
    }
    // Origin reported by the latest completed fetch: "remote", "cached" or "default" in these
    // tests, and empty when none has completed.
    std::string origen() const {
        auto f = deTipo("remote_config.fetched");
        return f.empty() ? "" : f.back().value("origin", "");
    }
    // A first run whose fetch succeeds leaves the values in the cache.
    void llenarCache() {
        eng::World w;
        usarDireccion(w, servidor.url("/config"));
        Menu menu = crearMenu(w, false);
        ASSERT_TRUE(esperarRespuesta(w));
        ASSERT_EQ(origen(), "remote");
        // Waits for the picture too, so that its one request is already counted when the caller
        // goes on to check that no further download happens.
        ASSERT_TRUE(FramesHasta(w, [&] { return textura(menu) != menu.texturaInicial; }));
        // The events and traces of this first run would otherwise be taken for those of the run
        // under test.
        eventos.clear();
        textoAlEvento.clear();
        trazas.clear();
    }

    ServidorLocal servidor;
    // Guards estado and respuesta, which the test writes and the server's thread reads. esperaMs
    // is atomic instead, because the handler reads it before taking the lock.
    std::mutex m;
    int estado = 200;
    std::string respuesta;
    std::atomic<int> esperaMs{0};
    json valores;
    // Filled in step: entry i of textoAlEvento is the label's text when eventos[i] was raised.
    std::vector<std::string> eventos, textoAlEvento;
};

// In the order in which they are raised; the tests compare the whole sequence.
const std::vector<std::string> kTodosLosAvisos = {"updateWindow", "newWindow", "DeathScreenE", "MoreButtonEvent"};
const std::vector<std::string> kTextosRemotos = {"News body", "News title", "Death body", "Death title", "More inside"};

TEST_F(ConfigRemota, ServerValuesApplyEverythingAndThePictureLandsOnTheRenderer) {
    eng::World w;
    usarDireccion(w, servidor.url("/config"));
    Menu menu = crearMenu(w, false);
    ASSERT_TRUE(esperarRespuesta(w));
    EXPECT_EQ(origen(), "remote");
    // Checked without further frames: notices, texts and decoration are all expected by the end of
    // the frame in which the fetch is reported.
    EXPECT_EQ(eventos, kTodosLosAvisos);
    EXPECT_EQ(textoAlEvento, std::vector<std::string>(4, "scene text")) << "the notices come before the texts";
    EXPECT_EQ(textos(menu), kTextosRemotos);
    EXPECT_TRUE(menu.navidad->activeSelf());
    EXPECT_EQ(lineasCon("debug", {"diag-7"}), 1u) << "the diagnostic text is logged";

    // The picture is a second request, made from the address among the values, so it needs a wait
    // of its own.
    ASSERT_TRUE(FramesHasta(w, [&] { return textura(menu) != menu.texturaInicial; }));
    auto t = std::dynamic_pointer_cast<eng::Texture2D>(textura(menu));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 2);
    // The PNG has red on top and blue below. Texture rows count from the bottom, so pixel (0, 0)
    // is blue and pixel (1, 1), in the upper row, is red.
    EXPECT_EQ(t->pixel(0, 0), kAzul) << "the picture's bottom row is the texture's first";
    EXPECT_EQ(t->pixel(1, 1), kRojo);
    EXPECT_EQ(servidor.cuantas("/foto.png"), 1u);
    Frames(w, 20);
    EXPECT_EQ(eventos, kTodosLosAvisos) << "applied once per fetch";
}

TEST_F(ConfigRemota, WithoutAnyValuesNothingIsApplied) {
    struct Caso {
        const char* nombre;
        // A function, so that the address is made when its case runs.
        std::function<std::string()> direccion;
        int estado;
        std::string cuerpo;
    };
    // The 500 answer carries a valid body with news_window true, so only its status can rule it
    // out. The last two have status 200 and fail on their content: one does not parse, the other
    // parses to an array.
    const Caso casos[] = {
        {"no address", [] { return std::string(); }, 200, ""},
        {"nothing listening", [] { return UrlSinRed("/config"); }, 200, ""},
        {"server error", [this] { return servidor.url("/config"); }, 500, R"({"news_window": true})"},
        {"an answer that is not JSON", [this] { return servidor.url("/config"); }, 200, "<html>portal</html>"},
        {"an answer that is not an object", [this] { return servidor.url("/config"); }, 200, "[true]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        eventos.clear();
        servir(c.estado, c.cuerpo);
        eng::World w;
        usarDireccion(w, c.direccion());
        // The decoration starts visible, so a seasonal flag wrongly applied as false would show.
        Menu menu = crearMenu(w, true);
        ASSERT_TRUE(esperarRespuesta(w));
        // Expected in the later cases as well, which shows that a failed fetch leaves nothing in
        // the cache for the next one.
        EXPECT_EQ(origen(), "default");
        Frames(w, 10);
        EXPECT_TRUE(eventos.empty());
        EXPECT_EQ(textos(menu), std::vector<std::string>(5, "scene text"));
        EXPECT_TRUE(menu.navidad->activeSelf()) << "the decoration is left as the scene has it";
        EXPECT_EQ(textura(menu), menu.texturaInicial);
        EXPECT_EQ(servidor.cuantas("/foto.png"), 0u);
        EXPECT_TRUE(errores().empty());
    }
}

TEST_F(ConfigRemota, CachedValuesApplyNoticesAndTextsButDownloadNoPicture) {
    llenarCache();
    // The baseline for the loop: the count must still be 1 after every case.
    ASSERT_EQ(servidor.cuantas("/foto.png"), 1u);
    struct Caso {
        const char* nombre;
        std::function<std::string()> direccion;
        int estado;
    };
    const Caso casos[] = {
        {"server error", [this] { return servidor.url("/config"); }, 503},
        {"nothing listening", [] { return UrlSinRed("/config"); }, 200},
        {"no address", [] { return std::string(); }, 200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        eventos.clear();
        textoAlEvento.clear();
        // The body contradicts the cache on purpose. Under status 503 it must be ignored, so the
        // news notice still comes, from the cached true. The other two cases never reach this
        // answer.
        servir(c.estado, R"({"news_window": false})");
        eng::World w;
        usarDireccion(w, c.direccion());
        Menu menu = crearMenu(w, false);
        ASSERT_TRUE(esperarRespuesta(w));
        EXPECT_EQ(origen(), "cached");
        EXPECT_EQ(eventos, kTodosLosAvisos);
        EXPECT_EQ(textoAlEvento, std::vector<std::string>(4, "scene text"));
        EXPECT_EQ(textos(menu), kTextosRemotos);
        EXPECT_TRUE(menu.navidad->activeSelf());
        // Gives a download time to show itself before its absence is checked.
        Frames(w, 30);
        EXPECT_EQ(textura(menu), menu.texturaInicial);
        EXPECT_EQ(servidor.cuantas("/foto.png"), 1u) << "only the first run downloaded it";
        EXPECT_EQ(lineasCon("debug", {"diag-7"}), 0u) << "the diagnostic is for server values";
    }
}

TEST_F(ConfigRemota, FalseFlagsRaiseNothingAndHideTheDecoration) {
    // Only one text is sent. A successful answer blanks the labels whose texts are missing, unlike
    // a fetch without any values, which leaves the scene's texts alone.
    servir(200, R"({"update_notice": false, "news_window": false, "death_screen": false,
                    "more_button": false, "seasonal": false, "news_text": "Only this"})");
    eng::World w;
    usarDireccion(w, servidor.url("/config"));
    Menu menu = crearMenu(w, true);
    ASSERT_TRUE(esperarRespuesta(w));
    Frames(w, 10);
    EXPECT_TRUE(eventos.empty());
    EXPECT_FALSE(menu.navidad->activeSelf());
    EXPECT_EQ(textos(menu), (std::vector<std::string>{"Only this", "", "", "", ""})) << "missing texts are blank";
    EXPECT_EQ(textura(menu), menu.texturaInicial) << "no picture address, no picture";
}

TEST_F(ConfigRemota, EachFetchRaisesTheNewsNoticeOnce) {
    servir(200, R"({"news_window": true})");
    eng::World w;
    usarDireccion(w, servidor.url("/config"));
    Menu menu = crearMenu(w, false);
    ASSERT_TRUE(esperarRespuesta(w));
    Frames(w, 5);
    EXPECT_EQ(eventos, std::vector<std::string>{"newWindow"});
    // Asks again through the same manager. Two fetches must give two notices; a handler added anew
    // on each fetch would give a third.
    menu.rc->FetchRemoteConfiguration();
    // The trace of the first fetch is still there, so the second is the one that brings the count
    // to 2.
    ASSERT_TRUE(esperarRespuesta(w, 2));
    Frames(w, 5);
    EXPECT_EQ(eventos, (std::vector<std::string>{"newWindow", "newWindow"}));
}

TEST_F(ConfigRemota, AFailedPictureLeavesTheMaterialAsItWas) {
    struct Caso {
        const char* nombre;
        std::string direccion;
    };
    const Caso casos[] = {
        {"not found", servidor.url("/nada.png")},
        {"not a picture", servidor.url("/texto.png")},
        {"nothing listening", UrlSinRed("/foto.png")},
        {"not a web address", "file:///etc/hostname"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Needed for the wait below: a warning left from the case before would end it at once.
        trazas.clear();
        // A copy, so each case differs from the full set of values only in its picture address.
        json v = valores;
        v["picture_url"] = c.direccion;
        servir(200, v.dump());
        eng::World w;
        usarDireccion(w, servidor.url("/config"));
        Menu menu = crearMenu(w, false);
        ASSERT_TRUE(esperarRespuesta(w));
        // The warning marks the moment the picture has failed. Checking the texture earlier would
        // pass merely because nothing had arrived yet.
        ASSERT_TRUE(FramesHasta(w, [&] { return lineasCon("warning", {"remote picture"}) > 0; }));
        EXPECT_EQ(textura(menu), menu.texturaInicial);
        EXPECT_EQ(textos(menu), kTextosRemotos) << "the rest still applies";
    }
}

// Leaving the menu while its picture is on the way: the download goes with the manager.
TEST_F(ConfigRemota, APictureStillOnItsWayWhenTheManagerGoesIsDropped) {
    json v = valores;
    v["picture_url"] = servidor.url("/lenta.png");
    servir(200, v.dump());
    eng::World w;
    usarDireccion(w, servidor.url("/config"));
    Menu menu = crearMenu(w, false);
    ASSERT_TRUE(esperarRespuesta(w));
    // The request must have reached the server before the manager goes; otherwise there would be
    // no download on its way to drop.
    ASSERT_TRUE(FramesHasta(w, [&] { return servidor.cuantas("/lenta.png") == 1; }));
    w.Destroy(menu.rc->object());
    w.Frame(1 / 60.f);
    // The condition is never true, so this simply runs frames for 0.6 s, well past the 300 ms that
    // the server holds the picture back. The false it returns is expected.
    FramesHasta(w, [] { return false; }, 0.6);
    EXPECT_EQ(textura(menu), menu.texturaInicial);
    EXPECT_TRUE(errores().empty());
}

// The second client fetching at its first frame replaces the manager's fetch; the manager still
// applies the answer, once.
TEST_F(ConfigRemota, BothClientsInOneMenuApplyTheAnswerOnce) {
    eng::World w;
    usarDireccion(w, servidor.url("/config"));
    Menu menu = crearMenu(w, false);
    eng::SceneObject* arbol = w.CreateObject("Arbol");
    // Added after crearMenu(), when the manager's own fetch is already under way.
    w.CreateObject("Vs")->AddComponent<RemoteConfigerVs>()->christmas = arbol;
    ASSERT_TRUE(esperarRespuesta(w));
    ASSERT_TRUE(FramesHasta(w, [&] { return textura(menu) != menu.texturaInicial; }));
    Frames(w, 20);
    // Two clients asked, yet a single fetch completes, and the manager raises each notice once.
    EXPECT_EQ(deTipo("remote_config.fetched").size(), 1u);
    EXPECT_EQ(eventos, kTodosLosAvisos);
    EXPECT_EQ(textos(menu), kTextosRemotos);
    EXPECT_FALSE(arbol->activeSelf()) << "no seasonal object value at hand on the first frame";
}

// The menu scene loaded a second time brings a new manager; the first one's handler must never
// run again, whether its answer had come or not.
class ConfigRemotaMenu : public ConfigRemota {
protected:
    // Writes a small project to disk, so that the manager comes from a loaded scene instead of
    // crearMenu(). Menu holds one manager and Game none, which makes going to Game a way of
    // leaving the menu.
    void SetUp() override {
        ConfigRemota::SetUp();
        contenido = raiz / "contenido";
        fs::create_directories(contenido / "scenes");
        // The address travels in the project's settings, so these tests need no usarDireccion().
        // In the braces, a list of strings becomes a JSON array and a list of key and value pairs
        // an object.
        json proyecto = {{"scenes", {"Menu", "Game"}}, {"settings", {{"remoteConfigUrl", servidor.url("/config")}}}};
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test loads the project.
        std::ofstream(contenido / "project.json") << proyecto.dump();
        std::ofstream(contenido / "scenes/Menu.json")
            << R"({"format": 1, "objects": [{"id": "rc", "name": "Remoto", "components": [{"type": "RemoteConfigsManager"}]}]})";
        std::ofstream(contenido / "scenes/Game.json") << R"({"format": 1, "objects": [{"id": "g", "name": "G"}]})";
        // One flag only, so each applied answer adds exactly one to the counter of the manager
        // that handled it.
        servir(200, R"({"news_window": true})");
    }
    // Loads the scene and listens to the news notice of the manager it brought.
    void cargar(eng::World& w, const std::string& escena, int* contador) {
        w.LoadScene(escena);
        w.Frame(1 / 60.f);
        // Without a counter the scene is only loaded; Game has no manager to listen to.
        if (!contador) return;
        auto* rc = w.FindObjectOfType<RemoteConfigsManager>();
        ASSERT_TRUE(rc);
        // Each load counts into its own integer, which tells the first manager's notices from the
        // second's.
        rc->newWindow.AddListener([contador](const eng::Value&) { ++*contador; });
    }
    fs::path contenido;
};

TEST_F(ConfigRemotaMenu, BackToTheMenuAfterTheAnswerCame) {
    eng::World w;
    w.LoadProject(contenido.string());
    int primero = 0, segundo = 0;
    cargar(w, "Menu", &primero);
    ASSERT_TRUE(esperarRespuesta(w));
    Frames(w, 3);
    EXPECT_EQ(primero, 1);
    cargar(w, "Game", nullptr);
    cargar(w, "Menu", &segundo);
    // Two, since the first menu's completed fetch is still among the traces.
    ASSERT_TRUE(esperarRespuesta(w, 2));
    Frames(w, 3);
    // Still 1 after the second answer: the handler of the manager that left with the first menu
    // has not run again.
    EXPECT_EQ(primero, 1);
    EXPECT_EQ(segundo, 1);
}

TEST_F(ConfigRemotaMenu, MenuReloadedWhileTheFirstAnswerIsOnItsWay) {
    // Holds back the server's answers long enough for the second load to happen while the first
    // request is still open.
    esperaMs = 300;
    eng::World w;
    w.LoadProject(contenido.string());
    int primero = 0, segundo = 0;
    cargar(w, "Menu", &primero);
    cargar(w, "Menu", &segundo);
    ASSERT_TRUE(esperarRespuesta(w));
    esperaMs = 0;
    // Only runs frames for 0.8 s, giving a late first answer every chance to be applied by
    // mistake.
    FramesHasta(w, [] { return false; }, 0.8);  // the first server answer has long arrived
    EXPECT_EQ(primero, 0);
    EXPECT_EQ(segundo, 1);
    EXPECT_EQ(deTipo("remote_config.fetched").size(), 1u) << "the dropped fetch completes nothing";
    EXPECT_TRUE(errores().empty());
}

TEST_F(ConfigRemota, TheMoreInformationLinkOpensOnlyWebAddresses) {
    struct Caso {
        const char* nombre;
        // A JSON value and not a string, so that a case can send a number where a link is
        // expected.
        json enlace;
        bool abierto;
    };
    const Caso casos[] = {
        {"https", "https://example.org/more?x=1", true},
        {"http", "http://example.org/more", true},
        {"a local file", "file:///etc/passwd", false},
        {"a script", "javascript:alert(1)", false},
        {"an option for the opener", "--help", false},
        {"blank", "", false},
        {"not a text", 42, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        json v = {{"more_link", c.enlace}};
        servir(200, v.dump());
        eng::World w;
        usarDireccion(w, servidor.url("/config"));
        std::vector<std::string> abiertos;
        // Set before the button is used: it takes the place of the real opener and only notes the
        // addresses. It writes to this pass's own list, so each case installs a new one.
        eng::Application::Get().SetUrlOpener([&](const std::string& u) {
            abiertos.push_back(u);
            return true;
        });
        Menu menu = crearMenu(w, false);
        ASSERT_TRUE(esperarRespuesta(w));
        menu.rc->MoreButtonLink();
        // The text is taken from the value only when the link should open. For 42,
        // get<std::string>() would throw, and the condition keeps it from being evaluated.
        EXPECT_EQ(abiertos, c.abierto ? std::vector<std::string>{c.enlace.get<std::string>()} : std::vector<std::string>{});
        // A trace is expected for a refused link too, with the refusal marked in it.
        ASSERT_EQ(deTipo("app.open_url").size(), 1u);
        EXPECT_EQ(deTipo("app.open_url")[0]["refused"], !c.abierto);
    }
}

// The second client reads the seasonal flag as the service has it at its first frame: the
// cache of an earlier run, or the default.
TEST_F(ConfigRemota, SecondClientShowsTheSeasonalObjectByTheValueAtHand) {
    struct Caso {
        const char* nombre;
        bool cache;
        bool visible;
    };
    const Caso casos[] = {{"no earlier values", false, false}, {"cached true", true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the cache left on disk, so each case starts with no earlier values.
        fs::remove_all(datos);
        if (c.cache) {
            servir(200, R"({"seasonal_object": true, "diagnostic_vs": "vs-diag"})");
            eng::World w;
            usarDireccion(w, servidor.url("/config"));
            // Fills the cache through the service directly, with neither client present.
            eng::RemoteConfig::Get().Fetch();
            ASSERT_TRUE(esperarRespuesta(w));
        }
        // The server now says the opposite of the cache. An object that is visible after the first
        // frame can only owe it to the cached true.
        servir(200, R"({"seasonal_object": false})");
        eng::World w;
        usarDireccion(w, servidor.url("/config"));
        eng::SceneObject* arbol = w.CreateObject("Arbol");
        // Starts in the opposite state, so the client must change it in both cases.
        arbol->SetActive(!c.visible);
        auto* vs = w.CreateObject("Vs")->AddComponent<RemoteConfigerVs>();
        vs->christmas = arbol;
        // A single frame, as the test is about the value at hand then and not about the answer
        // that follows.
        w.Frame(1 / 60.f);
        EXPECT_EQ(arbol->activeSelf(), c.visible);
    }
}

}  // namespace
