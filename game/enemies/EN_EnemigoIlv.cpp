/*
 * Adapts the shared enemy core to an enemy that may sit a game out. InicializarEnemigo reads the
 * stored level and the loose setting, then schedules SyncronizeLevels, which uses both to decide
 * whether to fire EventEasy. The patrol start is scheduled separately and does not depend on that
 * decision here.
 */
#include "game/enemies/EN_EnemigoIlv.h"

#include "engine/core/Trace.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Preferencias.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/enemies/EN_Recorrido.h"
#include "game/enemies/EN_Vision.h"
#include "game/player/JG_Jugador.h"

EN_EnemigoIlv::EN_EnemigoIlv() {
    // The easy level's values have no default for this enemy.
    easyPatrolEasy = easyChaseEasy = easyKilledTimeEasy = 0;
}

EN_VisionBase* EN_EnemigoIlv::Vista() const { return visionIlv.get(); }
EN_RagdollBase* EN_EnemigoIlv::Cuerpo() const { return ragdoll.get(); }

void EN_EnemigoIlv::AvisarAlJugador() {
    if (jugador) jugador->Es_AtacadoIlv();
}

void EN_EnemigoIlv::PedirReaparicion() {
    if (recorrido) recorrido->ObtenerPuntoIlv();
}

void EN_EnemigoIlv::InicializarEnemigo() {
    // With no stored level, levelGame keeps the value it already had; in the same way Unchained
    // keeps its own when the preference key is absent.
    if (auto n = NivelGuardado()) levelGame = *n;
    auto& prefs = eng::Preferences::Get();
    if (prefs.HasKey(ES_Preferencias::SegundoEnemigoSuelto))
        Unchained = prefs.GetInt(ES_Preferencias::SegundoEnemigoSuelto, 0);
    Invoke("SyncronizeLevels", kRetrasoNivel);
    _ruta = eng::NavMeshPath{};
    Invoke("ComenzarAPatrullar", kComienzoPatrulla);
}

void EN_EnemigoIlv::updInfoIlvella() {
    InicializarEnemigo();
    // Start-up is repeated from wherever the enemy stands now, and that place becomes its new
    // initial position.
    _posicionInicial = posicion();
}

void EN_EnemigoIlv::SyncronizeLevels() {
    auto trazar = [this](bool participa) {
        eng::Trace::Record(
            "enemy_level",
            {{"enemy", object()->name()}, {"level", levelGame}, {"loose", Unchained}, {"takes_part", participa}});
    };
    // Levels 0 and 1 take the enemy out whatever Unchained says, and 0 also fires EventPractice.
    // Levels 2 to 5 look at Unchained: at level 3 with 0 the table is applied, the trace says
    // false and EventEasy fires; with 1 the table is applied and no event fires. A level outside 0
    // to 5 counts as taking part and gets no table.
    switch (levelGame) {
        case 0:
            trazar(false);
            EventEasy.Invoke();
            EventPractice.Invoke();
            break;
        case 1:
            trazar(false);
            EventEasy.Invoke();
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            // The values are set before the event: an enemy taken out still holds them.
            AplicarTablaDeNivel(levelGame, false);
            trazar(Unchained != 0);
            if (Unchained == 0) EventEasy.Invoke();
            break;
        default:
            trazar(true);
            break;
    }
}

ENG_REGISTER(EN_EnemigoIlv) {
    r.base<EN_EnemigoBase>();
    r.field("ragdoll", &EN_EnemigoIlv::ragdoll);
    r.field("visionIlv", &EN_EnemigoIlv::visionIlv);
    r.field("Unchained", &EN_EnemigoIlv::Unchained);
    r.field("EventEasy", &EN_EnemigoIlv::EventEasy);
    r.field("EventEnable", &EN_EnemigoIlv::EventEnable);
    r.method("updInfoIlvella", &EN_EnemigoIlv::updInfoIlvella);
    r.method("AtacarKilled", &EN_EnemigoIlv::AtacarKilled);
}
