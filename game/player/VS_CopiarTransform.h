// Followers: one copies a target's position after every frame; the death-camera rig's follower
// copies one of four targets' positions and a yaw every frame.
#pragma once

#include "engine/core/Component.h"

class VS_CopiarTransform : public eng::Component {
public:
    eng::Ref<eng::Transform> objetivo;

private:
    void LateUpdate() override;
};

class EX_CopiarTransform_Eje_Y : public eng::Component {
public:
    eng::Ref<eng::Transform> objetivoPosicion, objetivoPosicionA, objetivoPosicionHK, objetivoPosicionQuil;
    eng::Ref<eng::Transform> objetivoRotacion;  // the yaw source for every target
    bool copiando = true;
    bool copiandoA = false, copiandoHK = false, copiandoQuil = false;

    // At once: t's position and a rotation of t's yaw alone.
    void AsignarTransform(eng::Transform* t);

private:
    void Update() override;
};
