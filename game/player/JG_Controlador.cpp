#include "game/player/JG_Controlador.h"

#include "game/core/ES_Controles.h"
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
    if (IT_Interactivo* i = vision->ElementoEnVista.get()) i->Interaccionar(accion, seSolto);
}

ENG_REGISTER(JG_Controlador) {
    r.field("jugador", &JG_Controlador::jugador);
    r.field("vision", &JG_Controlador::vision);
}
