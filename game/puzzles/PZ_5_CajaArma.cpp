/*
 * Runs the gun box and the chained door, which share no state. A press on the box with a DR_Llave
 * in the wallet starts Rotar, which shows the shotgun at once and then eases the lid over many
 * frames. The door answers uses with a line of text until Destruir counts the chapter, clears the
 * way and hands lock and chain to the physics.
 */
#include "game/puzzles/PZ_5_CajaArma.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathCodecs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/DR_Dron.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/ui/UI_Canvas.h"

void PZ_5_CajaArma::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    // The key is only looked for, not used up.
    if (!c || !c->Contiene<DR_Llave>()) {
        UI_Canvas::Observar(observacion);
        PZ_Capitulo::Paso(5, "box_refused", *object());
    } else if (!abierto) {
        StartRoutine(Rotar());
    }
}

eng::Routine PZ_5_CajaArma::Rotar() {
    // Set before the first wait, so that a press while the lid is still moving starts no second
    // routine.
    abierto = true;
    if (escopeta) escopeta->SetActive(true);
    PZ_Capitulo::Sonar(&Sonidos::abrir_puerta_pequeña_1, transform()->position(), kVolumen);
    PZ_Capitulo::Paso(5, "box_open", *object());
    const glm::quat abierta = eng::EulerToQuat({kGradosAbierta, 0, 0});
    // The weight grows with time while the blend restarts from where the lid is: a quick ease.
    for (float t = 0; t < 1; t += eng::Time::deltaTime() / kDuracion) {
        // At 60 frames a second t grows by 1/300 a frame: half a second in, each frame covers a
        // tenth of the way left, and about a fifth of the turn remains. The blend of two unit
        // quaternions is shorter than one, hence the normalize.
        transform()->setLocalRotation(glm::normalize(glm::lerp(transform()->localRotation(), abierta, t)));
        co_await eng::NextFrame();
    }
}

void PZ_5_Puerta::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (destruida) return;
    UI_Canvas::Observar(observacion);
    PZ_Capitulo::Paso(5, "door_refused", *object());
}

void PZ_5_Puerta::Destruir() {
    // Resuelto adds one on each call, so a repeated call must stop here or one chapter would count
    // twice.
    if (destruida) return;
    PZ_Capitulo::Resuelto(5, *object());
    if (collider) collider->setEnabled(false);
    auto tirar = [](eng::SceneObject* o) {
        if (!o) return;
        if (auto* cuerpo = o->GetComponent<eng::Rigidbody>()) {
            cuerpo->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
            cuerpo->isKinematic = false;
            cuerpo->useGravity = true;
            auto al = [] {
                return glm::vec3(eng::Random::Range(-kVelocidad, kVelocidad),
                                 eng::Random::Range(-kVelocidad, kVelocidad),
                                 eng::Random::Range(-kVelocidad, kVelocidad));
            };
            // Each call of al draws three new numbers, so spin and speed differ, as do lock and
            // chain. The speed is at most about 5.2, with all three components at 3.
            cuerpo->setVelocity(al());
            cuerpo->setAngularVelocity(al());
        }
        if (auto* c = o->GetComponent<eng::Collider>()) c->setEnabled(true);
    };
    tirar(cierre.get());
    tirar(candado.get());
    destruida = true;
    VisibleParaMano(false);
}

ENG_REGISTER(PZ_5_CajaArma) {
    r.base<IT_Interactivo>();
    r.field("escopeta", &PZ_5_CajaArma::escopeta);
    r.field("abierto", &PZ_5_CajaArma::abierto);
    r.field("observacion", &PZ_5_CajaArma::observacion);
    r.method("Rotar", &PZ_5_CajaArma::Rotar);
}

ENG_REGISTER(PZ_5_Puerta) {
    r.base<IT_Interactivo>();
    r.field("collider", &PZ_5_Puerta::collider);
    r.field("candado", &PZ_5_Puerta::candado);
    r.field("cierre", &PZ_5_Puerta::cierre);
    r.field("destruida", &PZ_5_Puerta::destruida);
    r.field("observacion", &PZ_5_Puerta::observacion);
    r.method("Destruir", &PZ_5_Puerta::Destruir);
}
