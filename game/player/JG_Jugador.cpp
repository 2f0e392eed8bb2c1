/*
 * Switches the player's control, view and hearing, and carries the player through being attacked,
 * waking up and passing through a vent. Every attack entry goes through atacado, which counts the
 * life, gets the player out of the vehicle, locks movement and hands over to a death scene.
 * Recolocar_Y_Despertar later moves the player to the resurrection point and schedules Reactivar.
 * The vent passage is a routine of its own that keeps Escondido set for about three seconds, well
 * beyond the move itself.
 */
#include "game/player/JG_Jugador.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_Vision.h"
#include "game/interaction/DR_Dron.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/FP_CameraLook.h"
#include "game/player/FP_Controller.h"
#include "game/player/JG_AnimacionMorir.h"
#include "game/player/JG_Brazo.h"
#include "game/player/JG_Vision.h"
#include "game/ui/UI_Canvas_Dinamico.h"

// Both camera slots of the scene state get the player's camera, so the main camera starts out as
// the player's.
void JG_Jugador::Inicializar() {
    // The per-scene state may come later in the scene and not be awake yet: it is found all the
    // same, so the cameras are never lost to the wake order.
    ES_EstadoEscena* e = ES_EstadoEscena::estadoEscena.get();
    if (!e) e = world().FindObjectOfType<ES_EstadoEscena>(true);
    if (!e) return;
    e->camaraPrincipal = camaraJugador;
    e->camaraJugador = camaraJugador;
    e->audioListenerJugador = audioListener;
}

void JG_Jugador::cuerpoYVista(bool on) {
    if (fp_Controller) fp_Controller->setEnabled(on);
    if (fp_CameraLook) fp_CameraLook->setEnabled(on);
}

// Locks are not counted: one DesbloquearMovimiento undoes any number of these calls.
// iWatchCutscene is raised with the lock and lowered with the unlock.
void JG_Jugador::BloquearMovimiento() {
    iWatchCutscene = true;
    cuerpoYVista(false);
}

void JG_Jugador::DesbloquearMovimiento() {
    iWatchCutscene = false;
    cuerpoYVista(true);
}

// Stops the body alone: looking around keeps its present state and iWatchCutscene is not touched,
// unlike in BloquearMovimiento.
void JG_Jugador::BloquearMovimientoCap() {
    if (fp_Controller) fp_Controller->setEnabled(false);
}

void JG_Jugador::DesbloquearMovimientoCap() {
    if (fp_Controller) fp_Controller->setEnabled(true);
}

// Camera and listener are switched together so that the player hears from where the view is;
// leaving one behind would split sight from sound.
void JG_Jugador::ActivarCamara() {
    if (camaraJugador) camaraJugador->setEnabled(true);
    if (audioListener) audioListener->setEnabled(true);
}

void JG_Jugador::DesactivarCamara() {
    if (camaraJugador) camaraJugador->setEnabled(false);
    if (audioListener) audioListener->setEnabled(false);
}

void JG_Jugador::Obstaculo(bool estado) {
    if (navMeshObstacle) navMeshObstacle->setEnabled(estado);
}

// The common path of all attacks; escena picks the death scene's entry for the kind of killer. The
// lock does not depend on the scene: movement is blocked even if no rig is assigned or its entry
// does nothing.
void JG_Jugador::atacado(void (JG_AnimacionMorir::*escena)()) {
    // Counted before the death scene is asked, so it counts even when the scene refuses.
    if (ES_EstadoEscena* e = ES_EstadoEscena::estadoEscena.get())
        if (!e->SinVidas()) e->SumarVida();
    // The vehicle is left before BloquearMovimiento, so the lock has the last word on the player's
    // controls whatever leaving does to them.
    if (IT_Cartera* c = IT_Cartera::cartera.get()) {
        // The first slot that holds the vehicle, the one in use before the carried one.
        DR_Dron* dron = nullptr;
        for (IT_Interactivo* i : {c->ElementoEnUso.get(), c->ElementoEnCartera.get()})
            if (!dron && i && i->isExactly<DR_Dron>()) dron = static_cast<DR_Dron*>(i);
        // A vehicle that is merely carried is not being driven, so it stays as it is. The exact
        // type check above is what makes the static_cast valid.
        if (dron && dron->Usando()) dron->DejarDeManejar();
    }
    BloquearMovimiento();
    if (jugadorAnimacionMorir) (jugadorAnimacionMorir.get()->*escena)();
    Reactivado = false;
}

void JG_Jugador::Es_Atacado() { atacado(&JG_AnimacionMorir::Reproducir); }
void JG_Jugador::Es_Atacado2() { atacado(&JG_AnimacionMorir::Reproducir2); }
void JG_Jugador::Es_AtacadoIlv() { atacado(&JG_AnimacionMorir::ReproducirIlv); }
void JG_Jugador::Es_AtacadoHK() { atacado(&JG_AnimacionMorir::ReproducirHK); }
void JG_Jugador::Es_AtacadoQuil() { atacado(&JG_AnimacionMorir::ReproducirQuil); }

// Without a resurrection point the player wakes on the spot, but still stands up and is still
// reactivated. Movement is not unlocked here; this only sets the delayed call going.
void JG_Jugador::Recolocar_Y_Despertar() {
    if (puntoResucitacion)
        transform()->SetPositionAndRotation(puntoResucitacion->position(), puntoResucitacion->rotation());
    if (fp_Controller) fp_Controller->Cancel_Crouch();
    // Called by name, so the string must match the method name registered at the end; renaming one
    // without the other breaks the wake-up.
    Invoke("Reactivar", kSegundosReactivar);
}

// A request made while _recolocando is set is dropped, not queued.
void JG_Jugador::Recolocar_Conducto(eng::Transform* origen, eng::Transform* final) {
    if (_recolocando) return;
    StartRoutine(RecolocarConducto(origen, final));
}

// Takes Refs, not raw pointers, because the routine outlives the call: origen is used only after
// the first wait and may have been destroyed by then.
eng::Routine JG_Jugador::RecolocarConducto(eng::Ref<eng::Transform> origen, eng::Ref<eng::Transform> final) {
    _recolocando = true;
    Escondido = true;
    if (UI_Canvas_Dinamico* d = UI_Canvas_Dinamico::canvas_dinamico.get())
        d->Aparecer(d->fondoNegro.get(), kSegundosNegroConducto, true, kSegundosFundidoConducto);
    // The black screen is requested first so that the jump happens behind it. Body and view are
    // off while the transforms are written, and no wait lies between lock and unlock, so both are
    // back on before the routine first pauses.
    BloquearMovimiento();
    if (final) {
        eng::Transform* t = transform();
        t->setPosition(final->position());
        // The exit's rotation is split: yaw goes to the body, pitch to its first child, and roll
        // is dropped so the player stands upright. An unparented exit at (20, 90, 5) gives the
        // body (0, 90, 0) and the child (20, 0, 0).
        t->setLocalRotation(eng::EulerToQuat({0, final->localEulerAngles().y, 0}));
        if (t->childCount() > 0) t->GetChild(0)->setLocalRotation(eng::EulerToQuat({final->eulerAngles().x, 0, 0}));
    }
    DesbloquearMovimiento();
    co_await eng::WaitSeconds(0.4);
    if (Sonidos* s = Sonidos::sonidos.get())
        if (origen) ST_Audio::EnPosicionGlobal(s->cerrar_compuerta, origen->position(), 1.0f);
    // From here, 0.4 s in, another passage is accepted, while the player stays hidden for 2.6 s
    // more, 3.0 s in all.
    _recolocando = false;
    co_await eng::WaitSeconds(2.6);
    // Cleared just before Escondido, with no wait between, so the enemy's flag and the player's
    // hiding end in the same step.
    if (enemigo && enemigo->vision) enemigo->vision->_perderDeVista = false;
    Escondido = false;
}

// Recolocar_Conducto is not among the registered methods, so it is reached from code through its
// two transforms, not by name.
ENG_REGISTER(JG_Jugador) {
    r.field("vision", &JG_Jugador::vision);
    r.field("brazo", &JG_Jugador::brazo);
    r.field("trappedJug", &JG_Jugador::trappedJug);
    r.field("jugadorAnimacionMorir", &JG_Jugador::jugadorAnimacionMorir);
    r.field("enemigo", &JG_Jugador::enemigo);
    r.field("fp_Controller", &JG_Jugador::fp_Controller);
    r.field("fp_CameraLook", &JG_Jugador::fp_CameraLook);
    r.field("camaraJugador", &JG_Jugador::camaraJugador);
    r.field("audioListener", &JG_Jugador::audioListener);
    r.field("navMeshObstacle", &JG_Jugador::navMeshObstacle);
    r.field("audioJugador", &JG_Jugador::audioJugador);
    r.field("puntoResucitacion", &JG_Jugador::puntoResucitacion);
    r.field("camaraAnimator", &JG_Jugador::camaraAnimator);
    r.field("Reactivado", &JG_Jugador::Reactivado);
    r.field("Muerto", &JG_Jugador::Muerto);
    r.field("Escondido", &JG_Jugador::Escondido);
    r.field("_recolocando", &JG_Jugador::_recolocando);
    r.field("iHideUnderBed", &JG_Jugador::iHideUnderBed);
    r.field("iWatchCutscene", &JG_Jugador::iWatchCutscene);
    r.method("Inicializar", &JG_Jugador::Inicializar);
    r.method("BloquearMovimiento", &JG_Jugador::BloquearMovimiento);
    r.method("DesbloquearMovimiento", &JG_Jugador::DesbloquearMovimiento);
    r.method("BloquearMovimientoCap", &JG_Jugador::BloquearMovimientoCap);
    r.method("DesbloquearMovimientoCap", &JG_Jugador::DesbloquearMovimientoCap);
    r.method("ActivarCamara", &JG_Jugador::ActivarCamara);
    r.method("DesactivarCamara", &JG_Jugador::DesactivarCamara);
    r.method("Obstaculo", &JG_Jugador::Obstaculo);
    r.method("Reactivar", &JG_Jugador::Reactivar);
    r.method("Es_Atacado", &JG_Jugador::Es_Atacado);
    r.method("Es_Atacado2", &JG_Jugador::Es_Atacado2);
    r.method("Es_AtacadoIlv", &JG_Jugador::Es_AtacadoIlv);
    r.method("Es_AtacadoHK", &JG_Jugador::Es_AtacadoHK);
    r.method("Es_AtacadoQuil", &JG_Jugador::Es_AtacadoQuil);
    r.method("Recolocar_Y_Despertar", &JG_Jugador::Recolocar_Y_Despertar);
}
