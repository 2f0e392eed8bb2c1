// A debugging probe: writes to the debug log what its object looks at when the scene's interactable
// lies within its view range. No scene places it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"

class Tess_Scripts : public eng::Component {
public:
    static constexpr const char* kTextoInteractivo = "Looking at an interactable: ";
    static constexpr const char* kTextoOtro = "Looking at something else: ";

    eng::Ref<eng::SceneObject> enemigo, jugador;
    eng::Ref<eng::SceneObject> Item;  // the object with the interactable tag, found every frame
    eng::Ref<eng::Transform> ojos, pechoJugador;
    float anguloVista = 120;  // degrees either side of the facing
    float largoRayo = 3.5f;
    bool _perderDeVista = false;
    eng::LayerMask layer;

    bool EnRangoDeVision(const eng::Transform& item) const;

private:
    void Update() override;
};
