/*
 * Pushes a touched rigidbody along the level line from the controller to it, with the same
 * strength at any distance.
 */
#include "game/puzzles/ObstacleRidgidbodyController.h"

#include "engine/physics/Rigidbody.h"

void ObstacleRidgidbodyController::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
    eng::Rigidbody* cuerpo = hit.rigidbody;
    if (!cuerpo || !hit.controller) return;
    glm::vec3 desde = hit.controller->transform()->position();
    glm::vec3 d = hit.transform()->position() - desde;
    // Dropped before the length is taken, so height does not weaken the push: (3, 2, 4) becomes
    // (3, 0, 4), of length 5, and gives (0.6, 0, 0.8).
    d.y = 0;
    float largo = glm::length(d);
    glm::vec3 direccion = largo < kLargoMinimo ? glm::vec3(0) : d / largo;
    cuerpo->AddForceAtPosition(direccion * forceMagnitude, desde, eng::ForceMode::Impulse);
}

ENG_REGISTER(ObstacleRidgidbodyController) { r.field("forceMagnitude", &ObstacleRidgidbodyController::forceMagnitude); }
