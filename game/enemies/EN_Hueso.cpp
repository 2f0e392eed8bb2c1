/*
 * Turns a shot on a bone into a short spring pull along the line of fire. Disparar finds the
 * surface behind the body, places a kinematic anchor on the shot's ray, ties the bone to it and
 * schedules Desenganchar to let go. The subclasses add a reference to their enemy, and one sets
 * its own spring strength.
 */
#include "game/enemies/EN_Hueso.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/core/ES_Tags.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoIlv.h"

void EN_HuesoBase::Awake() { rigidbodyHueso = GetComponent<eng::Rigidbody>(); }

void EN_HuesoBase::Disparar(glm::vec3 origen, glm::vec3 direccion, float fuerza, glm::vec3 posicion_hueso) {
    // Normalizing a zero vector would divide by zero and put the anchor at an invalid position.
    if (glm::length(direccion) < 1e-6f) return;
    glm::vec3 d = glm::normalize(direccion);
    // The bones' own layer is not among these: the ray passes through the body.
    std::uint32_t capas = eng::Physics::LayerMask({ES_Tags::Estatico, ES_Tags::Estatico_F, ES_Tags::Interactivo_C});
    eng::RaycastHit golpe;
    // Without a surface within 100 m there is no pull at all.
    if (!eng::Physics::Raycast(origen, d, golpe, kAlcance, capas)) return;
    if (!resorte) {
        eng::SceneObject* ancla = world().CreateObject(kNombreAncla);
        auto* cuerpo = ancla->AddComponent<eng::Rigidbody>();
        cuerpo->isKinematic = true;
        cuerpo->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
        resorte = ancla->AddComponent<eng::SpringJoint>();
        // Stiffness is read once, when the anchor is made; changing ssosp after the first shot
        // does not alter the existing spring.
        resorte->spring = Resorte();
        resorte->autoConfigureConnectedAnchor = false;
    }
    float o = glm::distance(origen, posicion_hueso);
    float c = glm::distance(origen, golpe.point);
    // Distances run from the shot's origin. With the bone at 5 and fuerza 3, a wall at 6 gives 5 +
    // 1 = 6, on the wall; a wall at 20 gives 5 + 3 = 8.
    float a = c < o + fuerza ? o + glm::distance(posicion_hueso, golpe.point) : o + fuerza;
    resorte->transform()->setPosition(origen + d * a);
    resorte->connectedBody = rigidbodyHueso;
    Invoke("Desenganchar", kSoltar);
}

void EN_HuesoBase::Desenganchar() {
    // Only the link is cut: the anchor and its spring stay for the next shot.
    if (resorte) resorte->connectedBody = nullptr;
}

void IlvetkaBonesPizda::Awake() {
    EN_HuesoBase::Awake();
    enemigoBuscado = world().FindObjectOfType<EN_EnemigoIlv>();
}

void tovEblanskayaKost::Awake() {
    EN_HuesoBase::Awake();
    enemigoBuscado = world().FindObjectOfType<EN_Enemigo>();
}

ENG_REGISTER(EN_HuesoBase) {
    r.field("rigidbodyHueso", &EN_HuesoBase::rigidbodyHueso);
    r.field("resorte", &EN_HuesoBase::resorte);
    r.method("Desenganchar", &EN_HuesoBase::Desenganchar);
}
ENG_REGISTER(IlvetkaBonesPizda) {
    r.base<EN_HuesoBase>();
    r.field("enemigoBuscado", &IlvetkaBonesPizda::enemigoBuscado);
}
ENG_REGISTER(tovEblanskayaKost) {
    r.base<EN_HuesoBase>();
    r.field("enemigoBuscado", &tovEblanskayaKost::enemigoBuscado);
    r.field("ssosp", &tovEblanskayaKost::ssosp);
}
