// Hiding under the bed. EC_Collider is the bed's trigger zone: inside it the hide button (or the
// desktop key) hides the player, and an enemy that has the player in sight at that moment pulls
// the player out: its figure shows at the bed after 3 s with a scream, then the screen goes black
// and that enemy's second attack catches the player (the quick kill). A pull-out cannot start
// again for 7 s. The first enemy wins over the second, the second over the third; the third's
// pull-out is finished by the first enemy's attack.
//
// EC_Camara is the free-look camera under the bed, switched on while the player hides: smoothed
// touch or mouse look within clamps, and the player's interaction ray.
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathCodecs.h"

namespace eng {
class Animator;
class Button;
class Camera;
}  // namespace eng
class JG_Jugador;
class JG_Vision;
class FP_Controller;
class FP_Input;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
class EN_Vision;
class EN_VisionIlv;
class EN_VisionHK;

class EC_Collider : public eng::Component {
public:
    static constexpr float kAntesDeLaFigura = 3.0f;  // seconds from the hiding to the figure
    static constexpr float kFiguraPrimero = 1.9f;    // the figure's time before the black
    static constexpr float kFiguraSegundo = 2.5f;
    static constexpr float kNegro = 1.5f;
    static constexpr float kRearmar = 7.0f;
    static constexpr float kVolumen = 0.15f;
    static constexpr const char* kEstadoSacar = "PullOut";  // the first enemy's figure's state

    eng::Ref<JG_Jugador> jugador;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<EN_EnemigoHK> enemigoHK;
    eng::Ref<EN_Vision> vision;
    eng::Ref<EN_VisionIlv> visionilv;
    eng::Ref<EN_VisionHK> visionHK;
    eng::Ref<eng::SceneObject> pivote;
    eng::Event Hide, unhide, killing, Akilling, vesmaraKilling, ilvellaKilling;
    eng::Ref<eng::Button> hide;
    eng::Ref<eng::Button> Unhide;
    eng::Ref<eng::SceneObject> Vesmara, Ilvetta, Vesmaraparent, blackBack;
    eng::Ref<eng::SceneObject> Ilvettaparent;  // set in the scene; the pivot turns to the first enemy's only
    eng::Ref<eng::Animator> AnimatorVesmara;
    bool ready = false;
    bool readyIlv = false;  // nothing reads it
    bool Ataca = false, AtacaIlv = false;
    bool Thump = false;
    bool killingRightNow = true;
    bool huyde = false;
    bool canHide = false;
    std::string teclaEsconderse = "h";

    void Entrar();
    void Salir();
    eng::Routine TebePizda();
    eng::Routine TebePizdaIlv();
    eng::Routine TebePizdaHk();
    eng::Routine waitKillin();

private:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;

    bool algunoAtaca() const;
    // The second attack asked for by Ataca or AtacaIlv; both flags cleared.
    void atacar();
    // A pull-out from the figure on: shown (animated: the first enemy's) with a scream for espera,
    // then black, the attack asked for by *ataque, the player out from under the bed; the black
    // goes 1.5 s later.
    eng::Routine sacar(eng::SceneObject* figura, bool animar, float espera, bool* ataque);
    void boton(eng::Button* b, bool visible);
    void sonido(bool grito);
    void trazar(const char* cambio, const char* enemigo = nullptr) const;

    eng::Ref<FP_Input> entrada_;
    bool escuchando_ = false;  // the buttons' listeners are added once, at the first entry
};

class EC_Camara : public eng::Component {
public:
    static constexpr float kSinLimite = std::numeric_limits<float>::infinity();

    float sensibilidad = 1;
    float minimoX = -60, maximoX = 60;  // yaw, degrees
    float minimoY = -30, maximoY = 30;  // pitch, degrees
    float suavidad = 10;
    eng::Ref<JG_Jugador> jugador;
    eng::Ref<FP_Controller> controlador;
    eng::Ref<FP_Input> entrada;
    eng::Ref<JG_Vision> vision;
    eng::Ref<eng::Camera> camara;
    glm::vec2 angulosIniciales{0};
    glm::vec2 entradaSuavizada{0};
    float sensibilidadActual = 0;
    float entradaX = 0, entradaY = 0;
    bool activa = false;
    float giroX = 0, giroY = 0;

    void Activar();
    void Desactivar();
    // A bound of positive infinity switches that axis's clamp off.
    static float Limitar(float v, float minimo, float maximo);

private:
    void Awake() override;
    void OnEnable() override { Activar(); }
    void OnDisable() override { Desactivar(); }
    void Update() override;
};
