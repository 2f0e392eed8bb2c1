/*
 * Tells when the player is inside small zones and passes that on. The ladder zone keeps inLadder
 * from trigger callbacks while the body collides and from a position test while it does not, and
 * raises its event when that flag and the held climb control agree. The no-crouch zone only writes
 * a flag on the controller.
 */
#include "game/player/ColliderCrouscher.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_Tags.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_Input.h"
#include "game/player/LadderScript.h"

void ColliderCrouscher::Start() { laddeer = world().FindObjectOfType<LadderScript>(); }

// A scene without the desktop ladder has no climb control to read: the zone then never fires.
bool ColliderCrouscher::trepando() const { return laddeer && laddeer->buttonpressed; }

void ColliderCrouscher::entrada() {
    if (trepando() && JuegoDeEscritorio()) eventI.Invoke();
}

void ColliderCrouscher::OnTriggerEnter(eng::Collider* otro) {
    if (otro->object()->CompareTag(ES_Tags::Jugador)) inLadder = true;
    entrada();
}

void ColliderCrouscher::OnTriggerExit(eng::Collider* otro) {
    // A climbing body stops colliding and so leaves every trigger; the zone then goes by the
    // body's place (Update).
    if (!otro->object()->CompareTag(ES_Tags::Jugador) || !otro->enabled()) return;
    inLadder = false;
}

void ColliderCrouscher::Update() {
    eng::CharacterController* cuerpo = laddeer ? laddeer->playerInput.get() : nullptr;
    if (cuerpo && !cuerpo->enabled()) {
        eng::Collider* zona = GetComponent<eng::Collider>();
        bool dentro = zona && CuerpoEnZona(*cuerpo, *zona);
        if (dentro && !inLadder) {
            inLadder = true;
            // No trigger callback comes for a disabled body, so the entry is made by hand; the
            // inLadder test above keeps it to one call per entry.
            entrada();
        }
        if (!dentro) inLadder = false;
    }
    // Raised again on every frame of the climb, so listeners must bear repeats; on the frame of an
    // entry they can be called twice.
    if (trepando() && inLadder) eventI.Invoke();
}

void PlayerZoneDontCrouch::marcar(eng::Collider* otro, bool dentro) {
    if (!otro->object()->CompareTag(ES_Tags::Jugador)) return;
    if (auto* c = world().FindObjectOfType<FP_Controller>()) c->playerInCrouchZone = dentro;
}
void PlayerZoneDontCrouch::OnTriggerEnter(eng::Collider* otro) { marcar(otro, true); }
void PlayerZoneDontCrouch::OnTriggerExit(eng::Collider* otro) { marcar(otro, false); }

ENG_REGISTER(ColliderCrouscher) {
    r.field("eventI", &ColliderCrouscher::eventI);
    r.field("inLadder", &ColliderCrouscher::inLadder);
}
ENG_REGISTER(crouchingiNVOKE) {
    r.field("controlador", &crouchingiNVOKE::controlador);
    r.method("OnCrouch", &crouchingiNVOKE::OnCrouch);
}
ENG_REGISTER(PlayerZoneDontCrouch) {}
ENG_REGISTER(BarrierBackPlayer) {}
