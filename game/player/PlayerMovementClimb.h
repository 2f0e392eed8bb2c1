// The second stack's player switch: which player is controlled, and baby mode (in which the
// movement stops, the camera follows from behind and ladders ignore the player).
#pragma once

#include "engine/core/Component.h"

class IPlayer;

class PlayerMovementClimb : public eng::Component {
public:
    static eng::Ref<PlayerMovementClimb> instance;
    static constexpr float kHandBackDelay = 1.5f;  // seconds

    eng::Ref<IPlayer> child;
    bool isBaby = false;

    IPlayer* GetChild() const { return child.get(); }
    IPlayer* GetCurrentController() const { return child.get(); }
    void StartChild();
    void BackToChild();
    void WaitAndBackToChild() { Invoke("BackToChild", kHandBackDelay); }
    bool HasObject(int id);

    // The current player and baby mode, from wherever the switch is (none: no player, no baby).
    static IPlayer* Current();
    static bool Baby();

private:
    void Awake() override { instance = this; }
};
