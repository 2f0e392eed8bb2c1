/*
 * Turns a transform toward a stored target orientation a little each frame. A button or key press
 * only sets the target and the turn flag, and Update does the rotating until the two orientations
 * match. A new press during a turn aims from the orientation reached so far.
 */
#include "game/player/FP_FastTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
// Equals about 0.16 degrees of remaining angle.
constexpr float kLlegado = 0.999999f;  // dot product of the orientation and the target
}

void FP_FastTurn::Start() {
    turnedTransform = transform();
    if (leftTurn) leftTurn->onClick.AddListener([this](const eng::Value&) { LeftTurn(); });
    if (rightTurn) rightTurn->onClick.AddListener([this](const eng::Value&) { RightTurn(); });
}

void FP_FastTurn::Apuntar(float grados) {
    eng::Transform* t = turnedTransform ? turnedTransform.get() : transform();
    // Multiplying on the right turns about the body's own up axis, not the world's.
    quickTurnTarget = t->rotation() * glm::angleAxis(glm::radians(grados), glm::vec3(0, 1, 0));
    turn = true;
}

void FP_FastTurn::Update() {
    const auto& in = world().input();
    if (in.GetKeyDown(kTeclaIzquierda))
        LeftTurn();
    else if (in.GetKeyDown(kTeclaDerecha))
        RightTurn();

    eng::Transform* t = turnedTransform.get();
    if (!t) return;
    const glm::quat actual = t->rotation();
    const float punto = glm::dot(actual, quickTurnTarget);
    if (punto > kLlegado) {
        turn = false;
        return;
    }
    if (!turn) return;
    const float paso = turnSpeed * 100 * eng::Time::deltaTime();
    // A quaternion and its negative are the same orientation, hence abs; min keeps rounding from
    // taking acos out of range.
    const float distancia = glm::degrees(2 * std::acos(std::min(std::abs(punto), 1.0f)));
    // At 5.5 the step is 550 degrees per second, about 9.2 at 60 frames per second. A step that
    // would pass the target lands on it, keeping the slerp fraction below 1.
    if (distancia <= paso)
        t->setRotation(quickTurnTarget);
    else
        t->setRotation(glm::slerp(actual, quickTurnTarget, paso / distancia));
}

ENG_REGISTER(FP_FastTurn) {
    r.field("turnSpeed", &FP_FastTurn::turnSpeed);
    r.field("turnAngle", &FP_FastTurn::turnAngle);
    r.field("leftTurn", &FP_FastTurn::leftTurn);
    r.field("rightTurn", &FP_FastTurn::rightTurn);
    r.method("LeftTurn", &FP_FastTurn::LeftTurn);
    r.method("RightTurn", &FP_FastTurn::RightTurn);
}
