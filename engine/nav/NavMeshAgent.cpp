/*
 * Forwards the agent's calls to the world's NavSystem, which runs the simulation, while the
 * component keeps its own path flags and status, open to NavSystem as a friend. OnEnable registers
 * the agent; OnDisable takes it out and resets those flags. Calls that need the simulation check
 * the active state first and give a neutral result when it is off.
 */
#include "engine/nav/NavMeshAgent.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace eng {

void NavMeshAgent::OnEnable() { world().system<NavSystem>().agentEnabled(this); }

void NavMeshAgent::OnDisable() {
    // findSystem: never create a system while the world tears down.
    if (auto* s = world().findSystem<NavSystem>()) s->agentDisabled(this);
    // Reset even when no system is left, so the next enable starts without a path; destination_
    // and isStopped are kept.
    hasPath_ = false;
    arrived_ = false;
    bound_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled()) return false;
    return world().system<NavSystem>().setAgentDestination(this, target);
}

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps a test against stoppingDistance from reading a missing path as arrival, which
    // 0 would do.
    if (!isActiveAndEnabled() || !hasPath_) return std::numeric_limits<float>::infinity();
    return world().system<NavSystem>().agentRemainingDistance(this);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return isActiveAndEnabled() ? status_ : NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::hasPath() const { return isActiveAndEnabled() && hasPath_; }

glm::vec3 NavMeshAgent::velocity() const {
    if (!isActiveAndEnabled()) return glm::vec3(0);
    return world().system<NavSystem>().agentVelocity(this);
}

glm::vec3 NavMeshAgent::nextPosition() const {
    // An active agent for which the system has no simulated position also falls back to its
    // transform.
    if (isActiveAndEnabled())
        if (auto p = world().system<NavSystem>().agentSimPosition(this)) return *p;
    return transform()->position();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!isActiveAndEnabled()) return false;
    return world().system<NavSystem>().warpAgent(this, position);
}

void NavMeshAgent::ResetPath() {
    if (!isActiveAndEnabled()) return;
    world().system<NavSystem>().resetAgentPath(this);
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) const {
    // Cleared before the active check, so a reused path holds no old corners after a false return.
    path.ClearCorners();
    if (!isActiveAndEnabled()) return false;
    NavSystem& nav = world().system<NavSystem>();
    glm::vec3 from = nextPosition();
    // A partial path also returns true; a caller that must reach the target has to check
    // path.status.
    return nav.CalculatePath(from, target, path) != NavMeshPathStatus::PathInvalid;
}

ENG_ENUM(NavMeshPathStatus, "PathComplete", "PathPartial", "PathInvalid");

ENG_REGISTER(NavMeshAgent) {
    r.field("speed", &NavMeshAgent::speed);
    r.field("angularSpeed", &NavMeshAgent::angularSpeed);
    r.field("acceleration", &NavMeshAgent::acceleration);
    r.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    r.field("isStopped", &NavMeshAgent::isStopped);
    r.field("updatePosition", &NavMeshAgent::updatePosition);
    r.field("updateRotation", &NavMeshAgent::updateRotation);
    r.method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace eng
