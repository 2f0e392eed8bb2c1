/*
 * Runs a duct's cover, its entry and its blinding zone. The cover counts pushes and, once loose,
 * is handed over to physics and a timer. The entry is a small state machine: a press or
 * ActivateCircle arms it, Update fills the circle and slides the object, Completado raises the
 * event, and waiie ends the cycle. These steps share the ready and push flags, so the order of the
 * tests in Update matters.
 */
#include "game/interaction/CD_Conducto.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_Tags.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_Vision.h"
#include "game/player/JG_Vision.h"
#include "game/ui/UI_Boton.h"

namespace {
void trazar(const eng::Component& c, const char* accion, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json r = {{"object", c.object()->path()}, {"action", accion}};
    r.update(extra);
    eng::Trace::Record("vent", r);
}
}  // namespace

// Five calls move the cover and take the counter from 0 to 5; the call that finds it at 5 drops
// the cover instead. With press and release both counted, the third press makes push 5 and its
// release lets the cover fall.
void CD_Conducto::Interaccionar(Accion_Interaccion accion, bool) {
    // A key's press and its release are two pushes.
    if (accion != Accion_Interaccion::Recoger || caido) return;
    if (empujes == empujesMaximos) {
        if (colliderFisico) colliderFisico->setLayer(world().project().layerIndex(ES_Tags::Fantasma));
        if (rigibody) {
            rigibody->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
            rigibody->isKinematic = false;
            rigibody->useGravity = true;
            // The push offset also gives the direction of the throw: 0.02 along x becomes 2 units
            // per second along x, plus 2 upward.
            rigibody->setVelocity({cambioPosicion.x * 100, 2, cambioPosicion.z * 100});
            rigibody->setAngularVelocity(ES_Utilidades::VectorRandom(glm::vec3(0), 0.25f, 0.75f, 0));
        }
        caido = true;
        Invoke("AlColisionar", kSegundosGolpe);
        trazar(*this, "opened");
        return;
    }
    transform()->setPosition(transform()->position() + cambioPosicion);
    ++empujes;
    trazar(*this, "push", {{"pushes", empujes}});
}

// Runs on a timer, not on a contact: Interaccionar schedules it by name, as a string, 0.3 seconds
// after the drop, so a rename has to reach that string and the registration too.
void CD_Conducto::AlColisionar() {
    if (boxCollider) {
        boxCollider->isTrigger = false;
        boxCollider->setEnabled(true);
    }
    if (Sonidos* s = Sonidos::sonidos.get())
        ST_Audio::EnPosicionGlobal(s->metal_1, transform()->position(), kVolumenGolpe);
}

void CD_Teletransportar::Start() {
    // Both flags are declared true; without this reset Update would slide the entry towards point2
    // from its first frame.
    firstPush = secondPush = false;
    vision = world().FindObjectOfType<JG_Vision>();
}

void CD_Teletransportar::armar() {
    ready = true;
    if (circulo) circulo->setEnabled(true);
}

void CD_Teletransportar::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (accion == Accion_Interaccion::Recoger && !seSolto) armar();
}

void CD_Teletransportar::ActivateCircle() { armar(); }

void CD_Teletransportar::Update() {
    // Disarmed as soon as the duct is out of view, also for another interactable.
    if (vision && vision->ElementoEnVista.get() != this) {
        ready = false;
        if (circulo) circulo->setEnabled(false);
    }
    if (ready) {
        if (circulo) {
            // The clamp makes the fill land on exactly 1, which the equality test below relies on.
            // At Speed 0.5 an empty circle takes two seconds.
            circulo->fillAmount = std::clamp(circulo->fillAmount + Speed * eng::Time::deltaTime(), 0.0f, 1.0f);
            if (circulo->fillAmount == 1) Completado();
        }
        if (conducto) conducto->Speed = SpeedCo;
        // ZeroPush lets this start the first push only once; after that firstPush alone keeps it
        // going. Each armed frame covers 5% of the distance left, so ten frames cover about 40% of
        // the way.
        if (circulo && circulo->fillAmount >= kMitad && ZeroPush) firstPush = true;
        if (firstPush) {
            if (ZeroPush) eng::Log::Debug("vent: ", object()->path(), ": first push");
            ZeroPush = false;
            if (point1) transform()->setPosition(glm::mix(transform()->position(), point1->position(), kPrimerEmpuje));
        }
    }
    // Stands outside the ready test, so the slide to point2 goes on even when the player looks
    // away. Calling Completado every frame keeps the circle empty and hidden meanwhile.
    if (secondPush) {
        firstPush = false;
        if (point2) transform()->setPosition(glm::mix(transform()->position(), point2->position(), kSegundoEmpuje));
        Completado();
    }
}

void CD_Teletransportar::Completado() {
    bool primera = !secondPush;
    secondPush = true;
    // Raised once per fill: the frames of the second push that follow are the same completion.
    if (primera) {
        eng::Log::Debug("vent: ", object()->path(), ": completed, second push");
        completed.Invoke();
        trazar(*this, "entered");
        StartRoutine(waiie());
    }
    if (circulo) {
        circulo->fillAmount = 0;
        circulo->setEnabled(false);
    }
}

eng::Routine CD_Teletransportar::waiie() {
    // This wait is also how long the second push lasts. Clearing ready afterwards means that
    // another fill needs a new press or ActivateCircle call.
    co_await eng::WaitSeconds(kSegundosRearme);
    ready = false;
    secondPush = false;
}

void CD_Conducto_Fantasma::zona(eng::Collider* otro, bool dentro) {
    // Colliders without the player's tag leave the enemy's sight as it is.
    if (!otro || !otro->object()->CompareTag(ES_Tags::Jugador) || !enemigo || !enemigo->vision) return;
    enemigo->vision->_perderDeVista = dentro;
    trazar(*this, dentro ? "inside" : "left", {{"enemy", enemigo->object()->name()}});
}

ENG_REGISTER(CD_Conducto) {
    r.base<IT_Interactivo>();
    r.field("empujes", &CD_Conducto::empujes);
    r.field("caido", &CD_Conducto::caido);
    r.field("colliderFisico", &CD_Conducto::colliderFisico);
    r.field("rigibody", &CD_Conducto::rigibody);
    r.field("cambioPosicion", &CD_Conducto::cambioPosicion);
    r.field("boxCollider", &CD_Conducto::boxCollider);
    r.method("AlColisionar", &CD_Conducto::AlColisionar);
}

ENG_REGISTER(CD_Teletransportar) {
    r.base<IT_Interactivo>();
    r.field("conducto", &CD_Teletransportar::conducto);
    r.field("SpeedCo", &CD_Teletransportar::SpeedCo);
    r.field("ready", &CD_Teletransportar::ready);
    r.field("point1", &CD_Teletransportar::point1);
    r.field("point2", &CD_Teletransportar::point2);
    r.field("completed", &CD_Teletransportar::completed);
    r.field("circulo", &CD_Teletransportar::circulo);
    r.field("Speed", &CD_Teletransportar::Speed);
    r.method("ActivateCircle", &CD_Teletransportar::ActivateCircle);
    r.method("DeActivateCircle", &CD_Teletransportar::DeActivateCircle);
    r.method("Completado", &CD_Teletransportar::Completado);
    r.method("waiie", &CD_Teletransportar::waiie);
}

ENG_REGISTER(CD_Conducto_Fantasma) { r.field("enemigo", &CD_Conducto_Fantasma::enemigo); }
