// The second chapter's items: a mirror's cross, the key a thrown mirror leaves (it spins until
// picked up) and the goat figurine the chest shows. The chest, the door and the mirror look for
// their classes in the inventory.
#pragma once

#include "engine/core/Routine.h"
#include "game/interaction/IT_Recogible.h"

class PZ_2_Cruz : public IT_Recogible {
protected:
    void Start() override;
};

class PZ_2_Cabra : public IT_Recogible {
protected:
    void Start() override;
};

class PZ_2_Llave : public IT_Recogible {
public:
    static constexpr float kGiro = 80;  // degrees of world yaw per second

    bool recogida = false;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    eng::Routine Rotar();

protected:
    void Start() override;
};
