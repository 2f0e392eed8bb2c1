// Placement sockets and the second map's receptacles: which items each takes, keeps or uses up,
// which count at the exit door, the texts of a bare press, the wires counted to four, the
// after-press routines, and the sockets that wait for the scene.
#include <cmath>

#include "game/core/Sonidos.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/jugador_fixture.h"
#include "game/puzzles/ItemMarkers.h"
#include "game/puzzles/PZ_1_CajaFuerte.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "game/puzzles/PZ_Receptaculos.h"
#include "game/puzzles/PictureItem.h"
#include "game/puzzles/PlacementSockets.h"
#include "game/puzzles/Puzzle_CutCables.h"
#include "support/EscenaCasa.h"

// A crank of a kind of its own: the sockets want exactly the crank class.
class TestCrankCopy : public Crank_Item {};
// Registered under its own name so that Salida can list it among its JSON items; the base call
// ties it to Crank_Item, which makes it a near miss for the crank sockets.
ENG_REGISTER(TestCrankCopy) { r.base<Crank_Item>(); }

namespace {
using A = Accion_Interaccion;
// Length of one frame. segundos() divides by it to get a frame count, so it has to match the step
// that pasos() advances by: a wait of 0.4 s is 20 frames.
constexpr float kDt = 0.02f;

// The house rig with the exit door, one socket of the given type with its animator and a wait of
// 0.4 s before IEnBef, and two items of every class the sockets want (the second of each
// named <class>2), a subclass of the crank and an item of no socket.
struct Salida : Mundo {
    // Builds the scene as data, loads it in one go, then hooks the counters to the socket before
    // any test can press it. The type name passed in decides which puzzle class stands on the
    // socket.
    explicit Salida(const std::string& zocalo) : Mundo(EscenaCasa()) {
        std::vector<nlohmann::json> objetos = {
            {{"id", "exit"}, {"name", "Exit"}, {"components", {{{"type", "PZ_PueVorn"}}}}},
            {{"id", "socket"},
             {"name", "Socket"},
             {"components", {{{"type", "Animator"}, {"controller", "animators/socket.json"}}, {{"type", zocalo}}}},
             {"children", {{{"name", "Lid"}}}}}};
        // The climb wants no item and has neither animator nor waits.
        if (zocalo != "ClibbPuzzle") {
            // Index 1 is the socket and its component 1 is the puzzle, after the Animator, so
            // reordering the list above would put these fields on the wrong component.
            objetos[1]["components"][1]["animator"] = "#socket/Animator";
            objetos[1]["components"][1]["delay"] = 0.4;
        }
        // Items stand half a unit apart along x, the first of each class at z = 2 and its twin at
        // z = 3, so no two share a place.
        float x = 1;
        for (const char* tipo : {"QuillethBook_Item", "Crank_Item", "LeverControl_Item", "VentKey_Item",
                                 "CuttingPliers_Item", "Wire_Item", "PZ_1_BotonDiamante", "PieceItem"}) {
            objetos.push_back(Item(tipo, {x, 0.1, 2}, tipo));
            objetos.push_back(Item(std::string(tipo) + "2", {x, 0.1, 3}, tipo));
            x += 0.5f;
        }
        objetos.push_back(Item("TestCrankCopy", {0, 0.1, 4}, "TestCrankCopy"));
        objetos.push_back(Item("Useless_Item", {0.5, 0.1, 4}, "Useless_Item"));
        agregar(objetos);
        zocalo_ = get<IT_Interactivo>("socket");
        // The cast may give null for a type outside PZ_Zocalo. Then ien and ienBef stay 0, base()
        // returns null and the test has to add its own listener, as the climb case does.
        if (auto* z = dynamic_cast<PZ_Zocalo*>(zocalo_)) {
            // The listeners capture this, so the rig must stay where it was built: a copy or a
            // move would leave them counting in the old object.
            z->IEn.AddListener([this](const eng::Value&) { ++ien; });
            z->IEnBef.AddListener([this](const eng::Value&) { ++ienBef; });
        }
        // One frame passes before the test gets the rig, so the first press does not meet objects
        // in their very first step.
        pasos(1);
    }
    IT_Interactivo* zocalo() const { return zocalo_; }
    PZ_Zocalo* base() const { return dynamic_cast<PZ_Zocalo*>(zocalo_); }
    IT_Cartera* cartera() const { return get<IT_Cartera>("inventory"); }
    int cuenta() const { return get<PZ_PueVorn>("exit")->puzles_Desbloqueados; }
    // Empties the bag first, so the named item is the one carried whatever an earlier press left
    // in the hand.
    void llevar(const std::string& id) {
        cartera()->Vaciar();
        cartera()->Asignar_ElementoEnCartera(get<IT_Recogible>(id));
    }
    // An empty id means a bare press. The call goes straight to the socket with no frame run, so
    // whatever a test reads right after it was done by the press itself and not by a later update.
    void pulsar(const std::string& id = {}) {
        if (id.empty())
            cartera()->Vaciar();
        else
            llevar(id);
        zocalo()->Interaccionar(A::Recoger, false);
    }
    // Rounded, not truncated: a quotient such as 0.3 / 0.02 may come out just under 15 in float,
    // and the wait would lose a frame.
    void segundos(float s) { pasos(static_cast<int>(std::lround(s / kDt))); }
    int ien = 0, ienBef = 0;

private:
    IT_Interactivo* zocalo_ = nullptr;
};

// The helpers filter the trace records gathered since trazas was last cleared. A test that builds
// several rigs and compares whole lists has to clear them between rigs.
class Zocalos : public DatosPropios {
protected:
    std::vector<std::string> observado() const { return campos("observe", "text"); }
    std::vector<std::string> pasos() const { return campos("socket", "step"); }
    // States entered by the named object, in order. Idle is left out so that the list holds just
    // what the presses set off.
    std::vector<std::string> estados(const std::string& objeto) const {
        std::vector<std::string> v;
        for (auto& r : deTipo("animator"))
            if (r["object"] == objeto && r["state"] != "Idle") v.push_back(r["state"]);
        return v;
    }
};

// The rig gives its sockets no text of their own, so these two have to come from the socket types;
// the case table shows which type uses which.
const std::string kTextoA = "Something is missing here.";
const std::string kTextoB = "It needs something to work it.";
}  // namespace

// Each row gets a fresh rig and the same sequence: a bare press, a wrong item, the wanted item,
// then a bare press and the wanted item's twin once solved.
TEST_F(Zocalos, EachSocketTakesOnlyItsOwnItemKeepingOrUsingItUpAndCountsAsItShould) {
    struct Caso {
        const char* zocalo;
        const char* quiere;
        const char* otro;  // another marker, refused
        // True when the accepted press deactivates the item and empties the hand, false when the
        // item stays active and carried.
        bool consume;
        // True when solving adds one to the exit door's puzles_Desbloqueados.
        bool cuenta;
        std::string texto;
        std::vector<std::string> estados;  // what the solving press plays, then 1 s later
        int antesDe;                       // IEnBef raised after the accepted press, 0.4 s later
    };
    // Each refused item is one that some other socket takes, so a refusal shows that the class is
    // compared and that carrying just any puzzle item is not enough.
    const std::vector<Caso> casos = {
        {"PUZZLE_BookPlacement", "QuillethBook_Item", "Crank_Item", true, true, kTextoA, {"Placed", "Settled"}, 1},
        {"PUZZLE_CranlkPlacement", "Crank_Item", "LeverControl_Item", true, false, kTextoA, {}, 0},
        {"PUZZLE_LeverControlPlacement", "LeverControl_Item", "Crank_Item", true, false, kTextoA, {}, 0},
        {"Puzzle_Crank", "Crank_Item", "VentKey_Item", true, true, kTextoB, {"Turn"}, 1},
        {"Puzzle_Vent", "VentKey_Item", "Crank_Item", true, true, kTextoB, {"Turn"}, 1},
        {"Puzzle_CutCables", "CuttingPliers_Item", "Wire_Item", false, true, kTextoB, {}, 1},
        {"PZ_Predmet",
         "PZ_1_BotonDiamante",
         "PieceItem",
         false,
         true,
         "Something shaped like a diamond fits in here.",
         {"Open"},
         1},
        {"PZ_EndingBookPuzzle",
         "PieceItem",
         "PZ_1_BotonDiamante",
         false,
         true,
         "A piece of a picture would fit in the cover.",
         {"Open"},
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.zocalo);
        // Records outlive the rig of the row before; without this the lists and the indexes below
        // would start with its entries.
        trazas.clear();
        Salida m(c.zocalo);
        // Brings the second state inside the 0.3 + 0.2 + 0.6 = 1.1 s that pass between the
        // accepted press and the reading of the states.
        m.base()->delay2 = 1;
        m.pulsar();
        m.pulsar(c.otro);
        m.segundos(0.5f);
        // One text for two refusals. The half second before it gives a late second text time to
        // show up.
        EXPECT_EQ(observado(), std::vector<std::string>{c.texto});
        EXPECT_EQ(pasos(), (std::vector<std::string>{"refused", "refused"})) << "a bare press and a wrong item";
        EXPECT_TRUE(m.obj(c.otro)->activeSelf());
        EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), m.get<IT_Recogible>(c.otro)) << "the wrong item stays";
        EXPECT_TRUE(m.zocalo()->VisibleParaMano());

        m.pulsar(c.quiere);
        EXPECT_TRUE(m.base()->abierto);
        EXPECT_EQ(m.ien, 1);
        EXPECT_EQ(m.cuenta(), c.cuenta ? 1 : 0);
        EXPECT_EQ(m.obj(c.quiere)->activeSelf(), !c.consume);
        EXPECT_EQ(m.cartera()->ElementoEnCartera.get() != nullptr, !c.consume) << "kept in the hand or used up";
        // The two waits bracket the 0.4 s delay: 0.3 s is still short of it, and 0.2 s more makes
        // 0.5 s, just past it.
        m.segundos(0.3f);
        EXPECT_EQ(m.ienBef, 0) << "not before the delay";
        m.segundos(0.2f);
        EXPECT_EQ(m.ienBef, c.antesDe);
        m.segundos(0.6f);
        EXPECT_EQ(estados("Socket"), c.estados);
        EXPECT_FALSE(m.zocalo()->VisibleParaMano());

        // Solved: a bare press shows nothing; a second wanted item is kept and counts nothing.
        size_t textos = observado().size();
        // The bare press on a solved socket leaves no socket record either, which is why the step
        // list below has five entries for five presses, one of which gave two.
        m.pulsar();
        m.pulsar(std::string(c.quiere) + "2");
        m.segundos(0.5f);
        EXPECT_EQ(observado().size(), textos);
        EXPECT_TRUE(m.obj(std::string(c.quiere) + "2")->activeSelf());
        EXPECT_EQ(m.ien, 1);
        EXPECT_EQ(m.cuenta(), c.cuenta ? 1 : 0);
        EXPECT_EQ(m.ienBef, 2 * c.antesDe) << "the after-press routine runs on every accepted press";
        EXPECT_EQ(pasos(), (std::vector<std::string>{"refused", "refused", "accepted", "solved", "accepted"}));
        // Indexes follow the list above: 2 is the first accepted press, 3 the solve, 4 the twin's
        // press, where the item is kept even by the types that used up the first one.
        EXPECT_EQ(deTipo("socket")[2]["kept"], !c.consume);
        EXPECT_EQ(deTipo("socket")[3]["counted"], c.cuenta);
        EXPECT_EQ(deTipo("socket")[4]["kept"], true);
    }
}

TEST_F(Zocalos, AnItemOfASubclassOrOfNoSocketIsNotTheWantedOne) {
    for (const char* item : {"TestCrankCopy", "Useless_Item"}) {
        SCOPED_TRACE(item);
        Salida m("Puzzle_Crank");
        // The subclass would pass a dynamic_cast to Crank_Item, so this test fails as soon as the
        // match is loosened from the exact class.
        m.pulsar(item);
        EXPECT_FALSE(m.base()->abierto);
        EXPECT_TRUE(m.obj(item)->activeSelf());
        EXPECT_EQ(m.cuenta(), 0);
    }
}

TEST_F(Zocalos, TheItemInUseCountsAsCarried) {
    Salida m("PUZZLE_BookPlacement");
    // Set directly, since pulsar() would fill the other slot of the bag. The book socket uses up
    // its item, so the item going inactive shows that it was found in this slot.
    m.cartera()->Asignar_ElementoEnUso(m.get<IT_Recogible>("QuillethBook_Item"));
    m.zocalo()->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(m.base()->abierto);
    EXPECT_FALSE(m.obj("QuillethBook_Item")->activeSelf());
}

TEST_F(Zocalos, OnlyTheHandButtonActsAndAReleaseActsAsAPress) {
    Salida m("Puzzle_Crank");
    m.llevar("Crank_Item");
    // The right crank is carried throughout, so only the action can be the reason for the refusal.
    // pulsar() is no use here because it sends Recoger.
    for (A a : {A::Soltar, A::Manejar, A::Casete}) m.zocalo()->Interaccionar(a, false);
    EXPECT_FALSE(m.base()->abierto);
    // The second argument marks a release; elsewhere the tests pass false for a press.
    m.zocalo()->Interaccionar(A::Recoger, true);
    EXPECT_TRUE(m.base()->abierto);
}

TEST_F(Zocalos, TheVentOpensWithItsSoundsBeforeItsLaterEvent) {
    Salida m("Puzzle_Vent");
    auto* s = m.get<Sonidos>("sounds");
    // Two different clips, set before the press, so that the clip name in the trace tells which of
    // the two sounds was played.
    s->VentKeyActivate = m.w.assets().Load<eng::AudioClip>("sounds/door_open.wav");
    s->VentOpen = m.w.assets().Load<eng::AudioClip>("sounds/door_close.wav");
    m.pulsar("VentKey_Item");
    std::vector<std::string> clips;
    for (auto& r : deTipo("pool_sound")) clips.push_back(r["clip"]);
    EXPECT_EQ(clips.back(), "sounds/door_open.wav") << "the key turns at once";
    // 0.38 s is 19 frames and 0.04 s two more, so the second sound has to fall within two frames
    // of the 0.4 s delay.
    m.segundos(0.38f);
    EXPECT_EQ(deTipo("pool_sound").back()["clip"], "sounds/door_open.wav");
    m.segundos(0.04f);
    EXPECT_EQ(deTipo("pool_sound").back()["clip"], "sounds/door_close.wav") << "the vent opens after the delay";
    EXPECT_EQ(m.ienBef, 1);
}

TEST_F(Zocalos, TheCutCablesMarkThePuzzleAndCallForThePictureOnlyWhileItWasNeverTaken) {
    for (bool tomada : {false, true}) {
        SCOPED_TRACE(tomada ? "piece taken before" : "piece never taken");
        Salida m("Puzzle_CutCables");
        auto* cables = m.get<Puzzle_CutCables>("socket");
        cables->picturItem = m.get<PieceItem>("PieceItem");
        // Set before the press, because IEnItem is expected during the press itself: the count is
        // checked with no frame in between.
        m.get<PieceItem>("PieceItem")->takeOneTime = tomada;
        int item = 0;
        cables->IEnItem.AddListener([&](const eng::Value&) { ++item; });
        m.pulsar("CuttingPliers_Item");
        EXPECT_TRUE(cables->activatePuzzle);
        EXPECT_EQ(item, tomada ? 0 : 1);
        // The pliers are not used up, so the same item can be pressed again; the event must not
        // repeat although the piece is still untaken.
        m.pulsar("CuttingPliers_Item");
        EXPECT_EQ(item, tomada ? 0 : 1) << "once";
        EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), m.get<IT_Recogible>("CuttingPliers_Item"));
    }
}

// Solving is split in two: a press uses up the item and raises wiresAmount, and the next frame
// shows the wire and, at the fourth, opens the socket.
TEST_F(Zocalos, TheWiresSolveInTheFrameThatShowsTheFourthAndMoreAreKept) {
    Salida m("WiresPuzzle");
    auto* hilos = m.get<WiresPuzzle>("socket");
    std::vector<eng::SceneObject*> vistos;
    for (int i = 0; i < 4; ++i) {
        auto* w = m.w.CreateObject("Wire " + std::to_string(i + 1));
        // All start hidden, so the number of active ones is the number the puzzle has shown.
        w->SetActive(false);
        vistos.push_back(w);
    }
    hilos->wire1 = vistos[0];
    hilos->wire2 = vistos[1];
    hilos->wire3 = vistos[2];
    hilos->wire4 = vistos[3];
    hilos->observacion2 = "All four wires are in.";
    auto activos = [&] {
        int n = 0;
        for (auto* w : vistos) n += w->activeSelf();
        return n;
    };
    // Four wire items: the two of the rig and two more.
    m.agregar({Item("w3", {3, 0.1, 5}, "Wire_Item"), Item("w4", {3.5, 0.1, 5}, "Wire_Item")});
    const char* cables[] = {"Wire_Item", "Wire_Item2", "w3", "w4"};
    for (int i = 0; i < 3; ++i) {
        m.pulsar(cables[i]);
        EXPECT_FALSE(m.obj(cables[i])->activeSelf()) << "used up";
        EXPECT_EQ(hilos->wiresAmount, i + 1);
        // Without this frame the wire is counted but not yet shown, and the check on activos()
        // would be one behind.
        m.pasos(1);
        EXPECT_EQ(activos(), i + 1);
        EXPECT_FALSE(hilos->abierto);
    }
    m.pulsar(cables[3]);
    EXPECT_FALSE(hilos->abierto) << "the press only counts the wire";
    m.pasos(1);
    EXPECT_EQ(activos(), 4);
    EXPECT_TRUE(hilos->abierto);
    EXPECT_EQ(m.ien, 1);
    // The counter goes back to 0 on solving, and the fifth wire below must not start it again.
    EXPECT_EQ(hilos->wiresAmount, 0);
    EXPECT_EQ(m.cuenta(), 0) << "the wires count nothing at the exit door";
    m.agregar({Item("w5", {4, 0.1, 5}, "Wire_Item")});
    m.pulsar("w5");
    m.segundos(0.5f);
    EXPECT_TRUE(m.obj("w5")->activeSelf()) << "kept once solved";
    EXPECT_EQ(hilos->wiresAmount, 0);
    EXPECT_EQ(m.ien, 1);
    // Five presses, none of them bare, leave a single text, and it is observacion2.
    EXPECT_EQ(observado(), std::vector<std::string>{"All four wires are in."});
}

TEST_F(Zocalos, TheSocketsWithoutAnItemWaitForTheScene) {
    {
        SCOPED_TRACE("climb");
        Salida m("ClibbPuzzle");
        auto* subida = m.get<ClibbPuzzle>("socket");
        subida->observacion = "Too high to reach.";
        // A counter of the test's own, because the one in the rig is hooked only to PZ_Zocalo
        // types.
        int ien = 0;
        subida->IEn.AddListener([&](const eng::Value&) { ++ien; });
        m.pulsar();
        EXPECT_EQ(ien, 0);
        subida->OpenClimb();
        m.pulsar();
        // Once OpenClimb() has run, a bare press and a press with an unrelated item both raise the
        // event, so the count is 2 and nothing marks the climb as done.
        m.pulsar("Crank_Item");
        m.pasos(1);
        EXPECT_EQ(ien, 2) << "every press once ready";
        EXPECT_TRUE(subida->VisibleParaMano());
        m.segundos(0.5f);
        EXPECT_EQ(observado(), std::vector<std::string>{"Too high to reach."});
    }
    // observado() reads the whole trace, so the climb's text would otherwise turn up in the final
    // lock's list.
    trazas.clear();
    {
        SCOPED_TRACE("final lock");
        Salida m("PUZZLE_FinalLockOutsifeCutsceneJoiner");
        auto* cierre = m.get<PUZZLE_FinalLockOutsifeCutsceneJoiner>("socket");
        m.pulsar();
        EXPECT_FALSE(cierre->abierto);
        // ReadyEnabled() only arms the lock. The next press opens it and clears ReadyTOOpen.
        cierre->ReadyEnabled();
        EXPECT_FALSE(cierre->abierto) << "ready is not open";
        m.pulsar();
        EXPECT_TRUE(cierre->abierto);
        EXPECT_FALSE(cierre->ReadyTOOpen);
        EXPECT_EQ(m.ien, 1);
        // Arming again, pressing and calling Abrir() directly are three ways to solve it twice;
        // the event count has to stay at 1 through all of them.
        cierre->ReadyEnabled();
        m.pulsar();
        cierre->Abrir();
        EXPECT_EQ(m.ien, 1) << "solved once";
        EXPECT_EQ(m.cuenta(), 0);
        m.segundos(0.5f);
        EXPECT_EQ(observado(), std::vector<std::string>{kTextoA});
    }
}

TEST_F(Zocalos, WithoutAnExitDoorASocketStillSolves) {
    Salida m("Puzzle_Crank");
    m.w.Destroy(m.obj("exit"));
    // A frame between the removal and the press, so the socket is pressed in a world already
    // without its door. cuenta() cannot be used from here on, as it reads through that door.
    m.pasos(1);
    m.pulsar("Crank_Item");
    EXPECT_TRUE(m.base()->abierto);
    auto r = deTipo("socket").back();
    EXPECT_EQ(r["step"], "solved");
    // With no door to ask for its total, the record carries -1, which cannot be mistaken for a
    // count of solved puzzles.
    EXPECT_EQ(r["solved"], -1);
}
