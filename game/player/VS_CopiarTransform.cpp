/*
 * Makes objects trail others by copying their position, and for the second follower a yaw as well.
 * The plain follower works in LateUpdate, so it reads the target after the frame's Update calls.
 * The yaw follower polls its flags in Update and can also be snapped to a transform on demand.
 */
#include "game/player/VS_CopiarTransform.h"

#include "engine/core/Transform.h"

void VS_CopiarTransform::LateUpdate() {
    if (objetivo) transform()->setPosition(objetivo->position());
}

// A single snap that ignores the flags: a target turned to (20, 135, 5) gives (0, 135, 0) here.
void EX_CopiarTransform_Eje_Y::AsignarTransform(eng::Transform* t) {
    if (!t) return;
    transform()->SetPositionAndRotation(t->position(), eng::EulerToQuat({0, t->eulerAngles().y, 0}));
}

void EX_CopiarTransform_Eje_Y::Update() {
    const std::pair<bool, eng::Transform*> objetivos[] = {{copiando, objetivoPosicion.get()},
                                                          {copiandoA, objetivoPosicionA.get()},
                                                          {copiandoHK, objetivoPosicionHK.get()},
                                                          {copiandoQuil, objetivoPosicionQuil.get()}};
    // In that order: with several set, the last one decides the position.
    for (auto [activo, t] : objetivos) {
        if (!activo) continue;
        glm::quat giro =
            objetivoRotacion ? eng::EulerToQuat({0, objetivoRotacion->eulerAngles().y, 0}) : transform()->rotation();
        // A flag with no target keeps the position set so far: copiando with a target plus
        // copiandoHK without one still ends at objetivoPosicion.
        transform()->SetPositionAndRotation(t ? t->position() : transform()->position(), giro);
    }
}

ENG_REGISTER(VS_CopiarTransform) { r.field("objetivo", &VS_CopiarTransform::objetivo); }
ENG_REGISTER(EX_CopiarTransform_Eje_Y) {
    r.field("objetivoPosicion", &EX_CopiarTransform_Eje_Y::objetivoPosicion);
    r.field("objetivoPosicionA", &EX_CopiarTransform_Eje_Y::objetivoPosicionA);
    r.field("objetivoPosicionHK", &EX_CopiarTransform_Eje_Y::objetivoPosicionHK);
    r.field("objetivoPosicionQuil", &EX_CopiarTransform_Eje_Y::objetivoPosicionQuil);
    r.field("objetivoRotacion", &EX_CopiarTransform_Eje_Y::objetivoRotacion);
    r.field("copiando", &EX_CopiarTransform_Eje_Y::copiando);
    r.field("copiandoA", &EX_CopiarTransform_Eje_Y::copiandoA);
    r.field("copiandoHK", &EX_CopiarTransform_Eje_Y::copiandoHK);
    r.field("copiandoQuil", &EX_CopiarTransform_Eje_Y::copiandoQuil);
}
