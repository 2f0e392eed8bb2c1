/*
 * Keeps a hint icon on the screen over a world object, and casts spheres that decide which hints
 * may show. Start clones a template image into the icons' canvas; Update then shows or hides that
 * copy by range and line of sight and moves it with the object. Ready is the gate they share: the
 * sphere casts, enableImage and the visibility callbacks raise it, and an Update that finds it
 * lowered hides the icon. The casts never lower it.
 */
#include "game/ui/FloatingUINew.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ES_Tags.h"
#include "game/player/JG_Jugador.h"

void FloatingUINew::Start() {
    canvass = world().FindWithTag(kTagLienzoIconos);
    player = world().FindWithTag(ES_Tags::Jugador);
    // Despite its name this holds the player's object, which is the far end of the sight line in
    // Update.
    MainCamera = player;
    if (!plantillaUI || !canvass) {
        eng::Log::Warn(object()->path(), ": no hint icon (", !plantillaUI ? "no template" : "no icons' canvas", ")");
        // uiUse stays empty from here on, so mostrar and colocarIcono do nothing.
        return;
    }
    eng::SceneObject* copia = world().Instantiate(plantillaUI->object(), canvass->transform());
    copia->SetActive(true);
    uiUse = copia->GetComponent<eng::Image>();
}

void FloatingUINew::mostrar(bool on) {
    if (uiUse) uiUse->setEnabled(on);
}

void FloatingUINew::colocarIcono() {
    if (!uiUse) return;
    eng::Camera* cam = eng::Camera::main();
    auto* rt = uiUse->object()->GetComponent<eng::RectTransform>();
    if (!cam || !rt) return;
    glm::vec3 p = cam->WorldToScreenPoint(transform()->position());
    rt->setScreenPosition({p.x, p.y});
}

void FloatingUINew::enableImage() {
    Ready = true;
    mostrar(true);
    colocarIcono();
}

void FloatingUINew::anotherEnableImage() {
    Ready = false;
    noHand = true;
    mostrar(true);
    colocarIcono();
}

// Clearing noHand also makes the two visibility callbacks below do nothing, so coming into view
// does not raise Ready again.
void FloatingUINew::disableImage() {
    Ready = false;
    noHand = false;
    mostrar(false);
}

void FloatingUINew::Update() {
    glm::vec3 aqui = transform()->position();
    if (!Ready) {
        mostrar(false);
    } else if (player) {
        // std::clamp needs d1 to be no greater than d2. With d1 at 1 and d2 at 10, a player 12
        // away is clamped to 10 and the icon hides, as it does from 5 upwards; one 4 away goes on
        // to the sight test if kDistanciaMinima is below 4.
        float d = std::clamp(glm::distance(aqui, player->transform()->position()), d1, d2);
        if (d >= d2 * 0.5f || d <= kDistanciaMinima) {
            mostrar(false);
        } else if (MainCamera) {
            eng::RaycastHit hit;
            // A line that meets nothing leaves the icon as it was.
            if (eng::Physics::Linecast(aqui, MainCamera->transform()->position(), hit, layerMask)) {
                // The sight line is clear only if what it hit is the player; a hit on anything
                // else hides the icon.
                bool libre = hit.object()->CompareTag(ES_Tags::Jugador);
                mostrar(libre);
                hitDistance = libre ? hit.distance : distanciaMaxima;
            }
        }
    }
    // In this mode Ready follows the visibility of ObjItem every frame, whatever the calls above
    // left in it. It runs after the range test, so a Ready raised here counts from the next frame,
    // while losing it hides the icon at once.
    if (MyRenderer) {
        noHand = true;
        if (ObjItem && ObjItem->isVisible()) {
            Ready = true;
        } else {
            Ready = false;
            mostrar(false);
        }
    }
    // Most icons are hidden most of the time: only a shown one follows its object on the screen
    // (one that shows from a call is put in place at once).
    if (uiUse && uiUse->enabled()) colocarIcono();
}

void FloatingUINew::OnBecameVisible() {
    if (noHand) Ready = true;
}

void FloatingUINew::OnBecameInvisible() {
    if (!noHand) return;
    Ready = false;
    mostrar(false);
}

void SphereCast::Update() {
    castOrigin = transform()->position();
    castDirection = transform()->forward();
    currentHitDistance = maxDistance;
    floatingUIsGO.clear();
    auto hits = eng::Physics::SphereCastAll(castOrigin, SphereRadius, castDirection, maxDistance, layerMask);
    // Nearest first: the interactable of the farthest hit is the one kept.
    for (const eng::RaycastHit& hit : hits) {
        eng::SceneObject* o = hit.object();
        IT_Interactivo* i = o->GetComponent<IT_Interactivo>();
        ElementoEnVista2 = i;
        // Only opens the gate; the hint's own Update still applies range and line of sight.
        if (i && o->CompareTag(ES_Tags::Interactivo) && i->FloatingUIB) i->FloatingUIB->Ready = true;
        // Rewritten for each hit, so the last one decides. With maxDistance 10, ground at 4 as the
        // last hit gives 4, but ground at 4 followed by a wall at 6 gives 10.
        currentHitDistance = o->CompareTag(ES_Tags::Suelo) ? hit.distance : maxDistance;
    }
}

void SphrNew::ActualizarVision(eng::Transform* t) {
    auto hits = eng::Physics::SphereCastAll(t->position(), SphereRad, t->forward(), distanciaMaxima, layerMask);
    for (const eng::RaycastHit& hit : hits) {
        eng::SceneObject* o = hit.object();
        IT_Interactivo* i = o->GetComponent<IT_Interactivo>();
        ElementoEnVista2 = i;
        // The first hit without the interactable tag ends the walk, so hints behind it are not
        // raised. For an item, a wall and another item, only the first is marked, and
        // ElementoEnVista2 ends as the wall's own component, or null if it has none.
        if (!o->CompareTag(ES_Tags::Interactivo)) break;
        if (i && i->FloatingUIB) i->FloatingUIB->Ready = true;
    }
}

// uiUse, canvass and MainCamera are not registered, as Start fills them.
ENG_REGISTER(FloatingUINew) {
    r.field("player", &FloatingUINew::player);
    r.field("plantillaUI", &FloatingUINew::plantillaUI);
    r.field("d1", &FloatingUINew::d1);
    r.field("d2", &FloatingUINew::d2);
    r.field("Ready", &FloatingUINew::Ready);
    r.field("noHand", &FloatingUINew::noHand);
    r.field("ObjItem", &FloatingUINew::ObjItem);
    r.field("MyRenderer", &FloatingUINew::MyRenderer);
    r.field("distanciaMaxima", &FloatingUINew::distanciaMaxima);
    r.field("hitDistance", &FloatingUINew::hitDistance);
    r.field("layerMask", &FloatingUINew::layerMask);
    r.method("enableImage", &FloatingUINew::enableImage);
    r.method("anotherEnableImage", &FloatingUINew::anotherEnableImage);
    r.method("disableImage", &FloatingUINew::disableImage);
}

// The cast's origin and direction are left out because Update recomputes them each frame.
ENG_REGISTER(SphereCast) {
    r.field("SphereRadius", &SphereCast::SphereRadius);
    r.field("maxDistance", &SphereCast::maxDistance);
    r.field("layerMask", &SphereCast::layerMask);
    r.field("currentHitDistance", &SphereCast::currentHitDistance);
    r.field("ElementoEnVista2", &SphereCast::ElementoEnVista2);
}

ENG_REGISTER(SphrNew) {
    r.field("jugador", &SphrNew::jugador);
    r.field("distanciaMaxima", &SphrNew::distanciaMaxima);
    r.field("layerMask", &SphrNew::layerMask);
    r.field("layerMask2", &SphrNew::layerMask2);
    r.field("ElementoEnVista2", &SphrNew::ElementoEnVista2);
    r.field("SphereRad", &SphrNew::SphereRad);
}
