// Ventilation ducts. The cover is pushed out of its frame bit by bit and falls on the sixth push;
// at the entry the player keeps the duct in view while a circle fills, the entry slides in two
// pushes and a scene-bound completion event is raised; inside the duct's zone an enemy cannot see
// the player.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/IT_Interactivo.h"

class UI_Conducto;
class JG_Vision;
class EN_Enemigo;

class CD_Conducto : public IT_Interactivo {
public:
    static constexpr int empujesMaximos = 5;
    static constexpr float kSegundosGolpe = 0.3f;
    static constexpr float kVolumenGolpe = 0.225f;

    int empujes = 0;
    bool caido = false;
    eng::Ref<eng::SceneObject> colliderFisico;
    eng::Ref<eng::Rigidbody> rigibody;
    glm::vec3 cambioPosicion{0};  // world offset of one push
    eng::Ref<eng::BoxCollider> boxCollider;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void AlColisionar();

private:
    void Update() override { VisibleParaMano(!caido); }
};

class CD_Teletransportar : public IT_Interactivo {
public:
    static constexpr float kMitad = 0.5f;
    static constexpr float kPrimerEmpuje = 0.05f;  // of the way to point1 per frame
    static constexpr float kSegundoEmpuje = 0.2f;  // of the way to point2 per frame
    static constexpr float kSegundosRearme = 2;

    eng::Ref<UI_Conducto> conducto;
    float SpeedCo = 1;
    bool ZeroPush = true;
    bool firstPush = true;
    bool secondPush = true;
    bool ready = false;
    eng::Ref<eng::Transform> point1, point2;
    eng::Event completed;
    eng::Ref<JG_Vision> vision;
    eng::Ref<eng::Image> circulo;
    float Speed = 1;  // fill per second

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void ActivateCircle();
    void DeActivateCircle() {}
    void Completado();
    eng::Routine waiie();  // not started

private:
    void OnEnable() override { VisibleParaMano(true); }
    void Start() override;
    void Update() override;
    void armar();
};

// A duct's trigger zone: the assigned enemy does not see the player inside it.
class CD_Conducto_Fantasma : public eng::Component {
public:
    eng::Ref<EN_Enemigo> enemigo;

private:
    void OnTriggerEnter(eng::Collider* otro) override { zona(otro, true); }
    void OnTriggerExit(eng::Collider* otro) override { zona(otro, false); }
    void zona(eng::Collider* otro, bool dentro);
};
