// The preference synchroniser of the game scene and the on/off switches: which events a start
// raises, in which order and when, what is stored at once, and the scene jumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Slider.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/SaveDataPrefs.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/EN_Voces.h"
#include "servicios_fixture.h"

namespace fs = std::filesystem;

namespace {
// A global, because the probe component below has no link to the fixture that wants to hear from
// it.
std::function<void(const std::string&)> gAlEncender;
}

// Tells when its object is switched on, so the order against the events can be checked.
class SondaEncendidoPrefs : public eng::Component {
    // The object's name lands in the same record as the event names, so one list shows both in the
    // order they happened.
    void OnEnable() override {
        if (gAlEncender) gAlEncender(object()->name());
    }
};
ENG_REGISTER(SondaEncendidoPrefs) { r.base<eng::Component>(); }

namespace {

using Eventos = std::vector<std::string>;

// Keeps one record of raised events and switched-on objects. A test stores preferences, builds the
// scene with montar(), runs frames and compares the record with the expected list.
class SincronizadorPrefs : public ServiciosJuego {
protected:
    void SetUp() override {
        ServiciosJuego::SetUp();
        gAlEncender = [this](const std::string& n) { anotar(n); };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is dropped before the fixture goes away.
        gAlEncender = nullptr;
        ServiciosJuego::TearDown();
    }

    // Held through Ref, so a test can ask whether an object outlived a scene change.
    struct Escena {
        eng::Ref<SaveDataPrefs> s;
        eng::Ref<eng::SceneObject> ilvAni, glazki;
        eng::Ref<EN_VisionIlv> vision;
        eng::Ref<EN_Voces> voces;
        eng::Ref<eng::AudioSource> sonido;
        eng::Ref<EN_EnemigoIlv> enemigo;
    };

    // The synchroniser with every event listened to, and the second enemy's figure and eyes
    // switched off and its components disabled, as the game scene has them.
    Escena montar(eng::World& w, int nivelEscena = 0, int sueltoEscena = 0, int onEscena = 0, float timer = 0.5f) {
        Escena e;
        eng::SceneObject* ilvAni = w.CreateObject("IlvAni");
        // Switched off before the probe is added, so that setting up the scene does not already
        // put its name in the record.
        ilvAni->SetActive(false);
        ilvAni->AddComponent<SondaEncendidoPrefs>();
        eng::SceneObject* glazki = w.CreateObject("Glazki");
        glazki->SetActive(false);
        glazki->AddComponent<SondaEncendidoPrefs>();
        eng::SceneObject* ilv = w.CreateObject("Ilv");
        e.vision = ilv->AddComponent<EN_VisionIlv>();
        e.voces = ilv->AddComponent<EN_Voces>();
        e.sonido = ilv->AddComponent<eng::AudioSource>();
        e.enemigo = ilv->AddComponent<EN_EnemigoIlv>();
        // The casts give the list one element type. All four must start disabled, or apagado()
        // would be false before the synchroniser has done anything.
        for (eng::Component* c : {static_cast<eng::Component*>(e.vision.get()), static_cast<eng::Component*>(e.voces.get()),
                                  static_cast<eng::Component*>(e.sonido.get()), static_cast<eng::Component*>(e.enemigo.get())})
            c->setEnabled(false);
        e.ilvAni = ilvAni;
        e.glazki = glazki;

        auto* s = w.CreateObject("Sync")->AddComponent<SaveDataPrefs>();
        // These are the scene's own values, which count only where no preference is stored. They
        // have to be in place before the first frame, when the synchroniser reads them.
        s->levelGame = nivelEscena;
        s->Unchained = sueltoEscena;
        s->on = onEscena;
        s->timer = timer;
        s->IlvAni = ilvAni;
        s->Glazki = glazki;
        s->enemigoILvV = e.vision;
        s->voices = e.voces;
        s->enemigoAs = e.sonido;
        s->enemigo = e.enemigo;
        // The names are the words used in the expected lists. The map's sorted order affects only
        // when each listener is added, not the order of the record.
        const std::map<std::string, eng::Event*> eventos = {
            {"eventoActivado", &s->eventoActivado}, {"EventDisable", &s->EventDisable}, {"pract", &s->pract},
            {"easy", &s->easy}, {"normls", &s->normls}, {"hard", &s->hard}, {"extr", &s->extr},
            {"impos", &s->impos}, {"additionTImeEvent", &s->additionTImeEvent},
            {"amazonkaDisablenta", &s->amazonkaDisablenta}, {"quillethKill", &s->quillethKill}};
        // The listener outlives this function, so it takes its own copy of e. That copy is made
        // before e.s is set below, which does no harm because apagado() does not look at s. The
        // name is copied by an explicit initializer because a structured binding cannot portably
        // be captured directly.
        for (const auto& [nombre, ev] : eventos)
            ev->AddListener([this, nombre = nombre, e](const eng::Value&) {
                anotar(nombre);
                // Takes the enemy's state at the moment of the event; looking at it after the run
                // could not tell whether the enemy came on before or after.
                if (nombre == "EventDisable") enemigoApagadoAlDescargar = apagado(e);
            });
        e.s = s;
        return e;
    }
    // A name heard twice stays twice in registro, but momentos keeps only its latest time. The
    // time is -1 when no world is current.
    void anotar(const std::string& n) {
        eng::World* w = eng::World::currentOrNull();
        registro.push_back(n);
        momentos[n] = w ? w->time().time : -1;
    }
    static bool apagado(const Escena& e) {
        return !e.ilvAni->activeSelf() && !e.glazki->activeSelf() && !e.vision->enabled() && !e.voces->enabled() &&
               !e.sonido->enabled() && !e.enemigo->enabled();
    }
    // Not the opposite of apagado(): with some of the six parts on and others off, both are false,
    // so a half-done switch fails either check.
    static bool encendido(const Escena& e) {
        return e.ilvAni->activeSelf() && e.glazki->activeSelf() && e.vision->enabled() && e.voces->enabled() &&
               e.sonido->enabled() && e.enemigo->enabled();
    }
    // Stored before the scene starts, as earlier runs (the menu's level carousel) left them.
    static void guardar(const char* clave, std::optional<int> v) {
        // With no value nothing is written, and the key stays absent, which is different from
        // storing 0.
        if (v) eng::Preferences::Get().SetInt(clave, *v);
    }

    Eventos registro;
    std::map<std::string, double> momentos;
    // Empty until EventDisable is raised, so a run without the event cannot be mistaken for one in
    // the right order.
    std::optional<bool> enemigoApagadoAlDescargar;
};

// Runs each case in a fresh world for three seconds after the first frame and checks the order,
// the times and the second enemy's state.
TEST_F(SincronizadorPrefs, EachLevelRaisesItsEventsInOrderOneSecondAfterTheStart) {
    struct Caso {
        const char* nombre;
        std::optional<int> nivel, suelto;  // stored; none: the key is absent
        int nivelEscena, sueltoEscena;
        Eventos esperado;                   // after the first frame's amazonkaDisablenta
        bool segundoEnemigo;
    };
    // Where keys are stored, the scene's values differ from them, so using the wrong source
    // changes the result: "practice" stores 0 and 0 over a scene with 4 and 1. In practice
    // EventDisable comes before the level's event, on the other levels after it. The second enemy
    // comes on only from normal upwards, and only with the loose flag at exactly 1.
    const Caso casos[] = {
        {"practice", 0, 0, 4, 1, {"pract", "additionTImeEvent"}, false},
        {"practice, loose", 0, 1, 4, 0, {"EventDisable", "pract", "additionTImeEvent"}, false},
        {"easy", 1, 0, 0, 1, {"easy"}, false},
        {"easy, loose", 1, 1, 0, 0, {"easy", "EventDisable"}, false},
        {"normal", 2, 0, 0, 1, {"normls"}, false},
        {"normal, loose", 2, 1, 0, 0, {"normls", "EventDisable", "IlvAni", "Glazki"}, true},
        {"hard", 3, 0, 0, 1, {"hard"}, false},
        {"hard, loose", 3, 1, 0, 0, {"hard", "EventDisable", "IlvAni", "Glazki"}, true},
        {"extreme", 4, 0, 0, 1, {"extr"}, false},
        {"extreme, loose", 4, 1, 0, 0, {"extr", "EventDisable", "IlvAni", "Glazki"}, true},
        {"impossible", 5, 0, 0, 1, {"impos"}, false},
        {"impossible, loose", 5, 1, 0, 0, {"impos", "EventDisable", "IlvAni", "Glazki"}, true},
        {"nothing stored: the scene's values decide", std::nullopt, std::nullopt, 3, 1,
         {"hard", "EventDisable", "IlvAni", "Glazki"}, true},
        {"nothing stored, scene on easy", std::nullopt, std::nullopt, 1, 0, {"easy"}, false},
        {"loose flag 2 is not loose", 4, 2, 0, 0, {"extr"}, false},
        {"level past impossible", 6, 1, 0, 0, {}, false},
        {"negative level", -1, 1, 0, 0, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears what the previous case stored, since the cases with nothing stored need the keys
        // to be absent.
        fs::remove_all(datos);
        registro.clear();
        momentos.clear();
        enemigoApagadoAlDescargar.reset();
        eng::World w;
        // Stored before the first frame, because that is when the start of the scene acts on it.
        guardar(ES_Preferencias::NivelDificultad, c.nivel);
        guardar(ES_Preferencias::SegundoEnemigoSuelto, c.suelto);
        Escena e = montar(w, c.nivelEscena, c.sueltoEscena);

        w.Frame(1 / 60.f);
        // Times are measured from the end of the first frame, the one in which the synchroniser
        // starts.
        const double inicio = w.time().time;
        EXPECT_EQ(registro, Eventos{"amazonkaDisablenta"});
        while (w.time().time + 1.5 / 60 < inicio + 1) w.Frame(1 / 60.f);
        // The loop above stops at least half a frame early: it steps 1/60 only while 1.5/60 still
        // fits, so the clock is at most about 0.992 seconds past the start.
        EXPECT_EQ(registro, Eventos{"amazonkaDisablenta"}) << "nothing for the level before one second";
        while (w.time().time < inicio + 3) w.Frame(1 / 60.f);

        // Every case begins with this event, so the table leaves it out and it is put in front
        // here.
        Eventos esperado = c.esperado;
        esperado.insert(esperado.begin(), "amazonkaDisablenta");
        EXPECT_EQ(registro, esperado);
        EXPECT_EQ(encendido(e), c.segundoEnemigo);
        if (c.segundoEnemigo) {
            // An empty optional is not equal to true either, so this also fails if EventDisable
            // was never raised.
            EXPECT_EQ(enemigoApagadoAlDescargar, true) << "switched on only after EventDisable";
        } else {
            EXPECT_TRUE(apagado(e)) << "nothing of the second enemy switched on";
        }
        for (const std::string& n : c.esperado) {
            if (n == "additionTImeEvent") {
                // With the timer at 0.5 this falls about 1.5 seconds after the start, well inside
                // the three seconds run above.
                EXPECT_NEAR(momentos[n], momentos["pract"] + 0.5, 1.5 / 60) << "timer seconds after pract";
            } else {
                // Covers EventDisable and the two probes as well, so they have to come in the same
                // second as the level's event. The margin is one and a half frames.
                EXPECT_NEAR(momentos[n], inicio + 1, 1.5 / 60) << n;
            }
        }
    }
}

// Only the value 1 raises eventoActivado, and it comes before amazonkaDisablenta in the same
// frame. The field ends up with the stored integer, or keeps the scene's value if there is none.
TEST_F(SincronizadorPrefs, CellarReturnFlagDecidesTheFirstFrameEvent) {
    struct Caso {
        const char* nombre;
        std::optional<int> guardado;
        int onEscena;
        Eventos esperado;
        int on;
        bool comoDecimal = false;  // stored as a float: a key of the other type
    };
    // In the float case a 0 is stored but the integer lookup does not find it, so the scene's 1
    // stands and the event is raised. Were the two types mixed up, the result would be 0 and no
    // event.
    const Caso casos[] = {
        {"stored 1", 1, 0, {"eventoActivado", "amazonkaDisablenta"}, 1},
        {"stored as a float, scene 1", 0, 1, {"eventoActivado", "amazonkaDisablenta"}, 1, true},
        {"stored 0 beats the scene's 1", 0, 1, {"amazonkaDisablenta"}, 0},
        {"stored 2", 2, 1, {"amazonkaDisablenta"}, 2},
        {"absent, scene 1", std::nullopt, 1, {"eventoActivado", "amazonkaDisablenta"}, 1},
        {"absent, scene 0", std::nullopt, 0, {"amazonkaDisablenta"}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(datos);
        registro.clear();
        eng::World w;
        if (c.comoDecimal)
            eng::Preferences::Get().SetFloat(ES_Preferencias::RegresoSotano, float(*c.guardado));
        else
            guardar(ES_Preferencias::RegresoSotano, c.guardado);
        guardar(ES_Preferencias::NivelDificultad, 7);  // no level event in the way
        Escena e = montar(w, 0, 0, c.onEscena);
        w.Frame(1 / 60.f);
        EXPECT_EQ(registro, c.esperado);
        EXPECT_EQ(e.s->on, c.on);
    }
}

// Each change is on disk within a quarter of a second of being made (the store writes at most
// four times a second), so a game that is killed loses at most that, and the next start acts on it.
TEST_F(SincronizadorPrefs, StoredFlagsAreWrittenAtOnceAndReadByTheNextStart) {
    {
        // This world lives in its own block, so it is closed before the second one opens on the
        // same data.
        eng::World w;
        Escena e = montar(w);
        w.Frame(1 / 60.f);
        // One long frame lets the quarter second between writes pass, so the next change can reach
        // the disk.
        auto unCuarto = [&] { w.Frame(0.25f); };
        e.s->unchain();
        EXPECT_EQ(preferenciaEnDisco(ES_Preferencias::SegundoEnemigoSuelto), 1) << "the first write goes out at once";
        EXPECT_EQ(e.s->Unchained, 1);
        e.s->On();
        unCuarto();
        EXPECT_EQ(preferenciaEnDisco(ES_Preferencias::RegresoSotano), 1);
        e.s->Off();
        unCuarto();
        EXPECT_EQ(preferenciaEnDisco(ES_Preferencias::RegresoSotano), 0);
        // Set and deleted with no frame in between: what reaches the disk must be the last state,
        // a missing key and not a 0 or 1.
        e.s->On();
        e.s->ClPrefs();
        unCuarto();
        EXPECT_EQ(preferenciaEnDisco(ES_Preferencias::RegresoSotano), std::nullopt) << "the deletion is on disk";
        // Clearing takes away the cellar flag alone; the loose flag from unchain() stays.
        EXPECT_EQ(preferenciaEnDisco(ES_Preferencias::SegundoEnemigoSuelto), 1);
        // No frame follows this last change, yet the second start below expects eventoActivado
        // from it, so it must not be lost when the world closes.
        e.s->On();
    }
    registro.clear();
    eng::World w;
    // Only the level is new here. The cellar and loose flags come from the first block, which is
    // why the data folder is not cleared.
    eng::Preferences::Get().SetInt(ES_Preferencias::NivelDificultad, 2);
    Escena e = montar(w);
    w.Frame(1 / 60.f);
    // Long enough to go past the one-second delay of the level's events.
    Frames(w, 70);
    EXPECT_EQ(registro, (Eventos{"eventoActivado", "amazonkaDisablenta", "normls", "EventDisable", "IlvAni", "Glazki"}));
    EXPECT_TRUE(encendido(e));
}

TEST_F(SincronizadorPrefs, SynchroneLevelsAppliesTheLevelAgainOneSecondLater) {
    eng::World w;
    eng::Preferences::Get().SetInt(ES_Preferencias::NivelDificultad, 1);
    Escena e = montar(w);
    Frames(w, 80);
    ASSERT_EQ(registro, (Eventos{"amazonkaDisablenta", "easy"}));
    // Changing the stored level has no effect by itself; it is read again because of the call that
    // follows.
    eng::Preferences::Get().SetInt(ES_Preferencias::NivelDificultad, 5);
    e.s->SynchroneLevels();
    // Nothing new after 55 frames and the new level by 65, so the one-second delay ends between
    // the two. Only the level's event is repeated, not amazonkaDisablenta.
    Frames(w, 55);
    EXPECT_EQ(registro, (Eventos{"amazonkaDisablenta", "easy"}));
    Frames(w, 10);
    EXPECT_EQ(registro, (Eventos{"amazonkaDisablenta", "easy", "impos"}));
    // Raised inside the call, with no frame needed.
    e.s->finale();
    EXPECT_EQ(registro.back(), "eventoActivado");
}

// The controller has to be off in the same call that moves the player, stay off for a tenth of a
// second and then come back without undoing the move.
TEST_F(SincronizadorPrefs, SecretRoofJumpMovesThePlayerWithItsControllerOff) {
    eng::World w;
    Escena e = montar(w);
    eng::SceneObject* jugador = w.CreateObject("Jugador");
    auto* control = jugador->AddComponent<eng::CharacterController>();
    eng::SceneObject* punto = w.CreateObject("Tejado");
    punto->transform()->setPosition({4, 12, -3});
    e.s->Player = jugador->transform();
    e.s->Jgdr = control;
    e.s->tpPoint = punto->transform();
    w.Frame(1 / 60.f);
    const double t0 = w.time().time;
    e.s->TPPlayerToSecretRoof();
    EXPECT_FALSE(control->enabled());
    EXPECT_EQ(jugador->transform()->position(), glm::vec3(4, 12, -3));
    // Six frames of 1/60 add up to 0.1 only roughly. The small allowance keeps rounding from
    // causing a seventh pass, in which the controller could already be on.
    while (w.time().time < t0 + 0.1 - 1e-4) {
        EXPECT_FALSE(control->enabled()) << "at " << w.time().time - t0;
        w.Frame(1 / 60.f);
    }
    Frames(w, 1);
    EXPECT_TRUE(control->enabled());
    // Half a unit leaves room for movement once the controller is on again, but not for a return
    // to the old place.
    EXPECT_NEAR(jugador->transform()->position().y, 12, 0.5) << "not sent back";
}

// Adds a project of three scenes to the synchroniser's fixture. Each scene holds one marker object
// named after it, such as MarcaMenu, to show which one was built.
class SaltosPrefs : public SincronizadorPrefs {
protected:
    void SetUp() override {
        // The base goes first because it prepares raiz, which the next line builds on.
        SincronizadorPrefs::SetUp();
        contenido = raiz / "contenido";
        fs::create_directories(contenido / "scenes");
        std::ofstream(contenido / "project.json") << R"({"scenes": ["Menu", "Game", "Cellar"]})";
        for (const char* n : {"Menu", "Game", "Cellar"})
            std::ofstream(contenido / "scenes" / (std::string(n) + ".json"))
                << R"({"format": 1, "objects": [{"id": "m", "name": "Marca)" << n << R"("}]})";
    }
    // The smallest loading screen that works: a loader and a hidden panel, with no progress bar
    // set.
    void conCargador(eng::World& w) {
        eng::SceneObject* o = w.CreateObject("Cargador");
        auto* c = o->AddComponent<ES_EscenaCargando>();
        eng::SceneObject* panel = w.CreateObject("Panel", o->transform());
        panel->SetActive(false);
        c->contenedor = panel;
    }
    fs::path contenido;
};

// Each jump is tried with and without a loader in the scene. With one, the target becomes the
// active scene; without one, the scene stays and one error names the target.
TEST_F(SaltosPrefs, JumpsGoThroughTheLoadingScreen) {
    struct Caso {
        const char* nombre;
        std::function<void(SaveDataPrefs&)> saltar;
        std::string escena;
    };
    const Caso casos[] = {
        {"to the cellar", [](SaveDataPrefs& s) { s.toCellar(); }, "Cellar"},
        {"to the menu", [](SaveDataPrefs& s) { s.toMainMenu(); }, "Menu"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (bool cargador : {true, false}) {
            SCOPED_TRACE(cargador ? "with a loading screen" : "without one");
            trazas.clear();
            eng::World w;
            w.LoadProject(contenido.string());
            w.LoadScene("Game");
            w.Frame(1 / 60.f);
            // Loader and synchroniser are created after Game is in place, because a scene load
            // takes the old scene's objects with it.
            if (cargador) conCargador(w);
            Escena e = montar(w);
            w.Frame(1 / 60.f);
            // With the scale at 0 the load must still finish, so it cannot depend on scaled time.
            w.time().timeScale = 0;  // the pause menu stops time
            c.saltar(*e.s);
            bool llego = FramesHasta(w, [&] { return w.activeScene().name == c.escena; }, 0.5);
            EXPECT_EQ(llego, cargador);
            if (c.escena == "Menu") {
                // Checked without a loader too: time is set running again even when the jump
                // itself does not happen.
                EXPECT_EQ(w.time().timeScale, 1) << "time runs again in the menu";
            }
            EXPECT_EQ(lineasCon("error", {"no loading screen", "'" + c.escena + "'"}), cargador ? 0u : 1u);
        }
    }
}

// Unlike the jumps, this needs no loader and takes a single frame.
TEST_F(SaltosPrefs, ReloadSceneRebuildsTheActiveSceneAtOnce) {
    eng::World w;
    w.LoadProject(contenido.string());
    w.LoadScene("Cellar");
    w.Frame(1 / 60.f);
    Escena e = montar(w);
    w.Frame(1 / 60.f);
    // Drops the record of the first load, so the one scene record counted below belongs to the
    // rebuild.
    trazas.clear();
    e.s->reloadScene();
    w.Frame(1 / 60.f);
    ASSERT_EQ(deTipo("scene").size(), 1u);
    EXPECT_EQ(deTipo("scene")[0]["name"], "Cellar");
    EXPECT_FALSE(e.s) << "the old scene's objects are gone";
    EXPECT_TRUE(w.Find("MarcaCellar"));
}

// The general switch: the stored value when there is one, else the scene's default after
// onFirstStart; 1 raises on, anything else off.
TEST_F(SincronizadorPrefs, SwitchRaisesByTheStoredValueOrItsDefault) {
    // Here porDefecto is the status set in the scene and status the value expected after the
    // start.
    struct Caso {
        const char* nombre;
        std::optional<int> guardado;
        int porDefecto;
        Eventos esperado;
        int status;
    };
    const Caso casos[] = {
        {"first start, default off", std::nullopt, 0, {"onFirstStart", "off"}, 0},
        {"first start, default on", std::nullopt, 1, {"onFirstStart", "on"}, 1},
        {"stored on", 1, 0, {"on"}, 1},
        {"stored off", 0, 1, {"off"}, 0},
        {"stored 7 is off", 7, 1, {"off"}, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(datos);
        // Declared before the world, so it is destroyed after it and the listeners never hold a
        // dangling reference.
        Eventos oidos;
        eng::World w;
        if (c.guardado) eng::Preferences::Get().SetInt("switch.music", *c.guardado);
        auto* p = w.CreateObject("Interruptor")->AddComponent<PrefsStringer>();
        // Key and default are set before the first frame, when the switch looks up its stored
        // value.
        p->prefsName = "switch.music";
        p->status = c.porDefecto;
        p->on.AddListener([&](const eng::Value&) { oidos.push_back("on"); });
        p->off.AddListener([&](const eng::Value&) { oidos.push_back("off"); });
        p->onFirstStart.AddListener([&](const eng::Value&) { oidos.push_back("onFirstStart"); });
        // Three frames and not one, so an event raised again on a later frame would show up in the
        // list.
        Frames(w, 3);
        EXPECT_EQ(oidos, c.esperado);
        // The stored number is kept as it is: 7 raises off but status stays 7 and is not turned
        // into 0.
        EXPECT_EQ(p->status, c.status);
    }
}

// Each call of arrancar is one start of the game in a new world. The data folder is left alone
// between calls, so each start sees what the ones before it stored. The action passed in runs
// after the first frame, when the start's own events have already been raised.
TEST_F(SincronizadorPrefs, SwitchKeepsItsStateAcrossStarts) {
    auto arrancar = [&](const std::function<void(PrefsStringer&)>& despues) {
        Eventos oidos;
        eng::World w;
        auto* p = w.CreateObject("Interruptor")->AddComponent<PrefsStringer>();
        p->prefsName = "switch.vibration";
        p->status = 1;
        p->on.AddListener([&](const eng::Value&) { oidos.push_back("on"); });
        p->off.AddListener([&](const eng::Value&) { oidos.push_back("off"); });
        p->onFirstStart.AddListener([&](const eng::Value&) { oidos.push_back("onFirstStart"); });
        w.Frame(1 / 60.f);
        if (despues) despues(*p);
        return oidos;
    };
    EXPECT_EQ(arrancar(nullptr), (Eventos{"onFirstStart", "on"}));
    EXPECT_EQ(arrancar(nullptr), (Eventos{"onFirstStart", "on"})) << "nothing is stored until the switch is used";
    // Off() stores the value but raises no event, so the list still shows only what the start
    // raised. The effect is seen at the next start.
    EXPECT_EQ(arrancar([&](PrefsStringer& p) {
                  p.Off();
                  EXPECT_EQ(preferenciaEnDisco("switch.vibration"), 0) << "written at once";
              }),
              (Eventos{"onFirstStart", "on"}));
    // The stored 0 now beats the default of 1, and with a key present onFirstStart is not raised.
    EXPECT_EQ(arrancar(nullptr), Eventos{"off"});
    // This start still reads the old 0 and raises off; On() comes too late for it and counts from
    // the next one.
    EXPECT_EQ(arrancar([&](PrefsStringer& p) {
                  p.On();
                  EXPECT_EQ(preferenciaEnDisco("switch.vibration"), 1);
              }),
              Eventos{"off"});
    EXPECT_EQ(arrancar(nullptr), Eventos{"on"});
}

}  // namespace
