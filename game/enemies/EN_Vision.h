// The enemies' sights: once per frame each decides whether its enemy sees the player, and tells
// its controller where the player is.
//
// One design, three sights: EN_Vision (the main enemy), EN_VisionIlv (the second) and
// EN_VisionHK (the third) differ only in the controller they report to. The line of sight runs
// from the eyes to the player's camera against `layer` (which must hold the player's collider and
// the walls; trigger colliders never block it), with no distance limit. The view-angle test is on
// the yaw alone: the player is in front within `gradosDeVision` either side.
//
// A player once seen stays seen while outside the view angle, until a test in front fails (a
// wall, a hidden player, a blind sight); that failure is the loss, once per loss, and keeps the
// player's position of that frame until the controller reaches it (ObjetivoAlcanzado). A player
// whose body is switched off is lost at once, in front or not.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"

class JG_Jugador;
class EN_EnemigoBase;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;

// The signed yaw from the object's facing to the point, brought into -180..180 degrees (height
// ignored).
float GuinadaHacia(const eng::Transform& desde, glm::vec3 punto);

class EN_VisionBase : public eng::Component {
public:
    // A player placed at exactly the limit counts as in front despite rounding (degrees).
    static constexpr float kToleranciaAngulo = 1e-3f;

    eng::Ref<JG_Jugador> jugador;           // its camera is the point looked at
    eng::Ref<eng::Transform> ojos;          // the start of the line of sight
    eng::Ref<eng::Transform> pechoJugador;  // for drawing only
    float gradosDeVision = 120;             // degrees either side of the sight's forward
    float distanciaMaxima = 3.5f;           // for drawing only: the sight has no distance limit
    bool _perdidoDeVista = true;            // out of sight since the last loss (or never seen)
    bool _ignorarJugador = true;            // blind while set
    bool _perderDeVista = false;            // blind while set (the player is in a vent's zone)
    eng::LayerMask layer;                   // layers the line of sight tests

    bool JugadorEnVista() const { return jugadorEnVista_; }
    bool JugadorPerdido() const { return jugadorPerdido_; }
    bool JugadorDisponible() const { return jugadorDisponible_; }
    eng::Transform* ObjetivoEnVista() const { return objetivoEnVista_.get(); }
    const std::optional<glm::vec3>& ObjetivoPerdido() const { return objetivoPerdido_; }

    // The controller has reached the place of the loss: the lost state ends without seeing.
    void ObjetivoAlcanzado();
    void Invis(bool ignoreMe) { _ignorarJugador = ignoreMe; }

    virtual EN_EnemigoBase* Controlador() const = 0;

protected:
    void Update() override;

private:
    bool EnRangoDeVision() const;
    void CalcularVision();
    // The player is not seen this frame: the first such frame after a sighting is the loss.
    void perder();
    void trazar() const;

    bool jugadorEnVista_ = false;
    bool jugadorPerdido_ = false;
    bool jugadorDisponible_ = false;
    eng::Ref<eng::Transform> objetivoEnVista_;
    std::optional<glm::vec3> objetivoPerdido_;
};

class EN_Vision : public EN_VisionBase {
public:
    eng::Ref<EN_Enemigo> enemigo;
    EN_EnemigoBase* Controlador() const override;
};

class EN_VisionIlv : public EN_VisionBase {
public:
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    EN_EnemigoBase* Controlador() const override;
};

class EN_VisionHK : public EN_VisionBase {
public:
    eng::Ref<EN_EnemigoHK> enemigo;
    EN_EnemigoBase* Controlador() const override;
};
