// The third chapter's claw machine and its coin dispenser. A coin inserted hands the player's body
// over to the machine: its camera shows, the six machine controls replace the default ones, two
// rail carriages move under the arrows, and the drop control runs the claw's cycle (down, close,
// grab, up, back to the chute, let go). A prize let go is thrown out as a pickable object.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/interaction/IT_Interactivo.h"
#include "game/interaction/IT_Recogible.h"

class JG_Jugador;

class PZ_3_Moneda : public IT_Recogible {
protected:
    void Start() override;
};

class PZ_3_Gancho : public eng::Component {
public:
    static inline const std::string kAbrir = "Open", kCerrar = "Close";  // the claw's triggers
    static constexpr float kEsperaLiberar = 0.5f;

    eng::Ref<eng::Transform> objetoAtrapable;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Transform> posicionExpulsion;
    glm::vec3 fuerzaExpulsion{0};
    bool sujetando = false;
    bool alAlcance = false;

    void IntentarRecoger();
    void CerrarGancho();
    void Soltar();
    void Liberar();

private:
    void OnTriggerStay(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
    void disparar(const std::string& trigger);
};

class PZ_3_Maquina : public IT_Interactivo {
public:
    static constexpr float kEsperaAbajo = 0.3f, kEsperaCerrar = 0.5f, kEsperaArriba = 0.4f, kEsperaVuelta = 0.3f;
    static constexpr float kVolumenMotor = 0.2f, kRapidezUso = 7, kRapidezReposo = 3;

    eng::Ref<JG_Jugador> jugador;
    eng::Ref<eng::Transform> controlador_H;
    eng::Ref<eng::Transform> controlador_V;
    eng::Ref<PZ_3_Gancho> gancho;
    eng::Ref<eng::Camera> camara;
    eng::Ref<eng::AudioSource> audioSource;
    float velocidad_H = 0.5f, velocidad_V = 0.5f;
    float minimo_C = -0.5f, maximo_C = 0.5f;
    float minimo_G = -0.6f, maximo_G = 0;
    float eje1 = 0, eje2 = 0;
    bool enUso = false;
    bool ganchoOcupado = false;
    eng::RoutineHandle corrutinaGancho;
    bool sonidoIniciado = false;
    std::string observacion = "It takes a coin.";
    int entradaVertical = 0;
    int entradaHorizontal = 0;

    static const std::vector<Accion_Interaccion>& Acciones();

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Usar();
    void DejarDeUsar();
    eng::Routine UsarGancho();
    eng::Routine Sonido();
    static int CalcularDireccion(float actual, float objetivo) {
        return actual < objetivo ? 1 : actual > objetivo ? -1 : 0;
    }

private:
    void OnEnable() override { VisibleParaMano(true); }
    void Start() override;
    void Update() override;
};

class PZ_3_Maquina_Moneda : public IT_Interactivo {
public:
    static constexpr float kTemblor = 1.5f, kPaso = 0.07f;

    glm::vec3 posicionSalida{0, -0.16f, -0.75f};
    float fuerzaSalida = 2.0f;
    float amplitudTemblor = 0.75f;
    bool lanzando = false;
    eng::RoutineHandle corrutinaLanzar;
    eng::Ref<eng::SceneObject> monedaPrefab;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    eng::Routine LanzarMoneda();

private:
    void OnEnable() override { VisibleParaMano(true); }
};
