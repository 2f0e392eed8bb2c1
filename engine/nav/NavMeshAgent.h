// A body that walks the navigation mesh (DetourCrowd underneath, with local avoidance).
//
// Paths are computed at once, so pathPending is false right after a destination is set.
// While the agent is switched off every call does nothing (and reads neutral values: no path,
// infinite remaining distance), except isStopped, which is kept and applied when it is
// switched on again. Switching it on binds it where its body stands without moving the body;
// the body is moved only while the agent actually walks. Moving the body's transform while
// updatePosition is on teleports the agent there (the path to its destination is re-planned).
// The agent's radius and height are the project's navigation agent settings.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;             // metres per second, >= 0
    float angularSpeed = 120.0f;    // degrees per second the body turns toward its motion
    float acceleration = 8.0f;      // metres per second squared
    float stoppingDistance = 0.0f;  // metres: arrival when the remaining distance is within it
    bool isStopped = false;         // keeps the path but does not move
    bool updatePosition = true;     // the agent moves the body's position
    bool updateRotation = true;     // the agent turns the body (about the vertical)

    // Plans a path at once; false (and no path) when there is none, or when switched off.
    bool SetDestination(const glm::vec3& target);
    // The last destination that was set.
    glm::vec3 destination() const { return destination_; }
    void setDestination(const glm::vec3& target) { SetDestination(target); }

    // Metres left along the path; infinity with no path.
    float remainingDistance() const;
    NavMeshPathStatus pathStatus() const;
    bool pathPending() const { return false; }
    bool hasPath() const;
    // Simulated velocity, metres per second.
    glm::vec3 velocity() const;
    // Where the simulation has the agent; differs from the body while updatePosition is off.
    glm::vec3 nextPosition() const;
    // Moves agent and body to the nearest mesh point at once and clears the path.
    bool Warp(const glm::vec3& position);
    void ResetPath();
    // A path from the agent to target, without following it. Switched off: invalid.
    bool CalculatePath(const glm::vec3& target, NavMeshPath& path) const;

private:
    friend class NavSystem;
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 destination_{0};
    glm::vec3 pathEnd_{0};
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    bool hasPath_ = false;
    bool arrived_ = false;
    glm::vec3 lastSim_{0};
    unsigned long long writtenVersion_ = 0;
    bool bound_ = false;
    int crowd_ = -1;  // the crowd's index of it while bound (its system entry's, kept here too)
};

}  // namespace eng
