// The quick turn: two on-screen buttons or the Q and E keys set an orientation turnAngle degrees
// away about the player's own up direction, and the player's transform turns toward it at a
// fixed angular speed until it is reached (a half turn in about a third of a second).
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

class FP_FastTurn : public eng::Component {
public:
    static constexpr const char* kTeclaIzquierda = "q";
    static constexpr const char* kTeclaDerecha = "e";

    float turnSpeed = 5.5f;  // hundreds of degrees per second
    float turnAngle = 180;   // degrees
    eng::Ref<eng::Button> leftTurn, rightTurn;
    eng::Ref<eng::Transform> turnedTransform;
    glm::quat quickTurnTarget{0, 0, 0, 0};  // all zero until the first request
    static inline bool turn = false;        // a quick turn is under way (one flag for all)

    void LeftTurn() { Apuntar(turnAngle); }
    void RightTurn() { Apuntar(-turnAngle); }

private:
    void Start() override;
    void Update() override;
    void Apuntar(float grados);
};
