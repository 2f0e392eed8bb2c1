// The fourth chapter's ouija board. At start it draws the code, one symbol from each of its three
// groups of symbol spots (a spot's object name is its symbol), and hands it to the code door. Its
// missing pieces are put in one per use; complete, each use glides the planchette over the code's
// three symbols in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/interaction/IT_Recogible.h"

class PZ_4_Puerta;

class PZ_4_TrozoOuija : public IT_Recogible {
public:
    int numeroTrozo = 0;  // given by the board

private:
    void Update() override { VisibleParaMano(true); }
};

class PZ_4_Ouija : public IT_Interactivo {
public:
    static constexpr float kVolumenPieza = 0.3f, kVolumenVoces = 0.15f;

    std::vector<eng::Ref<PZ_4_TrozoOuija>> trozosScript;
    std::vector<eng::Ref<eng::SceneObject>> trozosTablero;
    eng::Ref<eng::Transform> visorOuija;
    std::vector<eng::Ref<eng::Transform>> letras_1, letras_2, numeros;
    std::vector<eng::Ref<eng::Transform>> letras1Mezcladas, letras2Mezcladas, numerosMezclados;
    float tiempoMovimiento = 1;
    float tiempoSobreLetra = 1;
    eng::Ref<PZ_4_Puerta> puerta;
    bool completa = false;
    int trozosColocados = 0;
    eng::RoutineHandle corrutinaRecorrer;
    bool recorriendo = false;
    eng::Event OnComletePict;
    eng::Event OnLastPeace;
    std::string observacion = "Pieces are missing from this board.";

    // The spots the planchette visits, in code order (none before the code is drawn).
    std::vector<eng::Transform*> Objetivos() const;
    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void AsignarTrozo(PZ_4_TrozoOuija* trozo);
    void ActivarTrozo(int trozo);
    void OuijaCompletada();
    eng::Routine RecorrerTablero();

private:
    void Start() override;
    void OnEnable() override { VisibleParaMano(true); }
    // Shows the board's piece; false for an index the board has no piece for, or one shown.
    bool mostrar(int trozo);
};
