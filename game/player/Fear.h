// The fear meter on the player's root: the ghost (QuillerGhost) swings the player round to face it
// and, for as long as it is shown, fear grows in every frame the player looks toward it (within
// 75 degrees) with nothing in between. Fear drains by coolOff a second in frames nothing frightens
// the player; the screen aura's alpha is level / fatalLevel. A frightened frame at or above the
// fatal level kills once: the ghost-kill event, the second enemy's after-kill sequence and the
// drop of the carried item; the meter kills again only 5 s later. While a death scene or a
// cut-scene holds the player, nothing frightens it.
//
// The component switches itself off when calm and drained; a scare switches it on. The turn and
// scare routines run on while it is off.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathCodecs.h"
#include "engine/ui/Graphic.h"

class JG_Jugador;
class SaveDataPrefs;

class Fear : public eng::Component {
public:
    static constexpr float kAnguloMirada = 75.0f;  // degrees: below it the player looks at the ghost
    static constexpr float kReArmar = 5.0f;        // seconds from a kill to the next

    float level = 0;  // not clamped: it may pass fatalLevel
    float fatalLevel = 10;
    float coolOff = 1;      // per second
    float turnSpeed = 360;  // degrees per second
    bool safe = true;       // nothing frightened the player in this frame
    eng::Ref<eng::Image> fearAura;
    eng::Color auraColor{1, 1, 1, 1};  // taken from fearAura on the first frame
    bool killed = false;
    eng::Ref<SaveDataPrefs> dataPre;

    // The ghost shows itself at position: the player turns to face it, and fear grows by force a
    // second while the player looks at it, for as long as isActive holds.
    void Scare(glm::vec3 position, float force, std::function<bool()> isActive);
    void GetScared(float power);
    static bool LooksAtGhost(glm::vec3 directionToGhost, glm::vec3 directionForward);

    eng::Routine TurnTo(glm::quat rotation);
    eng::Routine ScareRoutine(glm::vec3 position, float force, std::function<bool()> isActive);
    eng::Routine wait();

private:
    void Start() override;
    void LateUpdate() override;
    void killPlayer();
    void trazar(const char* cambio) const;
    bool retenido() const;

    eng::Ref<JG_Jugador> jugador_;
    bool subiendo_ = false;  // the last frame that ran the meter was a frightened one
};
