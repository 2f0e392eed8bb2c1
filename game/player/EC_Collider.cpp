/*
 * Runs the hiding place under a bed and the camera used there. Entrar and Salir are the two ends
 * of a hiding, reached from buttons, the desktop key, the second enemy's attack or a finished
 * pull-out. Entrar may start one of three pull-out routines, which wait, then share sacar for the
 * figure, the black and the attack; the Ataca flags carry the attack request and killingRightNow
 * spaces the pull-outs. The camera works apart from this: enabling it takes over as main camera,
 * disabling it gives the player's camera back.
 */
#include "game/player/EC_Collider.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Vision.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_Input.h"
#include "game/player/JG_Jugador.h"
#include "game/player/JG_Vision.h"

namespace {
// A sight that has the player now (its lost flag is clear).
bool Ve(const EN_VisionBase* v) { return v && !v->_perdidoDeVista; }
}  // namespace

// ---- the bed's zone ----------------------------------------------------------------------------
void EC_Collider::Awake() {
    // References already set are kept; the search only fills the blank ones. One still blank
    // afterwards just means that enemy or sight is absent, and the later code tests for it.
    auto& w = world();
    if (!jugador) jugador = w.FindObjectOfType<JG_Jugador>();
    if (!enemigo) enemigo = w.FindObjectOfType<EN_Enemigo>();
    if (!enemigoIlv) enemigoIlv = w.FindObjectOfType<EN_EnemigoIlv>();
    if (!enemigoHK) enemigoHK = w.FindObjectOfType<EN_EnemigoHK>();
    if (!vision) vision = w.FindObjectOfType<EN_Vision>();
    if (!visionilv) visionilv = w.FindObjectOfType<EN_VisionIlv>();
    if (!visionHK) visionHK = w.FindObjectOfType<EN_VisionHK>();
    if (!pivote && transform()->childCount() > 0) pivote = transform()->GetChild(0)->object();
    entrada_ = w.FindObjectOfType<FP_Input>(true);
}

// The enemy key is written only when an enemy is named, so the hidden and left records carry none.
void EC_Collider::trazar(const char* cambio, const char* enemigo) const {
    nlohmann::json r = {{"change", cambio}, {"bed", object()->name()}};
    if (enemigo) r["enemy"] = enemigo;
    eng::Trace::Record("hide", r);
}

void EC_Collider::boton(eng::Button* b, bool visible) {
    if (b) b->object()->SetActive(visible);
}

void EC_Collider::sonido(bool grito) {
    auto* s = Sonidos::sonidos.get();
    if (s) ST_Audio::EnPosicionGlobal(grito ? s->Bedscreamer : s->agarrarObjeto_1, transform()->position(), kVolumen);
}

// Blocks the desktop key in both directions: during an attack it can neither hide the player nor
// bring the player out.
bool EC_Collider::algunoAtaca() const {
    return (enemigo && enemigo->_atacando) || (enemigoIlv && enemigoIlv->_atacando) ||
           (enemigoHK && enemigoHK->_atacando);
}

void EC_Collider::OnTriggerEnter(eng::Collider* otro) {
    if (!otro || !otro->object()->CompareTag(ES_Tags::Jugador)) return;
    boton(hide.get(), true);
    // Once: a listener added at every entry would hide and leave once more per entry.
    if (!escuchando_) {
        if (hide) hide->onClick.AddListener([this](const eng::Value&) { Entrar(); });
        if (Unhide) Unhide->onClick.AddListener([this](const eng::Value&) { Salir(); });
        escuchando_ = true;
    }
    // Gates the desktop key; the on-screen button is gated by being shown or not.
    canHide = true;
}

void EC_Collider::OnTriggerExit(eng::Collider* otro) {
    if (!otro || !otro->object()->CompareTag(ES_Tags::Jugador)) return;
    // A body switched off under the bed has not walked out of the zone.
    if (!otro->object()->activeInHierarchy()) return;
    canHide = false;
    boton(hide.get(), false);
}

void EC_Collider::Entrar() {
    Thump = true;
    if (jugador) jugador->iHideUnderBed = true;
    sonido(false);
    Hide.Invoke();
    boton(hide.get(), false);
    boton(Unhide.get(), true);
    trazar("hidden");
    // Here killingRightNow means armed: true lets a pull-out start. An enemy that sees the player
    // during the pause after the last pull-out therefore starts nothing, and the hiding holds.
    if (Ve(vision.get()) && killingRightNow)
        StartRoutine(TebePizda());
    else if (Ve(visionilv.get()) && killingRightNow)
        StartRoutine(TebePizdaIlv());
    else if (Ve(visionHK.get()) && killingRightNow)
        StartRoutine(TebePizdaHk());
    else
        return;
    // Cleared after the start because the second enemy's routine tests the flag in its first
    // stretch and would end at once. That routine has by then cleared the flag and begun its own
    // wait, so two waits run side by side and both just set the flag again.
    killingRightNow = false;
    StartRoutine(waitKillin());
}

// Switches both buttons off, so this class shows the hide button again only at another trigger
// entry.
void EC_Collider::Salir() {
    Thump = false;
    if (jugador) jugador->iHideUnderBed = false;
    boton(Unhide.get(), false);
    boton(hide.get(), false);
    unhide.Invoke();
    trazar("left");
}

void EC_Collider::Update() {
    if (ready && pivote && Vesmaraparent) {
        glm::vec3 d = Vesmaraparent->transform()->position() - pivote->transform()->position();
        // A direction of almost no length gives no usable rotation, so the pivot then keeps the
        // one it has.
        if (glm::length(d) > 1e-5f) pivote->transform()->setRotation(eng::LookRotation(d));
    }
    // Entrar sets Thump and Salir clears it, so an attack by the second enemy forces the player
    // out once per hiding, not on each frame of the attack.
    if (enemigoIlv && enemigoIlv->_atacando && Thump) {
        Salir();
        Thump = false;
    }
    // Leaving by key needs canHide as well, which is why OnTriggerExit must not clear it for a
    // body switched off under the bed.
    if (entrada_ && !entrada_->UseMobileInput && world().input().GetKeyDown(teclaEsconderse) && !algunoAtaca() &&
        canHide) {
        // The old value picks the action: the first press turns huyde from false to true and
        // hides, the next turns it back and leaves.
        bool estaba = huyde;
        huyde = !huyde;
        if (estaba)
            Salir();
        else
            Entrar();
    }
}

// Serves requests set from elsewhere; sacar calls atacar itself and leaves no flag for this step
// to find.
void EC_Collider::FixedUpdate() { atacar(); }

// Ataca is looked at first and both flags are cleared together, so with both set only the first
// enemy attacks and the other request is dropped. A request for an absent enemy is cleared too and
// does not linger.
void EC_Collider::atacar() {
    if (Ataca) {
        if (enemigo) enemigo->Atacar2();
    } else if (AtacaIlv) {
        if (enemigoIlv) enemigoIlv->Atacar2();
    } else {
        return;
    }
    Ataca = AtacaIlv = false;
}

eng::Routine EC_Collider::TebePizda() {
    trazar("pull_out", "main");
    // This event comes at the moment of hiding, 3 s before the figure; killing, raised in sacar,
    // comes together with the figure.
    vesmaraKilling.Invoke();
    co_await eng::WaitSeconds(kAntesDeLaFigura);
    co_await eng::Wait(sacar(Vesmara.get(), true, kFiguraPrimero, &Ataca));
}

eng::Routine EC_Collider::TebePizdaIlv() {
    // Tested here too: it runs before the hiding clears the flag.
    if (!killingRightNow) co_return;
    trazar("pull_out", "second");
    ilvellaKilling.Invoke();
    // Done here as well as in Entrar, so that the 7 s pause also holds when the routine is started
    // by its registered name.
    killingRightNow = false;
    StartRoutine(waitKillin());
    co_await eng::WaitSeconds(kAntesDeLaFigura);
    // Another enemy may have begun its attack during the 3 s. The pull-out then ends before any
    // figure or black is shown, while the wait for rearming runs on.
    if ((enemigo && enemigo->_atacando) || (enemigoHK && enemigoHK->_atacando)) {
        trazar("pull_out_abandoned", "second");
        co_return;
    }
    if (ES_Controles* c = ES_Controles::controles.get()) c->Click(Accion_Interaccion::DejarEnSuelo, false);
    co_await eng::Wait(sacar(Ilvetta.get(), false, kFiguraSegundo, &AtacaIlv));
}

// Shows the first enemy's figure for the same 1.9 s, but without playing its animation.
eng::Routine EC_Collider::TebePizdaHk() {
    trazar("pull_out", "third");
    co_await eng::WaitSeconds(kAntesDeLaFigura);
    // As it stands: the first enemy's attack finishes the third's pull-out.
    co_await eng::Wait(sacar(Vesmara.get(), false, kFiguraPrimero, &Ataca));
}

// The pointer ataque does two jobs: it is the request raised after the wait, and its address picks
// which ready flag is set. Since ready is what lets Update turn the pivot and nothing here clears
// it, the pivot goes on turning after the first such pull-out.
eng::Routine EC_Collider::sacar(eng::SceneObject* f, bool animar, float espera, bool* ataque) {
    // The figure is used again after a wait, so it is held as a reference and tested again there.
    eng::Ref<eng::SceneObject> figura(f);
    killing.Invoke();
    if (figura) figura->SetActive(true);
    if (animar && AnimatorVesmara) AnimatorVesmara->Play(kEstadoSacar);
    (ataque == &AtacaIlv ? readyIlv : ready) = true;
    sonido(true);
    co_await eng::WaitSeconds(espera);
    if (blackBack) blackBack->SetActive(true);
    *ataque = true;
    // At once rather than at the next physics step, and before the player is out: in between,
    // the enemy beside the bed would catch the player a second time.
    atacar();
    // The figure goes and the player comes out while the black is up, so neither change is seen.
    if (figura) figura->SetActive(false);
    Akilling.Invoke();
    Salir();
    co_await eng::WaitSeconds(kNegro);
    if (blackBack) blackBack->SetActive(false);
}

// The 7 s count from the hiding and span a whole pull-out: 3 + 1.9 + 1.5 = 6.4 s with the first
// enemy's figure, 3 + 2.5 + 1.5 = 7 s with the second's.
eng::Routine EC_Collider::waitKillin() {
    co_await eng::WaitSeconds(kRearmar);
    killingRightNow = true;
}

// ---- the camera under the bed ------------------------------------------------------------------
void EC_Camara::Awake() {
    auto& w = world();
    if (!jugador) jugador = w.FindObjectOfType<JG_Jugador>();
    if (!controlador) controlador = w.FindObjectOfType<FP_Controller>();
    if (!entrada) entrada = w.FindObjectOfType<FP_Input>(true);
    if (!vision) vision = w.FindObjectOfType<JG_Vision>();
    if (!camara) camara = GetComponent<eng::Camera>();
}

// Update writes the rotation as (-giroY, giroX, 0), so the start angles are taken over crosswise
// with the pitch negated: (10, 45) gives giroX 45 and giroY -10, which comes out as (10, 45, 0)
// again.
void EC_Camara::Activar() {
    activa = true;
    giroX = angulosIniciales.y;
    giroY = -angulosIniciales.x;
    if (auto* e = ES_EstadoEscena::estadoEscena.get()) {
        e->camaraPrincipal = camara;
        // The player's listener is off for as long as this camera is the main one; Desactivar must
        // undo both together.
        if (e->audioListenerJugador) e->audioListenerJugador->setEnabled(false);
    }
}

void EC_Camara::Desactivar() {
    if (controlador) controlador->AnularEntrada();
    activa = false;
    if (auto* e = ES_EstadoEscena::estadoEscena.get()) {
        e->camaraPrincipal = e->camaraJugador;
        if (e->audioListenerJugador) e->audioListenerJugador->setEnabled(true);
    }
}

float EC_Camara::Limitar(float v, float minimo, float maximo) {
    // One infinite bound frees both sides of the axis, not only its own.
    if (minimo == kSinLimite || maximo == kSinLimite) return v;
    // std::clamp is undefined when the upper bound lies below the lower, so swapped bounds such as
    // 10 and -10 collapse to the lower one and give 10.
    return std::clamp(v, minimo, std::max(minimo, maximo));
}

void EC_Camara::Update() {
    if (activa && vision) vision->ActualizarVision(transform());
    if (entrada && entrada->UseMobileInput) {
        glm::vec2 v = entrada->LookInput() + entrada->ShotInput();
        entradaX = v.x;
        entradaY = v.y;
    } else {
        auto& in = world().input();
        // The factor 10 cancels the division by 10 below: at sensitivity 1, a steady mouse axis of
        // 0.5 turns 0.5 degrees per frame. Touch input is not scaled up and so is divided.
        entradaX = in.GetAxis("Mouse X") * 10;
        entradaY = in.GetAxis("Mouse Y") * 10;
    }
    sensibilidadActual = sensibilidad;
    // At suavidad 10 a 0.02 s frame closes a fifth of the gap to the input; from 0.1 s on the
    // clamp holds it at the whole gap, so a long frame cannot overshoot.
    float f = std::clamp(suavidad * eng::Time::deltaTime(), 0.0f, 1.0f);
    entradaSuavizada += (glm::vec2(entradaX, entradaY) - entradaSuavizada) * f;
    giroX += entradaSuavizada.x * sensibilidadActual / 10;
    giroY += entradaSuavizada.y * sensibilidadActual / 10;
    // The stored angles are clamped, not just the rotation, so pushing past a bound piles nothing
    // up and turning back acts at once.
    giroX = Limitar(giroX, minimoX, maximoX);
    giroY = Limitar(giroY, minimoY, maximoY);
    transform()->setLocalRotation(eng::EulerToQuat(glm::vec3(-giroY, giroX, 0)));
}

// The request flags are registered too, so Ataca or AtacaIlv can be set from outside; FixedUpdate
// then carries out the attack.
ENG_REGISTER(EC_Collider) {
    r.field("jugador", &EC_Collider::jugador);
    r.field("enemigo", &EC_Collider::enemigo);
    r.field("enemigoIlv", &EC_Collider::enemigoIlv);
    r.field("enemigoHK", &EC_Collider::enemigoHK);
    r.field("vision", &EC_Collider::vision);
    r.field("visionilv", &EC_Collider::visionilv);
    r.field("visionHK", &EC_Collider::visionHK);
    r.field("pivote", &EC_Collider::pivote);
    r.field("Hide", &EC_Collider::Hide);
    r.field("unhide", &EC_Collider::unhide);
    r.field("killing", &EC_Collider::killing);
    r.field("Akilling", &EC_Collider::Akilling);
    r.field("vesmaraKilling", &EC_Collider::vesmaraKilling);
    r.field("ilvellaKilling", &EC_Collider::ilvellaKilling);
    r.field("hide", &EC_Collider::hide);
    r.field("Unhide", &EC_Collider::Unhide);
    r.field("Vesmara", &EC_Collider::Vesmara);
    r.field("Ilvetta", &EC_Collider::Ilvetta);
    r.field("Vesmaraparent", &EC_Collider::Vesmaraparent);
    r.field("Ilvettaparent", &EC_Collider::Ilvettaparent);
    r.field("blackBack", &EC_Collider::blackBack);
    r.field("AnimatorVesmara", &EC_Collider::AnimatorVesmara);
    r.field("ready", &EC_Collider::ready);
    r.field("readyIlv", &EC_Collider::readyIlv);
    r.field("Ataca", &EC_Collider::Ataca);
    r.field("AtacaIlv", &EC_Collider::AtacaIlv);
    r.field("Thump", &EC_Collider::Thump);
    r.field("killingRightNow", &EC_Collider::killingRightNow);
    r.field("huyde", &EC_Collider::huyde);
    r.field("canHide", &EC_Collider::canHide);
    r.field("teclaEsconderse", &EC_Collider::teclaEsconderse);
    r.method("Entrar", &EC_Collider::Entrar);
    r.method("Salir", &EC_Collider::Salir);
    r.method("TebePizda", &EC_Collider::TebePizda);
    r.method("TebePizdaIlv", &EC_Collider::TebePizdaIlv);
    r.method("TebePizdaHk", &EC_Collider::TebePizdaHk);
    r.method("waitKillin", &EC_Collider::waitKillin);
}

ENG_REGISTER(EC_Camara) {
    r.field("sensibilidad", &EC_Camara::sensibilidad);
    r.field("minimoX", &EC_Camara::minimoX);
    r.field("maximoX", &EC_Camara::maximoX);
    r.field("minimoY", &EC_Camara::minimoY);
    r.field("maximoY", &EC_Camara::maximoY);
    r.field("suavidad", &EC_Camara::suavidad);
    r.field("jugador", &EC_Camara::jugador);
    r.field("controlador", &EC_Camara::controlador);
    r.field("entrada", &EC_Camara::entrada);
    r.field("vision", &EC_Camara::vision);
    r.field("camara", &EC_Camara::camara);
    r.field("angulosIniciales", &EC_Camara::angulosIniciales);
    r.field("entradaSuavizada", &EC_Camara::entradaSuavizada);
    r.field("sensibilidadActual", &EC_Camara::sensibilidadActual);
    r.field("entradaX", &EC_Camara::entradaX);
    r.field("entradaY", &EC_Camara::entradaY);
    r.field("activa", &EC_Camara::activa);
    r.field("giroX", &EC_Camara::giroX);
    r.field("giroY", &EC_Camara::giroY);
    r.method("Activar", &EC_Camara::Activar);
    r.method("Desactivar", &EC_Camara::Desactivar);
}
