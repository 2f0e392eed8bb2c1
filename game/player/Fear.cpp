/*
 * Keeps the fear meter in two halves that meet in the safe flag. ScareRoutine and GetScared raise
 * level, lower safe and switch the component on; the next LateUpdate takes that as a frightened
 * frame, checks for the kill and raises safe again, so that without a new fright the following one
 * drains. Scare starts the turn and the growth as separate routines, and killPlayer leaves wait
 * running to lower killed.
 */
#include "game/player/Fear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/core/ES_Controles.h"
#include "game/core/SaveDataPrefs.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/player/JG_Jugador.h"

// The angle comes from the dot product over both lengths: (1, 0, 1) against (0, 0, 1) gives 0.707,
// so 45 degrees, which counts. A vector of almost no length leaves the angle at 0 and counts too.
// The clamp keeps rounding from pushing acos out of its range into NaN, which would compare as not
// looking.
bool Fear::LooksAtGhost(glm::vec3 a, glm::vec3 b) {
    float n = glm::length(a) * glm::length(b);
    float angulo = 0;
    if (n >= 1e-15f) angulo = std::acos(std::clamp(glm::dot(a, b) / n, -1.0f, 1.0f)) * 57.29578f;
    return angulo < kAnguloMirada;
}

void Fear::Start() {
    if (fearAura) auraColor = fearAura->color;
    if (!dataPre) dataPre = world().FindObjectOfType<SaveDataPrefs>(true);
    jugador_ = world().FindObjectOfType<JG_Jugador>(true);
}

void Fear::trazar(const char* cambio) const {
    eng::Trace::Record("fear", {{"change", cambio}, {"level", level}, {"fatal", fatalLevel}});
}

void Fear::Scare(glm::vec3 position, float force, std::function<bool()> isActive) {
    glm::vec3 d = position - transform()->position();
    if (glm::length(d) > 1e-6f) StartRoutine(TurnTo(eng::LookRotation(d)));
    StartRoutine(ScareRoutine(position, force, std::move(isActive)));
}

bool Fear::retenido() const {
    // A death scene or a cut-scene holds the player: a ghost still shown frightens nobody, or a
    // catch would cost a second day through the fright.
    auto* j = jugador_.get();
    return j && j->iWatchCutscene;
}

// power is added whole, not per second, and retenido is not asked here.
void Fear::GetScared(float power) {
    safe = false;
    setEnabled(true);
    level += power;
}

eng::Routine Fear::TurnTo(glm::quat objetivo) {
    const glm::quat inicio = transform()->rotation();
    const double t0 = eng::Time::time();
    // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
    // way round. A quarter turn gives 0.7071, hence 90 degrees, and takes 0.25 s at 360 degrees a
    // second.
    float d = std::abs(glm::dot(inicio, objetivo));
    float angulo = d > 0.999999f ? 0.0f : 2 * std::acos(std::min(d, 1.0f)) * 57.29578f;
    float duracion = angulo / turnSpeed;
    co_await eng::NextFrame();
    while (eng::Time::time() - t0 < duracion) {
        float f = static_cast<float>((eng::Time::time() - t0) / duracion);
        transform()->setRotation(glm::slerp(inicio, objetivo, f));
        co_await eng::NextFrame();
    }
    transform()->setRotation(objetivo);
}

eng::Routine Fear::ScareRoutine(glm::vec3 posicion, float fuerza, std::function<bool()> activo) {
    if (!activo || !activo()) co_return;
    co_await eng::NextFrame();
    for (;;) {
        glm::vec3 origen = transform()->position();
        glm::vec3 d = posicion - origen;
        float largo = glm::length(d);
        // The player's own capsule holds the origin and never counts.
        bool libre = largo < 1e-6f || !eng::Physics::Raycast(origen, d / largo, largo);
        if (LooksAtGhost(d, transform()->forward()) && libre && !retenido()) {
            level += fuerza * eng::Time::deltaTime();
            setEnabled(true);
            safe = false;
        }
        // Asked after the growth, so the first frame after the ghost goes can still add its share.
        if (!activo()) co_return;
        co_await eng::NextFrame();
    }
}

void Fear::LateUpdate() {
    const float paso = coolOff * eng::Time::deltaTime();
    if (safe) {
        if (subiendo_) trazar("drain");
        subiendo_ = false;
        // A level smaller than one step ends at exactly 0 instead of below it: with coolOff 1 and
        // a 0.02 s frame, 0.015 becomes 0 and the component goes off. The aura is still written
        // later in this same call, so it ends at zero.
        if (level < paso) {
            setEnabled(false);
            level = 0;
            trazar("calm");
        } else {
            level -= paso;
        }
    } else {
        if (!subiendo_) trazar("rise");
        subiendo_ = true;
        // A kill does not reset level; killed alone holds back the next one until wait lowers it.
        if (level >= fatalLevel && !killed) {
            killPlayer();
            killed = true;
        }
        safe = true;
    }
    if (fearAura) {
        eng::Color c = auraColor;
        // A fatal level of 0 (scene data) shows the aura whole rather than dividing by it.
        c.a = fatalLevel > 0 ? level / fatalLevel : (level > 0 ? 1.0f : 0.0f);
        fearAura->color = c;
    }
}

void Fear::killPlayer() {
    trazar("kill");
    if (dataPre) dataPre->quillethKill.Invoke();
    // A second enemy taken out of the level (or absent) has no after-kill sequence to play.
    if (auto* ilv = world().FindObjectOfType<EN_EnemigoIlv>()) ilv->AtacarKilled();
    if (ES_Controles* c = ES_Controles::controles.get()) c->Click(Accion_Interaccion::DejarEnSuelo, false);
    StartRoutine(wait());
}

eng::Routine Fear::wait() {
    co_await eng::WaitSeconds(kReArmar);
    killed = false;
}

ENG_REGISTER(Fear) {
    r.field("level", &Fear::level);
    r.field("fatalLevel", &Fear::fatalLevel);
    r.field("coolOff", &Fear::coolOff);
    r.field("turnSpeed", &Fear::turnSpeed);
    r.field("safe", &Fear::safe);
    r.field("fearAura", &Fear::fearAura);
    r.field("auraColor", &Fear::auraColor);
    r.field("killed", &Fear::killed);
    r.field("dataPre", &Fear::dataPre);
    r.method("GetScared", &Fear::GetScared);
    r.method("wait", &Fear::wait);
}
