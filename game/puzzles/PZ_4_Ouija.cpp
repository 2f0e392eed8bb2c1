/*
 * Makes a code by shuffling three lists of spots, takes in pieces until the board is full, then
 * moves visorOuija over the drawn spots. The shuffled lists are the one source of the code: Start
 * reads the names through Objetivos for the door, and RecorrerTablero reads the positions the same
 * way, so the two agree as long as the lists are not shuffled again. A piece goes from
 * Interaccionar through AsignarTrozo to mostrar, which counts it, and the last one leads to
 * OuijaCompletada. After that completa turns uses into runs of RecorrerTablero, one at a time.
 */
#include "game/puzzles/PZ_4_Ouija.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/core/ES_Utilidades.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_4_Puerta.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/ui/UI_Canvas.h"

void PZ_4_Ouija::Start() {
    // The index ties the loose piece trozosScript[i] to the board piece trozosTablero[i], so both
    // lists must be in the same order. It overwrites a number set beforehand.
    for (size_t i = 0; i < trozosScript.size(); ++i)
        if (trozosScript[i]) trozosScript[i]->numeroTrozo = static_cast<int>(i);
    letras1Mezcladas = letras_1;
    letras2Mezcladas = letras_2;
    numerosMezclados = numeros;
    ES_Utilidades::Mezclar(letras1Mezcladas);
    ES_Utilidades::Mezclar(letras2Mezcladas);
    ES_Utilidades::Mezclar(numerosMezclados);
    std::string codigo;
    // With spots named C, T and 4 at the front of the shuffled groups, the code is "CT4".
    for (eng::Transform* t : Objetivos()) {
        const std::string& nombre = t->object()->name();
        // A spot whose name is not one symbol leaves a code no dial can show.
        if (nombre.size() != 1)
            eng::Log::Error("ouija board ", object()->path(), ": symbol spot ", t->object()->path(),
                            " is not named by one symbol");
        // The placeholder keeps the later symbols in their places. The size counts bytes, so a
        // single accented letter in UTF-8 is also replaced.
        codigo += nombre.size() == 1 ? nombre : std::string(1, PZ_4_Marcador::kSinSimbolo);
    }
    if (codigo.size() != 3) eng::Log::Error("ouija board ", object()->path(), ": a symbol group is empty");
    eng::Log::Debug("ouija code ", codigo);
    if (puerta) puerta->codigo = codigo;
}

// The order of the groups decides which dial each symbol belongs to, first to third. A group that
// is empty or has a null front entry is skipped, which makes the code shorter than three, and the
// door never accepts such a code.
std::vector<eng::Transform*> PZ_4_Ouija::Objetivos() const {
    std::vector<eng::Transform*> v;
    for (auto* grupo : {&letras1Mezcladas, &letras2Mezcladas, &numerosMezclados})
        if (!grupo->empty() && grupo->front()) v.push_back(grupo->front().get());
    return v;
}

void PZ_4_Ouija::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (completa) {
        // A use during a run is ignored, with no message.
        if (!recorriendo) corrutinaRecorrer = StartRoutine(RecorrerTablero());
    } else if (c && c->Contiene<PZ_4_TrozoOuija>()) {
        AsignarTrozo(c->Obtener_ElementoEnCartera<PZ_4_TrozoOuija>());
    } else {
        UI_Canvas::Observar(observacion);
        PZ_Capitulo::Paso(4, "board_refused", *object());
    }
}

// The active state of a board piece is the record of its being placed. Only switching on an
// inactive piece raises the count, so the board's pieces must start inactive for it to reach
// trozosTablero.size().
bool PZ_4_Ouija::mostrar(int trozo) {
    if (trozo < 0 || static_cast<size_t>(trozo) >= trozosTablero.size()) return false;
    eng::SceneObject* pieza = trozosTablero[trozo].get();
    if (!pieza || pieza->activeSelf()) return false;
    pieza->SetActive(true);
    ++trozosColocados;
    return true;
}

void PZ_4_Ouija::AsignarTrozo(PZ_4_TrozoOuija* trozo) {
    if (!trozo) return;
    // A piece of another board, or one whose place is already filled, stays in the hand.
    if (!mostrar(trozo->numeroTrozo)) {
        UI_Canvas::Observar(observacion);
        PZ_Capitulo::Paso(4, "piece_refused", *trozo->object());
        return;
    }
    trozo->Soltar(IT_Recogible::TipoDeCaida::EjercerFuerza);
    trozo->object()->SetActive(false);
    PZ_Capitulo::Sonar(&Sonidos::colocarObjeto, transform()->position(), kVolumenPieza);
    PZ_Capitulo::Paso(4, "piece_placed", *trozo->object());
    if (trozosColocados == static_cast<int>(trozosTablero.size())) OuijaCompletada();
}

// Skips the completion check that AsignarTrozo makes, so whoever fills the board this way calls
// OuijaCompletada separately.
void PZ_4_Ouija::ActivarTrozo(int trozo) { mostrar(trozo); }

void PZ_4_Ouija::OuijaCompletada() {
    // Set before the event, so listeners already find the board complete.
    completa = true;
    PZ_Capitulo::Paso(4, "board_complete", *object());
    OnLastPeace.Invoke();
}

eng::Routine PZ_4_Ouija::RecorrerTablero() {
    OnComletePict.Invoke();
    recorriendo = true;
    PZ_Capitulo::Sonar(&Sonidos::voces_1, transform()->position(), kVolumenVoces);
    std::vector<eng::Transform*> objetivos = Objetivos();
    // A missing visorOuija ends the loop at once, and the flags below are still reset.
    for (size_t i = 0; i < objetivos.size() && visorOuija; ++i) {
        eng::Transform* destino = objetivos[i];
        // The start pose is read again for each symbol, so a glide begins wherever the last one,
        // or an earlier run, left it.
        glm::vec3 p0 = visorOuija->localPosition();
        glm::quat r0 = visorOuija->localRotation();
        for (float t = 0; t < 1;) {
            // Local positions are mixed directly, so visorOuija and the spots need parents with
            // the same space.
            visorOuija->setLocalPosition(p0 + (destino->localPosition() - p0) * t);
            // A lerp of two quaternions is shorter than unit length in between, hence the
            // normalize. glm::lerp also expects a factor from 0 to 1, which the loop condition
            // ensures.
            visorOuija->setLocalRotation(glm::normalize(glm::lerp(r0, destino->localRotation(), t)));
            co_await eng::NextFrame();
            // t is a fraction of the glide: with tiempoMovimiento at 2, a frame of 0.02 s adds
            // 0.01.
            t += eng::Time::deltaTime() / tiempoMovimiento;
        }
        eng::Trace::Record("chapter", {{"chapter", 4},
                                       {"step", "board_symbol"},
                                       {"object", object()->path()},
                                       {"symbol", destino->object()->name()}});
        // No pause follows the last symbol. With the default times, three symbols take about 3 s
        // of gliding and 2 s of pauses.
        if (i + 1 < objetivos.size()) co_await eng::WaitSeconds(tiempoSobreLetra);
    }
    recorriendo = false;
    corrutinaRecorrer = {};
}

ENG_REGISTER(PZ_4_TrozoOuija) {
    r.base<IT_Recogible>();
    r.field("numeroTrozo", &PZ_4_TrozoOuija::numeroTrozo);
}

// A board loaded with completa true skips the pieces and answers its first use with a run.
ENG_REGISTER(PZ_4_Ouija) {
    r.base<IT_Interactivo>();
    r.field("trozosScript", &PZ_4_Ouija::trozosScript);
    r.field("trozosTablero", &PZ_4_Ouija::trozosTablero);
    r.field("visorOuija", &PZ_4_Ouija::visorOuija);
    r.field("letras_1", &PZ_4_Ouija::letras_1);
    r.field("letras_2", &PZ_4_Ouija::letras_2);
    r.field("numeros", &PZ_4_Ouija::numeros);
    r.field("tiempoMovimiento", &PZ_4_Ouija::tiempoMovimiento);
    r.field("tiempoSobreLetra", &PZ_4_Ouija::tiempoSobreLetra);
    r.field("puerta", &PZ_4_Ouija::puerta);
    r.field("completa", &PZ_4_Ouija::completa);
    r.field("OnComletePict", &PZ_4_Ouija::OnComletePict);
    r.field("OnLastPeace", &PZ_4_Ouija::OnLastPeace);
    r.field("observacion", &PZ_4_Ouija::observacion);
    r.method("ActivarTrozo", &PZ_4_Ouija::ActivarTrozo);
    r.method("OuijaCompletada", &PZ_4_Ouija::OuijaCompletada);
}
