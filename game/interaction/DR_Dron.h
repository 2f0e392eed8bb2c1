// The remote-controlled toy vehicle: a pickable item that can also be driven. With the vehicle on
// the floor and in view and the hands empty, the steering-wheel action switches the view to its
// own camera, freezes the player and puts up the driving buttons; its body is driven every
// physics step. Its magnet snaps its designated key to itself when the two come close, and the
// hand on the vehicle then takes the key.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/IT_Recogible.h"

class DR_Iman;

class DR_Dron : public IT_Recogible {
public:
    static constexpr float kVolumenMotor = 0.6f;
    static constexpr float kRapidezVolumen = 2;  // of the motor volume's easing, per second
    // Rotation about X and Z frozen, and nothing else, inside a blocking zone.
    static constexpr auto kRestriccionBloqueo =
        eng::RigidbodyConstraints::FreezeRotationX | eng::RigidbodyConstraints::FreezeRotationZ;

    eng::Ref<JG_Jugador> jugador;
    eng::Ref<eng::SceneObject> camara;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<DR_Iman> iman;
    eng::Ref<eng::SceneObject> canvasInterferencia;
    float velocidad = 1;  // top forward speed, units per second
    float torque = 1;     // top turning rate, radians per second
    float s_Velocidad = 50;
    float s_Rotacion = 50;
    bool enZonaBloqueo = false;
    float velocidadActual = 0;
    float giroActual = 0;
    float volumenMotor = kVolumenMotor;
    int direccion = 0;    // -1 left, 0, +1 right
    int aceleracion = 0;  // +1 forward, 0, -1 brake or reverse
    eng::RigidbodyConstraints restriccionesOriginales = eng::RigidbodyConstraints::None;

    bool Usando() const { return usando_; }

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void DejarDeManejar();

private:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerStay(eng::Collider* otro) override;
    void Manejar();
    void trazar(const char* accion) const;

    bool usando_ = false;
};

// The magnet on the vehicle: holds its one key once the key comes within half a unit.
class DR_Iman : public eng::Component {
public:
    static constexpr float kAlcance = 0.5f;

    glm::vec3 posicionLlave{0};
    glm::vec3 rotacionLlave{0};  // Euler degrees
    bool llaveEnIman = false;
    eng::Ref<eng::Transform> llave;  // cleared once the key is taken: it never comes back

    void SoltarLlave();

private:
    void Start() override;
    void Update() override;
    void Atraer();
    eng::Ref<DR_Dron> dron_;
    eng::Ref<IT_Recogible> llaveItem_;
};

// The key the magnet lifts (and the gun box asks for).
class DR_Llave : public IT_Recogible {
protected:
    void Start() override;
};
