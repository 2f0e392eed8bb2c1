// Picture boards. PUZZLE_JOINING_Pieces takes one carried piece of its picture per press, shows it
// in its slot and, at the last slot, raises OnLastPeace; half a second later the picture is
// finished and every press raises OnComletePict. PUZZLE_PushingMultiple has the same slots, but
// its press only tells that pieces are missing: the scene places its pieces.
//
// A board takes only its own pieces into empty slots: a piece of another picture (whose number
// is a slot of that picture) or of a slot already shown stays in the hand.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/interaction/IT_Interactivo.h"

class PieceItem;
class PZ_4_Puerta;

class PZ_Tablero : public IT_Interactivo {
public:
    static constexpr float kVolumen = 0.3f;
    static inline const std::string kFaltanPiezas = "Pieces are missing from this board.";

    std::vector<eng::Ref<PieceItem>> PiecesItems;
    std::vector<eng::Ref<eng::SceneObject>> PiecesOnJoin;
    eng::Event OnComletePict;
    eng::Event OnLastPeace;
    std::string observacion = kFaltanPiezas;
    int _trozosColocados = 0;

    // Places the carried piece (nothing unless a picture piece is carried).
    void AsignarTrozo();
    // Shows a slot and counts it, with no completion test.
    void ActivarTrozo(int trozo);
    virtual void OuijaCompletada() = 0;

protected:
    void Start() override;
    bool todoColocado() const { return _trozosColocados == static_cast<int>(PiecesOnJoin.size()); }

private:
    bool mostrar(int trozo);
};

class PUZZLE_JOINING_Pieces : public PZ_Tablero {
public:
    static constexpr float kEspera = 0.5f;

    bool noAccess = false;  // the missing-piece text may show

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void OuijaCompletada() override;
    eng::Routine DelayTimerS();
    eng::Routine DelayTimerS2();
    bool completo() const { return cuadroCompleto; }

private:
    bool cuadroCompleto = false;
    eng::RoutineHandle esperaAcceso_;
    void OnEnable() override { VisibleParaMano(true); }
};

class PUZZLE_PushingMultiple : public PZ_Tablero {
public:
    eng::Ref<PZ_4_Puerta> puerta;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void OuijaCompletada() override;
    void RecorrerTablero() { OnComletePict.Invoke(); }
    bool lleno() const { return lleno_; }

private:
    bool lleno_ = false;
    bool terminado_ = false;  // never set: the hand button always shows
    void Start() override;
    void Update() override { VisibleParaMano(!terminado_); }
};
