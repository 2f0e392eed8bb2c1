// Agents: bound to the mesh where their bodies stand, planned, and moved by the crowd each frame.
#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace eng {

using namespace navdetail;

// ---- agents -------------------------------------------------------------------------------------

int NavSystem::crowdIndexOf(const NavMeshAgent* a) const { return a->crowd_; }

// The index is held twice: loops over agents_ test the entry's copy, while crowdIndexOf reads the
// agent's. Change it through here so the two agree; when the agent is already gone, only the entry
// is updated.
void NavSystem::setCrowd(AgentEntry& e, int idx) {
    e.crowd = idx;
    if (NavMeshAgent* a = e.agent.get()) a->crowd_ = idx;
}

// A second call for a listed agent does nothing. A leftover entry with the same key but a dead
// reference does not count as listed, so a new agent at a reused address still gets its own entry.
// Joining the crowd is left to bindAgent.
void NavSystem::agentEnabled(NavMeshAgent* a) {
    for (auto& e : agents_)
        if (e.key == a && e.agent) return;
    agents_.push_back({Ref<NavMeshAgent>(a), a, -1});
}

// unbind must come first: it finds the crowd slot through the entry that the erase then drops.
void NavSystem::agentDisabled(NavMeshAgent* a) {
    unbind(a);
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [&](const AgentEntry& e) { return e.key == a; }),
                  agents_.end());
}

void NavSystem::unbind(NavMeshAgent* a) {
    for (auto& e : agents_) {
        if (e.key != a) continue;
        if (e.crowd >= 0 && rt_) rt_->crowd->removeAgent(e.crowd);
        setCrowd(e, -1);
    }
    // Repeats what setCrowd did for a live entry, and also covers an agent with no entry in the
    // list.
    a->crowd_ = -1;
    a->hasPath_ = false;
    a->arrived_ = false;
    a->bound_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;
}

void NavSystem::unbindAll() {
    for (auto& e : agents_) {
        if (e.crowd >= 0 && rt_) rt_->crowd->removeAgent(e.crowd);
        setCrowd(e, -1);
        // Entries stay listed, so animate binds them again; clearing the flag lets the "too many
        // agents" error be logged once more.
        e.refused = false;
        if (NavMeshAgent* a = e.agent.get()) {
            a->hasPath_ = false;
            a->arrived_ = false;
            a->bound_ = false;
            a->status_ = NavMeshPathStatus::PathInvalid;
        }
    }
}

// Puts the agent into the crowd at its body's position, without a path. Returns false when there
// is no mesh, no entry for the agent or no free slot.
bool NavSystem::bindAgent(NavMeshAgent* a) {
    ensureMesh();
    if (!rt_) return false;
    AgentEntry* entry = nullptr;
    for (auto& e : agents_)
        if (e.key == a && e.agent) entry = &e;
    if (!entry) return false;
    // An agent already in the crowd keeps its slot and its path, so callers may call this every
    // time before they use the index.
    if (entry->crowd >= 0) return true;
    dtCrowdAgentParams p{};
    p.radius = settings_.agentRadius;
    p.height = settings_.agentHeight;
    p.maxAcceleration = std::max(0.0f, a->acceleration);
    p.maxSpeed = a->isStopped ? 0.0f : std::max(0.0f, a->speed);
    // Both ranges grow with the radius: a radius of 0.5 looks 6 units around for neighbours and 15
    // units along the path for shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    glm::vec3 body = a->transform()->position();
    int bound = static_cast<int>(
        std::count_if(agents_.begin(), agents_.end(), [](const AgentEntry& e) { return e.crowd >= 0; }));
    int idx = bound < kMaxAgents ? rt_->crowd->addAgent(fp(body), &p) : -1;
    if (idx < 0) {
        // animate tries again every frame, so the flag keeps this to one error per entry until
        // unbindAll clears it.
        if (!entry->refused)
            Log::Error("navigation: ", a->object()->path(), ": too many agents (at most ", kMaxAgents,
                       "; raise NavSystem::kMaxAgents)");
        entry->refused = true;
        return false;
    }
    setCrowd(*entry, idx);
    // The crowd may have placed the agent on the mesh a little away from the body. Starting from
    // the crowd's position means the body is not moved until the simulation itself moves.
    a->lastSim_ = vec(rt_->crowd->getAgent(idx)->npos);
    a->writtenVersion_ = a->transform()->version();
    a->bound_ = true;
    a->hasPath_ = false;
    a->arrived_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;
    return true;
}

// Plans the whole path at once and hands it to the crowd as a finished corridor. The agent must be
// bound. The old path is dropped first, so a failed plan leaves no path and PathInvalid.
bool NavSystem::planAgent(NavMeshAgent* a, const glm::vec3& target) {
    int idx = crowdIndexOf(a);
    if (idx < 0) return false;
    dtCrowdAgent* ag = rt_->crowd->getEditableAgent(idx);
    a->destination_ = target;
    a->hasPath_ = false;
    a->arrived_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;

    glm::vec3 start = vec(ag->npos);
    dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !startRef || !rt_->mesh->isValidPolyRef(startRef)) {
        // Bound off the mesh, or its polygon was carved away: start from the nearest point.
        glm::vec3 onMesh;
        startRef = rt_->nearest(start, rt_->extents, onMesh);
        if (startRef) {
            start = onMesh;
            dtVcopy(ag->npos, fp(start));
            ag->corridor.reset(startRef, fp(start));
            ag->state = DT_CROWDAGENT_STATE_WALKING;
        }
    }
    glm::vec3 end;
    // A zero reference means nothing was found, and it carries through: no start gives no end, no
    // end gives n = 0, and the plan fails below.
    dtPolyRef endRef = startRef ? rt_->nearest(target, rt_->extents, end) : 0;
    std::vector<dtPolyRef>& polys = rt_->pathScratch;
    bool partial = false;
    int n = endRef ? rt_->plan(startRef, start, endRef, end, polys.data(), kMaxPathPolys, partial) : 0;
    if (n == 0) {
        rt_->crowd->resetMoveTarget(idx);
        return false;
    }
    // The corridor holds fewer polygons than a plan may return. With n = kMaxCorridor + 10 the
    // last 10 are left out, and the corridor then ends at the point of its last kept polygon
    // nearest to the true end.
    int kept = std::min(n, kMaxCorridor);
    glm::vec3 corridorEnd = end;
    if (kept < n) {
        float c[3];
        rt_->query->closestPointOnPoly(polys[kept - 1], fp(end), c, nullptr);
        corridorEnd = vec(c);
    }
    // reset sets the corridor's position, which setCorridor does not touch, so it has to run
    // first.
    ag->corridor.reset(startRef, fp(start));
    ag->corridor.setCorridor(fp(corridorEnd), polys.data(), kept);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    // This must be the corridor's last polygon: the crowd compares the two as the path runs out
    // and replans by itself when they differ.
    ag->targetRef = polys[kept - 1];
    dtVcopy(ag->targetPos, fp(corridorEnd));
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->partial = partial || kept < n;
    a->hasPath_ = true;
    // The true end, not the cut one, so agentRemainingDistance also counts the part that did not
    // fit in the corridor.
    a->pathEnd_ = end;
    a->status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    // Already there: a destination set again every frame must not make an arrived agent creep.
    a->arrived_ = agentRemainingDistance(a) <= std::max(a->stoppingDistance, kArrivalTolerance);
    return true;
}

bool NavSystem::setAgentDestination(NavMeshAgent* a, const glm::vec3& target) {
    if (!finite(target)) {
        Log::Warn("navigation: ", a->object()->path(), ": SetDestination: the target must be finite numbers; ignored");
        return false;
    }
    if (!bindAgent(a)) return false;
    // Obstacles are brought up to date before planning, so the path is made on the current mesh.
    syncObstacles();
    return planAgent(a, target);
}

void NavSystem::replanAgents(const std::vector<ChangedArea>& changed) {
    // A corridor through a rebuilt tile holds polygons that are gone; the others still hold.
    auto crosses = [&](const dtCrowdAgent* ag) {
        const dtPathCorridor& c = ag->corridor;
        const dtMeshTile* last = nullptr;
        for (int i = 0; i < c.getPathCount(); ++i) {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            if (dtStatusFailed(rt_->mesh->getTileAndPolyByRef(c.getPath()[i], &tile, &poly))) return true;
            // Neighbouring polygons often share a tile, so its bounds are tested once for each run
            // of them.
            if (tile == last) continue;
            last = tile;
            const float* mn = tile->header->bmin;
            const float* mx = tile->header->bmax;
            // Overlap in x and z only; height is ignored and touching edges count. A tile from x 0
            // to 10 meets an area from 8 to 12, since 0 <= 12 and 10 >= 8.
            for (const ChangedArea& a : changed)
                if (mn[0] <= a.maxX && mx[0] >= a.minX && mn[2] <= a.maxZ && mx[2] >= a.minZ) return true;
        }
        return false;
    };
    for (auto& e : agents_) {
        NavMeshAgent* a = e.agent.get();
        if (!a || e.crowd < 0 || !a->hasPath_) continue;
        // A partial path is replanned after a change anywhere, because an opening far from its
        // corridor may now let it reach the target.
        if (a->status_ == NavMeshPathStatus::PathPartial || crosses(rt_->crowd->getAgent(e.crowd))) {
            ++replans_;
            planAgent(a, a->destination_);
        }
    }
}

void NavSystem::resetAgentPath(NavMeshAgent* a) {
    int idx = crowdIndexOf(a);
    if (idx >= 0) rt_->crowd->resetMoveTarget(idx);
    a->hasPath_ = false;
    a->arrived_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;
}

bool NavSystem::warpAgent(NavMeshAgent* a, const glm::vec3& pos) {
    if (!finite(pos)) {
        Log::Warn("navigation: ", a->object()->path(), ": Warp: the position must be finite numbers; ignored");
        return false;
    }
    if (!bindAgent(a)) return false;
    glm::vec3 onMesh;
    // Checked before anything is changed, so a warp to a place with no mesh nearby leaves the
    // agent and its path as they were.
    if (!rt_->nearest(pos, rt_->extents, onMesh)) return false;
    for (auto& e : agents_) {
        if (e.key != a || e.crowd < 0) continue;
        rt_->crowd->removeAgent(e.crowd);
        // Without this bindAgent would return early as already bound. The body is moved before
        // that call because binding starts from the body's position; the path does not survive a
        // warp.
        setCrowd(e, -1);
    }
    a->transform()->setPosition(onMesh);
    a->bound_ = false;
    return bindAgent(a);
}

// Length along the corridor plus a straight line to the true end: 7 along it and 3 beyond give 10.
// Without a path it is infinite, so no arrival test can pass.
float NavSystem::agentRemainingDistance(const NavMeshAgent* a) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    int idx = crowdIndexOf(a);
    if (idx < 0 || !a->hasPath_) return inf;
    const dtCrowdAgent* ag = rt_->crowd->getAgent(idx);
    glm::vec3 pos = vec(ag->npos);
    const dtPathCorridor& c = ag->corridor;
    if (c.getPathCount() == 0) return glm::distance(pos, a->pathEnd_);
    glm::vec3 last;
    float d = rt_->straightLength(pos, vec(c.getTarget()), c.getPath(), c.getPathCount(), last);
    // A path cut short for the corridor continues in a straight line to its true end.
    return d + glm::distance(last, a->pathEnd_);
}

glm::vec3 NavSystem::agentVelocity(const NavMeshAgent* a) const {
    int idx = crowdIndexOf(a);
    if (idx < 0 || !rt_) return glm::vec3(0);
    return vec(rt_->crowd->getAgent(idx)->vel);
}

std::optional<glm::vec3> NavSystem::agentSimPosition(const NavMeshAgent* a) const {
    int idx = crowdIndexOf(a);
    if (idx < 0 || !rt_) return std::nullopt;
    return vec(rt_->crowd->getAgent(idx)->npos);
}

// ---- the frame ----------------------------------------------------------------------------------

void NavSystem::animate(float dt) {
    // Agents destroyed without agentDisabled are dropped here, and their crowd slots are freed for
    // the binding below.
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                                 [&](const AgentEntry& e) {
                                     if (e.agent) return false;
                                     if (e.crowd >= 0 && rt_) rt_->crowd->removeAgent(e.crowd);
                                     return true;
                                 }),
                  agents_.end());
    if (agents_.empty() && obstacles_.empty()) return;
    ensureMesh();
    if (!rt_) return;
    syncObstacles(true);
    dtCrowd& crowd = *rt_->crowd;

    // Nothing here adds or removes entries (no component hook runs), so the list is walked as it is.
    std::vector<NavMeshAgent*>& moving = moving_;
    moving.clear();
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* a = agents_[i].agent.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        if (a->crowd_ < 0) {
            if (!bindAgent(a)) continue;
        } else if (a->updatePosition && a->writtenVersion_ != a->transform()->version()) {
            // The body was moved by someone else (or updatePosition was off): the agent follows it.
            bool hadPath = a->hasPath_;
            // Saved before unbind, which clears hasPath_; the path is then planned again from the
            // new place.
            glm::vec3 dest = a->destination_;
            unbind(a);
            if (!bindAgent(a)) continue;
            if (hadPath) planAgent(a, dest);
        }
        int idx = crowdIndexOf(a);
        dtCrowdAgent* ag = crowd.getEditableAgent(idx);
        dtCrowdAgentParams p = ag->params;
        p.maxAcceleration = std::max(0.0f, a->acceleration);
        p.maxSpeed = (a->isStopped || a->arrived_) ? 0.0f : std::max(0.0f, a->speed);
        crowd.updateAgentParameters(idx, &p);
        // A top speed of zero alone would let the agent slow down at its acceleration limit;
        // clearing the velocities stops it at once.
        if (a->isStopped || a->arrived_) {
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        moving.push_back(a);
    }
    holdStandIns();
    if (dt > 0) crowd.update(dt, nullptr);
    holdStandIns();

    for (NavMeshAgent* a : moving) {
        int idx = crowdIndexOf(a);
        if (idx < 0) continue;
        dtCrowdAgent* ag = crowd.getEditableAgent(idx);
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            a->hasPath_ = false;
            a->status_ = NavMeshPathStatus::PathInvalid;
        }
        // The tolerance lets an agent with a stoppingDistance of 0 arrive too. Once set, arrived_
        // holds the agent still until a new plan, a reset or an unbind clears it.
        if (a->hasPath_ && !a->arrived_ &&
            agentRemainingDistance(a) <= std::max(a->stoppingDistance, kArrivalTolerance)) {
            a->arrived_ = true;
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        glm::vec3 sim = vec(ag->npos);
        // The version is recorded at the end of the loop, after both writes to the transform, so
        // that the next frame does not take them for a move by someone else.
        Transform* t = a->transform();
        if (a->updatePosition && glm::distance(sim, a->lastSim_) > 1e-5f) t->setPosition(sim);
        a->lastSim_ = sim;
        glm::vec3 v = vec(ag->vel);
        // The limit is on the squared speed, so below 0.01 units a second the facing is kept
        // instead of following noise.
        if (a->updateRotation && a->angularSpeed > 0 && (v.x * v.x + v.z * v.z) > 1e-4f) {
            glm::vec3 f = t->forward();
            float yaw = std::atan2(f.x, f.z);
            float want = std::atan2(v.x, v.z);
            // Brings the turn into half a circle either way: from 170 to -170 degrees the raw
            // difference is -340, which becomes +20. At 120 degrees a second and dt 0.02 the clamp
            // then allows 2.4 of it this frame.
            float diff = std::remainder(want - yaw, 2.0f * glm::pi<float>());
            float step = glm::radians(a->angularSpeed) * dt;
            yaw += std::clamp(diff, -step, step);
            // Built from the yaw alone, so any pitch or roll of the body is dropped.
            t->setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        }
        // While the agent does not drive the body, the next switch-on re-binds it to the body.
        a->writtenVersion_ = a->updatePosition ? t->version() : 0;
    }
}

}  // namespace eng
