// The second stack's camera. Drags on the touch look area (or the mouse, in desktop play) turn
// it: sideways drags turn the player and the camera about the vertical, upward and downward
// drags tilt the camera within limits. In baby mode the camera follows the eyes from behind and
// pulls in toward a near point when something is behind it. It keeps the item point that a
// carried object follows, remembers and restores the view around a doll scene, and stops
// looking when the player falls into a hole.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

struct InteractionSettings {
    static inline float distanceToInteract = 1.5f;  // metres: reach of the interaction ray
};

class PlayerCameraMovement : public eng::Component {
public:
    static eng::Ref<PlayerCameraMovement> instance;
    static constexpr const char* kPrefSensitivity = "stack2.cameraSensitivity";
    static constexpr float kTurnRate = 20;  // per second: share of the way to the wanted angles
    static constexpr int kTargetFrameRate = 60;

    float sensivityValue = 10;  // degrees per pixel of drag per second
    float desiredX = 0;         // wanted yaw, degrees
    float desiredY = 0;         // wanted pitch, degrees (positive looks down)
    bool invertY = false;       // an upward drag raises (true) or lowers (false) desiredY
    bool canLook = true;
    bool orbiting = false;  // a drag that may turn the camera is under way
    eng::Ref<eng::Transform> camTransform;
    eng::Ref<eng::Transform> player;
    eng::Ref<eng::Transform> itemPosition;
    float bumperDistanceCheck = 2.5f;  // metres
    glm::vec3 bumperRayOffset{0};      // in the eyes' local space
    eng::Ref<eng::Transform> minZoomPosition;
    float zoomSpeed = 10;  // per second
    glm::vec3 lastPos{0}, playerLastDir{0}, lastDirection{0};

    void OnStartOrbit(glm::vec2 pointer);
    void DoOrbit(float dx, float dy, bool force);
    void OnFinishOrbit(float dx, float dy);
    void ChangeCameraSensivity(float v);
    void OnUsedDoll();
    void OnFinishUsingDoll();
    void OnFallInHole();
    void StartCamera() { canLook = true; }
    // Points the wanted angles along a world direction, so the after-frame turn keeps a pose
    // that someone else set.
    void FaceAlong(const glm::vec3& direction);

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

// The touch look area: its drags turn the camera.
class GameLookInputMobile : public eng::Component, public eng::PointerHandler {
public:
    eng::PointerEventMask handledPointerEvents() const override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;

private:
    bool turning_ = false;
    int finger_ = 0;
};
