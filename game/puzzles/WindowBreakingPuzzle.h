// Things a shot or a blow breaks. A window breaks when the shotgun hits it or when an object with
// the window-breaking tag enters its zone: its glass pieces fall and are pushed along the world's
// right for 3 s, the first two enemies hear it, and the pieces are removed 5 s later. A chain
// passes the shot on to its scene-bound event (the chained door's release).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

class EN_Enemigo;
class EN_EnemigoIlv;

class WindowBreakingPuzzle : public eng::Component {
public:
    // The tag of what breaks a window by entering its zone, and the tag of the glass the shot hits.
    static inline const std::string kTagRompeVentanas = "BreakWindow";
    static inline const std::string kTagVentana = "Window";
    static constexpr float kEsperaBorrar = 5.0f;  // seconds from the break until the pieces go
    static constexpr float kEmpuje = 3.0f;        // seconds the pieces are pushed aside

    eng::Ref<EN_Enemigo> enemy;
    eng::Ref<EN_EnemigoIlv> enemyIlv;
    std::vector<eng::Ref<eng::Rigidbody>> glass;
    bool windowbroken = false;
    eng::Event onBrokeWindow;
    // The push per piece and frame is the world's right divided by this; not above 0: no push.
    float exploFor = 100;
    bool force = true;    // the push is still on
    bool noShoot = true;  // a shot may still break it

    void brokingWindow();
    void GlassBroke();
    eng::Routine waiterdelete();
    void falseforce() { force = false; }

private:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* otro) override;
    // Event, sound, the pieces let go and the enemies told.
    void romper(const char* causa);
};

class BrokeChain : public eng::Component {
public:
    static inline const std::string kTagCadena = "Chain";

    eng::Event eventShoot;

    void EvSh();
};
