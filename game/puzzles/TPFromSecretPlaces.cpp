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
    if (player) player->setEnabled(false);
    lerpTp = true;
    if (eng::Trace::Enabled()) {
        glm::vec3 a = point1 ? point1->position() : glm::vec3(0);
        eng::Trace::Record("teleport", {{"object", object()->path()},
                                        {"player", Player_ ? Player_->object()->path() : ""},
                                        {"glide", duracion()},
                                        {"to", {a.x, a.y, a.z}}});
    }
    co_await eng::WaitSeconds(duracion());
    lerpTp = false;
    if (player) player->setEnabled(true);
}

void TPFromSecretPlaces::FixedUpdate() {
    if (!lerpTp || !Player_ || !point1) return;
    const float t = std::clamp(speedTransform, 0.0f, 1.0f);
    Player_->setPosition(glm::mix(Player_->position(), point1->position(), t));
    // Blended along the shorter way and normalised.
    glm::quat a = Player_->rotation(), b = point1->rotation();
    if (glm::dot(a, b) < 0) b = -b;
    Player_->setRotation(glm::normalize(a * (1 - t) + b * t));
    paso();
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
