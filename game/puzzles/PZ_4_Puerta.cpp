/*
 * Turns the dials step by step and opens the puzzle when three of them show the code. A use on a
 * dial runs Girar, which advances digito and only then calls the door's ComprobarCodigo, so the
 * check sees the new symbol. A match starts PuzleCompletado, which locks the dials through
 * completado, slides marcador and then sets the dials spinning for good. The code itself comes
 * from outside, as the codigo field.
 */
#include "game/puzzles/PZ_4_Puerta.h"

#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/puzzles/PZ_Capitulo.h"

namespace {
// Callers multiply this on the right, so the turn is about the dial's own X axis whatever its
// orientation.
glm::quat GiroX(float grados) { return glm::angleAxis(glm::radians(grados), glm::vec3(1, 0, 0)); }
}  // namespace

// The rows differ in length: Simbolo(0, 2) is 'C' and Simbolo(2, 3) is '4', but Simbolo(2, 5) is
// kSinSimbolo because the digits stop at five.
char PZ_4_Marcador::Simbolo(int tipo, int posicion) {
    static constexpr std::string_view kSimbolos[] = {"ABCDEF", "RSTUVW", "12345"};
    if (tipo < 0 || tipo > 2 || posicion < 0) return kSinSimbolo;
    std::string_view s = kSimbolos[tipo];
    return static_cast<size_t>(posicion) < s.size() ? s[posicion] : kSinSimbolo;
}

void PZ_4_Marcador::Update() { VisibleParaMano(!completado); }

void PZ_4_Marcador::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    // A use during a turn is dropped, not queued.
    if (accion != Accion_Interaccion::Recoger || girando || completado) return;
    StartRoutine(Girar());
}

eng::Routine PZ_4_Marcador::Girar() {
    girando = true;
    PZ_Capitulo::Sonar(&Sonidos::marcador_girar, transform()->position(), kVolumenGiro);
    glm::quat desde = transform()->localRotation();
    glm::quat hasta = desde * GiroX(gradosPorPaso);
    for (float t = 0; t < 1;) {
        transform()->setLocalRotation(glm::normalize(glm::lerp(desde, hasta, t)));
        co_await eng::NextFrame();
        t += eng::Time::deltaTime() / duracionGiro;
    }
    // The steps above stop short of t = 1, so the exact target is set here; otherwise each turn
    // would leave a small error for the next to build on.
    transform()->setLocalRotation(hasta);
    // Wraps from the last position to 0.
    digito = digito == kPosiciones - 1 ? 0 : digito + 1;
    eng::Trace::Record("chapter", {{"chapter", 4},
                                   {"step", "dial_turn"},
                                   {"object", object()->path()},
                                   {"position", digito},
                                   {"symbol", std::string(1, ObtenerDigito())}});
    if (puerta) puerta->ComprobarCodigo();
    girando = false;
}

void PZ_4_Marcador::GirarConstantemente(int sentido) {
    // The door calls this every frame once solved; the flag lets only the first call start the
    // sound and the routine.
    if (girandoSiempre) return;
    girandoSiempre = true;
    sentido_ = sentido;
    if (audioSource) audioSource->Play();
    StartRoutine(Girar_C());
}

eng::Routine PZ_4_Marcador::Girar_C() {
    while (true) {
        // One step takes 0.8 of duracionGiro, 1.25 times the speed of a normal turn: 60 degrees in
        // 0.5 s would become 150 degrees per second. The digit stays as it was.
        float grados = gradosPorPaso * sentido_ * eng::Time::deltaTime() / (duracionGiro * 0.8f);
        transform()->setLocalRotation(transform()->localRotation() * GiroX(grados));
        co_await eng::NextFrame();
    }
}

// Compares the first three characters with dials 1 to 3 in order. A shorter code or a missing dial
// never matches.
bool PZ_4_Puerta::CodigoCorrecto() const {
    if (codigo.size() < 3) return false;
    const eng::Ref<PZ_4_Marcador>* marcadores[] = {&marcador1, &marcador2, &marcador3};
    for (int i = 0; i < 3; ++i) {
        const PZ_4_Marcador* m = marcadores[i]->get();
        if (!m || m->ObtenerDigito() != codigo[i]) return false;
    }
    return true;
}

void PZ_4_Puerta::ComprobarCodigo() {
    if (!abierto && CodigoCorrecto()) StartRoutine(PuzleCompletado());
}

eng::Routine PZ_4_Puerta::PuzleCompletado() {
    // Set first, so a later ComprobarCodigo cannot start this routine again.
    abierto = true;
    PZ_Capitulo::Resuelto(4, *object());
    for (auto* m : {&marcador1, &marcador2, &marcador3})
        if (*m) (*m)->completado = true;
    if (marcador) {
        glm::vec3 desde = marcador->localPosition();
        for (float t = 0; t < 1;) {
            marcador->setLocalPosition(desde + (posicionFinalMarcador - desde) * t);
            co_await eng::NextFrame();
            t += eng::Time::deltaTime() / kDeslizar;
        }
    }
    co_await eng::WaitSeconds(kEsperaGiro);
    // A dial switched off now starts its spin once it is back.
    while (true) {
        // The middle dial turns against its neighbours.
        if (marcador1) marcador1->GirarConstantemente(+1);
        if (marcador2) marcador2->GirarConstantemente(-1);
        if (marcador3) marcador3->GirarConstantemente(+1);
        co_await eng::NextFrame();
    }
}

// Girar only adds steps to the current rotation, so a starting digito must agree with the way the
// model is turned in the scene.
ENG_REGISTER(PZ_4_Marcador) {
    r.base<IT_Interactivo>();
    r.field("puerta", &PZ_4_Marcador::puerta);
    r.field("audioSource", &PZ_4_Marcador::audioSource);
    r.field("tipo", &PZ_4_Marcador::tipo);
    r.field("digito", &PZ_4_Marcador::digito);
    r.field("completado", &PZ_4_Marcador::completado);
    r.field("gradosPorPaso", &PZ_4_Marcador::gradosPorPaso);
    r.field("duracionGiro", &PZ_4_Marcador::duracionGiro);
    r.method("GirarConstantemente", &PZ_4_Marcador::GirarConstantemente);
}

// A codigo given here is replaced by the ouija board that has this door, in its Start.
ENG_REGISTER(PZ_4_Puerta) {
    r.field("codigo", &PZ_4_Puerta::codigo);
    r.field("marcador1", &PZ_4_Puerta::marcador1);
    r.field("marcador2", &PZ_4_Puerta::marcador2);
    r.field("marcador3", &PZ_4_Puerta::marcador3);
    r.field("marcador", &PZ_4_Puerta::marcador);
    r.field("posicionFinalMarcador", &PZ_4_Puerta::posicionFinalMarcador);
    r.method("ComprobarCodigo", &PZ_4_Puerta::ComprobarCodigo);
}
