// The cellar: its code drawn under a seed and read alike by every reader, the counts and their
// one unlock, the fog and the cellar flag, the jumps out, and the music zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_Tags.h"
#include "game/core/EasterEggs.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/puzzles/BookPizzaPuzzle.h"
#include "game/puzzles/EventTriggerEnterExit.h"
#include "game/puzzles/SceneCellarManager.h"
#include "game/ui/UI_Canvas.h"
#include "game/ui/UI_Observacion.h"
#include "support/DatosDePrueba.h"

namespace {
// Every wait in these tests is counted in frames of this length, 0.02 s, so 50 frames make one
// second of world time.
constexpr float kDt = 1.0f / 50.0f;
using A = Accion_Interaccion;

// The world owns every object the tests touch; manager, codigo and the pointers a test keeps are
// plain borrowed pointers that die with it. nuevoSotano() must run before objeto(), segundos() or
// any use of manager and codigo.
class Sotano : public DatosDePrueba {
protected:
    std::unique_ptr<eng::World> mundo;
    SceneCellarManager* manager = nullptr;
    BookPizzaPuzzle* codigo = nullptr;

    // A cellar without its objects: sounds, the observation line, the manager, the code puzzle.
    eng::World& nuevoSotano(std::uint64_t semilla = 7) {
        // Dropping the records of an earlier cellar lets a test that builds several count only
        // what the latest one traced.
        trazas.clear();
        // Without this reset, the assignment below would construct the new world while the old one
        // was still alive.
        mundo.reset();  // one world at a time
        mundo = std::make_unique<eng::World>();
        eng::World& w = *mundo;
        // Seeded before any object exists, so no component can draw a random number ahead of the
        // seed.
        w.Seed(semilla);
        w.system<eng::UISystem>();
        auto* sonidos = w.CreateObject("Sounds")->AddComponent<Sonidos>();
        sonidos->pickUpItemCellar = clip("book");
        sonidos->magicPickLock = clip("lock");
        w.CreateObject("Pool")->AddComponent<ST_Audio>();
        auto* canvas = w.CreateObject("Canvas")->AddComponent<UI_Canvas>();
        canvas->observacion = w.CreateObject("Observation")->AddComponent<UI_Observacion>();
        canvas->observacion->texto = w.CreateObject("Line")->AddComponent<eng::Text>();
        manager = w.CreateObject("Cellar Manager")->AddComponent<SceneCellarManager>();
        manager->CounterBooks = w.CreateObject("Books")->AddComponent<eng::Text>();
        manager->CounterDoorLockerPieces = w.CreateObject("Pieces")->AddComponent<eng::Text>();
        codigo = w.CreateObject("Code")->AddComponent<BookPizzaPuzzle>();
        codigo->CodeText = w.CreateObject("Code Text")->AddComponent<eng::Text>();
        return w;
    }
    static std::shared_ptr<eng::AudioClip> clip(const char* nombre) {
        auto c = eng::AudioClip::Create(nombre, std::vector<std::int16_t>(400, 900), 1, 8000);
        // The path repeats the name, so the short words given here, such as "book", are what
        // sonidos() is compared with.
        c->path = nombre;
        return c;
    }
    // T needs a sceneCellarManager member. The object is wired to the manager of the current
    // world, so one made before a second nuevoSotano() is gone after it.
    template <class T>
    T* objeto(const char* nombre) {
        auto* o = mundo->CreateObject(nombre)->AddComponent<T>();
        o->sceneCellarManager = manager;
        return o;
    }
    // Rounds to the nearest whole frame, since a float division can land just under the count: 1.1
    // s gives 55 frames and 4.2 s gives 210. Less than half a frame runs nothing.
    void segundos(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s / kDt)); ++i) mundo->Frame(kDt);
    }
    std::vector<std::string> observados() const {
        std::vector<std::string> v;
        for (auto& r : deTipo("observe"))
            if (r["text"] != "") v.push_back(r["text"]);  // not the line's clearing
        return v;
    }
    // Reads the file itself and not the preferences service, so a value that was set but not saved
    // does not show. A key that is absent gives -1, distinct from both states of a flag, 0 and 1.
    int enDisco(const char* clave) const {
        std::ifstream in(datos / "prefs.json");
        return nlohmann::json::parse(in)["ints"].value(clave, -1);
    }
    std::vector<std::string> sonidos() const { return campos("pool_sound", "clip"); }
};
}  // namespace

TEST_F(Sotano, TheCodeIsDrawnUnderTheSeedWithSixDigitsOrTheOneFiveDigitValue) {
    nuevoSotano(42);
    mundo->Frame(kDt);
    // Kept as a copy, because the next nuevoSotano() destroys the puzzle it came from.
    const std::string primero = codigo->Codigo();
    nuevoSotano(42);
    mundo->Frame(kDt);
    EXPECT_EQ(codigo->Codigo(), primero) << "the same seed draws the same code";
    // One record, not two: the second nuevoSotano() cleared the first cellar's trace.
    ASSERT_EQ(deTipo("cellar_code").size(), 1u);
    EXPECT_EQ(deTipo("cellar_code")[0]["code"], primero);

    std::set<std::string> vistos;
    for (int i = 0; i < 2000; ++i) {
        codigo->Generate();
        const std::string c = codigo->Codigo();
        vistos.insert(c);
        // Checked ahead of std::stol, which stops at the first character that is not a digit and
        // would let trailing text through.
        ASSERT_EQ(c.find_first_not_of("0123456789"), std::string::npos) << c;
        const long n = std::stol(c);
        // The length is tested beside the value to rule out leading zeros: "0100000" reads as
        // 100000 but has seven characters.
        ASSERT_TRUE((n >= 100000 && n <= 999999 && c.size() == 6) || c == "99999") << c;
    }
    // Some repeats are expected by chance: 2000 draws from about 900000 values give around two
    // equal pairs. The bound tolerates up to nine repeats and still fails a generator that keeps
    // its code.
    EXPECT_GT(vistos.size(), 1990u) << "each Generate draws anew";
}

TEST_F(Sotano, EveryReaderOfTheCodeAgreesWithTheCodeLabelAlsoAfterANewDraw) {
    eng::World& w = nuevoSotano();
    auto* libroCodigo = objeto<Rannndddooomm>("Code Book");
    libroCodigo->bookpixxapuzzle = codigo;
    auto* fijo = objeto<RandomObjectSpawn>("Code Plate");
    auto* campo = w.CreateObject("Field")->AddComponent<eng::InputField>();
    auto* panel = w.CreateObject("Secrets")->AddComponent<YouTubersSecrets>();
    // One field serves both members, so the text set below is what the panel reads through either
    // of them.
    panel->MyInput = panel->UserInput = campo;
    panel->password = codigo;
    int llamadas = 0;
    panel->eventoCodigo3.AddListener([&](const eng::Value&) { ++llamadas; });
    mundo->Frame(kDt);
    const std::string c1 = codigo->Codigo();
    ASSERT_FALSE(c1.empty());

    fijo->Interaccionar(A::Recoger, false);  // before its 4 s
    // 210 frames, just past the plate's 4 s; the same press that was refused above now shows the
    // code.
    segundos(4.2f);
    fijo->Interaccionar(A::Recoger, false);
    // Pressed in the same frame as the plate, with the same text, so the expected list holds c1
    // once for the two. The c2 presses further down are 4 s apart and appear twice.
    libroCodigo->Interaccionar(A::Recoger, false);
    segundos(8);
    campo->setText(c1);
    panel->CheckPassword();
    EXPECT_EQ(llamadas, 1);

    codigo->Generate();
    const std::string c2 = codigo->Codigo();
    // Two equal draws would make the rest of the test unable to tell a fresh code from a stale
    // one.
    ASSERT_NE(c2, c1);
    segundos(0.1f);
    fijo->Interaccionar(A::Recoger, false);
    segundos(4);
    libroCodigo->Interaccionar(A::Recoger, false);  // taken: shows the code, counts nothing
    segundos(4);
    EXPECT_EQ(observados(), (std::vector<std::string>{ES_Roles::FaltaAlgo, c1, c2, c2}));
    // The code book was pressed twice and counted at its first press; the plate was pressed three
    // times and added nothing.
    EXPECT_EQ(manager->booksAmount, 1) << "the fixed plate counts only when the scene takes it";
}

TEST_F(Sotano, ACodePuzzleOutsideTheCellarShowsTheCodeTheCellarDrewLastAndItsEntryTakesIt) {
    // This static outlives each world and may still hold a code from an earlier test in the same
    // process, which would spoil the first call of arriba.
    BookPizzaPuzzle::ultimoDelSotano.clear();
    // Builds a world with a code puzzle and its entry but no cellar manager, types the given text
    // and returns the puzzle's code with the number of calls raised. It replaces the cellar's
    // world, so manager and codigo must not be used afterwards.
    auto arriba = [this](const std::string& tecleado) {
        mundo.reset();
        mundo = std::make_unique<eng::World>();
        auto* puzzle = mundo->CreateObject("House Code")->AddComponent<BookPizzaPuzzle>();
        puzzle->CodeText = mundo->CreateObject("Hidden Label")->AddComponent<eng::Text>();
        auto* campo = mundo->CreateObject("Field")->AddComponent<eng::InputField>();
        auto* panel = mundo->CreateObject("Secrets")->AddComponent<YouTubersSecrets>();
        panel->MyInput = panel->UserInput = campo;
        panel->password = puzzle;
        int llamadas = 0;
        panel->eventoCodigo3.AddListener([&](const eng::Value&) { ++llamadas; });
        mundo->Frame(kDt);
        campo->setText(tecleado);
        panel->CheckPassword();
        return std::make_pair(puzzle->Codigo(), llamadas);
    };
    EXPECT_EQ(arriba(""), std::make_pair(std::string(), 0)) << "before a visit there is no code to call";
    nuevoSotano(3);
    mundo->Frame(kDt);
    const std::string abajo = codigo->Codigo();
    EXPECT_EQ(arriba(abajo), std::make_pair(abajo, 1));
    // The trace now holds the cellar's own record followed by the house's; the last one says the
    // code was taken over and not drawn.
    EXPECT_FALSE(deTipo("cellar_code").back()["drawn"].get<bool>());
}

TEST_F(Sotano, TheUnlockComesOnceAtExactlyThreePiecesAndFourBooks) {
    struct Caso {
        const char* nombre;
        // The fixed piece adds one, so 2 random pieces make the exact three and 3 make one too
        // many.
        int libros, piezasAleatorias;  // plus the fixed piece
        bool piezasPrimero;
        int desbloqueos;
    };
    // The count is tested every frame: one too many of a kind, taken before the other kind is
    // complete, loses the unlock.
    for (const Caso& c : {Caso{"all seven", 4, 2, false, 1}, Caso{"a book short", 3, 2, false, 0},
                          Caso{"a fifth book before the pieces", 5, 2, false, 0},
                          Caso{"a fourth piece before the books", 4, 3, true, 0},
                          Caso{"a fifth book after the unlock", 5, 2, true, 1}}) {
        // With five books first, the books pass 4 while the pieces are at 0 and stand at 5 when
        // the pieces reach 3, so both counts never match in one frame. With the pieces first, the
        // fourth book completes the match and the fifth comes too late to undo it.
        SCOPED_TRACE(c.nombre);
        nuevoSotano();
        int desbloqueos = 0;
        manager->FinalDisblock.AddListener([&](const eng::Value&) { ++desbloqueos; });
        std::vector<IT_Interactivo*> libros, piezas;
        for (int i = 0; i < c.libros; ++i) libros.push_back(objeto<PuzzleBooksCellar>("Book"));
        for (int i = 0; i < c.piezasAleatorias; ++i) piezas.push_back(objeto<PuzzleDoorPieces>("Piece"));
        auto* fija = objeto<PieceCellarFinal>("Fixed Piece");
        piezas.push_back(fija);
        mundo->Frame(kDt);
        // A copy, so appending the other kind leaves libros and piezas as they were. Both ends of
        // the inserted range must pick the same vector, hence the repeated condition.
        auto tomar = c.piezasPrimero ? piezas : libros;
        tomar.insert(tomar.end(), (c.piezasPrimero ? libros : piezas).begin(),
                     (c.piezasPrimero ? libros : piezas).end());
        // Each object pressed twice and released: every one counts once.
        for (IT_Interactivo* o : tomar) {
            o->Interaccionar(A::Recoger, false);
            o->Interaccionar(A::Recoger, true);
            o->Interaccionar(A::Recoger, false);
            o->Interaccionar(A::Soltar, false);
            // A frame after each object lets the manager see every intermediate count. Taking all
            // of them within one frame would jump over the fourth book in the five-book cases.
            mundo->Frame(kDt);
            EXPECT_FALSE(o->VisibleParaMano());
        }
        // A second way to take the fixed piece; it is already taken, so piecesAmount must not rise
        // again.
        fija->Abrir();
        // Where the counts match, they go on matching in these frames, and the event must still
        // have been raised only once.
        for (int i = 0; i < 3; ++i) mundo->Frame(kDt);
        EXPECT_EQ(manager->booksAmount, c.libros);
        EXPECT_EQ(manager->piecesAmount, c.piezasAleatorias + 1);
        EXPECT_EQ(desbloqueos, c.desbloqueos);
        EXPECT_EQ(manager->Escape, c.desbloqueos == 0);
        EXPECT_EQ(manager->CounterBooks->text, std::to_string(c.libros) + " found");
        // A sound for each book and random piece; the fixed piece is silent.
        const auto s = sonidos();
        EXPECT_EQ(std::count(s.begin(), s.end(), "book"), c.libros);
        EXPECT_EQ(s.size(), size_t(c.libros + c.piezasAleatorias));
    }
}

TEST_F(Sotano, TheCellarDarkensAndClearsItsFlagOnEveryVisitAndTheSceneSetsItAgain) {
    std::filesystem::create_directories(datos);
    // Written before the world exists, so the cellar starts with the flag set and the 0 read below
    // can only come from its own clearing.
    std::ofstream(datos / "prefs.json") << R"({"ints": {"game.cellarReturn": 1}})";
    nuevoSotano();
    // With no minimum interval, a save reaches the disk at once and enDisco() can check it right
    // after each call. It has to be set before the first frame, in which the flag is cleared.
    mundo->system<eng::Preferences>().SetMinimumSaveInterval(0);
    manager->ownColor = eng::Color(0.2f, 0.1f, 0.1f, 1);
    mundo->Frame(kDt);
    // Held by reference, so the checks after ChColor() see the changed settings.
    const auto& niebla = mundo->system<eng::RenderSystem>().settings;
    EXPECT_FLOAT_EQ(niebla.fogDensity, 0.96f);
    EXPECT_EQ(niebla.fogColor, eng::Color(0, 0, 0, 1));
    EXPECT_EQ(enDisco(ES_Preferencias::RegresoSotano), 0) << "saved, not only set";
    manager->SavePrefs();
    EXPECT_EQ(enDisco(ES_Preferencias::RegresoSotano), 1);
    EXPECT_EQ(manager->on, 1);
    manager->NullPrefs();
    EXPECT_EQ(enDisco(ES_Preferencias::RegresoSotano), 0);
    manager->ChColor();
    EXPECT_FLOAT_EQ(niebla.fogDensity, 0.05f);
    EXPECT_EQ(niebla.fogColor, eng::Color(0.2f, 0.1f, 0.1f, 1));
}

TEST_F(Sotano, TheMenuRestoresNormalTimeAndTheWayBackKeepsIt) {
    struct Caso {
        bool alMenu;
        const char* escena;
        float escalaDespues;
    };
    // No such scenes in this world: the loading screen names the one asked for.
    for (const Caso& c : {Caso{true, "'Menu'", 1.0f}, Caso{false, "'Game'", 0.0f}}) {
        SCOPED_TRACE(c.escena);
        nuevoSotano();
        mundo->CreateObject("Loading")->AddComponent<ES_EscenaCargando>();
        mundo->Frame(kDt);
        // Time is stopped after the first frame, as in a pause. The jump to the menu must bring
        // the scale back to 1, while the way back leaves the 0 it found.
        mundo->time().timeScale = 0;
        if (c.alMenu)
            manager->toMainMenu();
        else
            manager->backToHotel();
        bool pedida = false;
        // Comparing the position with 0 asks for a message that begins with this text; other log
        // records may come before or after it.
        for (auto& r : deTipo("log"))
            pedida |= r["message"].get<std::string>().find(std::string("loading screen: scene ") + c.escena) == 0;
        EXPECT_TRUE(pedida);
        EXPECT_EQ(mundo->time().timeScale, c.escalaDespues);
    }
}

TEST_F(Sotano, TheMusicPlaysInsideAndAnEarlierExitsWaitStopsItAfterAReentry) {
    eng::World& w = nuevoSotano();
    auto* j = w.CreateObject("Player");
    j->setTag(ES_Tags::Jugador);
    auto* jugador = j->AddComponent<eng::BoxCollider>();
    auto* otro = w.CreateObject("Box")->AddComponent<eng::BoxCollider>();
    auto* zona = w.CreateObject("Music Zone")->AddComponent<CellarMusicEnabler>();
    zona->audioCellar = w.CreateObject("Music")->AddComponent<eng::AudioSource>();
    zona->audioCellar->clip = clip("music");
    // The clip is far shorter than the waits below, so without the loop it would end by itself and
    // look like the zone's stop.
    zona->audioCellar->loop = true;
    zona->seconds = 2;
    mundo->Frame(kDt);
    zona->OnTriggerEnter(otro);
    EXPECT_FALSE(zona->audioCellar->isPlaying());
    zona->OnTriggerEnter(jugador);
    EXPECT_TRUE(zona->audioCellar->isPlaying());
    zona->OnTriggerExit(jugador);
    segundos(1);
    EXPECT_TRUE(zona->audioCellar->isPlaying()) << "on for its seconds after the exit";
    zona->OnTriggerEnter(jugador);
    // 1 s before the re-entry and 1.1 s after it make 2.1 s since the exit, just over the zone's 2
    // s. No second exit happens, so only the first one's wait can have stopped the music.
    segundos(1.1f);
    EXPECT_FALSE(zona->audioCellar->isPlaying()) << "the first exit's wait still stops it";
    EXPECT_EQ(deTipo("sound").size(), 2u) << "each entry starts it from the beginning";
}

TEST_F(Sotano, TheZoneOfTheEnemiesStopsRaisingItsExitEventOnceTheFinaleStarts) {
    eng::World& w = nuevoSotano();
    auto* j = w.CreateObject("Player");
    j->setTag(ES_Tags::Jugador);
    auto* jugador = j->AddComponent<eng::BoxCollider>();
    // The zone is given no manager here, yet its exits depend on whether the world has one and
    // whether its finale has started.
    auto* zona = w.CreateObject("Zone")->AddComponent<enterTriggerIf>();
    std::vector<std::string> eventos;
    zona->onEnter.AddListener([&](const eng::Value&) { eventos.push_back("enter"); });
    zona->onExit.AddListener([&](const eng::Value&) { eventos.push_back("exit"); });
    zona->onExitEnemies.AddListener([&](const eng::Value&) { eventos.push_back("enemies"); });
    zona->OnTriggerEnter(jugador);
    zona->OnTriggerExit(jugador);
    manager->startedFinal();
    zona->OnTriggerExit(jugador);
    mundo->Destroy(manager->object());
    // The frame lets the destruction take effect before the last exit; manager dangles from here
    // on.
    mundo->Frame(kDt);
    zona->OnTriggerExit(jugador);  // no manager: not started
    // By call: the entry gives "enter", the first exit "exit" and "enemies", the exit during the
    // finale "exit" alone, and the one without a manager both again.
    EXPECT_EQ(eventos, (std::vector<std::string>{"enter", "exit", "enemies", "exit", "exit", "enemies"}));
}
