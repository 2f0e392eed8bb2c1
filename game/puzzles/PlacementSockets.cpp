/*
 * Carries a hand press through the steps the sockets share, with each class supplying its rule,
 * its wanted item and a few hooks. `Interaccionar` looks for the item, lets `alAceptar` react,
 * removes the item if the rule says so, then calls `Abrir` and starts the after-press routine.
 * `Abrir` is the single solving step, and `abierto` is the state that keeps it from happening
 * twice. The wires socket puts off solving to its `Update`, and the two sockets without an item
 * replace the press handling with a readiness flag.
 */
#include "game/puzzles/PlacementSockets.h"

#include "engine/core/Trace.h"
#include "game/puzzles/ItemMarkers.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "game/ui/UI_Canvas.h"

namespace PZ_Salida {
// The -1 ends up in the trace as the "solved" value, which tells a scene without an exit door from
// a real count.
int Contar() {
    PZ_PueVorn* salida = PZ_PueVorn::puerta_Final.get();
    if (!salida) return -1;
    salida->Nuevo_Puzle_Desbloqueado();
    return salida->puzles_Desbloqueados;
}

void Trazar(const eng::SceneObject& socket, const char* paso, nlohmann::json extra) {
    extra["object"] = socket.path();
    extra["step"] = paso;
    eng::Trace::Record("socket", std::move(extra));
}
}  // namespace PZ_Salida

void PZ_Zocalo::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger) return;
    IT_Recogible* llevado = buscar(IT_Cartera::cartera.get());
    if (!llevado) {
        // A solved socket ignores a press without its item; just an unsolved one explains what is
        // missing.
        if (abierto) return;
        UI_Canvas::Observar(observacion);
        PZ_Salida::Trazar(*object(), "refused");
        return;
    }
    // Worked out before `Abrir` changes `abierto`. On an unsolved crank socket this is true and
    // the crank goes; on a solved one it is false, so the item is kept and traced as kept.
    bool consume = regla().consume && !abierto;
    PZ_Salida::Trazar(*object(), "accepted", {{"item", llevado->Nombre}, {"kept", !consume}});
    if (!abierto) alAceptar(*llevado);
    // Comes after the trace and `alAceptar`, which both still use the item.
    if (consume) llevado->Suprimir();
    if (resuelveAlAceptar()) Abrir();
    // Not tied to the solving step: with `despues` set, a later press with a kept item starts the
    // routine again, and so raises IEnBef again.
    if (regla().despues) StartRoutine(despuesDePulsar());
}

void PZ_Zocalo::Abrir() {
    if (abierto) return;
    const Regla& r = regla();
    // Runs ahead of IEn so that listeners find the socket's own state already updated, such as the
    // cut-cables flag.
    antesDeAbrir();
    IEn.Invoke();
    if (r.estado && animator) animator->Play(r.estado);
    if (r.esperaAnim) StartRoutine(WaitAnim());
    // From here on a second call returns at the top, so IEn and the exit door count happen once
    // per socket.
    abierto = true;
    VisibleParaMano(false);
    alAbrir();
    nlohmann::json extra = {{"counted", r.cuenta}};
    if (r.cuenta) extra["solved"] = PZ_Salida::Contar();
    PZ_Salida::Trazar(*object(), "solved", std::move(extra));
}

eng::Routine PZ_Zocalo::WaitBeforeShow() {
    co_await eng::WaitSeconds(delay);
    IEnBef.Invoke();
}

// Started by `Abrir` right after the first state, so `delay2` is the time that state has before
// the second replaces it.
eng::Routine PZ_Zocalo::WaitAnim() {
    co_await eng::WaitSeconds(delay2);
    if (animator) animator->Play(PZ_Salida::kEstadoSegundo);
}

// consume, state, WaitAnim, counts, after-press routine
const PZ_Zocalo::Regla& PUZZLE_BookPlacement::regla() const {
    static const Regla r{true, PZ_Salida::kEstadoLibro.c_str(), true, true, true};
    return r;
}
IT_Recogible* PUZZLE_BookPlacement::buscar(const IT_Cartera* c) const {
    return PZ_Salida::LlevadoDeClase<QuillethBook_Item>(c);
}

// Takes the crank and raises IEn, with no state, count or after-press routine; IEnBef is raised
// here only if the scene runs `WaitBeforeShow`.
const PZ_Zocalo::Regla& PUZZLE_CranlkPlacement::regla() const {
    static const Regla r{true, nullptr, false, false, false};
    return r;
}
IT_Recogible* PUZZLE_CranlkPlacement::buscar(const IT_Cartera* c) const {
    return PZ_Salida::LlevadoDeClase<Crank_Item>(c);
}

const PZ_Zocalo::Regla& PUZZLE_LeverControlPlacement::regla() const {
    static const Regla r{true, nullptr, false, false, false};
    return r;
}
IT_Recogible* PUZZLE_LeverControlPlacement::buscar(const IT_Cartera* c) const {
    return PZ_Salida::LlevadoDeClase<LeverControl_Item>(c);
}

// Wants the same class as the crank placement above but also plays the turn state and counts at
// the exit door.
const PZ_Zocalo::Regla& Puzzle_Crank::regla() const {
    static const Regla r{true, PZ_Salida::kEstadoGiro.c_str(), false, true, true};
    return r;
}
IT_Recogible* Puzzle_Crank::buscar(const IT_Cartera* c) const { return PZ_Salida::LlevadoDeClase<Crank_Item>(c); }

const PZ_Zocalo::Regla& Puzzle_Vent::regla() const {
    static const Regla r{true, PZ_Salida::kEstadoGiro.c_str(), false, true, true};
    return r;
}
IT_Recogible* Puzzle_Vent::buscar(const IT_Cartera* c) const { return PZ_Salida::LlevadoDeClase<VentKey_Item>(c); }

void Puzzle_Vent::alAbrir() {
    PZ_Capitulo::Sonar(&Sonidos::VentKeyActivate, transform()->position(), PZ_Salida::kVolumen);
}

// Replaces the default routine to sound the vent opening in the same moment IEnBef is raised; the
// key's own sound came earlier, from `alAbrir`.
eng::Routine Puzzle_Vent::despuesDePulsar() {
    co_await eng::WaitSeconds(delay);
    PZ_Capitulo::Sonar(&Sonidos::VentOpen, transform()->position(), PZ_Salida::kVolumen);
    IEnBef.Invoke();
}

// Each wire is consumed, because the socket stays unsolved until the fourth. It does not count at
// the exit door.
const PZ_Zocalo::Regla& WiresPuzzle::regla() const {
    static const Regla r{true, nullptr, false, false, false};
    return r;
}
IT_Recogible* WiresPuzzle::buscar(const IT_Cartera* c) const { return PZ_Salida::LlevadoDeClase<Wire_Item>(c); }

// Called just while the socket is unsolved, so a wire brought later cannot raise the count again.
void WiresPuzzle::alAceptar(IT_Recogible&) {
    PZ_Capitulo::Sonar(&Sonidos::plugIn_Wire, transform()->position(), PZ_Salida::kVolumen);
    ++wiresAmount;
    PZ_Salida::Trazar(*object(), "wire", {{"wires", wiresAmount}});
}

void WiresPuzzle::Update() {
    PZ_Zocalo::Update();
    eng::SceneObject* hilos[] = {wire1.get(), wire2.get(), wire3.get()};
    // The count picks the wire to show: 1 shows wire1 and 3 shows wire3. Setting it active again
    // on later frames changes nothing.
    if (wiresAmount >= 1 && wiresAmount <= 3 && hilos[wiresAmount - 1]) hilos[wiresAmount - 1]->SetActive(true);
    if (wiresAmount != 4) return;
    if (wire4) wire4->SetActive(true);
    Abrir();
    UI_Canvas::Observar(observacion2);
    // Back to zero so that neither test above matches on the next frame; otherwise the closing
    // text would be shown every frame.
    wiresAmount = 0;
}

// Nothing here records a solved state, so IEn goes out again at each press once ready.
void ClibbPuzzle::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger) return;
    if (!ReadyTOOpen) {
        UI_Canvas::Observar(observacion);
        PZ_Salida::Trazar(*object(), "refused");
        return;
    }
    PZ_Salida::Trazar(*object(), "opened");
    IEn.Invoke();
}

// With everything off, `Abrir` comes down to clearing the ready flag, raising IEn and hiding the
// hand button.
const PZ_Zocalo::Regla& PUZZLE_FinalLockOutsifeCutsceneJoiner::regla() const {
    static const Regla r{false, nullptr, false, false, false};
    return r;
}

// The shared handling would refuse every press, since this class's `buscar` returns null;
// readiness takes the item's place.
void PUZZLE_FinalLockOutsifeCutsceneJoiner::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger || abierto) return;
    if (!ReadyTOOpen) {
        UI_Canvas::Observar(observacion);
        PZ_Salida::Trazar(*object(), "refused");
        return;
    }
    Abrir();
}

ENG_REGISTER(PZ_Zocalo) {
    r.base<IT_Interactivo>();
    r.field("animator", &PZ_Zocalo::animator);
    r.field("abierto", &PZ_Zocalo::abierto);
    r.field("observacion", &PZ_Zocalo::observacion);
    r.field("IEn", &PZ_Zocalo::IEn);
    r.field("IEnBef", &PZ_Zocalo::IEnBef);
    r.field("delay", &PZ_Zocalo::delay);
    r.method("Abrir", &PZ_Zocalo::Abrir);
    r.method("WaitBeforeShow", &PZ_Zocalo::WaitBeforeShow);
}

// `delay2` and `WaitAnim` belong to the base class but are registered per socket, so just the
// sockets listing them expose them by name.
ENG_REGISTER(PUZZLE_BookPlacement) {
    r.base<PZ_Zocalo>();
    r.field("delay2", &PZ_Zocalo::delay2);
    r.method("WaitAnim", &PZ_Zocalo::WaitAnim);
}
ENG_REGISTER(PUZZLE_CranlkPlacement) {
    r.base<PZ_Zocalo>();
    r.field("delay2", &PZ_Zocalo::delay2);
    r.method("WaitAnim", &PZ_Zocalo::WaitAnim);
}
ENG_REGISTER(PUZZLE_LeverControlPlacement) {
    r.base<PZ_Zocalo>();
    r.field("delay2", &PZ_Zocalo::delay2);
    r.method("WaitAnim", &PZ_Zocalo::WaitAnim);
}
ENG_REGISTER(Puzzle_Crank) { r.base<PZ_Zocalo>(); }
ENG_REGISTER(Puzzle_Vent) { r.base<PZ_Zocalo>(); }

ENG_REGISTER(WiresPuzzle) {
    r.base<PZ_Zocalo>();
    r.field("observacion2", &WiresPuzzle::observacion2);
    r.field("wiresAmount", &WiresPuzzle::wiresAmount);
    r.field("wire1", &WiresPuzzle::wire1);
    r.field("wire2", &WiresPuzzle::wire2);
    r.field("wire3", &WiresPuzzle::wire3);
    r.field("wire4", &WiresPuzzle::wire4);
}

ENG_REGISTER(ClibbPuzzle) {
    r.base<IT_Interactivo>();
    r.field("IEn", &ClibbPuzzle::IEn);
    r.field("ReadyTOOpen", &ClibbPuzzle::ReadyTOOpen);
    r.field("observacion", &ClibbPuzzle::observacion);
    r.method("OpenClimb", &ClibbPuzzle::OpenClimb);
}

ENG_REGISTER(PUZZLE_FinalLockOutsifeCutsceneJoiner) {
    r.base<PZ_Zocalo>();
    r.field("delay2", &PZ_Zocalo::delay2);
    r.field("ReadyTOOpen", &PUZZLE_FinalLockOutsifeCutsceneJoiner::ReadyTOOpen);
    r.method("ReadyEnabled", &PUZZLE_FinalLockOutsifeCutsceneJoiner::ReadyEnabled);
}
