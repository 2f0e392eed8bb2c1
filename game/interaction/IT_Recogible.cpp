/*
 * Moves an item between the world and the player's hand. Recoger takes it out of physics, parents
 * it to the arm and enters it in IT_Cartera; Soltar undoes this in the world and lets it fall, be
 * thrown or be set down. The flags _recodigo, soltado and tocoSuelo carry the state between them,
 * so that a tap fits what the item is doing and a drop counts one landing. OnCollisionEnter turns
 * that landing into noise for the enemies and a sound, and a return zone sends a loose item back
 * to the scene's return point.
 */
#include "game/interaction/IT_Recogible.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ES_Tags.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/OJ_Contenido.h"
#include "game/interaction/RuidoEnemigos.h"
#include "game/player/JG_Brazo.h"
#include "game/player/JG_Jugador.h"
#include "game/player/JG_Vision.h"
#include "game/ui/FloatingUINew.h"
#include "game/ui/UI_Canvas.h"

namespace {
using Caida = IT_Recogible::TipoDeCaida;
using Sonido = IT_Recogible::TipoDeSonido;

// Joins two tests in one: null when there is no player or the player has no arm.
JG_Brazo* brazoDe(const eng::Ref<JG_Jugador>& j) { return j ? j->brazo.get() : nullptr; }

// The landing clips of each kind of sound, with their volume; none for the silent kinds.
struct Aterrizaje {
    // Points into the Sonidos object and owns nothing, so it must not outlive it.
    const std::vector<Clip>* clips;
    float volumen;
};
Aterrizaje aterrizaje(const Sonidos& s, Sonido t) {
    switch (t) {
        case Sonido::metall:
            return {&s.metall, 0.25f};
        case Sonido::keyMetall:
            return {&s.keyMetal, 0.5f};
        case Sonido::Wire:
            return {&s.wire, 0.5f};
        case Sonido::Screwdriver:
            return {&s.screwdriver, 0.5f};
        case Sonido::Shotgun:
            return {&s.shotgun, 0.5f};
        case Sonido::pictPiece:
            return {&s.PictOueces, 0.5f};
        case Sonido::book:
            return {&s.book, 0.5f};
        // SinSonido, Sugar, Card and Lever end here. The last three land without a clip but still
        // make noise for the enemies, since OnCollisionEnter exempts only SinSonido among the
        // kinds.
        default:
            return {nullptr, 0};
    }
}
}  // namespace

void IT_Recogible::Awake() {
    eng::World& w = world();
    obTr = w.FindWithTag(kTagPuntoRetorno);
    // Stays null in a scene without a tagged return point; OnTriggerEnter then logs an error and
    // leaves the item where it is.
    SavePoint = obTr ? obTr->transform() : nullptr;
    rigidbody = GetComponent<eng::Rigidbody>();
    collider = GetComponent<eng::Collider>();
    if (auto* icono = GetComponent<FloatingUINew>()) FloatingUIB = icono;
    jugador = w.FindObjectOfType<JG_Jugador>();
    enemigo = w.FindObjectOfType<EN_Enemigo>();
    enemigoIlv = w.FindObjectOfType<EN_EnemigoIlv>();
    contenido = w.FindObjectOfType<OJ_Contenido>();
    vision = w.FindObjectOfType<JG_Vision>();
    vision2 = w.FindObjectOfType<SphereCast>();
    if (rigidbody) rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
}

void IT_Recogible::Start() {
    if (posicionarseAleatoriamente) colocar();
}

void IT_Recogible::colocar() {
    OJ_Posicion* p = ColocarAlAzar(contenido.get(), *this, static_cast<Grupo>(grupo), hacerHijo);
    // The place is remembered only when the item became its child. Recoger needs it to detach the
    // item from that container.
    if (!p || !hacerHijo) return;
    posicionAsignada = p->transform();
    if (rigidbody) rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
}

void IT_Recogible::EuStartNewPos() {
    colocar();
    // A kinematic body is not pulled by gravity, so the item stays with its parent. Soltar makes
    // it dynamic again.
    if (hacerHijo && rigidbody) rigidbody->isKinematic = true;
}

void IT_Recogible::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    using A = Accion_Interaccion;
    // The two ways of letting go need a carried item and answer press and release alike; picking
    // up needs a loose item and a press.
    if (accion == A::DejarEnSuelo && _recodigo) {
        Soltar(Caida::PosicionarEnSuelo);
    } else if (accion == A::Soltar && _recodigo) {
        Soltar(_caidaSoltar);
    } else if (accion == A::Recoger && !seSolto && !_recodigo) {
        // The player never carries two items: the one in hand goes its own way first.
        IT_Cartera* c = IT_Cartera::cartera.get();
        // Must come before Recoger: Soltar empties IT_Cartera and deactivates the arm, which would
        // otherwise wipe out the new item. The old item falls by its own _caidaIntercambiar. The
        // cast gives null for an empty hand or a carried element of another type, and nothing is
        // dropped then.
        if (auto* llevado = dynamic_cast<IT_Recogible*>(c ? c->ElementoEnCartera.get() : nullptr))
            llevado->Soltar(llevado->_caidaIntercambiar);
        Recoger(TextoVacio);
    }
}

void IT_Recogible::Recoger(const std::string& objetoBrazo) {
    if (observar) UI_Canvas::Observar(observacion);
    // Takes the item off the interactive layer while it is carried; Soltar puts it back.
    object()->setLayer(0);
    if (collider) {
        collider->setEnabled(false);
        if (FloatingUIB) FloatingUIB->disableImage();
    }
    if (rigidbody) {
        rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
        rigidbody->isKinematic = true;
        rigidbody->useGravity = false;
    }
    JG_Brazo* brazo = brazoDe(jugador);
    eng::Transform* t = transform();
    // The world scale, read before the arm becomes the parent and escalaBrazo replaces the local
    // scale. An item of world scale 1 held at 0.5 gets its 1 back in Soltar.
    escalaOriginal = t->lossyScale();
    if (brazo && brazo->brazoAnimado) t->SetParent(brazo->brazoAnimado->transform(), true);
    t->setLocalPosition(posicionBrazo);
    t->setLocalRotation(eng::EulerToQuat(rotacionBrazo));
    t->setLocalScale(glm::vec3(escalaBrazo));
    if (IT_Cartera* c = IT_Cartera::cartera.get()) c->Asignar_ElementoEnCartera(this);
    // Out of the container it was hidden in: using that container must not bring it back.
    if (posicionAsignada)
        if (auto* punto = posicionAsignada->object()->GetComponent<OJ_Posicion>())
            if (punto->interactivoActivar.get() == this) punto->interactivoActivar.reset();
    auto mano = static_cast<JG_Brazo::Lado>(lado);
    // With a name, the arm is given that name in place of the item, and the item itself is
    // switched off. With the empty text the item stays active and is what the arm holds.
    if (objetoBrazo != TextoVacio) {
        if (brazo) brazo->Activar(nullptr, mano, objetoBrazo);
        if (rigidbody) rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
        object()->SetActive(false);
    } else if (brazo) {
        brazo->Activar(this, mano, TextoVacio);
    }
    soltado = false;
    _recodigo = true;
    if (Sonidos* s = Sonidos::sonidos.get())
        ST_Audio::EnPosicionGlobal(s->agarrarObjeto_1, t->position(), kVolumenRecoger);
    trazar("pick");
    // Called last, so the listener finds the item already carried, with its flags and IT_Cartera
    // up to date.
    if (lo_Recogio) lo_Recogio();
}

// Does not check that the item is carried; Interaccionar does so before calling. DejarCaer has no
// branch below: the item is released and gravity does the rest.
void IT_Recogible::Soltar(TipoDeCaida caida) {
    colocadoEnSuelo = false;
    // Items picked up under an arm object's name were switched off by Recoger and must reappear
    // first.
    if (!object()->activeSelf()) {
        if (rigidbody) rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
        object()->SetActive(true);
    }
    object()->setLayer(world().project().layerIndex(ES_Tags::Interactivo));
    if (collider) {
        collider->setEnabled(true);
        if (FloatingUIB) {
            FloatingUIB->noHand = true;
            FloatingUIB->Ready = true;
        }
    }
    if (IT_Cartera* c = IT_Cartera::cartera.get()) c->Vaciar();
    if (JG_Brazo* brazo = brazoDe(jugador)) brazo->Desactivar();
    eng::Transform* t = transform();
    // Detached before the scale is restored, so the arm's scale no longer enters into it. The item
    // keeps its world position and starts its fall from the hand.
    t->SetParent(nullptr, true);
    ES_Utilidades::AsignarEscalaGlobal(t, escalaOriginal);
    if (rigidbody) {
        rigidbody->isKinematic = false;
        rigidbody->useGravity = true;
        // Continuous detection keeps a fast throw from passing through thin walls between two
        // physics steps.
        rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
    }
    const char* accion = "drop";
    if (caida == Caida::PosicionarEnSuelo) {
        colocadoEnSuelo = true;
        accion = "put_down";
        eng::RaycastHit hit;
        // Only the static layer counts as ground. On a hit the item is set just above it and
        // upright, keeping only its heading: angles (30, 90, 10) become (0, 90, 0). With nothing
        // below within kRayoSuelo it simply falls from the hand, still marked as put down.
        if (eng::Physics::Raycast(t->position(), {0, -1, 0}, hit, kRayoSuelo,
                                  eng::Physics::LayerMask({ES_Tags::Estatico})))
            t->SetPositionAndRotation(hit.point + glm::vec3(0, kAlturaSobreSuelo, 0),
                                      eng::EulerToQuat({0, t->eulerAngles().y, 0}));
    } else if (caida == Caida::EjercerFuerza) {
        accion = "throw";
        ES_EstadoEscena* e = ES_EstadoEscena::estadoEscena.get();
        eng::Camera* cam = e ? e->camaraPrincipal.get() : nullptr;
        if (rigidbody && cam) {
            // The speed is set directly, so DropSila throws light and heavy items equally fast.
            // The body must already be non-kinematic here, as a kinematic one does not move by its
            // velocity.
            rigidbody->setVelocity(cam->transform()->forward() * DropSila);
            // Whole numbers in [-3, 2): the integer range leaves out its upper bound.
            auto giro = [] { return static_cast<float>(eng::Random::Range(-3, 2)); };
            float x = giro(), y = giro(), z = giro();
            rigidbody->setAngularVelocity({x, y, z});
        }
    }
    soltado = true;
    // Arms OnCollisionEnter for one new landing.
    tocoSuelo = false;
    _recodigo = false;
    trazar(accion);
    if (lo_Solto) lo_Solto();
}

// Switches the item off rather than destroying it, and empties the hand. lo_Solto is not called,
// so listeners for a drop hear nothing.
void IT_Recogible::Suprimir() {
    if (IT_Cartera* c = IT_Cartera::cartera.get()) c->Vaciar();
    if (rigidbody) rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
    trazar("delete");
    object()->SetActive(false);
    if (JG_Brazo* brazo = brazoDe(jugador)) brazo->Desactivar();
}

// The reverse of the pose set in Recoger: it takes the item's present local pose as its pose in
// the hand. Only the x scale is kept, because the hand scale is uniform: (0.5, 0.7, 0.5) is stored
// as 0.5.
void IT_Recogible::ObtenerInformacionTransform() {
    eng::Transform* t = transform();
    posicionBrazo = t->localPosition();
    rotacionBrazo = t->localEulerAngles();
    escalaBrazo = t->localScale().x;
}

void IT_Recogible::OnCollisionEnter(const eng::Collision& c) {
    if (c.tag() != ES_Tags::Suelo && c.tag() != ES_Tags::Escalera) return;
    // Only the first touch after a drop counts, so later bounces and items that were never dropped
    // stay quiet.
    if (!soltado || tocoSuelo || !_colisionable) return;
    glm::vec3 aqui = transform()->position();
    // An item put down by hand alerts nobody, whatever its kind. Its landing is still recorded
    // below, but it plays no clip.
    if (tipoDeSonido != Sonido::SinSonido && !colocadoEnSuelo)
        RuidoEnemigos(enemigo.get(), enemigoIlv.get(), aqui, EN_Tipos::EventoEspecial::Nulo);
    tocoSuelo = true;
    trazar("landed");
    if (colocadoEnSuelo) return;
    Sonidos* s = Sonidos::sonidos.get();
    if (!s) return;
    Aterrizaje a = aterrizaje(*s, tipoDeSonido);
    // A kind whose list the scene left empty lands in silence.
    if (a.clips && !a.clips->empty()) ST_Audio::EnPosicionGlobal(ES_Utilidades::Random(*a.clips), aqui, a.volumen);
}

void IT_Recogible::OnTriggerEnter(eng::Collider* otro) {
    // A carried item may pass through the zone with the player; only a loose one is sent back.
    if (_recodigo || !otro->object()->CompareTag(kTagZonaRetorno)) return;
    if (!SavePoint) {
        eng::Log::Error(object()->path(), ": in the return zone, but the scene has no return point");
        return;
    }
    // Only the position changes. The drop flags stay as they were, so an item that had not yet
    // touched the floor can still land at the return point.
    transform()->setPosition(SavePoint->position());
    UI_Canvas::Observar(OnPoolDrop);
    trazar("returned");
}

// Reads the position at the moment of the call, so Soltar traces only after an item put down has
// reached its place.
void IT_Recogible::trazar(const char* accion) const {
    glm::vec3 p = transform()->position();
    eng::Trace::Record(
        "item", {{"action", accion}, {"object", object()->name()}, {"name", Nombre}, {"position", {p.x, p.y, p.z}}});
}

ENG_ENUM(IT_Recogible::TipoDeCaida, "EjercerFuerza", "DejarCaer", "PosicionarEnSuelo");
ENG_ENUM(IT_Recogible::TipoDeSonido, "SinSonido", "metall", "keyMetall", "Sugar", "Card", "Wire", "Screwdriver",
         "Shotgun", "Lever", "pictPiece", "book");

ENG_REGISTER(IT_Recogible) {
    r.base<IT_Interactivo>();
    r.field("DropSila", &IT_Recogible::DropSila);
    r.field("OnPoolDrop", &IT_Recogible::OnPoolDrop);
    r.field("tipoDeSonido", &IT_Recogible::tipoDeSonido);
    r.field("observar", &IT_Recogible::observar);
    r.field("observacion", &IT_Recogible::observacion);
    r.field("_colisionable", &IT_Recogible::_colisionable);
    r.field("_caidaSoltar", &IT_Recogible::_caidaSoltar);
    r.field("_caidaIntercambiar", &IT_Recogible::_caidaIntercambiar);
    r.field("posicionBrazo", &IT_Recogible::posicionBrazo);
    r.field("rotacionBrazo", &IT_Recogible::rotacionBrazo);
    r.field("escalaBrazo", &IT_Recogible::escalaBrazo);
    r.field("lado", &IT_Recogible::lado);
    r.field("grupo", &IT_Recogible::grupo);
    r.field("posicionarseAleatoriamente", &IT_Recogible::posicionarseAleatoriamente);
    r.field("hacerHijo", &IT_Recogible::hacerHijo);
    r.field("soltado", &IT_Recogible::soltado);
    r.field("tocoSuelo", &IT_Recogible::tocoSuelo);
    r.field("colocadoEnSuelo", &IT_Recogible::colocadoEnSuelo);
    r.field("_recodigo", &IT_Recogible::_recodigo);
    r.method("Recoger", &IT_Recogible::Recoger);
    r.method("Soltar", &IT_Recogible::Soltar);
    r.method("Suprimir", &IT_Recogible::Suprimir);
    r.method("EuStartNewPos", &IT_Recogible::EuStartNewPos);
    r.method("ObtenerInformacionTransform", &IT_Recogible::ObtenerInformacionTransform);
}
