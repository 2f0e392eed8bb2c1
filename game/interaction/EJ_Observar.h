// Examining: the object flies in front of the main camera, its model is drawn over the scene by
// the examine camera, its caption shows, the player turns it about one axis with the horizontal
// axis and cannot walk; the close word puts it back where it was.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "game/interaction/IT_Interactivo.h"

class JG_Jugador;

class EJ_Observar : public IT_Interactivo {
public:
    enum class Eje { X, Y, Z };
    // The layer that only the examine camera draws, over everything else.
    static inline const std::string kCapaObservar = "Examine";
    static inline const std::string kEjeHorizontal = "Horizontal";
    static inline const std::string kPalabraCerrar = "Cerrar";
    static constexpr float kLlegada = 0.001f;

    // The one held right now (none while nothing is examined), for the close control.
    static eng::Ref<EJ_Observar> sostenido;

    Eje eje = Eje::Y;
    float distancia = 0;
    std::string observacion;
    eng::Ref<eng::Transform> anclaje;
    glm::vec3 posicionObjetivo{0};
    glm::vec3 rotacionObjetivo{0};  // Euler degrees
    bool cambioRapido = false;
    float velocidadMovimiento = 18;
    float velocidadRotacion = 100;
    bool observando = false;
    bool sosteniendo = false;
    eng::Ref<JG_Jugador> jugador;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void AccionSecundaria(const std::string& accion);
    eng::Routine IniciarProceso();  // not started

private:
    void Awake() override;
    void controlar(bool puede) const;
    void trazar(const char* accion) const;
};

// The close control of the examine view: a button shown while something is held, whose click
// (or the interaction key on a desktop) sends the close word.
class EJ_BotonCerrar : public eng::Component {
public:
    eng::Ref<eng::SceneObject> boton;  // shown while something is held

    void Cerrar();

private:
    void Update() override;
    long long desde_ = -1;  // the frame the current hold was first seen
};
