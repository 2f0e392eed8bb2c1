#include "game/player/JG_Vision.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/interaction/IT_Recogible.h"
#include "game/player/JG_Jugador.h"

void JG_Vision::ActualizarVision(eng::Transform* t) {
    IT_Interactivo* visto = nullptr;
    // Trigger zones are looked through, unless the zone is an interactable's own collider (an open
    // animated door is a trigger, and it must be seen to be closed). Only the hit object's own
    // component counts, not one on a parent or a child.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(t->position(), t->forward(), distanciaMaxima, layerMask,
                                                               eng::QueryTriggerInteraction::Collide)) {
        IT_Interactivo* i = hit.object()->GetComponent<IT_Interactivo>();
        if (hit.collider->isTrigger && !i) continue;
        visto = i;
        break;
    }
    ElementoEnVista = visto;
    if (visto && TextoNombre) TextoNombre->text = visto->Nombre;
    marcador(visto != nullptr);

    if (trazado_.get() != visto) {
        // Only changes: the first frame with nothing in view is no news.
        if (visto || trazadoAlguna_)
            eng::Trace::Record("sight",
                               {{"name", visto ? nlohmann::json(visto->Nombre) : nlohmann::json()},
                                {"object", visto ? nlohmann::json(visto->object()->path()) : nlohmann::json()}});
        trazado_ = visto;
        trazadoAlguna_ = true;
    }
}

void JG_Vision::marcador(bool enVista) {
    if (!animator) return;
    animator->SetInteger(kParametroVista, enVista ? kValorEnVista : kValorSinVista);
    animator->Play(enVista ? kEstadoEnVista : kEstadoSinVista);
}

eng::Routine JG_Vision::fundido(float desde, float hasta) {
    float fraccion = 0;
    for (;;) {
        // A zero or negative length is a fade that is over at once.
        fraccion += segundosSuavidad > 0 ? eng::Time::deltaTime() / segundosSuavidad : 1.0f;
        float a = desde + (hasta - desde) * std::clamp(fraccion, 0.0f, 1.0f);
        if (TextoNombre) TextoNombre->color = {1, 1, 1, a};
        if (fraccion >= 1) break;
        co_await eng::NextFrame();
    }
}

eng::Routine JG_Vision::appearText() {
    // With nothing in view there is no name to write: the label shows the blank text.
    if (TextoNombre) {
        TextoNombre->text = ElementoEnVista ? ElementoEnVista->Nombre : IT_Recogible::TextoVacio;
        TextoNombre->color = {1, 1, 1, 1};
    }
    co_await eng::Wait(fundido(0, 1));
}

eng::Routine JG_Vision::disappearText() {
    co_await eng::Wait(fundido(1, 0));
    if (TextoNombre) TextoNombre->text = IT_Recogible::TextoVacio;
}

ENG_REGISTER(JG_Vision) {
    r.field("jugador", &JG_Vision::jugador);
    r.field("distanciaMaxima", &JG_Vision::distanciaMaxima);
    r.field("layerMask", &JG_Vision::layerMask);
    r.field("ElementoEnVista", &JG_Vision::ElementoEnVista);
    r.field("TextoNombre", &JG_Vision::TextoNombre);
    r.field("segundosSuavidad", &JG_Vision::segundosSuavidad);
    r.field("animator", &JG_Vision::animator);
    r.method("appearText", &JG_Vision::appearText);
    r.method("disappearText", &JG_Vision::disappearText);
}
