// A drawer: slides along one local axis between its closed place and that place plus a travel;
// each press of the hand toggles it, and it eases toward where it is wanted every frame, so a
// second press turns it back from wherever it is. It can hold a placement point, which is told of
// every use.
#pragma once

#include <glm/glm.hpp>

#include "game/interaction/IT_Interactivo.h"

class OJ_Posicion;

class IT_Cajon : public IT_Interactivo {
public:
    enum class Eje { X, Y, Z };
    static constexpr float kVolumen = 0.6f;
    static constexpr float kRapidez = 5;  // the share of the remaining way per second
    static constexpr float kQuieto = 1e-4f;

    Eje eje = Eje::Y;
    float recorrido = 0;  // local units
    bool positivo = true;
    bool abierto = false;
    glm::vec3 posicionInicial{0};  // the closed place, taken on the first frame
    eng::Ref<OJ_Posicion> posicion;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;

private:
    void OnEnable() override { VisibleParaMano(true); }
    void Start() override { posicionInicial = transform()->localPosition(); }
    void Update() override;
    glm::vec3 ObtenerPosicion() const;
};
