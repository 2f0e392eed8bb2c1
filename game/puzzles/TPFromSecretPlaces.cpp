/*
 * Glides the player's body to a point when the player enters a trigger. PlayerTp runs the
 * timeline: it shows the message, switches the controller off, waits and switches it on again.
 * FixedUpdate does the moving in between, and lerpTp is the gate the two share.
 */
#include "game/puzzles/TPFromSecretPlaces.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/player/FP_Controller.h"
#include "game/puzzles/EventTriggerEnterExit.h"
#include "game/ui/UI_Canvas.h"

void TPFromSecretPlaces::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    StartRoutine(PlayerTp(), "PlayerTp");
}

eng::Routine TPFromSecretPlaces::PlayerTp() {
    co_await eng::NextFrame();
    UI_Canvas::Observar(SpecialInfo);
    // The length passed here is only recorded; the wait below is what ends the glide. Both ask
    // duracion(), so a subclass changes them together.
    EmpezarDeslizamiento(*this, player.get(), lerpTp, Player_.get(), point1.get(), duracion());
    co_await eng::WaitSeconds(duracion());
    TerminarDeslizamiento(player.get(), lerpTp);
}

void TPFromSecretPlaces::FixedUpdate() {
    // With no player or point the body stays put, though PlayerTp still runs its full course.
    if (!lerpTp || !Player_ || !point1) return;
    PasoDeslizamiento(Player_.get(), point1.get(), std::clamp(speedTransform, 0.0f, 1.0f));
    paso();
}

void EmpezarDeslizamiento(const eng::Component& quien, eng::CharacterController* cc, bool& lerpTp,
                          const eng::Transform* jugador, const eng::Transform* punto, float segundos) {
    if (cc) cc->setEnabled(false);
    lerpTp = true;
    if (!eng::Trace::Enabled()) return;
    glm::vec3 a = punto ? punto->position() : glm::vec3(0);
    eng::Trace::Record("teleport", {{"object", quien.object()->path()},
                                    {"player", jugador ? jugador->object()->path() : ""},
                                    {"glide", segundos},
                                    {"to", {a.x, a.y, a.z}}});
}

void TerminarDeslizamiento(eng::CharacterController* cc, bool& lerpTp) {
    lerpTp = false;
    if (cc) cc->setEnabled(true);
}

void PasoDeslizamiento(eng::Transform* jugador, const eng::Transform* punto, float t) {
    // The share is taken of what remains: at t 0.2 a gap of 10 becomes 8, then 6.4. The body
    // therefore slows as it nears the point, and lands on it in one step only when t is 1.
    jugador->setPosition(glm::mix(jugador->position(), punto->position(), t));
    // Blended along the shorter way and normalised.
    glm::quat a = jugador->rotation(), b = punto->rotation();
    // A quaternion and its negative are the same turn. Flipping one when the dot product is
    // negative also keeps the blend from shrinking toward zero length, which could not be
    // normalised.
    if (glm::dot(a, b) < 0) b = -b;
    jugador->setRotation(glm::normalize(a * (1 - t) + b * t));
}

void LerpTpBrenmoor::paso() {
    if (auto* fp = world().FindObjectOfType<FP_Controller>()) fp->crouccch();
}

ENG_REGISTER(TPFromSecretPlaces) {
    r.field("Player_", &TPFromSecretPlaces::Player_);
    r.field("Head", &TPFromSecretPlaces::Head);
    r.field("point1", &TPFromSecretPlaces::point1);
    r.field("player", &TPFromSecretPlaces::player);
    r.field("playerCon", &TPFromSecretPlaces::playerCon);
    r.field("lerpTp", &TPFromSecretPlaces::lerpTp);
    r.field("SpecialInfo", &TPFromSecretPlaces::SpecialInfo);
    r.field("speedTransform", &TPFromSecretPlaces::speedTransform);
    r.method("PlayerTp", &TPFromSecretPlaces::PlayerTp);
}

ENG_REGISTER(LerpTpBrenmoor) {
    r.base<TPFromSecretPlaces>();
    r.field("timeStop", &LerpTpBrenmoor::timeStop);
}
