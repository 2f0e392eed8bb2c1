/*
 * Works out each frame whether the player is seen and keeps the answer as flags plus the position
 * of the last loss. CalcularVision checks the body, casts the line, tests the angle, then judges
 * the hit; a sighting is reported to the controller and a failure goes to perder.
 * ObjetivoAlcanzado, called from outside, ends the lost state.
 */
#include "game/enemies/EN_Vision.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/core/ES_Tags.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/player/JG_Jugador.h"

void EN_VisionBase::Update() { CalcularVision(); }

// Traces only when there was a loss to end, so repeated calls add no records. _perdidoDeVista
// stays set: the next loss needs a new sighting first.
void EN_VisionBase::ObjetivoAlcanzado() {
    bool cambia = jugadorPerdido_;
    jugadorPerdido_ = false;
    objetivoPerdido_.reset();
    if (cambia) trazar();
}

float GuinadaHacia(const eng::Transform& desde, glm::vec3 punto) {
    float mirada = eng::QuatToEuler(eng::LookRotation(punto - desde.position())).y;
    // fmod keeps the sign of the difference, so both corrections are needed. Facing 350 with the
    // point at 10 gives -340, then 20; facing 10 with the point at 350 gives 340, then -20.
    float a = std::fmod(mirada - desde.eulerAngles().y, 360.0f);
    if (a < 0) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

bool EN_VisionBase::EnRangoDeVision() const {
    // With the default 120, a player at 120 degrees to either side passes and one at 121 does not.
    return std::abs(GuinadaHacia(*transform(), jugador->transform()->position())) <= gradosDeVision + kToleranciaAngulo;
}

void EN_VisionBase::CalcularVision() {
    if (!jugador || !ojos) return;
    // A body switched off (the player looking through the claw machine's camera) has no collider
    // for the line to meet, so nothing would ever end a sighting: the enemy would go on following
    // it. It is not in the world to be seen: a seen player is lost here, wherever it stands.
    if (!jugador->object()->activeInHierarchy()) {
        jugadorDisponible_ = false;
        perder();
        return;
    }
    eng::Transform* objetivo = jugador->camaraJugador ? jugador->camaraJugador->transform() : jugador->transform();
    eng::RaycastHit golpe;
    // Cast before the angle test because JugadorDisponible needs the result behind the enemy as
    // well.
    bool hayGolpe = eng::Physics::Linecast(ojos->position(), objetivo->position(), golpe, layer);
    bool esJugador = hayGolpe && golpe.tag() == ES_Tags::Jugador;
    bool ciego = _perderDeVista || _ignorarJugador;

    if (!EnRangoDeVision()) {
        // Behind the enemy nothing but the availability changes: a seen player stays seen.
        jugadorDisponible_ = esJugador && !ciego;
        return;
    }
    // A line that meets nothing only ends availability: it is no loss, and a seen player stays
    // seen.
    if (!hayGolpe) {
        jugadorDisponible_ = false;
        return;
    }
    if (esJugador && !ciego && !jugador->Escondido) {
        // Taken before the flags are overwritten, so only the first frame of a sighting is traced;
        // the controller is told the position on every frame of it.
        bool cambia = !jugadorEnVista_ || jugadorPerdido_;
        jugadorDisponible_ = true;
        jugadorEnVista_ = true;
        jugadorPerdido_ = false;
        objetivoEnVista_ = jugador->transform();
        _perdidoDeVista = false;
        objetivoPerdido_.reset();
        if (cambia) trazar();
        if (EN_EnemigoBase* c = Controlador()) c->RuidoDeLaVista(jugador->transform()->position());
        return;
    }
    jugadorDisponible_ = false;
    perder();
}

// _perdidoDeVista starts true, so a player never yet seen cannot be lost. Later failing frames
// return early and leave the stored position as it was at the loss.
void EN_VisionBase::perder() {
    jugadorEnVista_ = false;
    if (_perdidoDeVista) return;
    _perdidoDeVista = true;
    jugadorPerdido_ = true;
    objetivoPerdido_ = jugador->transform()->position();
    trazar();
}

void EN_VisionBase::trazar() const {
    EN_EnemigoBase* c = Controlador();
    // Stays null in the record when no loss position is held.
    nlohmann::json lugar = nullptr;
    if (objetivoPerdido_) lugar = {objetivoPerdido_->x, objetivoPerdido_->y, objetivoPerdido_->z};
    eng::Trace::Record("enemy_sight", {{"enemy", c ? c->object()->name() : object()->name()},
                                       {"seen", jugadorEnVista_},
                                       {"lost", jugadorPerdido_},
                                       {"position", lugar}});
}

EN_EnemigoBase* EN_Vision::Controlador() const { return enemigo.get(); }
EN_EnemigoBase* EN_VisionIlv::Controlador() const { return enemigoIlv.get(); }
EN_EnemigoBase* EN_VisionHK::Controlador() const { return enemigo.get(); }

ENG_REGISTER(EN_VisionBase) {
    r.field("jugador", &EN_VisionBase::jugador);
    r.field("ojos", &EN_VisionBase::ojos);
    r.field("pechoJugador", &EN_VisionBase::pechoJugador);
    r.field("gradosDeVision", &EN_VisionBase::gradosDeVision);
    r.field("distanciaMaxima", &EN_VisionBase::distanciaMaxima);
    r.field("_perdidoDeVista", &EN_VisionBase::_perdidoDeVista);
    // Starts true, so a sight is blind until the scene, Invis or a respawn clears it.
    r.field("_ignorarJugador", &EN_VisionBase::_ignorarJugador);
    r.field("_perderDeVista", &EN_VisionBase::_perderDeVista);
    r.field("layer", &EN_VisionBase::layer);
    r.method("ObjetivoAlcanzado", &EN_VisionBase::ObjetivoAlcanzado);
    r.method("Invis", &EN_VisionBase::Invis);
}
ENG_REGISTER(EN_Vision) {
    r.base<EN_VisionBase>();
    r.field("enemigo", &EN_Vision::enemigo);
}
ENG_REGISTER(EN_VisionIlv) {
    r.base<EN_VisionBase>();
    r.field("enemigoIlv", &EN_VisionIlv::enemigoIlv);
}
ENG_REGISTER(EN_VisionHK) {
    r.base<EN_VisionBase>();
    r.field("enemigo", &EN_VisionHK::enemigo);
}
