// Picture pieces and boards: slots numbered by the board, one piece placed per press, the
// missing-piece text only while allowed, the last piece and the finished picture half a second
// later, pieces of another picture kept in the hand; the board filled from the scene; and the
// three-press puzzle's order and pauses.
#include <cmath>

#include "game/interaction/IT_Cartera.h"
#include "game/player/jugador_fixture.h"
#include "game/puzzles/PZLE_MultSelectNew.h"
#include "game/puzzles/PictureBoards.h"
#include "game/puzzles/PictureItem.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
// segundos divides by this step length to get a number of steps, so it has to match the step that
// Mundo::pasos advances by. At 0.02 s, a wait of 0.5 s is 25 steps.
constexpr float kDt = 0.02f;

// The house rig with a board of three pieces and three hidden slots, a second board of one
// piece, and the three-press button with a pause of 1 s.
struct Cuadro : Mundo {
    // The type of the first board is a parameter, so the same pieces and slots also serve the
    // pushing board. The second board always joins pieces.
    explicit Cuadro(const std::string& tablero = "PUZZLE_JOINING_Pieces") : Mundo(EscenaCasa()) {
        nlohmann::json huecos = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
            huecos.push_back(
                {{"id", "slot" + std::to_string(i)}, {"name", "Slot " + std::to_string(i)}, {"active", false}});
        // PiecesItems lists p2, p0, p1, which is not the order of their ids, and a piece's slot is
        // its position in that list: p2 goes to slot 0, p0 to slot 1 and p1 to slot 2. Keep the
        // lists out of step, or a board that numbered pieces by id would still pass.
        agregar({Item("p0", {1, 0.1, 2}, "PieceItem"),
                 Item("p1", {1.5, 0.1, 2}, "PieceItem"),
                 Item("p2", {2, 0.1, 2}, "PieceItem"),
                 Item("other", {2.5, 0.1, 2}, "PieceItem"),
                 {{"id", "board"},
                  {"name", "Board"},
                  {"components",
                   {{{"type", tablero},
                     {"PiecesItems", {"#p2/PieceItem", "#p0/PieceItem", "#p1/PieceItem"}},
                     {"PiecesOnJoin", {"#slot0", "#slot1", "#slot2"}}}}},
                  {"children", huecos}},
                 {{"id", "board2"},
                  {"name", "Board2"},
                  {"components",
                   {{{"type", "PUZZLE_JOINING_Pieces"},
                     {"PiecesItems", {"#other/PieceItem"}},
                     {"PiecesOnJoin", {"#slot_other"}}}}},
                  {"children", {{{"id", "slot_other"}, {"name", "Slot"}, {"active", false}}}}},
                 {{"id", "button"},
                  {"name", "Button"},
                  {"components",
                   {{{"type", "Animator"}, {"controller", "animators/three_press.json"}},
                    {{"type", "PZLE_MultSelectNew"}, {"animator", "#button/Animator"}, {"delay2", 1.0}}}},
                  {"children", {{{"name", "Cap"}}}}}});
        // The boards have numbered their pieces by the end of this step; the first test reads
        // numeroTrozo straight after construction.
        pasos(1);
    }
    IT_Cartera* cartera() const { return get<IT_Cartera>("inventory"); }
    PZ_Tablero* tablero() const { return get<PZ_Tablero>("board"); }
    PUZZLE_JOINING_Pieces* uniendo() const { return get<PUZZLE_JOINING_Pieces>("board"); }
    // Each press starts from an emptied hand, so what an earlier press left there has no effect,
    // and a call without a piece is a press with nothing carried. When en is null the press goes
    // to the first board.
    void pulsar(const std::string& pieza = {}, IT_Interactivo* en = nullptr) {
        cartera()->Vaciar();
        if (!pieza.empty()) cartera()->Asignar_ElementoEnCartera(get<IT_Recogible>(pieza));
        (en ? en : tablero())->Interaccionar(A::Recoger, false);
    }
    std::vector<bool> huecos() const {
        std::vector<bool> v;
        for (int i = 0; i < 3; ++i) v.push_back(obj("slot" + std::to_string(i))->activeSelf());
        return v;
    }
    // The division is rounded, not truncated, because a float quotient such as 0.46 / 0.02 may
    // land just under 23 and would then lose a step. The checks close to the half-second limit
    // depend on that step.
    void segundos(float s) { pasos(static_cast<int>(std::lround(s / kDt))); }
};

// The helpers read the trace, not the objects. pasos() gathers the steps of both boards in the
// order they happened and is unrelated to m.pasos(n), which advances the world.
class Cuadros : public DatosPropios {
protected:
    int textos() const { return static_cast<int>(deTipo("observe").size()); }
    std::vector<std::string> pasos() const { return campos("board", "step"); }
};
}  // namespace

TEST_F(Cuadros, APieceGoesToItsSlotInTheBoardsOrderAndLeavesTheHand) {
    Cuadro m;
    EXPECT_EQ(m.get<PieceItem>("p2")->numeroTrozo, 0);
    EXPECT_EQ(m.get<PieceItem>("p0")->numeroTrozo, 1);
    EXPECT_EQ(m.get<PieceItem>("p1")->numeroTrozo, 2);
    EXPECT_TRUE(m.get<PieceItem>("p0")->VisibleParaMano());
    m.pulsar("p1");
    EXPECT_EQ(m.huecos(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(m.obj("p1")->activeSelf());
    EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), nullptr);
    EXPECT_EQ(m.tablero()->_trozosColocados, 1);
    // The press leaves one record as the newest of its type, and its slot is the index from the
    // board's list, 2 for p1, not the digit in the piece's id.
    auto r = deTipo("board").back();
    EXPECT_EQ(r["step"], "piece_placed");
    EXPECT_EQ(r["slot"], 2);
}

// Each count is taken 0.5 s after its press, so that a text shown with a delay is not missed.
TEST_F(Cuadros, TheMissingPieceTextShowsOnlyWhileAllowed) {
    Cuadro m;
    m.pulsar();
    m.segundos(0.5f);
    EXPECT_EQ(textos(), 0) << "not before the first piece unless the scene allows it";
    m.pulsar("p0");
    m.segundos(0.3f);
    m.pulsar("p1");  // a second piece starts the wait again
    // The next press comes 0.7 s after p0 but only 0.4 s after p1. It stays silent only if p1
    // restarted the wait; a wait still counted from p0 would have run out by then.
    m.segundos(0.4f);
    m.pulsar();
    m.segundos(0.5f);
    EXPECT_EQ(textos(), 0) << "not within half a second of a piece";
    m.segundos(0.2f);
    // By now 1.1 s have passed since p1 (0.4 + 0.5 + 0.2), well over the half second, and one slot
    // is still empty, so this press gives the text.
    m.pulsar();
    m.segundos(0.5f);
    ASSERT_EQ(textos(), 1);
    EXPECT_EQ(deTipo("observe")[0]["text"], "Pieces are missing from this board.");
}

TEST_F(Cuadros, TheLastPieceFinishesThePictureHalfASecondLater) {
    Cuadro m;
    int ultima = 0, completa = 0;
    m.tablero()->OnLastPeace.AddListener([&](const eng::Value&) { ++ultima; });
    m.tablero()->OnComletePict.AddListener([&](const eng::Value&) { ++completa; });
    m.pulsar("p0");
    m.pulsar("p2");
    EXPECT_EQ(ultima, 0);
    // The third piece raises OnLastPeace inside the press itself, with no step run in between,
    // while OnComletePict has to wait for a later press on the finished picture.
    m.pulsar("p1");
    EXPECT_EQ(ultima, 1);
    EXPECT_EQ(completa, 0) << "the placing press does not complete it";
    // The two waits close in on the half second from both sides: 0.46 s is 23 steps and still too
    // early, and 0.06 s more makes 26 steps, or 0.52 s.
    m.segundos(0.46f);
    m.pulsar();
    EXPECT_EQ(completa, 0) << "not yet finished";
    m.segundos(0.06f);
    EXPECT_TRUE(m.uniendo()->completo());
    m.pulsar();
    // On a finished picture even a foreign piece in the hand counts as a plain press, which is why
    // the total is two and not one.
    m.pulsar("other");
    EXPECT_EQ(completa, 2) << "every press on the finished picture";
    EXPECT_EQ(ultima, 1);
    EXPECT_EQ(m.huecos(), (std::vector<bool>{true, true, true}));
}

// Slot numbers repeat between boards: "other" and p2 both carry 0. A board that compared only the
// number would accept "other" into p2's slot, so it must check that the piece is one of its own.
TEST_F(Cuadros, APieceOfAnotherPictureOrOfAFilledSlotStaysInTheHand) {
    Cuadro m;
    m.pulsar("p0");
    m.segundos(0.6f);
    // "other" is slot 0 of its own board: this board's slot 0 stays empty.
    m.pulsar("other");
    EXPECT_TRUE(m.obj("other")->activeSelf());
    EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), m.get<IT_Recogible>("other"));
    EXPECT_EQ(m.huecos(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(m.tablero()->_trozosColocados, 1);
    // The second board has a single slot, so this one press both places the piece and finishes the
    // set, which gives the last two steps in the list below.
    m.pulsar("other", m.get<PZ_Tablero>("board2"));
    EXPECT_TRUE(m.obj("slot_other")->activeSelf()) << "its own board takes it";
    EXPECT_EQ(pasos(), (std::vector<std::string>{"piece_placed", "piece_refused", "piece_placed", "last_piece"}));
}

TEST_F(Cuadros, SlotsShownFromTheSceneCountWithoutCompleting) {
    Cuadro m;
    int ultima = 0;
    m.tablero()->OnLastPeace.AddListener([&](const eng::Value&) { ++ultima; });
    // The first three calls fill the board. The second 2 hits a slot already shown and 7 lies
    // outside 0 to 2, so the count stays at 3. Filling the board this way raises no OnLastPeace,
    // unlike a press that places the last piece.
    for (int i : {0, 1, 2, 2, 7}) m.tablero()->ActivarTrozo(i);
    EXPECT_EQ(m.huecos(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(m.tablero()->_trozosColocados, 3) << "a shown slot or one out of range counts nothing";
    EXPECT_EQ(ultima, 0);
}

// On this board a press and a placement are separate: Interaccionar leaves the piece where it is,
// and AsignarTrozo places whatever the hand holds at that moment.
TEST_F(Cuadros, ThePushingBoardOnlyTellsAndIsFilledFromTheScene) {
    Cuadro m("PUZZLE_PushingMultiple");
    auto* b = m.get<PUZZLE_PushingMultiple>("board");
    int ultima = 0, completa = 0;
    b->OnLastPeace.AddListener([&](const eng::Value&) { ++ultima; });
    b->OnComletePict.AddListener([&](const eng::Value&) { ++completa; });
    m.pulsar("p0");
    EXPECT_TRUE(m.obj("p0")->activeSelf()) << "a press does not take the piece";
    m.cartera()->Vaciar();
    b->AsignarTrozo();
    EXPECT_EQ(b->_trozosColocados, 0) << "nothing carried: nothing placed";
    // The pieces go to slots 1, 2 and 0 in turn, and the third call raises OnLastPeace before any
    // step is run.
    for (const char* p : {"p0", "p1", "p2"}) {
        m.cartera()->Vaciar();
        m.cartera()->Asignar_ElementoEnCartera(m.get<IT_Recogible>(p));
        b->AsignarTrozo();
    }
    EXPECT_EQ(ultima, 1) << "at once";
    EXPECT_TRUE(b->lleno());
    m.pasos(1);
    EXPECT_TRUE(b->VisibleParaMano());
    m.pulsar();
    m.segundos(0.5f);
    // The single text comes from the press with p0 at the start, before any piece was placed; the
    // joining board stays silent at that point. The press on the full board adds none.
    EXPECT_EQ(textos(), 1) << "the press before it was full only";
    b->RecorrerTablero();
    // The count covers the whole test, so the press on the full board and RecorrerTablero raise
    // the event once between them.
    EXPECT_EQ(completa, 1);
}

TEST_F(Cuadros, PickingAPieceMarksItTakenAndPieceOnParentSeatsIt) {
    Cuadro m;
    auto* p = m.get<PieceItem>("p0");
    int tomada = 0;
    p->onTakeItem.AddListener([&](const eng::Value&) { ++tomada; });
    p->Interaccionar(A::Recoger, false);
    EXPECT_EQ(tomada, 1);
    EXPECT_TRUE(p->takeOneTime);
    // The stand is well away from the origin and from the piece, so the position check fails if
    // the piece keeps its former place or is parented without being moved onto the stand.
    auto* stand = m.w.CreateObject("Stand");
    stand->transform()->setPosition({5, 1, 5});
    p->parentt = stand->transform();
    p->pieceOnParent();
    EXPECT_EQ(p->transform()->parent(), stand->transform());
    EXPECT_NEAR(glm::length(p->transform()->position() - glm::vec3(5, 1, 5)), 0.0f, 1e-5f);
}

TEST_F(Cuadros, TheThreePressPuzzleStepsInOrderAndIgnoresPressesInItsPauses) {
    Cuadro m;
    auto* b = m.get<PZLE_MultSelectNew>("button");
    std::vector<std::string> eventos;
    // All five events write to one list, so the check covers their order across events and not
    // just how often each fires. Each listener holds its own copy of the label because the loop's
    // bindings end with each pass.
    for (auto [ev, nombre] : {std::pair{&b->Int1, "1"},
                              {&b->Int2, "2"},
                              {&b->Int3, "3"},
                              {&b->BeforeTime, "before"},
                              {&b->AfterTime, "after"}})
        ev->AddListener([&eventos, n = std::string(nombre)](const eng::Value&) { eventos.push_back(n); });
    EXPECT_TRUE(b->VisibleParaMano());
    m.pulsar({}, b);
    m.pulsar({}, b);  // in the pause
    EXPECT_FALSE(b->VisibleParaMano());
    // The pause set by delay2 is 1 s. A press at 0.98 s is still ignored and leaves interactions
    // at 1; 0.04 s later the pause is over and the button shows itself to the hand again.
    m.segundos(0.98f);
    m.pulsar({}, b);
    EXPECT_EQ(b->interactions, 1);
    m.segundos(0.04f);
    EXPECT_TRUE(b->VisibleParaMano());
    m.pulsar({}, b);
    m.segundos(1.02f);
    m.pulsar({}, b);
    EXPECT_FALSE(b->VisibleParaMano()) << "for good";
    m.segundos(1.5f);
    // The third press starts no pause and no further step, so even after 1.5 s this one changes
    // nothing: interactions stays at 3 and no event follows "3".
    m.pulsar({}, b);
    EXPECT_EQ(b->interactions, 3);
    EXPECT_EQ(eventos, (std::vector<std::string>{"1", "before", "after", "2", "before", "after", "3"}));
    std::vector<std::string> estados;
    for (auto& r : deTipo("animator"))
        if (r["object"] == "Button" && r["state"] != "Idle") estados.push_back(r["state"]);
    EXPECT_EQ(estados, (std::vector<std::string>{"Press1", "Press2", "Press3"}));
}

TEST_F(Cuadros, ACountFromTheSceneSkipsAStep) {
    Cuadro m;
    auto* b = m.get<PZLE_MultSelectNew>("button");
    int tercera = 0;
    b->Int3.AddListener([&](const eng::Value&) { ++tercera; });
    // Two calls bring the count from 0 to 2, so the next press runs step three. It is accepted at
    // once, which shows that counting from the scene does not start the pause a press would.
    b->SummInter();
    b->SummInter();
    m.pulsar({}, b);
    EXPECT_EQ(tercera, 1) << "the next press acts as the third";
    EXPECT_FALSE(b->VisibleParaMano());
}
