/*
 * Keeps the solved count for two kinds of exit door, each reached by the puzzles through its
 * static puerta_Final. PZ_Puerta_Final fixes its target and its active chapters in Start, compares
 * on each report and runs its ending as a timed routine. PZ_PueVorn compares in Update instead,
 * and leaves what happens to the events Open and PosleVipolneniya. Neither tests the count when
 * used; being reachable is what stands for it.
 */
#include "game/puzzles/PZ_Puerta_Final.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/core/Sonidos.h"

eng::Ref<PZ_Puerta_Final> PZ_Puerta_Final::puerta_Final;
eng::Ref<PZ_PueVorn> PZ_PueVorn::puerta_Final;

namespace {
void Encender(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void PZ_Puerta_Final::Awake() {
    IT_Interactivo::Awake();
    // Set in Awake so that other objects can find the door from their Start on. With two such
    // doors in a scene, the one that wakes last is the one found.
    puerta_Final = this;
    if (colliderPuerta) colliderPuerta->setEnabled(false);
}

int PZ_Puerta_Final::ObtenerPuzlesTotales() const {
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    if (!estado || !estado->dificultad) return 2;
    switch (*estado->dificultad) {
        case Dificultad::Extremo:
            return 5;
        case Dificultad::Dificil:
            return 4;
        case Dificultad::Normal:
            return 3;
        case Dificultad::Facil:
            return 2;
        case Dificultad::Fantasma:
            return 5;
    }
    // Reached only by a value outside the five listed above.
    return 2;
}

void PZ_Puerta_Final::Desactivar_Todos() {
    for (auto* p : {&puzle1, &puzle2, &puzle3, &puzle4, &puzle5}) Encender(p->get(), false);
}

void PZ_Puerta_Final::Start() {
    // Reports made before Start are wiped here, so puzzles should not count themselves solved any
    // earlier.
    puzles_Desbloqueados = 0;
    puzlesTotales = ObtenerPuzlesTotales();
    Desactivar_Todos();
    if (colliderPuerta) colliderPuerta->setEnabled(false);
    // Chapters 1 and 3 always, then 4, 2 and 5 as more are needed.
    std::vector<eng::SceneObject*> raices;
    // A target of 4 switches on puzle1, puzle3, puzle4 and puzle2 and leaves puzle5 off. The
    // number of roots equals the target, so every active chapter has to be solved. A target
    // outside 2 to 5 would leave them all off.
    if (puzlesTotales >= 2 && puzlesTotales <= 5) raices = {puzle1.get(), puzle3.get()};
    if (puzlesTotales >= 3 && puzlesTotales <= 5) raices.push_back(puzle4.get());
    if (puzlesTotales >= 4 && puzlesTotales <= 5) raices.push_back(puzle2.get());
    if (puzlesTotales == 5) raices.push_back(puzle5.get());
    for (auto* r : raices) Encender(r, true);
}

void PZ_Puerta_Final::Nuevo_Puzle_Desbloqueado() {
    ++puzles_Desbloqueados;
    // Tested for equality, so the collider is switched on once, by the report that reaches the
    // target: with 3 needed, the third report does it and a fourth changes nothing.
    if (puzlesTotales > 0 && puzles_Desbloqueados == puzlesTotales) Puerta_Desbloqueada();
}

bool PZ_Puerta_Final::Puerta_Desbloqueada() {
    if (colliderPuerta) colliderPuerta->setEnabled(true);
    return puzles_Desbloqueados >= puzlesTotales;
}

void PZ_Puerta_Final::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (finalIniciado) return;
    // Set before the routine starts, so further uses during the ending do not start it again.
    finalIniciado = true;
    StartRoutine(Abrir_Puerta());
}

eng::Routine PZ_Puerta_Final::Abrir_Puerta() {
    eng::Trace::Record("final_door",
                       {{"door", object()->name()}, {"solved", puzles_Desbloqueados}, {"needed", puzlesTotales}});
    Encender(enemigo.get(), false);
    Encender(fondoNegro.get(), true);
    // Muted before the two sounds below, which are played outside the muted group.
    world().system<eng::AudioSystem>().mixer().SetFloat(ES_Roles::VolumenMezclador, kSilencio);
    // One-shots outside the pool and the muted group: heard over the silenced mix.
    Sonidos* sonidos = Sonidos::sonidos.get();
    glm::vec3 aqui = transform()->position();
    if (sonidos && sonidos->puerta_abriendose_y_rechinando)
        eng::AudioSource::PlayClipAtPoint(sonidos->puerta_abriendose_y_rechinando, aqui, kVolumenPuerta);
    // The voice comes 1.3 s after the door's sound and the scene load 2.2 s after that, so the
    // black screen stands for 3.5 s before loading begins.
    co_await eng::WaitSeconds(kEsperaVoz);
    if (sonidos && sonidos->estas_muerto) eng::AudioSource::PlayClipAtPoint(sonidos->estas_muerto, aqui, kVolumenVoz);
    co_await eng::WaitSeconds(kEsperaEscena);
    if (ES_EscenaCargando* c = ES_EscenaCargando::Buscar()) c->CargarEscenaAsyncronica(ES_Escenas::Final);
}

void PZ_PueVorn::Awake() {
    IT_Interactivo::Awake();
    puerta_Final = this;
}

void PZ_PueVorn::Start() {
    // Overwrites whatever target was set on the member, so this door needs two puzzles in every
    // case. The references puzle3 to puzle5 are left as the scene has them.
    puzlesTotales = 2;
    puzles_Desbloqueados = 0;
    Encender(puzle1.get(), true);
    Encender(puzle2.get(), true);
}

void PZ_PueVorn::Update() {
    bool listo = puzles_Desbloqueados >= puzlesTotales;
    VisibleParaMano(listo);
    if (!listo) return;
    // Runs again on each frame from then on, even after the door has been opened, so what is bound
    // to it must bear being repeated.
    PosleVipolneniya.Invoke();
    int capa = world().project().layerIndex(ES_Tags::Interactivo);
    // A project without this layer is expected to give a negative index; the object then keeps the
    // layer it has.
    if (capa >= 0) object()->setLayer(capa);
    if (colliderPuerta && !colliderPuerta->enabled()) colliderPuerta->setEnabled(true);
}

void PZ_PueVorn::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    // Opens once: later uses neither trace nor fire Open again.
    if (abierto) return;
    abierto = true;
    eng::Trace::Record("final_door",
                       {{"door", object()->name()}, {"solved", puzles_Desbloqueados}, {"needed", puzlesTotales}});
    Open.Invoke();
}

ENG_REGISTER(PZ_Puerta_Final) {
    r.base<IT_Interactivo>();
    r.field("puzle1", &PZ_Puerta_Final::puzle1);
    r.field("puzle2", &PZ_Puerta_Final::puzle2);
    r.field("puzle3", &PZ_Puerta_Final::puzle3);
    r.field("puzle4", &PZ_Puerta_Final::puzle4);
    r.field("puzle5", &PZ_Puerta_Final::puzle5);
    r.field("colliderPuerta", &PZ_Puerta_Final::colliderPuerta);
    r.field("puzles_Desbloqueados", &PZ_Puerta_Final::puzles_Desbloqueados);
    r.method("Nuevo_Puzle_Desbloqueado", &PZ_Puerta_Final::Nuevo_Puzle_Desbloqueado);
    r.field("audioTotal", &PZ_Puerta_Final::audioTotal);
    r.field("fondoNegro", &PZ_Puerta_Final::fondoNegro);
    r.field("enemigo", &PZ_Puerta_Final::enemigo);
    r.method("Desactivar_Todos", &PZ_Puerta_Final::Desactivar_Todos);
    // The name belongs to the method that returns a bool, but it is bound to the void wrapper,
    // which drops the result.
    r.method("Puerta_Desbloqueada", &PZ_Puerta_Final::Desbloquear);
    r.method("Abrir_Puerta", &PZ_Puerta_Final::Abrir_Puerta);
}

ENG_REGISTER(PZ_PueVorn) {
    r.base<IT_Interactivo>();
    r.field("puzle1", &PZ_PueVorn::puzle1);
    r.field("puzle2", &PZ_PueVorn::puzle2);
    r.field("puzle3", &PZ_PueVorn::puzle3);
    r.field("puzle4", &PZ_PueVorn::puzle4);
    r.field("puzle5", &PZ_PueVorn::puzle5);
    r.field("colliderPuerta", &PZ_PueVorn::colliderPuerta);
    r.field("puzles_Desbloqueados", &PZ_PueVorn::puzles_Desbloqueados);
    r.method("Nuevo_Puzle_Desbloqueado", &PZ_PueVorn::Nuevo_Puzle_Desbloqueado);
    r.field("Open", &PZ_PueVorn::Open);
    r.field("PosleVipolneniya", &PZ_PueVorn::PosleVipolneniya);
    // Called by name, this fires Open directly, without the abierto test or the trace that a use
    // goes through.
    r.method("Abrir_Puerta", &PZ_PueVorn::Abrir_Puerta);
}
