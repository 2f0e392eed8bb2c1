// The doors that end a map. PZ_Puerta_Final, the final door of the house, counts the puzzle
// chapters solved, decides at start from the difficulty choice how many are needed and switches on
// those chapters' roots; used, it plays the ending (the enemy vanishes, black, the mix muted, two
// sounds) and loads the ending scene. PZ_PueVorn, the exit door of the second map, needs two solved
// puzzles and hands its opening to scene-bound events. Puzzles report through their single
// instances.
//
// Only Puerta_Desbloqueada switches the final door's collider on, and using the door does not test
// the count: the scene decides when the door can be reached.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "game/interaction/IT_Interactivo.h"

class PZ_Puerta_Final : public IT_Interactivo {
public:
    static constexpr float kVolumenPuerta = 0.3f, kVolumenVoz = 0.4f;
    static constexpr float kEsperaVoz = 1.3f, kEsperaEscena = 2.2f;
    static constexpr float kSilencio = -80.0f;  // dB

    static eng::Ref<PZ_Puerta_Final> puerta_Final;

    std::string audioTotal;  // the mixer group whose mixer the ending mutes
    eng::Ref<eng::BoxCollider> colliderPuerta;
    eng::Ref<eng::SceneObject> fondoNegro;
    eng::Ref<eng::SceneObject> enemigo;
    int puzles_Desbloqueados = 0;
    bool finalIniciado = false;
    int puzlesTotales = 0;
    eng::Ref<eng::SceneObject> puzle1, puzle2, puzle3, puzle4, puzle5;

    // One more solved chapter; the last one needed brings the door within reach (its collider
    // on), as nothing else in the house would.
    void Nuevo_Puzle_Desbloqueado();
    // The chapters needed by the game state's difficulty choice (2 without one).
    int ObtenerPuzlesTotales() const;
    void Desactivar_Todos();
    // Switches the collider on; true when enough chapters are solved.
    bool Puerta_Desbloqueada();
    void Desbloquear() { Puerta_Desbloqueada(); }
    eng::Routine Abrir_Puerta();
    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;

private:
    void Awake() override;
    void Start() override;
};

class PZ_PueVorn : public IT_Interactivo {
public:
    static eng::Ref<PZ_PueVorn> puerta_Final;

    eng::Ref<eng::BoxCollider> colliderPuerta;
    eng::Event Open;
    eng::Event PosleVipolneniya;  // every frame while enough puzzles are solved
    int puzles_Desbloqueados = 0;
    bool abierto = false;
    int puzlesTotales = 2;
    eng::Ref<eng::SceneObject> puzle1, puzle2, puzle3, puzle4, puzle5;

    void Nuevo_Puzle_Desbloqueado() { ++puzles_Desbloqueados; }
    int ObtenerPuzlesTotales() const { return 2; }
    bool Puerta_Desbloqueada() const { return puzles_Desbloqueados >= puzlesTotales; }
    void Abrir_Puerta() { Open.Invoke(); }
    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
};
