// The bear trap: an armed trap catches the player who steps in (movement stops, the carried item
// drops, the first two enemies hear it) until taps or presses of the steering key empty its grip,
// or an enemy attacks, or fear kills; it snaps shut on a thrown item instead. Unused, it goes 30 s
// after it was placed. SpawnBearTrap places one at a fixed point by a chance, as the main enemy
// does on its alerts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathCodecs.h"

namespace eng {
class Animator;
class Button;
class CharacterController;
class Image;
class Rigidbody;
}  // namespace eng
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
class JG_Jugador;
class FP_Input;
class Fear;

class BearTrapVs5 : public eng::Component {
public:
    static constexpr float kVida = 30.0f;   // seconds an unused trap stays
    static constexpr float kRetiro = 1.5f;  // seconds from the release or the snap to its removal
    static constexpr float kVolumen = 0.3f;
    static constexpr float kTironMin = 0.05f, kTironMax = 0.5f;
    // The trap's own tags: the overlay, the escape button's object.
    static constexpr const char* kEtiquetaPantalla = "TrappedScreen";
    static constexpr const char* kEtiquetaBoton = "UntrapControl";
    // Animator states: the bar's and the jaws'.
    static constexpr const char* kBarraMostrar = "Show";
    static constexpr const char* kBarraOcultar = "Hide";
    static constexpr const char* kCerrar = "Snap";
    static constexpr const char* kAbrir = "Open";

    eng::Ref<eng::SceneObject> trappedScreen;
    eng::Ref<eng::SceneObject> UntrBut;
    eng::Ref<eng::Button> UntrappedButton;
    bool trapped = false;
    eng::Ref<eng::Image> barTrapped;
    float trapAmount = 1;
    float randon = 0;  // drawn at start
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Rigidbody> rigidbody;
    eng::Ref<eng::CharacterController> contr;
    bool dontUsed = true;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<EN_EnemigoHK> enemigoHK;
    eng::Ref<eng::Animator> textFillAnim;
    eng::Ref<JG_Jugador> jugador;

    // One escape tap.
    void untrappedTry();
    // A trap placed at en (the main enemy's and the spawner's drop), its clip played at sonidoEn.
    static void Colocar(eng::World& w, eng::SceneObject* trampa, glm::vec3 en, glm::vec3 sonidoEn);
    eng::Routine liveTime();

private:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnDestroy() override;

    bool algunoAtaca() const;
    void cerrarse();
    void soltar();
    void barra(float llenado);
    void quitarEscucha();
    void trazar(const char* cambio) const;

    bool jugadorSujeto_ = false;  // trapped holding the player (not an item)
    int escucha_ = -1;            // the escape button's listener, while the trap holds the player
    eng::Ref<FP_Input> entrada_;
    eng::Ref<Fear> miedo_;
};

class SpawnBearTrap : public eng::Component {
public:
    static constexpr float kEsperaMin = 0.5f, kEsperaMax = 4.0f;  // seconds

    float _percentSpawn = 0;
    eng::Ref<eng::SceneObject> capcan;
    eng::Ref<eng::Transform> spawnCapcan;
    glm::vec3 spawnCapcanV{0};

    void spawnCapCan() { StartRoutine(spawnCapCoro()); }
    eng::Routine spawnCapCoro();
};
