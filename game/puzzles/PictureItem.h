// A picture piece: a pickable item with the slot its board gives it. Picking it up raises its
// onTakeItem and marks it taken once (the cut-cables socket and the patrol points read that).
#pragma once

#include "engine/core/Event.h"
#include "game/interaction/IT_Recogible.h"

class PieceItem : public IT_Recogible {
public:
    int numeroTrozo = 0;  // its slot, given by its board when the board starts
    eng::Event onTakeItem;
    eng::Ref<eng::Transform> parentt;  // where pieceOnParent puts it
    bool takeOneTime = false;          // picked up at least once

    void Recoger(const std::string& objetoBrazo) override;
    // Makes the piece a child of parentt at its origin, unturned.
    void pieceOnParent();

protected:
    void Start() override;
};
