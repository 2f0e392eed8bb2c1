// The first-person arm that holds what was picked up: it follows the camera with its turning
// smoothed, takes the pose of the item in hand from three tables, mirrors itself for the left
// hand, and eases in from a start pose to its rest pose.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

class IT_Recogible;

// A pose for one particular item.
struct JG_Brazo_Contenedor {
    std::string nombrePosicionAnimacion;
    eng::Ref<IT_Recogible> elemento;
};
// A pose for every item of exactly the type of elemento.
struct JG_Brazo_Contenedor_Repetidos {
    std::string nombrePosicionAnimacion;
    eng::Ref<IT_Recogible> elemento;
};
// A pose that shows a fixed object of the arm, found by its name, instead of the item.
struct JG_Brazo_Contenedor_Estaticos {
    std::string nombrePosicionAnimacion;
    eng::Ref<eng::SceneObject> objeto;
};

class JG_Brazo : public eng::Component {
public:
    enum class Lado { Derecho, Izquierdo };

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Transform> brazoAnimacion;
    eng::Ref<eng::SceneObject> brazoAnimado;  // held items are parented to it
    eng::Ref<eng::Renderer> skinnedMeshRenderer;
    eng::Ref<eng::Transform> camara;
    float suavidad = 10;  // per second
    eng::Ref<eng::Animator> animatorBrazoMovimiento;
    glm::vec3 posicionInicial{0};
    glm::vec3 rotacionInicial{0};  // Euler degrees
    float velocidad = 5;           // per second
    std::vector<JG_Brazo_Contenedor> brazoElementos;
    std::vector<JG_Brazo_Contenedor_Repetidos> brazoElementosRepetidos;
    std::vector<JG_Brazo_Contenedor_Estaticos> brazoObjetosEstaticos;
    glm::vec3 posicionReposo{0};
    glm::quat rotacionReposo{1, 0, 0, 0};
    eng::RoutineHandle corrutinaRotar;

    // With an item and the blank text, the item itself is held; with no item, the fixed arm
    // object of that name stands in for it.
    void Activar(IT_Recogible* elemento, Lado lado, const std::string& objetoBrazo);
    void Desactivar();
    void ActivateNow();
    void Escondido(bool estado);
    void ReproducirAnimacion(std::string animacion);
    // Not started: Activar starts it. It never ends by itself.
    eng::Routine AnimacionRotar();

private:
    void Start() override;
    void LateUpdate() override;
    void mostrarEstaticos(bool on);
};
