/*
 * Casts a ray forward each frame and logs what it hits, provided the tagged item lies within the
 * view angle.
 */
#include "game/puzzles/Tess_Scripts.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/core/ES_Tags.h"
#include "game/enemies/EN_Vision.h"

bool Tess_Scripts::EnRangoDeVision(const eng::Transform& item) const {
    // The sign is dropped, so both sides count alike: with a limit of 120, -100 passes and 130
    // does not.
    return std::abs(GuinadaHacia(*transform(), item.position())) <= anguloVista;
}

void Tess_Scripts::Update() {
    eng::Transform* t = transform();
    eng::RaycastHit hit;
    bool golpe = eng::Physics::Raycast(t->position(), t->forward(), hit, largoRayo, layer);
    if (Item && EnRangoDeVision(*Item->transform()) && golpe)
        eng::Log::Debug(hit.object()->CompareTag(ES_Tags::Interactivo) ? kTextoInteractivo : kTextoOtro,
                        hit.object()->path());
    // Looked up after the check, so each frame tests the item found the frame before; the null
    // test above covers a scene without one.
    Item = world().FindWithTag(ES_Tags::Interactivo);
}

ENG_REGISTER(Tess_Scripts) {
    r.field("enemigo", &Tess_Scripts::enemigo);
    r.field("jugador", &Tess_Scripts::jugador);
    r.field("Item", &Tess_Scripts::Item);
    r.field("ojos", &Tess_Scripts::ojos);
    r.field("pechoJugador", &Tess_Scripts::pechoJugador);
    r.field("anguloVista", &Tess_Scripts::anguloVista);
    r.field("largoRayo", &Tess_Scripts::largoRayo);
    r.field("_perderDeVista", &Tess_Scripts::_perderDeVista);
    r.field("layer", &Tess_Scripts::layer);
}
