/*
 * Gives characters and scene pieces small independent behaviours, each driven by its own engine
 * callback. They share no state and mostly do nothing while a reference they need is empty.
 */
#include "game/enemies/SmallCharacters.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_Tags.h"

void EnemyDemo::Start() {
    if (!agent) agent = GetComponent<eng::NavMeshAgent>();
}

void EnemyDemo::Update() {
    if (!player || !agent) return;
    const glm::vec3 aqui = transform()->position();
    const glm::vec3 desdeJugador = aqui - player->transform()->position();
    // Subtracting the offset from the own position gives the player's position, so this is a
    // chase. With the enemy at x = 5 and the player at x = 2, the offset 3 is under the default 4
    // and the destination is x = 2.
    if (glm::length(desdeJugador) < MobDistanceRun) agent->SetDestination(aqui - desdeJugador);
}

void IKLook::OnAnimatorIK(int) {
    if (!animator) return;
    if (!ikactive) {
        // The weight is written as 0 in each pass, so clearing ikactive releases the head.
        animator->SetLookAtWeight(0);
    } else if (enemyHead) {
        animator->SetLookAtWeight(1);
        animator->SetLookAtPosition(enemyHead->position());
    }
}

void LookAt::Update() {
    if (target) transform()->LookAt(target->position());
}

void SafeZone::OnTriggerEnter(eng::Collider* otro) {
    if (!otro || !otro->object() || !otro->object()->CompareTag(ES_Tags::Jugador) || !myAnimator) return;
    myAnimator->Play(safeTP, 0, 0);
}

ENG_REGISTER(EnemyDemo) {
    r.field("player", &EnemyDemo::player);
    r.field("MobDistanceRun", &EnemyDemo::MobDistanceRun);
    r.field("agent", &EnemyDemo::agent);
}

ENG_REGISTER(IKLook) {
    r.field("enemyHead", &IKLook::enemyHead);
    r.field("animator", &IKLook::animator);
    r.field("ikactive", &IKLook::ikactive);
}

ENG_REGISTER(LookAt) { r.field("target", &LookAt::target); }

ENG_REGISTER(SafeZone) {
    r.field("myAnimator", &SafeZone::myAnimator);
    r.field("safeTP", &SafeZone::safeTP);
}

ENG_REGISTER(EnemyBehaviour) {}
