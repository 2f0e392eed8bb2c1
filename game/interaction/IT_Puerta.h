// The hinged door of the house, also lids, cupboard doors and boxes: it swings about one local
// axis between its closed pose and an open angle every physics step. It can be locked by a key
// (the carried item must be of exactly the key's type), blocked, opened only once, and opened by
// an enemy that touches it; its navigation obstacle makes enemies path around it while it is
// locked or blocked.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "game/interaction/IT_Interactivo.h"

class IT_Recogible;
class OJ_Posicion;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;

class IT_Puerta : public IT_Interactivo {
public:
    enum class Eje { X, Y, Z };
    enum class TipoDeSonido { Madera, Tejido, Metal, Boxebox, Shkafchik };
    static constexpr int kNivelInvocar = 5;  // the hardest level calls the enemies

    Eje eje = Eje::Y;
    float grados = 0;  // the open angle on that axis
    bool positivo = true;
    bool abiertaPorDefecto = false;
    bool abrirSoloUnaVez = false;
    // What VisibleParaMano takes when the door is switched on and after each hand timeout (not
    // the base's own flag, which it sets).
    bool visibleParaMano = true;
    TipoDeSonido tipoDeSonido = TipoDeSonido::Madera;
    eng::Ref<IT_Recogible> llave;  // any carried item of exactly this one's type opens the lock
    eng::Ref<eng::NavMeshObstacle> navMeshObstacle;
    bool cerradaConLlave = false;
    std::string observacion;  // shown when the door refuses
    bool interaccionaConEnemigo = false;
    bool bloqueada = false;
    float _velocidad = 3.5f;  // seconds a swing lasts
    float tiempoInicio = 0;
    glm::vec3 rotacionActual{0};
    float progreso = 0;
    float gradosConSigno = 0;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<EN_EnemigoHK> enemigoHK;
    glm::vec3 rotacionCerrada{0};
    eng::Ref<eng::Collider> colisionador;
    bool _abierta = false;
    bool _cerrojoAbierto = false;
    eng::Ref<OJ_Posicion> posicion;  // a placement point inside the door's space
    eng::Event IneractionEvent, OpenEvent, CloseEvent;
    float handTimeot = 1;  // seconds the hand is hidden after a use
    bool invokeEnemyOnSound = false;
    eng::Ref<eng::Transform> vesmaraInvokePosition;
    bool IEnemAndIInteract = false;  // an enemy is opening it right now
    bool lockedSound = false;
    eng::Ref<eng::SceneObject> openedObstacle;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Abrir_PuertaConCerrojo();
    void Open_PuertaBezZamka();
    void Close_PuertaBezZamka();
    void InvokeMorras();
    void blockDoor();
    void BlockOpening() { bloqueada = true; }
    void disblockOpening() { cerradaConLlave = bloqueada = false; }
    void dissdisBlockBlocked() {
        interaccionaConEnemigo = true;
        cerradaConLlave = bloqueada = false;
    }
    void interactenemyWithDoor(bool aka) { interaccionaConEnemigo = aka; }
    void CheckIfOpen();
    void CorotEnemyOpenSoundAntidot() { StartRoutine(Ienemy()); }
    // Not started.
    eng::Routine colliderDis();
    eng::Routine handTimeout();
    eng::Routine Ienemy();

    // Angles brought into (-180, 180].
    static float F(float angulo) { return angulo > 180 ? angulo - 360 : angulo; }
    // The closed pose with the open angle on one axis.
    static glm::vec3 PoseAbierta(glm::vec3 cerrada, Eje eje, float grados, bool positivo);
    // One physics step of a swing toward objetivo begun at tiempoInicio and lasting duracion
    // seconds: a smooth step from the current angles. Returns the progress (0 at the start, 1 at
    // the end and past it).
    static float Girar(eng::Transform& t, glm::vec3 objetivo, float tiempoInicio, float duracion,
                       glm::vec3& rotacionActual);

private:
    void Awake() override;
    void OnEnable() override { VisibleParaMano(visibleParaMano); }
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& c) override;
    void OnTriggerEnter(eng::Collider* otro) override;

    void Abrir_PuertaSinCerrojo(bool reproducirSonido);
    void PuertaCerrada();
    void contactoEnemigo(eng::SceneObject* otro);
    void llamarEnemigos();
    glm::vec3 poseAbierta() const;
    void trazar(const char* accion, const char* motivo = nullptr) const;
};
