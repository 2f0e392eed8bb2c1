// Base of the objects an enemy strikes when they enter its trigger zone (the ringing phone).
// The object carries the enemy-object tag and a trigger collider.
#pragma once

#include "engine/core/Component.h"

class EN_ObjetoEnemigo : public eng::Component {
public:
    bool Utilizado() const { return utilizado_; }    // already struck or used up
    bool Disponible() const { return disponible_; }  // may be struck now
    // What happens when an enemy strikes it; nothing in the base.
    virtual void Interaccionar() {}

protected:
    void Utilizado(bool v) { utilizado_ = v; }
    void Disponible(bool v) { disponible_ = v; }

private:
    bool utilizado_ = false;
    bool disponible_ = true;
};
