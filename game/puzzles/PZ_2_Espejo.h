// A haunted mirror of the second chapter. Touched while its own cross is carried, it whispers and
// shakes; the third touch throws it off the wall and switches the key on. Once any mirror has
// fallen, every mirror refuses.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/IT_Interactivo.h"
#include "game/puzzles/PZ_2_Cruz.h"

class JG_Jugador;

class PZ_2_Espejo : public IT_Interactivo {
public:
    static constexpr float kEsperaGesto = 0.35f, kEsperaVoz = 1.25f;
    static constexpr float kTemblor = 0.75f, kPasoTemblor = 0.07f, kAmplitud = 0.007f;
    static constexpr float kEsperaQuieto = 3.0f;
    static constexpr int kToqueLanzar = 2;  // the third sequence throws
    // The arm's touch gesture (a state of its movement animator).
    static inline const std::string kGestoTocar = "Touch";

    // Shared by every mirror of the scene; a scene whose mirrors are all still on the wall starts
    // with it cleared, so a new game in the same run can throw one again.
    static bool _primerEspejoTirado;

    int toques = 0;
    bool _lanzado = false;
    bool vibrando = false;
    eng::RoutineHandle corrutinaVibrar;
    eng::Ref<JG_Jugador> jugador;
    eng::Ref<eng::BoxCollider> boxCollider;
    eng::Ref<eng::Rigidbody> rigidbody;
    glm::vec3 lanzar{0};
    glm::vec3 rotar{0};
    eng::Ref<eng::AudioSource> audioSource;
    std::vector<std::shared_ptr<eng::AudioClip>> scaryRuvia;
    eng::Ref<PZ_2_Cruz> cruz;
    eng::Ref<eng::SceneObject> llave;
    std::string observacionSinCruz = "It needs something holy.";
    std::string observacionOtraCruz = "This cross belongs to another mirror.";
    std::string observacionEspejoCaido = "The mirrors are quiet now.";

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Tocar();
    eng::Routine Vibrar();
    void Lanzar();
    void Desactivar_Collider();

private:
    void Awake() override;
    void Update() override;
};
