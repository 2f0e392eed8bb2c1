/*
 * Moves a jaw in two independent ways: Abrir plays an animator state, while Rotar turns the
 * transform by code, holds the pose and puts it back.
 */
#include "game/enemies/EN_Mandibula.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void EN_Mandibula::Abrir() {
    if (!animator) return;
    animator->Rebind();
    animator->Play(kEstadoAbrir);
}

eng::Routine EN_Mandibula::Rotar() {
    rotando = true;
    glm::quat inicio = transform()->localRotation();
    // Multiplying on the right turns the jaw about its own X axis, starting from its current pose.
    glm::quat fin = inicio * glm::angleAxis(glm::radians(grados), glm::vec3(1, 0, 0));
    float t = 0;
    while (t < 1) {
        // A linear blend of quaternions loses unit length, hence the normalize. With a time of 1 s
        // and frames of 0.25 s, t takes 0, 0.25, 0.5 and 0.75; the loop then ends and the exact
        // final pose is set below.
        transform()->setLocalRotation(glm::normalize(glm::lerp(inicio, fin, t)));
        // A zero time completes at the first check.
        t = tiempoDeRotacion > 0 ? t + eng::Time::deltaTime() / tiempoDeRotacion : 1;
        co_await eng::NextFrame();
    }
    transform()->setLocalRotation(fin);
    co_await eng::WaitSeconds(kEspera);
    transform()->setLocalRotation(inicio);
    rotando = false;
}

ENG_REGISTER(EN_Mandibula) {
    r.field("animator", &EN_Mandibula::animator);
    r.field("tiempoDeRotacion", &EN_Mandibula::tiempoDeRotacion);
    r.field("grados", &EN_Mandibula::grados);
    r.field("rotando", &EN_Mandibula::rotando);
    r.method("Abrir", &EN_Mandibula::Abrir);
    r.method("Rotar", &EN_Mandibula::Rotar);
}
