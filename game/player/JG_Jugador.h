// The player's state on the root of the first-person player: the references other parts reach
// the player through, the flags the enemies, traps and puzzles read, the movement and look
// locks, and the attack entries by which a killer tells the player it has been caught.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Camera.h"

class JG_Vision;
class JG_Brazo;
class JG_AnimacionMorir;
class EN_Enemigo;
class FP_Controller;
class FP_CameraLook;

class JG_Jugador : public eng::Component {
public:
    static constexpr float kSegundosReactivar = 4.5f;  // from the respawn to Reactivar
    static constexpr float kSegundosNegroConducto = 2.0f;
    static constexpr float kSegundosFundidoConducto = 1.0f;

    eng::Ref<JG_Vision> vision;
    eng::Ref<JG_Brazo> brazo;
    bool trappedJug = false;  // held by a bear trap
    eng::Ref<JG_AnimacionMorir> jugadorAnimacionMorir;
    eng::Ref<EN_Enemigo> enemigo;  // the first enemy: the vent teleport gives its sight back
    eng::Ref<FP_Controller> fp_Controller;
    eng::Ref<FP_CameraLook> fp_CameraLook;
    eng::Ref<eng::Camera> camaraJugador;
    eng::Ref<eng::AudioListener> audioListener;
    eng::Ref<eng::NavMeshObstacle> navMeshObstacle;
    eng::Ref<eng::AudioSource> audioJugador;
    eng::Ref<eng::Transform> puntoResucitacion;
    eng::Ref<eng::Animator> camaraAnimator;  // carried for the scene
    bool Reactivado = false;
    bool Muerto = false;     // nothing in the game sets it
    bool Escondido = false;  // the enemies' sight ignores the player
    bool _recolocando = false;
    bool iHideUnderBed = false;
    bool iWatchCutscene = false;  // movement and look locked for a cut-scene or death scene

    // Writes the player's camera and listener into the per-scene state, as waking does.
    void Inicializar();

    // Plain switches: none of them counts or nests.
    void BloquearMovimiento();
    void DesbloquearMovimiento();
    void BloquearMovimientoCap();
    void DesbloquearMovimientoCap();
    void ActivarCamara();
    void DesactivarCamara();
    void Obstaculo(bool estado);
    void Reactivar() { Reactivado = true; }

    // The five differ only in the death scene they start.
    void Es_Atacado();
    void Es_Atacado2();
    void Es_AtacadoIlv();
    void Es_AtacadoHK();
    void Es_AtacadoQuil();

    void Recolocar_Y_Despertar();
    // The vent teleport with a black-screen cut; ignored while one is under way.
    void Recolocar_Conducto(eng::Transform* origen, eng::Transform* final);
    eng::Routine RecolocarConducto(eng::Ref<eng::Transform> origen, eng::Ref<eng::Transform> final);

private:
    void Awake() override { Inicializar(); }
    void atacado(void (JG_AnimacionMorir::*escena)());
    void cuerpoYVista(bool on);
};
