/*
 * Drives a toy vehicle that is also a pickable item, and the magnet that carries a key on it.
 * Interaccionar turns button events into two small commands, aceleracion and direccion;
 * FixedUpdate eases the actual speed and turn towards them and writes them to the body, while
 * Update handles the motor sound and the constraints. The magnet works on its own each frame until
 * the vehicle's pick-up action takes the key from it. Being carried, shown by _recodigo, suspends
 * both the driving and the magnet.
 */
#include "game/interaction/DR_Dron.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ES_Tags.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Jugador.h"

namespace {
using A = Accion_Interaccion;

float suave(float porcentaje) {
    // Maps a percentage to a smooth 0 to 1 curve: 25 gives about 0.16, 50 gives 0.5, 100 gives 1.
    // The clamp keeps the result usable as an easing factor that cannot overshoot.
    float t = std::clamp(porcentaje / 100, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

const std::vector<A>& accionesManejo() {
    static const std::vector<A> set = {A::Acelerar, A::Frenar, A::MoverIzquierda, A::MoverDerecha, A::Salir};
    return set;
}

void escuchaJugador(bool on) {
    if (ES_EstadoEscena* e = ES_EstadoEscena::estadoEscena.get())
        if (e->audioListenerJugador) e->audioListenerJugador->setEnabled(on);
}
}  // namespace

void DR_Dron::Start() {
    IT_Recogible::Start();
    _caidaSoltar = _caidaIntercambiar = TipoDeCaida::PosicionarEnSuelo;
    _colisionable = false;
    // Update writes this value back on every frame outside a blocking zone, so it has to be taken
    // from the body before then; otherwise the default None would replace the body's own
    // constraints.
    if (rigidbody) restriccionesOriginales = rigidbody->constraints;
    VisibleParaMano(true);
}

void DR_Dron::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    // Read once, before anything changes it, because the Recoger case clears the flag through
    // SoltarLlave. While the magnet holds the key the base handler is bypassed for every action,
    // so the vehicle itself is not picked up.
    bool conLlave = iman && iman->llaveEnIman;
    if (!conLlave) IT_Recogible::Interaccionar(accion, seSolto);
    int valor = seSolto ? 0 : 1;
    switch (accion) {
        case A::Recoger:
            if (seSolto) break;
            if (conLlave) {
                // The key goes into the hand itself; the vehicle stays where it is.
                if (iman->llave)
                    if (auto* k = iman->llave->object()->GetComponent<DR_Llave>()) k->Recoger(TextoVacio);
                // Has to follow the pick-up, since it resets the reference through which the key
                // was found. It also clears llaveEnIman, so the next press takes the vehicle.
                iman->SoltarLlave();
            } else if (rigidbody) {
                rigidbody->constraints = eng::RigidbodyConstraints::None;
            }
            break;
        case A::Soltar:
            if (!seSolto && rigidbody) rigidbody->constraints = restriccionesOriginales;
            break;
        case A::Manejar:
            if (!seSolto && !usando_) {
                IT_Cartera* c = IT_Cartera::cartera.get();
                if (c && !c->ContieneAlgo()) Manejar();
            }
            break;
        case A::Acelerar:
            aceleracion = valor;
            break;
        case A::Frenar:
            // The last event decides: pressing the brake while accelerating gives -1, and
            // releasing it gives 0 until the next accelerate event.
            aceleracion = -valor;
            break;
        case A::MoverIzquierda:
            direccion = -valor;
            break;
        case A::MoverDerecha:
            direccion = valor;
            break;
        case A::Salir:
            if (!seSolto && usando_) DejarDeManejar();
            break;
        default:
            break;
    }
}

void DR_Dron::Manejar() {
    AsignarAcciones(accionesManejo());
    object()->setLayer(world().project().layerIndex(ES_Tags::Default));
    if (jugador) {
        jugador->DesactivarCamara();
        jugador->BloquearMovimiento();
    }
    if (camara) camara->SetActive(true);
    escuchaJugador(false);
    if (IT_Cartera* c = IT_Cartera::cartera.get()) c->Asignar_ElementoEnUso(this);
    if (canvasInterferencia) canvasInterferencia->SetActive(true);
    usando_ = true;
    trazar("drive");
}

// Reverses the steps of Manejar, so a change to one usually needs its counterpart in the other. It
// does not test usando_ itself; the Salir case does that before calling.
void DR_Dron::DejarDeManejar() {
    AsignarAcciones(AccionesPredeterminadas());
    object()->setLayer(world().project().layerIndex(ES_Tags::Interactivo));
    if (jugador) {
        jugador->ActivarCamara();
        jugador->DesbloquearMovimiento();
    }
    if (camara) camara->SetActive(false);
    escuchaJugador(true);
    if (IT_Cartera* c = IT_Cartera::cartera.get()) c->Vaciar();
    if (canvasInterferencia) canvasInterferencia->SetActive(false);
    usando_ = false;
    // The steering is kept: a key still held when the vehicle was left steers the next drive.
    aceleracion = 0;
    trazar("leave");
}

void DR_Dron::FixedUpdate() {
    // There is no test of usando_ here: after the player leaves, the zeroed aceleracion lets the
    // vehicle slow down by easing instead of stopping dead.
    if (_recodigo || !rigidbody) return;
    float kV = suave(s_Velocidad), kR = suave(s_Rotacion);
    // Closes a fixed share of the gap per physics step. With top speed 1 and a factor of 0.5, the
    // speed goes 0, 0.5, 0.75, 0.875; a factor of 0 would leave it unchanged.
    velocidadActual += (velocidad * aceleracion - velocidadActual) * kV;
    giroActual += (torque * direccion - giroActual) * kR;
    glm::quat r = rigidbody->rotation();
    glm::vec3 local = glm::inverse(r) * rigidbody->velocity();
    // In the body's own axes, sideways drift is removed and forward speed imposed, while the
    // vertical part is kept so that falling still works.
    local.x = 0;
    local.z = velocidadActual;
    rigidbody->setVelocity(r * local);
    glm::vec3 e = eng::QuatToEuler(r);
    // Roll is set back to zero and pitch and yaw are kept, so the vehicle can follow a slope
    // without tipping over sideways.
    rigidbody->MoveRotation(eng::EulerToQuat({e.x, e.y, 0}));
    // It turns only while it moves, in proportion to its speed, the other way in reverse.
    float giro = velocidad != 0 ? giroActual * velocidadActual / velocidad : 0;
    // At half of top speed a giroActual of 1 turns at 0.5 radians per second, and at half speed in
    // reverse at -0.5. Standing still gives no turn, whatever steering is held.
    rigidbody->setAngularVelocity({0, giro, 0});
}

void DR_Dron::Update() {
    if (audioSource) {
        float objetivo = aceleracion != 0 ? volumenMotor : 0;
        // The cap on the factor makes a frame longer than half a second land on the target volume
        // instead of passing it.
        audioSource->volume +=
            (objetivo - audioSource->volume) * std::min(1.0f, eng::Time::deltaTime() * kRapidezVolumen);
    }
    // Held in the hand it keeps no constraints; anywhere else it keeps its own (or the zone's).
    if (rigidbody && !_recodigo) rigidbody->constraints = enZonaBloqueo ? kRestriccionBloqueo : restriccionesOriginales;
}

void DR_Dron::OnTriggerStay(eng::Collider* otro) {
    // Not cleared on leaving: only touching a trigger without the tag clears it.
    enZonaBloqueo = otro && otro->object()->CompareTag(ES_Tags::BloquearDron);
}

void DR_Dron::trazar(const char* accion) const {
    glm::vec3 p = transform()->position();
    eng::Trace::Record("vehicle", {{"object", object()->path()}, {"action", accion}, {"position", {p.x, p.y, p.z}}});
}

void DR_Iman::Start() {
    llaveEnIman = false;
    dron_ = object()->GetComponentInParent<DR_Dron>();
    if (llave) llaveItem_ = llave->object()->GetComponent<IT_Recogible>();
}

void DR_Iman::Update() {
    if (!llave) return;
    // Neither a key in the player's hand nor one near a vehicle carried in the hand is pulled.
    if ((llaveItem_ && llaveItem_->_recodigo) || (dron_ && dron_->_recodigo)) return;
    if (glm::distance(llave->position(), transform()->position()) < kAlcance) Atraer();
}

void DR_Iman::Atraer() {
    eng::SceneObject* o = llave->object();
    if (auto* rb = o->GetComponent<eng::Rigidbody>()) {
        // The key is taken out of the simulation, and its collider made a trigger below, so that
        // gravity does not pull it off and it does not push against the vehicle.
        rb->isKinematic = true;
        rb->useGravity = false;
        rb->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
    }
    if (auto* c = o->GetComponent<eng::Collider>()) c->isTrigger = true;
    if (llave->parent() != transform()) llave->SetParent(transform(), true);
    llave->setLocalPosition(posicionLlave);
    llave->setLocalRotation(eng::EulerToQuat(rotacionLlave));
    // Atraer runs again on each frame the key stays in range; testing the flag before it is set
    // limits the trace to the moment of capture.
    if (!llaveEnIman)
        eng::Trace::Record("magnet", {{"object", object()->path()}, {"action", "hold"}, {"key", o->path()}});
    llaveEnIman = true;
}

void DR_Iman::SoltarLlave() {
    if (llave) {
        if (auto* c = llave->object()->GetComponent<eng::Collider>()) c->isTrigger = false;
        eng::Trace::Record("magnet",
                           {{"object", object()->path()}, {"action", "release"}, {"key", llave->object()->path()}});
    }
    llaveEnIman = false;
    // Comes last because the lines above still need the key. With the reference empty, Update
    // returns at once from now on.
    llave.reset();
}

void DR_Llave::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
}

ENG_REGISTER(DR_Dron) {
    r.base<IT_Recogible>();
    r.field("jugador", &DR_Dron::jugador);
    r.field("camara", &DR_Dron::camara);
    r.field("audioSource", &DR_Dron::audioSource);
    r.field("iman", &DR_Dron::iman);
    r.field("canvasInterferencia", &DR_Dron::canvasInterferencia);
    r.field("velocidad", &DR_Dron::velocidad);
    r.field("torque", &DR_Dron::torque);
    r.field("s_Velocidad", &DR_Dron::s_Velocidad);
    r.field("s_Rotacion", &DR_Dron::s_Rotacion);
    r.field("enZonaBloqueo", &DR_Dron::enZonaBloqueo);
    r.field("velocidadActual", &DR_Dron::velocidadActual);
    r.field("giroActual", &DR_Dron::giroActual);
    r.field("volumenMotor", &DR_Dron::volumenMotor);
    r.field("direccion", &DR_Dron::direccion);
    r.field("aceleracion", &DR_Dron::aceleracion);
    r.method("DejarDeManejar", &DR_Dron::DejarDeManejar);
}

ENG_REGISTER(DR_Iman) {
    r.field("posicionLlave", &DR_Iman::posicionLlave);
    r.field("rotacionLlave", &DR_Iman::rotacionLlave);
    r.field("llaveEnIman", &DR_Iman::llaveEnIman);
    r.field("llave", &DR_Iman::llave);
    r.method("SoltarLlave", &DR_Iman::SoltarLlave);
}

ENG_REGISTER(DR_Llave) { r.base<IT_Recogible>(); }
