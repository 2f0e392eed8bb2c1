// The enemies' shared enumerations: the state, the action that picks the animation and the voice
// bank, and the kind of noise or event that picks a special voice bank. Values in this order.
#pragma once

struct EN_Tipos {
    enum class Estado { Patrulla, Alerta, Persecucion };
    // Sleep only for the third enemy (its own animator integer comes before Fired's).
    enum class Accion { Patrullar, Observar, Perseguir, Atacar, Fired, Sleep };
    enum class EventoEspecial { Nulo, VerDron, EscucharMuñeco, EscucharTelefono, RomperTelefono, EscucharCrujido };
};

const char* Nombre(EN_Tipos::Estado e);
const char* Nombre(EN_Tipos::Accion a);
const char* Nombre(EN_Tipos::EventoEspecial e);
