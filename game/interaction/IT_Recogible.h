// Base of the pickable items: picked up into the first-person arm and the inventory, released
// by a throw, a fall or a put-down, deleted when a puzzle consumes them. A released item makes a
// noise for the enemies and a sound when it lands, can take a random free spot of its group when
// the level starts, and comes back to the return point when it falls into the return zone.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/IT_Interactivo.h"

class JG_Jugador;
class JG_Vision;
class EN_Enemigo;
class EN_EnemigoIlv;
class OJ_Contenido;
class SphereCast;

class IT_Recogible : public IT_Interactivo {
public:
    // The one text that means none wherever a text is cleared or a name is absent.
    static inline const std::string TextoVacio;
    // The tags of the return point and of the zone that sends items back to it.
    static inline const std::string kTagPuntoRetorno = "ReturnPoint";
    static inline const std::string kTagZonaRetorno = "ReturnZone";
    static constexpr float kVolumenRecoger = 0.15f;
    static constexpr float kRayoSuelo = 10.0f;         // the put-down's ray, straight down
    static constexpr float kAlturaSobreSuelo = 0.12f;  // above the floor it finds

    enum class TipoDeCaida { EjercerFuerza, DejarCaer, PosicionarEnSuelo };
    enum class TipoDeSonido {
        SinSonido,
        metall,
        keyMetall,
        Sugar,
        Card,
        Wire,
        Screwdriver,
        Shotgun,
        Lever,
        pictPiece,
        book
    };
    using Lo_Recogio = std::function<void()>;
    using Lo_Solto = std::function<void()>;

    float DropSila = 3.0f;  // speed of a throw along the view
    std::string OnPoolDrop = "It is back where it was.";
    TipoDeSonido tipoDeSonido = TipoDeSonido::SinSonido;
    bool observar = false;
    std::string observacion;
    bool _colisionable = true;  // the landing is heard at all
    TipoDeCaida _caidaSoltar = TipoDeCaida::EjercerFuerza;
    TipoDeCaida _caidaIntercambiar = TipoDeCaida::DejarCaer;
    glm::vec3 posicionBrazo{0};
    glm::vec3 rotacionBrazo{0};  // Euler degrees
    float escalaBrazo = 1;
    int lado = 0;  // the hand (the arm's Lado)
    int grupo = 0;
    bool posicionarseAleatoriamente = false;
    bool hacerHijo = true;

    Lo_Recogio lo_Recogio;
    Lo_Solto lo_Solto;

    eng::Ref<eng::Rigidbody> rigidbody;
    eng::Ref<eng::Collider> collider;
    eng::Ref<JG_Jugador> jugador;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<OJ_Contenido> contenido;
    eng::Ref<JG_Vision> vision;
    eng::Ref<SphereCast> vision2;
    eng::Ref<eng::SceneObject> obTr;
    eng::Ref<eng::Transform> SavePoint;
    bool soltado = false;          // released and not yet landed
    bool tocoSuelo = false;        // landed since the last release
    bool colocadoEnSuelo = false;  // the last release was a put-down
    bool _recodigo = false;        // held
    glm::vec3 escalaOriginal{1};
    eng::Ref<eng::Transform> posicionAsignada;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    // objetoBrazo names a fixed object of the arm to show instead of the item; the blank text
    // means the arm holds the item itself.
    virtual void Recoger(const std::string& objetoBrazo);
    virtual void Soltar(TipoDeCaida caida);
    // A held item removed for good (a puzzle consumed it).
    void Suprimir();
    void EuStartNewPos();
    void ObtenerInformacionTransform();

protected:
    void Awake() override;
    // The first-frame placement.
    void Start() override;
    void OnCollisionEnter(const eng::Collision& c) override;
    void OnTriggerEnter(eng::Collider* otro) override;

private:
    void colocar();
    void trazar(const char* accion) const;
};
