/*
 * Runs the base placement first and then overrides it with a throw point drawn from the registry.
 */
#include "game/interaction/OJ_ParaTirar.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "game/interaction/OJ_Contenido.h"

void OJ_ParaTirar::Start() {
    IT_Recogible::Start();
    if (!contenido) {
        eng::Log::Error(object()->path(), ": a throwable without a placement registry in the scene");
        return;
    }
    eng::Transform* punto = contenido->ObtenerPosicion_ParaTirar(this);
    // With no point left, the item stays where the base Start put it.
    if (!punto) return;
    eng::Transform* t = transform();
    glm::vec3 e = t->eulerAngles();
    // The random heading replaces the old one: a yaw of 200 becomes something between -90 and 90,
    // while x and z are kept.
    t->SetPositionAndRotation(punto->position(),
                              eng::EulerToQuat({e.x, eng::Random::Range(-kGiroMaximo, kGiroMaximo), e.z}));
    eng::Trace::Record("placed",
                       {{"object", object()->name()}, {"point", punto->object()->path()}, {"group", "throw"}});
}

ENG_REGISTER(OJ_ParaTirar) { r.base<IT_Recogible>(); }
