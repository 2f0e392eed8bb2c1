// The player record and the advertising consent records across starts of the game, and objects
// dressed in the selected skin. A "restart" is a new controller (or a new world) over the same
// data folder.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ES_Almacen.h"
#include "game/core/ES_Anuncios.h"
#include "game/core/ES_Anuncios_Controlador.h"
#include "game/core/ES_Datos.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_Datos_Controlador.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_ExtrasSkin.h"
#include "servicios_fixture.h"

namespace {

using Accion = ES_Datos_Controlador::AccionSkin;
// Loops over this list cover a kind only if it is named here, so a new TipoSkin has to be added by
// hand.
constexpr TipoSkin kTodos[] = {TipoSkin::Gorro, TipoSkin::Arma, TipoSkin::Puerta,
                               TipoSkin::Muñeco, TipoSkin::PantallaCine, TipoSkin::Dron};

// Base of the fixtures below. It looks at saving from two sides: the traced writes, and the record
// read back from the store.
class RegistroJugador : public ServiciosJuego {
protected:
    // Names of the saved records in trace order, repeats included. Clearing trazas restarts the
    // count, which is how a test isolates the writes of one step.
    std::vector<std::string> escritos() const {
        std::vector<std::string> v;
        for (const auto& r : deTipo("save_write")) v.push_back(r["name"]);
        return v;
    }
    // Reads through ES_Almacen and not through a controller, so it shows what was stored and not
    // what is in memory. A missing record fails the test but still returns defaults, so the caller
    // can go on.
    ES_Datos enDisco() const {
        auto d = ES_Almacen::Cargar<ES_Datos>(kLlaveDatos);
        EXPECT_TRUE(d);
        return d ? *d : ES_Datos{};
    }
};

// A new player owns index 0 of each kind and has it selected; indices 1 to 9 are locked.
TEST_F(RegistroJugador, FirstStartWritesTheNewPlayersRecordOnce) {
    ES_Datos_Controlador c;
    c.Inicializar();
    EXPECT_EQ(escritos(), std::vector<std::string>{"datos.dat"});
    EXPECT_EQ(enDisco(), ES_Datos{});
    for (TipoSkin k : kTodos) {
        EXPECT_TRUE(c.Consultar_Skin_Desbloqueada(0, k));
        for (int i = 1; i < 10; ++i) EXPECT_FALSE(c.Consultar_Skin_Desbloqueada(i, k));
        EXPECT_EQ(c.Consultar_Skin_Seleccionada(k), 0);
    }
    c.Inicializar();
    EXPECT_EQ(escritos().size(), 1u) << "later calls do nothing";

    // Drops the first controller's write from the trace, so that the empty list below speaks for
    // the second controller alone.
    trazas.clear();
    ES_Datos_Controlador reinicio;
    reinicio.Inicializar();
    EXPECT_TRUE(escritos().empty()) << "a stored record is loaded, never overwritten at start";
    EXPECT_TRUE(errores().empty());
}

// The inner block ends the first controller before the second one loads, so the values checked
// afterwards can only come from the file.
TEST_F(RegistroJugador, RegistrationsSurviveARestart) {
    {
        ES_Datos_Controlador c;
        c.Inicializar();
        c.Registrar_Skin(3, TipoSkin::Dron, Accion::Desbloquear);
        c.Registrar_Skin(7, TipoSkin::Gorro, Accion::Desbloquear);
        c.Registrar_Skin(7, TipoSkin::Gorro, Accion::Seleccionar);
        c.Registrar_Skin(9, TipoSkin::Muñeco, Accion::Seleccionar);  // selecting need not own
    }
    // One write for the new record at Inicializar plus four registrations makes five.
    EXPECT_EQ(escritos().size(), 5u) << "every registration is saved";
    ES_Datos_Controlador c;
    c.Inicializar();
    EXPECT_TRUE(c.Consultar_Skin_Desbloqueada(3, TipoSkin::Dron));
    EXPECT_EQ(c.Consultar_Skin_Seleccionada(TipoSkin::Dron), 0) << "unlocking does not select";
    EXPECT_TRUE(c.Consultar_Skin_Desbloqueada(7, TipoSkin::Gorro));
    EXPECT_EQ(c.Consultar_Skin_Seleccionada(TipoSkin::Gorro), 7);
    EXPECT_EQ(c.Consultar_Skin_Seleccionada(TipoSkin::Muñeco), 9);
    EXPECT_FALSE(c.Consultar_Skin_Desbloqueada(9, TipoSkin::Muñeco));
    EXPECT_FALSE(c.Consultar_Skin_Desbloqueada(3, TipoSkin::Gorro)) << "other kinds untouched";
    // Defaults plus the four registered changes. Comparing the whole record also catches a stray
    // change in a field that was not queried above.
    ES_Datos esperado;
    esperado.skinsDron_Desbloqueado[3] = true;
    esperado.skinsGorro_Desbloqueado[7] = true;
    esperado.skinsGorro_Seleccionado = 7;
    esperado.skinsMuñeco_Seleccionado = 9;
    EXPECT_EQ(c.datos, esperado);
}

// An index or kind outside the record must not write next to it (the flag arrays lie side by
// side), and queries outside it answer false or 0.
TEST_F(RegistroJugador, RegistrationsOutsideTheRecordChangeNothing) {
    // Kind and action are plain ints so that the table can hold values outside the enums; they are
    // cast at the call.
    struct Caso {
        const char* nombre;
        int index;
        int tipo;
        int accion;
        bool registraError;
    };
    // A bad index or kind logs one error. The last row has a valid index and kind but an unknown
    // action, which changes nothing and logs nothing.
    const Caso casos[] = {
        {"index -1, unlock", -1, 5, 0, true},
        {"index 10, unlock", 10, 0, 0, true},
        {"index 10 of the last kind", 10, 5, 0, true},
        {"huge index, select", 1000000, 1, 1, true},
        {"index 10, select", 10, 2, 1, true},
        {"negative index, select", -5, 3, 1, true},
        {"kind 6", 3, 6, 0, true},
        {"kind -1", 3, -1, 1, true},
        {"action 2", 3, 5, 2, false},
    };
    ES_Datos_Controlador c;
    c.Inicializar();
    // Makes the record differ from the defaults, so that a bad registration which reset it would
    // be noticed.
    c.Registrar_Skin(4, TipoSkin::Arma, Accion::Desbloquear);
    const ES_Datos antes = c.datos;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        trazas.clear();
        c.Registrar_Skin(k.index, static_cast<TipoSkin>(k.tipo), static_cast<Accion>(k.accion));
        EXPECT_EQ(c.datos, antes);
        // The trace was cleared for this case, so this is the single write of the one call above:
        // a rejected registration still saves the unchanged record.
        EXPECT_EQ(escritos(), std::vector<std::string>{"datos.dat"}) << "saved as every registration is";
        EXPECT_EQ(enDisco(), antes);
        EXPECT_EQ(errores().size(), k.registraError ? 1u : 0u);
        // In the "action 2" row index 3 is a valid place, and the answer is false because that
        // skin is still locked.
        EXPECT_FALSE(c.Consultar_Skin_Desbloqueada(k.index, static_cast<TipoSkin>(k.tipo)));
    }
    EXPECT_EQ(c.Consultar_Skin_Seleccionada(static_cast<TipoSkin>(6)), 0);
    EXPECT_EQ(c.Consultar_Skin_Seleccionada(static_cast<TipoSkin>(-1)), 0);
    EXPECT_FALSE(c.Consultar_Skin_Desbloqueada(0, static_cast<TipoSkin>(6)));
    EXPECT_FALSE(c.Consultar_Skin_Desbloqueada(10, TipoSkin::Gorro));
    EXPECT_FALSE(c.Consultar_Skin_Desbloqueada(-1, TipoSkin::Arma));
}

// The query is static and goes through ES_EstadoJuego::estadoJuego. The steps take it from no
// state, to a new player, to one skin short, to complete, and then to a state loaded from the
// file.
TEST_F(RegistroJugador, AllSkinsOwnedIsAskedOfTheGameStatesRecord) {
    EXPECT_FALSE(ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas()) << "no game state";
    {
        eng::World w;
        auto* estado = w.CreateObject("Estado")->AddComponent<ES_EstadoJuego>();
        ASSERT_EQ(ES_EstadoJuego::estadoJuego.get(), estado);
        EXPECT_FALSE(ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas()) << "a new player";

        ES_Datos_Controlador otro;  // a controller that is not the game state's
        // Fills the flags directly, without Registrar_Skin, so nothing is saved. This controller
        // owns the lot, yet the answer stays false because it does not belong to the game state.
        for (auto* a : {&otro.datos.skinsGorro_Desbloqueado, &otro.datos.skinsArma_Desbloqueado,
                        &otro.datos.skinsPuerta_Desbloqueado, &otro.datos.skinsMuñeco_Desbloqueado,
                        &otro.datos.skinsPantallaCine_Desbloqueado, &otro.datos.skinsDron_Desbloqueado})
            a->fill(true);
        EXPECT_FALSE(ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas());

        ES_Datos_Controlador& c = estado->DatosControlador();
        // Index 0 is unlocked from the start, so 6 kinds with 9 skins each remain, 54 in all.
        // Leaving out index 6 of PantallaCine registers 53, and that one gap must keep the answer
        // false.
        for (TipoSkin k : kTodos)
            for (int i = 1; i < 10; ++i)
                if (!(k == TipoSkin::PantallaCine && i == 6)) c.Registrar_Skin(i, k, Accion::Desbloquear);
        EXPECT_FALSE(ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas()) << "one skin missing";
        c.Registrar_Skin(6, TipoSkin::PantallaCine, Accion::Desbloquear);
        EXPECT_TRUE(ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas());
    }
    // Clears the static reference before the second world, so that its new state takes the place
    // and the answer comes from the record it loads.
    ES_EstadoJuego::estadoJuego = nullptr;
    eng::World w;
    w.CreateObject("Estado")->AddComponent<ES_EstadoJuego>();
    EXPECT_TRUE(ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas()) << "after a restart, from the file";
}

// Unlike a first start, loading a damaged record does not write defaults straight away. The file
// is moved to a ".danado" name, and datos.dat is absent until the next registration saves it.
TEST_F(RegistroJugador, DamagedRecordStartsFromDefaultsAndIsRewrittenByTheNextChange) {
    escribir("datos.dat", "not a record");
    ES_Datos_Controlador c;
    c.Inicializar();
    EXPECT_EQ(c.datos, ES_Datos{});
    EXPECT_TRUE(existe("datos.dat.danado")) << "the bad bytes are kept";
    EXPECT_FALSE(existe("datos.dat"));
    c.Registrar_Skin(2, TipoSkin::Puerta, Accion::Desbloquear);
    EXPECT_TRUE(enDisco().skinsPuerta_Desbloqueado[2]);
    EXPECT_EQ(leer("datos.dat.danado"), "not a record");
}

// The store refuses every write: registrations still change the record for this run, and the
// failure is logged rather than thrown into the caller (the reward chest, the skins viewer).
class CarpetaSinEscritura : public CarpetaGuardado {
public:
    std::string Ruta() override { return eng::DataFolder::Path(); }
    // Existence and reads still go to the real folder, so the controllers find their records
    // missing and try to write the defaults, which is where the first failures come from.
    bool Existe(std::string_view n) override { return eng::DataFolder::Exists(n); }
    std::optional<std::string> Leer(std::string_view n, std::size_t m) override { return eng::DataFolder::Read(n, m); }
    void EscribirAtomico(std::string_view n, std::string_view) override {
        // The log check below looks for this text, so the reason given by the folder has to reach
        // the logged error.
        throw std::runtime_error(std::string(n) + ": no space left on device");
    }
    void Apartar(std::string_view, std::string_view) override { throw std::runtime_error("read-only"); }
};

TEST_F(RegistroJugador, AStoreThatCannotBeWrittenIsLoggedNotThrown) {
    ES_Almacen::UsarCarpeta(std::make_shared<CarpetaSinEscritura>());
    ES_Datos_Controlador c;
    EXPECT_NO_THROW(c.Inicializar());
    EXPECT_NO_THROW(c.Registrar_Skin(5, TipoSkin::Arma, Accion::Desbloquear));
    EXPECT_TRUE(c.Consultar_Skin_Desbloqueada(5, TipoSkin::Arma));
    // Two failed saves: the new record at Inicializar and the registration. The unlock above still
    // holds in memory.
    EXPECT_EQ(lineasCon("error", {"player record", "no space left on device"}), 2u) << ::testing::PrintToString(errores());
    ES_Anuncios_Controlador a;
    EXPECT_NO_THROW(a.Inicializar());
    EXPECT_NO_THROW(a.Establecer_GDPR(false));
    EXPECT_FALSE(a.anunciosPersonalizados.activado);
    // Three failed saves: Inicializar tries both advertising records, and Establecer_GDPR tries
    // the consent record once more.
    EXPECT_EQ(lineasCon("error", {"advertising record", "no space left on device"}), 3u);
}

class Consentimiento : public RegistroJugador {
protected:
    // The fallbacks here and in the next helper are the opposite of the first-start defaults,
    // which are desactivados false and activado true. A missing record therefore fails the check
    // instead of passing for a default.
    ES_Anuncios guardadoAnuncios() const { return ES_Almacen::Cargar<ES_Anuncios>(kLlaveAnuncios).value_or(ES_Anuncios{true}); }
    ES_Anuncios_Personalizados guardadoConsentimiento() const {
        return ES_Almacen::Cargar<ES_Anuncios_Personalizados>(kLlaveAnunciosPersonalizados)
            .value_or(ES_Anuncios_Personalizados{false});
    }
};

// The order of the names is checked too: the advertising record is written before the consent
// record.
TEST_F(Consentimiento, FirstStartWritesBothRecordsWithTheirDefaults) {
    ES_Anuncios_Controlador c;
    c.Inicializar();
    EXPECT_EQ(escritos(), (std::vector<std::string>{"anuncios.dat", "anuncios_personalizados.dat"}));
    EXPECT_FALSE(guardadoAnuncios().desactivados);
    EXPECT_TRUE(guardadoConsentimiento().activado);
    EXPECT_FALSE(c.anuncios.desactivados);
    EXPECT_TRUE(c.anunciosPersonalizados.activado);
    c.Inicializar();
    EXPECT_EQ(escritos().size(), 2u);
}

// The stored values are the opposite of the defaults, so the flag in memory tells whether it was
// loaded or left at its default.
TEST_F(Consentimiento, OnlyTheMissingRecordIsWritten) {
    struct Caso {
        const char* nombre;
        bool conAnuncios, conConsentimiento;
        std::vector<std::string> escritos;
    };
    const Caso casos[] = {
        {"neither", false, false, {"anuncios.dat", "anuncios_personalizados.dat"}},
        {"only advertising off", true, false, {"anuncios_personalizados.dat"}},
        {"only consent", false, true, {"anuncios.dat"}},
        {"both", true, true, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Removes the data folder, so that files from the previous case do not count as stored
        // records.
        std::filesystem::remove_all(datos);
        if (k.conAnuncios) ES_Almacen::Guardar(kLlaveAnuncios, ES_Anuncios{true});
        if (k.conConsentimiento) ES_Almacen::Guardar(kLlaveAnunciosPersonalizados, ES_Anuncios_Personalizados{false});
        // Drops the traces of the preparation above; the list below must hold the controller's own
        // writes.
        trazas.clear();
        ES_Anuncios_Controlador c;
        c.Inicializar();
        EXPECT_EQ(escritos(), k.escritos);
        EXPECT_EQ(c.anuncios.desactivados, k.conAnuncios) << "a stored record replaces the default";
        // Consent was stored as false, so activado is false when the record existed and true, its
        // default, when it did not.
        EXPECT_EQ(c.anunciosPersonalizados.activado, !k.conConsentimiento);
    }
}

// Establecer_GDPR saves the consent record and leaves the advertising one alone. The answer is
// taken both ways, false and then true, with a new controller loading it after each.
TEST_F(Consentimiento, TheAnswerIsSavedAtOnceAndLoadedAfterARestart) {
    {
        ES_Anuncios_Controlador c;
        c.Inicializar();
        trazas.clear();
        c.Establecer_GDPR(false);
        EXPECT_EQ(escritos(), std::vector<std::string>{"anuncios_personalizados.dat"});
        EXPECT_FALSE(guardadoConsentimiento().activado);
    }
    trazas.clear();
    ES_Anuncios_Controlador reinicio;
    reinicio.Inicializar();
    EXPECT_FALSE(reinicio.anunciosPersonalizados.activado);
    EXPECT_TRUE(escritos().empty());
    reinicio.Establecer_GDPR(true);
    ES_Anuncios_Controlador otra;
    otra.Inicializar();
    EXPECT_TRUE(otra.anunciosPersonalizados.activado);
}

// The menu scene holds the game state; coming back to it brings a copy whose own controller
// must load the records and leave both files alone.
TEST_F(Consentimiento, ASecondGameStateLoadsAndRewritesNeitherFile) {
    eng::World w;
    auto* primero = w.CreateObject("Estado")->AddComponent<ES_EstadoJuego>();
    // Both files are written while the component is being added, before a frame has run.
    EXPECT_EQ(escritos(), (std::vector<std::string>{"anuncios.dat", "anuncios_personalizados.dat"}));
    // Moves consent away from its default, so that a second state writing defaults would change
    // the bytes compared at the end.
    primero->AnunciosControlador.Establecer_GDPR(false);
    const std::string bytesAnuncios = leer("anuncios.dat"), bytesConsentimiento = leer("anuncios_personalizados.dat");
    trazas.clear();

    auto* copia = w.CreateObject("Estado")->AddComponent<ES_EstadoJuego>();
    EXPECT_TRUE(copia->AnunciosControlador.inicializado());
    EXPECT_FALSE(copia->AnunciosControlador.anunciosPersonalizados.activado) << "loaded from the file";
    EXPECT_TRUE(escritos().empty());
    // Checks the lower trace as well, so that a file write which did not come through a record
    // save would be seen.
    EXPECT_TRUE(deTipo("file.write").empty());
    // During this frame the second state is removed and the first stays the current one. The
    // pointer copia must not be used after it.
    w.Frame(1 / 60.f);
    EXPECT_EQ(ES_EstadoJuego::estadoJuego.get(), primero);
    EXPECT_EQ(w.FindObjectsOfType<ES_EstadoJuego>().size(), 1u);
    EXPECT_EQ(leer("anuncios.dat"), bytesAnuncios);
    EXPECT_EQ(leer("anuncios_personalizados.dat"), bytesConsentimiento);
}

// Objects wearing a skin take the selected texture of their kind from the scene's catalogue.
class Vestido : public RegistroJugador {
protected:
    // texturas[i] is the texture given to entry i of each kind, so a test can name the expected
    // texture by the selected index.
    struct Catalogo {
        eng::Ref<ES_Datos_Contenido> contenido;
        std::vector<std::shared_ptr<eng::Texture2D>> texturas;
    };
    // A game state and a catalogue of n skins per kind, each with a texture of its own.
    Catalogo crear(eng::World& w, int n = 10) {
        Catalogo c;
        eng::SceneObject* o = w.CreateObject("Catalogo");
        auto* contenido = o->AddComponent<ES_Datos_Contenido>();
        for (int i = 0; i < n; ++i) {
            auto t = std::make_shared<eng::Texture2D>(1, 1);
            t->setPixel(0, 0, 0x10203000u + static_cast<std::uint32_t>(i));
            c.texturas.push_back(t);
            ES_Skin_Contenedor s{"skin " + std::to_string(i), "", 1, t, 1.0f};
            // The same entry goes into all six lists, so a mix-up between kinds shows only when
            // their selected indices differ, as 2 and 0 do in the first test below.
            for (auto* lista : {&contenido->skinsGorro, &contenido->skinsArma, &contenido->skinsPuerta,
                                &contenido->skinsMuñeco, &contenido->skinsPantallaCine, &contenido->skinsDron})
                lista->push_back(s);
        }
        c.contenido = contenido;
        w.CreateObject("Estado")->AddComponent<ES_EstadoJuego>();
        return c;
    }
    // An object of that kind whose renderer has three materials, two of them shared.
    eng::MeshRenderer* vestir(eng::World& w, TipoSkin tipo, std::shared_ptr<eng::Texture> inicial) {
        eng::SceneObject* o = w.CreateObject("Vestido");
        // The object stays inactive while it is put together, so that tipoSkin and the materials
        // are in place by the time it is switched on.
        o->SetActive(false);
        auto* r = o->AddComponent<eng::MeshRenderer>();
        auto compartido = std::make_shared<eng::Material>();
        compartido->mainTexture = inicial;
        // Slots 0 and 1 hold the same material and slot 2 a copy of it, so the dressing code meets
        // both a repeated and a separate material.
        r->materials = {compartido, compartido, std::make_shared<eng::Material>(*compartido)};
        o->AddComponent<ES_ExtrasSkin>()->tipoSkin = tipo;
        o->SetActive(true);
        return r;
    }
    // Returns the texture pointers in slot order. Comparing these lists checks that the very same
    // texture object is used, not one with equal pixels.
    static std::vector<std::shared_ptr<eng::Texture>> texturasDe(const eng::Renderer& r) {
        std::vector<std::shared_ptr<eng::Texture>> v;
        for (const auto& m : r.materials) v.push_back(m->mainTexture);
        return v;
    }
};

TEST_F(Vestido, TheSelectedSkinShowsOnEveryMaterialFromTheFirstFrame) {
    {
        // A separate controller saves the selection first, so the game state made by crear finds
        // it in the file. The skin is not unlocked, which does not stop it from being worn.
        ES_Datos_Controlador c;
        c.Inicializar();
        c.Registrar_Skin(2, TipoSkin::PantallaCine, Accion::Seleccionar);
    }
    eng::World w;
    Catalogo cat = crear(w);
    auto base = std::make_shared<eng::Texture2D>(1, 1);
    eng::MeshRenderer* pantalla = vestir(w, TipoSkin::PantallaCine, base);
    eng::MeshRenderer* gorro = vestir(w, TipoSkin::Gorro, base);
    // Taken before the first frame. Later the renderer shows the skin while this material keeps
    // the base texture, so dressing has to give the renderer materials of its own and not edit the
    // shared one.
    auto compartido = pantalla->materials[0];
    w.Frame(1 / 60.f);
    EXPECT_EQ(texturasDe(*pantalla), std::vector<std::shared_ptr<eng::Texture>>(3, cat.texturas[2]));
    EXPECT_EQ(texturasDe(*gorro), std::vector<std::shared_ptr<eng::Texture>>(3, cat.texturas[0]));
    EXPECT_EQ(compartido->mainTexture, base) << "the shared material of other objects is left alone";

    // The skins viewer selects another one and asks the object to dress again.
    ES_EstadoJuego::estadoJuego->DatosControlador().Registrar_Skin(7, TipoSkin::Gorro, Accion::Seleccionar);
    // Dresses an object that is already dressed. The new texture must be in place when the call
    // returns, since no frame runs before the check.
    gorro->GetComponent<ES_ExtrasSkin>()->Cargar_Skin();
    EXPECT_EQ(texturasDe(*gorro), std::vector<std::shared_ptr<eng::Texture>>(3, cat.texturas[7]));
}

// With 3 entries the valid indices are 0 to 2, so the selected 5 finds nothing. In both cases the
// three slots must keep the base texture.
TEST_F(Vestido, AMissingCatalogueOrEntryLeavesTheObjectAsItIs) {
    struct Caso {
        const char* nombre;
        int entradas;
        bool quitarCatalogo;
    };
    const Caso casos[] = {
        {"the catalogue went with an earlier scene", 10, true},
        {"the catalogue has fewer entries than the selected index", 3, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Removes the record of the previous case; the next line also drops its game state, so
        // that each case starts as a new run.
        std::filesystem::remove_all(datos);
        ES_EstadoJuego::estadoJuego = nullptr;
        {
            ES_Datos_Controlador c;
            c.Inicializar();
            c.Registrar_Skin(5, TipoSkin::Dron, Accion::Seleccionar);
        }
        eng::World w;
        Catalogo cat = crear(w, k.entradas);
        if (k.quitarCatalogo) {
            // The frame completes the removal, so the catalogue is gone before the object to be
            // dressed is created.
            w.Destroy(cat.contenido->object());
            w.Frame(1 / 60.f);
        }
        auto base = std::make_shared<eng::Texture2D>(1, 1);
        eng::MeshRenderer* dron = vestir(w, TipoSkin::Dron, base);
        w.Frame(1 / 60.f);
        EXPECT_EQ(texturasDe(*dron), std::vector<std::shared_ptr<eng::Texture>>(3, base));
    }
}

}  // namespace

namespace {

// The record's file is there but cannot be read this run (an I/O error, a permission); writing
// still works.
class CarpetaIlegible : public CarpetaGuardado {
public:
    std::string Ruta() override { return eng::DataFolder::Path(); }
    bool Existe(std::string_view n) override { return eng::DataFolder::Exists(n); }
    // Existe still reports the file while reading throws. That is what separates an unreadable
    // record from a missing one, which would be answered by writing defaults.
    std::optional<std::string> Leer(std::string_view n, std::size_t) override {
        throw std::runtime_error(std::string(n) + ": Input/output error");
    }
    // Writes reach the real folder, so an unwanted save would change the file and fail the byte
    // comparison.
    void EscribirAtomico(std::string_view n, std::string_view b) override { eng::DataFolder::WriteAtomic(n, b); }
    void Apartar(std::string_view n, std::string_view s) override { eng::DataFolder::MoveAside(n, s); }
};

// Goes through three stages: a run that cannot read the record, a new controller that can, and the
// first controller loading it late.
TEST_F(RegistroJugador, ARecordThatCouldNotBeReadIsNeverOverwrittenWithDefaults) {
    ES_Datos guardado;
    // The stored record differs from the defaults, so overwriting it with them would be visible.
    guardado.skinsArma_Desbloqueado[8] = true;
    guardado.skinsArma_Seleccionado = 8;
    ES_Almacen::Guardar(kLlaveDatos, guardado);
    const std::string bytes = leer("datos.dat");

    ES_Almacen::UsarCarpeta(std::make_shared<CarpetaIlegible>());
    ES_Datos_Controlador c;
    c.Inicializar();
    EXPECT_EQ(c.datos, ES_Datos{}) << "this run plays with the defaults";
    trazas.clear();
    c.Registrar_Skin(1, TipoSkin::Gorro, Accion::Desbloquear);
    EXPECT_TRUE(c.Consultar_Skin_Desbloqueada(1, TipoSkin::Gorro));
    // The change lives in memory alone. A damaged record is moved aside and the next change writes
    // a new file, but here the file may still be good, so saving is held back and logged once.
    EXPECT_TRUE(escritos().empty());
    EXPECT_EQ(lineasCon("error", {"player record", "not saved"}), 1u) << ::testing::PrintToString(errores());
    EXPECT_TRUE(leer("datos.dat") == bytes) << "the file is left as it was";

    // Null puts the store back on its usual folder. The controller c is untouched by this and
    // still holds the defaults plus its one unlock.
    ES_Almacen::UsarCarpeta(nullptr);
    ES_Datos_Controlador reinicio;
    reinicio.Inicializar();
    EXPECT_EQ(reinicio.datos, guardado) << "the next run that can read it finds the player's skins";

    // Loading replaces what c had in memory, so the Gorro skin unlocked during the unreadable run
    // is gone. That is why the expected record is the stored one plus Dron 2, without Gorro 1.
    c.CargarPaquete();  // read at last: saving resumes
    c.Registrar_Skin(2, TipoSkin::Dron, Accion::Desbloquear);
    ES_Datos esperado = guardado;
    esperado.skinsDron_Desbloqueado[2] = true;
    EXPECT_EQ(enDisco(), esperado);
}

}  // namespace
