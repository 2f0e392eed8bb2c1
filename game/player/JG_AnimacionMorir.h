// The death-scene rig: when an enemy catches the player, the view goes to the rig's own camera,
// which turns toward the killer, zooms in, plays the kill animation, zooms back out and cuts to
// black. Then, by the day count, the player wakes at the resurrection point with a banner of the
// new day and gets control back once the respawn has settled, or, when the last day is used, the
// run ends with one of three endings drawn with equal chance, each a scene-bound event.
//
// The standard kill, seconds from the entry (each to within a frame): 0 turn and zoom in; 0.7 kill
// animation and zoom out; 1.5 black screen; 3.25 the decision (respawn, banner, ambient music
// back); 7.75 Reactivar and control back one frame later, buttons back 0.1 s after that; the
// banner fades from 7.75 over 1.25 s. At the run's end the ending event comes 3 s after the decision.
//
// One entry per kind of killer; an entry does nothing while its killer's turn still runs (the
// first 0.7 s). The other killers' kills are the standard one's steps with their differences:
// the quick kill (a player pulled out from under the bed) cuts to black at once and decides at
// 1.75 s without camera work; the second and third enemy's kills turn toward their own killer and
// decide at 3.25 s; the ghost's kill has no turn and no zoom (its own kill state, 1.75 s, black
// with the ghost sent away, 1.75 s: 3.5 s). All but the standard kill hide the bear trap's
// untrap bar and button.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class JG_Jugador;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
class FP_Joystick;
class EX_CopiarTransform_Eje_Y;
class ControlPcManager;
class QuillerGhost;

class JG_AnimacionMorir : public eng::Component {
public:
    static constexpr float kGiro = 25.0f;                               // the look-at's fraction per second
    static constexpr float kBajada = 0.1f;                              // metres below the killer's position
    static constexpr float kVisionCerca = 90.0f, kVisionLejos = 45.0f;  // zoom in: from, to
    static constexpr float kAcercar = 0.7f, kAlejar = 0.8f;
    static constexpr float kNegro = 6.5f, kFundidoNegro = 1.5f;  // the black screen's hold and fade
    static constexpr float kAntesDeDecidir = 1.75f;
    static constexpr float kBanner = 4.5f, kFundidoBanner = 1.25f;
    static constexpr float kEsperaMando = 0.1f;
    static constexpr float kFundidoVoces = 0.7f;
    static constexpr float kNegroFinal = 3.0f, kFundidoFinal = 1.5f;
    static constexpr float kAntesDelFinal = 1.0f, kFinal = 2.0f;
    static constexpr int kDiaExtra = 5;  // the day on which the extra banner line shows
    static constexpr const char* kEstadoMuerte = "Kill";
    static constexpr const char* kEstadoMuerteFantasma = "GhostKill";
    static constexpr const char* kEstadoBanner = "Banner";
    static constexpr const char* kPrefijoBanner = "Days lost: ";  // before the days used
    static constexpr const char* kEtiquetaDesatrapar = "UntrapControl";

    eng::Ref<JG_Jugador> jugador;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<EN_EnemigoHK> enemigoHK;
    eng::Ref<eng::Camera> camaraJugador;
    eng::Ref<FP_Joystick> joystick;
    eng::Ref<eng::Camera> camaraAnimacion;
    eng::Ref<EX_CopiarTransform_Eje_Y> copiarEjeY;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Text> texto;     // the day banner
    eng::Ref<eng::Text> textoDop;  // its extra line of day 5
    bool mirando = false, mirandoIlv = false, mirandoHK = false;
    float campoDeVisionInicial = 0;  // taken on the first frame
    eng::Event OnEveryNewday;
    eng::Event OnDiePolnostyu, OnDiePolnostyuSecret, OnDiePolnostyuHaldrek;  // the three endings
    eng::Ref<ControlPcManager> mobPcMan;
    eng::Ref<QuillerGhost> QUILLETHKA;
    int endingChosen = 0;
    bool endingchosed = true;  // no ending raised yet
    eng::Ref<eng::SceneObject> UntrBut;
    eng::Ref<eng::Button> UntrappedButton;
    eng::Ref<eng::Image> barTrapped;

    void Reproducir();
    void Reproducir2();
    void ReproducirIlv();
    void ReproducirHK();
    void ReproducirQuil();
    void Reiniciar();

    eng::Routine Mirar_Corrutina();
    eng::Routine Mirar_CorrutinaIlv();
    eng::Routine Mirar_CorrutinaHK();
    eng::Routine Aumentar_Vision();
    eng::Routine Aumentar_Vision2();
    eng::Routine Aumentar_VisionIlv();
    eng::Routine Aumentar_VisionHK();
    eng::Routine Aumentar_VisionQuil();
    eng::Routine Mostrar_Hora();
    eng::Routine Diecompl();

private:
    // What the kills do differently from the standard one after the black screen.
    enum class Tipo { Estandar, Rapida, Segundo, Tercero, Fantasma };

    void Start() override;
    // Hides the buttons, resets the stick and starts the look-at routine and the kill sequence.
    void empezar(eng::Routine mirar, eng::Routine muerte);
    eng::Routine mirarA(bool* bandera, eng::Component* asesino);
    // The field of view from a to b over segundos; the last value set stands.
    eng::Routine zoom(float a, float b, float segundos);
    // The common start: the music stopped; the kill's trace record.
    void comenzar(Tipo tipo);
    void ocultarTrampa();
    void camaras();
    void sonidoEnElRig(const std::shared_ptr<eng::AudioClip>& clip, float volumen);
    void negro();
    // After the black screen: the run's end or the wake-up and the hand-back.
    eng::Routine decidir(Tipo tipo);
    void finDeLaPartida();
    void despertar(Tipo tipo);
    eng::Routine fundirVoces();
};
