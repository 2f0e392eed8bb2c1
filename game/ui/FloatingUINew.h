// Floating hint icons: a hand that hovers over an interactable on screen while the player is
// near, facing it and has a clear line to it. Two probes from the player's view mark the
// interactables in front as ready for their icon; the icon tests distance and line itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/IT_Interactivo.h"

class JG_Jugador;

class FloatingUINew : public eng::Component {
public:
    static inline const std::string kTagLienzoIconos = "FloatingCanvas";  // the icons' canvas
    static constexpr float kDistanciaMinima = 0.2f;

    eng::Ref<eng::SceneObject> player;  // found by the player tag on the first frame
    eng::Ref<eng::Image> plantillaUI;   // the icon template
    eng::Ref<eng::Image> uiUse;         // this object's own copy, under the icons' canvas
    float d1 = 0, d2 = 4;               // clamps of the distance
    bool Ready = true;                  // the icon may show
    bool noHand = true;                 // visibility events may change Ready
    eng::Ref<eng::Renderer> ObjItem;
    bool MyRenderer = false;  // ObjItem's visibility decides Ready every frame
    eng::Ref<eng::SceneObject> canvass;
    float distanciaMaxima = 4;
    eng::Ref<eng::SceneObject> MainCamera;  // the line's far end: the object with the player tag
    float hitDistance = 0;
    eng::LayerMask layerMask{eng::Physics::DefaultRaycastLayers};

    void enableImage();
    void anotherEnableImage();
    void disableImage();
    void ActualizarVision(eng::Transform*) {}

private:
    void Start() override;
    // The icon lives under the icons' canvas: it would stay on the screen where it was last shown.
    void OnDisable() override { mostrar(false); }
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void mostrar(bool on);
    void colocarIcono();  // at its object's place on the screen
};

// The sphere probe: marks ready the icon of every interactable its sphere meets.
class SphereCast : public eng::Component {
public:
    float SphereRadius = 0.3f;
    float maxDistance = 2;
    eng::LayerMask layerMask{eng::Physics::DefaultRaycastLayers};
    glm::vec3 castOrigin{0}, castDirection{0};
    float currentHitDistance = 0;
    eng::Ref<IT_Interactivo> ElementoEnVista2;  // the interactable of the last hit
    std::vector<eng::Ref<eng::SceneObject>> floatingUIsGO;
    eng::Ref<eng::SceneObject> gameo, kgmeo;  // read nowhere

private:
    void Update() override;
};

// The newer probe: stops at the first thing that is not an interactable.
class SphrNew : public eng::Component {
public:
    eng::Ref<JG_Jugador> jugador;  // read nowhere
    float distanciaMaxima = 2;
    eng::LayerMask layerMask{eng::Physics::DefaultRaycastLayers};
    eng::LayerMask layerMask2;  // read nowhere
    eng::Ref<IT_Interactivo> ElementoEnVista2;
    float SphereRad = 0.3f;

    void ActualizarVision(eng::Transform* t);

private:
    void Update() override { ActualizarVision(transform()); }
};
