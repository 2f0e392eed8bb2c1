// Patrol points and respawn places. The enemies draw their patrol destinations from the points,
// and after a knock-out this puts an enemy back into the house at one of its points that is not
// near the player (each point carries an IKnowYouNerby probe), then shows it again 1 s later.
// One component serves all three enemies; the third enemy respawns through a second one.
//
// A respawn is pending from its request until a point away from the player is drawn; each frame
// one point is drawn per pending enemy (main, second, third), so with the player near every point
// the enemy stays away until the player leaves. Several requests before placing count as one.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

class IKnowYouNerby;
class EN_EnemigoBase;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
class Haldrek_Ragdoll;
class PieceItem;

class EN_Recorrido : public eng::Component {
public:
    static constexpr float kEsperaReaparicion = 1.0f;  // seconds from the move to the return
    // Dissolve-in states of the main enemy and of the other two.
    static constexpr const char* kDisolverEntrada = "DissolveIn";
    static constexpr const char* kDisolverEntradaOtros = "DissolveInOthers";

    std::vector<eng::Ref<eng::Transform>> puntosRecorrido;
    eng::Ref<eng::Transform> chosenOne;
    eng::Ref<IKnowYouNerby> nerbyPoint;
    eng::Ref<eng::SceneObject> morraParent, morraParentIlv, tov;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<EN_EnemigoHK> enemigoHk;
    eng::Ref<Haldrek_Ragdoll> rpragdoll;
    std::vector<eng::Ref<eng::Transform>> puntosActuales;
    bool puntosInicializados = false;
    bool findPoint = false, findPointIlv = false, findPointHk = false;
    eng::Ref<PieceItem> pic4;

    // A point drawn uniformly; none (with an error logged once) when there are no points.
    std::optional<glm::vec3> ObtenerPunto();
    void ObtenerPunto3() { findPoint = true; }
    void ObtenerPuntoIlv() { findPointIlv = true; }
    void ObtenerPuntoHK() { findPointHk = true; }
    // The point farthest from origen in a straight line (the first of equal ones); zero for none.
    glm::vec3 ObtenerPuntoMasLejano(glm::vec3 origen);
    void Inicializar();
    eng::Routine someWait();
    eng::Routine someWaitA();
    eng::Routine someWaitHk();

private:
    void Start() override;
    void Update() override;
    // Draws a point for a pending respawn; true when the enemy was placed.
    bool Colocar(EN_EnemigoBase* e);

    bool avisadoVacio_ = false;
};
