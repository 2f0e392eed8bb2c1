/*
 * Runs the picture boards: numbers the pieces, checks a carried piece, shows its slot and reports
 * the last one. A press reaches `AsignarTrozo`, which goes through `mostrar`, the one place that
 * fills and counts a slot; when the count equals the number of slots, the board's own
 * `OuijaCompletada` takes over. `Start` has to run before pieces are placed, because it gives them
 * the slot numbers that `mostrar` relies on. The joining board adds timed routines around this,
 * while the pushing board just records that it is full.
 */
#include "game/puzzles/PictureBoards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_4_Puerta.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/puzzles/PictureItem.h"
#include "game/ui/UI_Canvas.h"

namespace {
void Trazar(const eng::SceneObject& tablero, const char* paso, nlohmann::json extra = nlohmann::json::object()) {
    extra["object"] = tablero.path();
    extra["step"] = paso;
    eng::Trace::Record("board", std::move(extra));
}

// Looks just at the item in the hand, not at the one in use; null covers both no inventory and
// another kind of item.
PieceItem* PiezaLlevada() {
    IT_Cartera* c = IT_Cartera::cartera.get();
    return c ? dynamic_cast<PieceItem*>(c->ElementoEnCartera.get()) : nullptr;
}
}  // namespace

void PZ_Tablero::Start() {
    // A piece's number is its index in PiecesItems, so both lists must keep the same order: the
    // piece at index 2 fills PiecesOnJoin[2]. A number set in the scene is overwritten.
    for (size_t i = 0; i < PiecesItems.size(); ++i)
        if (PiecesItems[i]) PiecesItems[i]->numeroTrozo = static_cast<int>(i);
    if (PiecesOnJoin.size() < PiecesItems.size())
        eng::Log::Error("picture board ", object()->path(), ": ", PiecesItems.size(), " pieces but only ",
                        PiecesOnJoin.size(), " slots");
}

// The slot object's active flag doubles as its filled mark, so a slot has to start inactive to be
// fillable. A false result changes nothing, which keeps one slot from being counted twice.
bool PZ_Tablero::mostrar(int trozo) {
    if (trozo < 0 || static_cast<size_t>(trozo) >= PiecesOnJoin.size()) return false;
    eng::SceneObject* hueco = PiecesOnJoin[trozo].get();
    if (!hueco || hueco->activeSelf()) return false;
    hueco->SetActive(true);
    ++_trozosColocados;
    return true;
}

void PZ_Tablero::AsignarTrozo() {
    PieceItem* pieza = PiezaLlevada();
    if (!pieza) return;
    // Ownership is tested by identity before the number is used, since another board's piece may
    // carry a number that is valid here too.
    bool propia = std::any_of(PiecesItems.begin(), PiecesItems.end(), [&](auto& p) { return p.get() == pieza; });
    if (!propia || !mostrar(pieza->numeroTrozo)) {
        UI_Canvas::Observar(observacion);
        Trazar(*object(), "piece_refused", {{"piece", pieza->object()->path()}});
        return;
    }
    // The piece leaves the hand before it is hidden; from here on the slot object stands for it.
    pieza->Soltar(IT_Recogible::TipoDeCaida::EjercerFuerza);
    pieza->object()->SetActive(false);
    PZ_Capitulo::Sonar(&Sonidos::colocarObjeto, transform()->position(), kVolumen);
    Trazar(*object(), "piece_placed", {{"piece", pieza->object()->path()}, {"slot", pieza->numeroTrozo}});
    if (todoColocado()) OuijaCompletada();
}

void PZ_Tablero::ActivarTrozo(int trozo) {
    if (!mostrar(trozo)) eng::Log::Warn("picture board ", object()->path(), ": no empty slot ", trozo);
}

void PUZZLE_JOINING_Pieces::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger) return;
    // A finished picture answers before the inventory is looked at, so what the hand holds no
    // longer matters.
    if (cuadroCompleto) {
        Trazar(*object(), "complete_press");
        OnComletePict.Invoke();
        return;
    }
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (c && c->Contiene<PieceItem>()) {
        AsignarTrozo();
        // Silences the missing-piece text for half a second after a press with a piece, so an
        // empty-handed press right after placing one shows nothing.
        noAccess = false;
        // A second piece within the wait starts it again.
        StopRoutine(esperaAcceso_);
        esperaAcceso_ = StartRoutine(DelayTimerS());
    } else if (noAccess) {
        UI_Canvas::Observar(observacion);
        Trazar(*object(), "refused");
    }
}

eng::Routine PUZZLE_JOINING_Pieces::DelayTimerS() {
    co_await eng::WaitSeconds(kEspera);
    noAccess = true;
}

eng::Routine PUZZLE_JOINING_Pieces::DelayTimerS2() {
    co_await eng::WaitSeconds(kEspera);
    cuadroCompleto = true;
    Trazar(*object(), "finished");
}

// OnLastPeace is raised at once, but `cuadroCompleto` turns true only after kEspera; a press in
// between is still handled as an unfinished board.
void PUZZLE_JOINING_Pieces::OuijaCompletada() {
    StartRoutine(DelayTimerS2());
    Trazar(*object(), "last_piece");
    OnLastPeace.Invoke();
}

void PUZZLE_PushingMultiple::Start() {
    PZ_Tablero::Start();
    if (puerta) eng::Log::Debug("picture board ", object()->path(), ": code ", puerta->codigo);
}

void PUZZLE_PushingMultiple::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    // Once full, a press says nothing; OnComletePict comes from `RecorrerTablero` instead.
    if (accion != Accion_Interaccion::Recoger || lleno_) return;
    UI_Canvas::Observar(observacion);
    Trazar(*object(), "refused");
}

void PUZZLE_PushingMultiple::OuijaCompletada() {
    lleno_ = true;
    Trazar(*object(), "last_piece");
    OnLastPeace.Invoke();
}

ENG_REGISTER(PZ_Tablero) {
    r.base<IT_Interactivo>();
    r.field("PiecesItems", &PZ_Tablero::PiecesItems);
    r.field("PiecesOnJoin", &PZ_Tablero::PiecesOnJoin);
    r.field("OnComletePict", &PZ_Tablero::OnComletePict);
    r.field("OnLastPeace", &PZ_Tablero::OnLastPeace);
    r.field("observacion", &PZ_Tablero::observacion);
    r.method("AsignarTrozo", &PZ_Tablero::AsignarTrozo);
    r.method("ActivarTrozo", &PZ_Tablero::ActivarTrozo);
    r.method("OuijaCompletada", &PZ_Tablero::OuijaCompletada);
}

ENG_REGISTER(PUZZLE_JOINING_Pieces) {
    r.base<PZ_Tablero>();
    r.field("_trozosColocados", &PUZZLE_JOINING_Pieces::_trozosColocados);
    r.field("noAccess", &PUZZLE_JOINING_Pieces::noAccess);
    r.method("DelayTimerS", &PUZZLE_JOINING_Pieces::DelayTimerS);
    r.method("DelayTimerS2", &PUZZLE_JOINING_Pieces::DelayTimerS2);
}

ENG_REGISTER(PUZZLE_PushingMultiple) {
    r.base<PZ_Tablero>();
    r.field("puerta", &PUZZLE_PushingMultiple::puerta);
    r.method("RecorrerTablero", &PUZZLE_PushingMultiple::RecorrerTablero);
}
