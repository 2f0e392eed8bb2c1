// The third chapter's plush toys and scanner door. One plush, drawn at start, is the right one;
// each gets a colour of a shuffled list. The scanner's light blinks through that list and lingers
// on the right plush's colour; a plush put in turns on the plate for 3 s and is then accepted
// (the chapter is solved) or thrown out with a noise the main enemy hears.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "game/interaction/IT_Interactivo.h"
#include "game/interaction/IT_Recogible.h"

class EN_Enemigo;
class PZ_3_Puerta;

class PZ_3_Peluche : public IT_Recogible {
public:
    bool Seleccionado = false;
    glm::vec3 posicionEnCaja{0};

protected:
    void Start() override;
};

class PZ_3_Peluches : public eng::Component {
public:
    eng::Ref<PZ_3_Puerta> puerta;
    std::vector<eng::Ref<PZ_3_Peluche>> peluches;
    std::vector<std::shared_ptr<eng::Material>> materiales;
    int indiceSeleccionado = 0;
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    std::vector<std::shared_ptr<eng::Material>> materialesMezclados;

private:
    void Awake() override;
    void Start() override;
};

class PZ_3_Puerta : public IT_Interactivo {
public:
    static constexpr float kCerca = 2, kEscaneo = 3, kGiroPlato = 30, kGiroLuz = -110;
    static constexpr float kParpadeo = 0.35f, kParpadeoElegido = 0.5f;
    static inline const glm::vec3 kExpulsion{-3, 0, 0};
    enum Tapa { Cerrada = 0, Abierta = 1, Resuelta = 2 };

    int pelucheSeleccionado = -1;
    std::vector<std::shared_ptr<eng::Material>> materialesDesordenados;
    eng::Ref<eng::Transform> jugador;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<eng::MeshRenderer> luz;
    eng::Ref<eng::Animator> animator;
    eng::Ref<PZ_3_Peluches> peluches;
    bool escaneando = false;
    bool tapaAbierta = false;
    bool resuelto = false;
    eng::RoutineHandle corrutinaEscanear;
    eng::Ref<PZ_3_Peluche> pelucheEscaneado;
    eng::Ref<eng::Transform> posicionPeluche;
    std::string observacion = "The scanner waits for a toy.";

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void AbrirTapa();
    void CerrarTapa();
    eng::Routine Parpadear();
    eng::Routine Escanear();

private:
    void Start() override { StartRoutine(Parpadear()); }
    void Update() override;
    void tapa(Tapa t);
};
