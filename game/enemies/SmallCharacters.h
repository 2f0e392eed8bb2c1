// Small pieces characters and scenes use: a demonstration chaser, a head that looks at a point in
// the animator's look-at pass, a plain turner toward a target, a zone that plays an animator state
// when the player walks in, and the marker that names an enemy to the second player stack.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace eng

class EnemyDemo : public eng::Component {
public:
    eng::Ref<eng::SceneObject> player;
    float MobDistanceRun = 4;  // metres within which it chases
    eng::Ref<eng::NavMeshAgent> agent;

private:
    void Start() override;
    void Update() override;
};

class IKLook : public eng::Component {
public:
    eng::Ref<eng::Transform> enemyHead;  // the point the head looks at
    eng::Ref<eng::Animator> animator;
    bool ikactive = false;

private:
    void OnAnimatorIK(int layer) override;
};

class LookAt : public eng::Component {
public:
    eng::Ref<eng::Transform> target;

private:
    void Update() override;
};

class SafeZone : public eng::Component {
public:
    eng::Ref<eng::Animator> myAnimator;
    std::string safeTP = "safe";  // the state played from its start on the base layer

private:
    void OnTriggerEnter(eng::Collider* otro) override;
};

class EnemyBehaviour : public eng::Component {};
