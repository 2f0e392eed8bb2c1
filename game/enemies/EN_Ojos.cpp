#include "game/enemies/EN_Ojos.h"

#include "engine/core/Transform.h"

void EN_Ojos::Update() {
    if (!mirada) return;
    transform()->LookAt(mirada->position(), transform()->up());
    // The eye models face along their local x axis.
    transform()->Rotate(glm::vec3(0, -90, 0));
}

ENG_REGISTER(EN_Ojos) { r.field("mirada", &EN_Ojos::mirada); }
