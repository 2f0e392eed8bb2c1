#include "game/player/JG_Controlador.h"

#include "game/core/ES_Controles.h"
#include "game/interaction/EJ_Observar.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Jugador.h"
#include "game/player/JG_Vision.h"

void JG_Controlador::Start() {
    ES_Controles* controles = ES_Controles::controles.get();
    if (!controles) return;
    // The handler outlives nothing it points at: a destroyed controller makes it do nothing.
    controles->interaccionar_Click = [self = eng::Ref<JG_Controlador>(this)](Accion_Interaccion a, bool seSolto) {
        if (JG_Controlador* c = self.get()) c->Interaccionar(a, seSolto);
    };
}

void JG_Controlador::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (!vision) return;
    IT_Interactivo* i = vision->ElementoEnVista.get();
    if (!i) return;
    // Driving (or using anything else), the player's frozen view must not pick up or open what
    // it faces: an item taken then would be dropped with the vehicle's slot emptied too.
    if (IT_Cartera* c = IT_Cartera::cartera.get())
        if (c->ElementoEnUso) return;
    // Nothing else sends Observar: the hand's press examines an examinable object in view.
    if (accion == Accion_Interaccion::Recoger && !seSolto && dynamic_cast<EJ_Observar*>(i))
        accion = Accion_Interaccion::Observar;
    i->Interaccionar(accion, seSolto);
}

ENG_REGISTER(JG_Controlador) {
    r.field("jugador", &JG_Controlador::jugador);
    r.field("vision", &JG_Controlador::vision);
}
