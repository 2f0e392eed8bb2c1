/*
 * The mobile holds no call state: it forwards to the landline, where two routines share the flag
 * sonando. The ring routine lives until that flag falls, either because the call is cancelled or
 * because the smash routine has finished its strike. Utilizado marks the smashed phone for good
 * and tells the two endings apart.
 */
#include "game/puzzles/PZ_1_Celular.h"

#include "engine/core/Trace.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_Voces.h"
#include "game/ui/UI_Canvas.h"

void PZ_1_Celular::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
    lo_Solto = [this] { CancelarLlamada(); };
}

void PZ_1_Celular::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Recogible::Interaccionar(accion, seSolto);
    if (accion == Accion_Interaccion::Llamar) Llamar();
}

void PZ_1_Celular::Llamar() {
    if (telefono) telefono->Llamar();
}

void PZ_1_Celular::CancelarLlamada() {
    if (telefono) telefono->CancelarLlamada();
}

void PZ_1_Celular::Recoger(const std::string& objetoBrazo) {
    IT_Recogible::Recoger(objetoBrazo);
    if (UI_Canvas* c = UI_Canvas::canvas.get()) c->ActivarBotones({Accion_Interaccion::Llamar}, false);
}

void PZ_1_Telefono::Llamar() {
    // A cancelled call clears sonando, but its routine ends at its next step. Without the
    // running() test, a new call in that gap would raise the flag again and leave two ring
    // routines alive.
    if (Utilizado() || sonando || llamada_.running()) return;
    llamada_ = StartRoutine(C_Llamar());
}

void PZ_1_Telefono::Romper() {
    // A second enemy arriving while the smash is under way strikes nothing new.
    if (Utilizado() || !sonando || rotura_.running()) return;
    rotura_ = StartRoutine(C_Romper());
}

void PZ_1_Telefono::Interaccionar() {
    EN_ObjetoEnemigo::Interaccionar();
    Romper();
}

eng::Routine PZ_1_Telefono::C_Llamar() {
    Disponible(true);
    sonando = true;
    // A ring that is already sounding is left to go on instead of starting over.
    if (audioLlamada && !audioLlamada->isPlaying()) audioLlamada->Play();
    trazar("ring");
    co_await eng::WaitSeconds(kEsperaRuido);
    // The chase is judged now, after the wait, and not at the moment of the first ring.
    if (enemigo && !enemigo->PersiguiendoAlJugador() && puntoNavMesh)
        enemigo->Ruido(puntoNavMesh->position(), EN_Tipos::EventoEspecial::EscucharTelefono);
    while (sonando) co_await eng::NextFrame();
    // Both endings of a call pass through here, so the ring stops and the phone becomes
    // unavailable to enemies in one place.
    if (audioLlamada) audioLlamada->Stop();
    Disponible(false);
    // A smash has set Utilizado by now, so the hang-up is traced just for a call that was
    // cancelled.
    if (!Utilizado()) trazar("hung_up");
}

eng::Routine PZ_1_Telefono::C_Romper() {
    if (scriptObservar) scriptObservar->SetActive(false);
    // The smash is the main enemy's whichever enemy came; a scene without it still smashes.
    EN_Voces* voces = enemigo ? enemigo->voces.get() : nullptr;
    if (voces) {
        voces->Actualizar_EventoEspecial(EN_Tipos::EventoEspecial::RomperTelefono);
        voces->ReproducirVoz(true, kProbabilidadVoz);
    }
    co_await eng::WaitSeconds(kEsperaRomper);
    // This must come before sonando falls: the ring routine wakes on that flag and reads Utilizado
    // to know whether the phone was smashed or hung up.
    Utilizado(true);
    if (celular) celular->Llamo = true;
    sonando = false;
    if (telefonoSano) telefonoSano->SetActive(false);
    if (telefonoRoto) telefonoRoto->SetActive(true);
    if (particulasExplosion) particulasExplosion->SetActive(true);
    if (audioDestruirTelefono) audioDestruirTelefono->Play();
    if (enemigo) enemigo->ContinuarPatrullando();
    trazar("smash");
    // The phone is already marked as used, so this wait delays nothing but the hiding of the
    // particles.
    co_await eng::WaitSeconds(kParticulas);
    if (particulasExplosion) particulasExplosion->SetActive(false);
}

// The step name gets a prefix: "ring" is recorded as "phone_ring".
void PZ_1_Telefono::trazar(const char* paso) const {
    eng::Trace::Record("chapter",
                       {{"chapter", 1}, {"step", std::string("phone_") + paso}, {"object", object()->path()}});
}

ENG_REGISTER(PZ_1_Celular) {
    r.base<IT_Recogible>();
    r.field("telefono", &PZ_1_Celular::telefono);
    r.field("Llamo", &PZ_1_Celular::Llamo);
    r.method("Llamar", &PZ_1_Celular::Llamar);
    r.method("CancelarLlamada", &PZ_1_Celular::CancelarLlamada);
}

ENG_REGISTER(PZ_1_Telefono) {
    r.base<EN_ObjetoEnemigo>();
    r.field("telefonoSano", &PZ_1_Telefono::telefonoSano);
    r.field("telefonoRoto", &PZ_1_Telefono::telefonoRoto);
    r.field("particulasExplosion", &PZ_1_Telefono::particulasExplosion);
    r.field("enemigo", &PZ_1_Telefono::enemigo);
    r.field("celular", &PZ_1_Telefono::celular);
    r.field("audioLlamada", &PZ_1_Telefono::audioLlamada);
    r.field("audioDestruirTelefono", &PZ_1_Telefono::audioDestruirTelefono);
    r.field("puntoNavMesh", &PZ_1_Telefono::puntoNavMesh);
    r.field("scriptObservar", &PZ_1_Telefono::scriptObservar);
    r.field("sonando", &PZ_1_Telefono::sonando);
    r.method("Llamar", &PZ_1_Telefono::Llamar);
    r.method("Romper", &PZ_1_Telefono::Romper);
    r.method("CancelarLlamada", &PZ_1_Telefono::CancelarLlamada);
    r.method("C_Llamar", &PZ_1_Telefono::C_Llamar);
    r.method("C_Romper", &PZ_1_Telefono::C_Romper);
}
