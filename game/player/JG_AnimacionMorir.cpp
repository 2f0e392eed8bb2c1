/*
 * Plays the player's death from the catch to the wake-up or the end of the run. The Reproducir
 * calls go through empezar, which clears the buttons, centres the stick and starts two routines
 * side by side: a look-at that turns the rig toward the killer while its flag is up, and a kill
 * sequence that lowers the flag. Each sequence ends in decidir, which either closes the run or
 * wakes the player through despertar and hands control back. The sequences share the two cameras
 * and the copy flags of copiarEjeY, so what one raises decidir must settle.
 */
#include "game/player/JG_AnimacionMorir.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Voces.h"
#include "game/enemies/QuillerGhost.h"
#include "game/player/FP_CameraLook.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_Joystick.h"
#include "game/player/JG_Jugador.h"
#include "game/player/VS_CopiarTransform.h"
#include "game/ui/ControlPcManager.h"
#include "game/ui/UI_Canvas.h"
#include "game/ui/UI_Canvas_Dinamico.h"

namespace {
// The chase-music player: the one the sound library's chase source carries, else the voices'.
MS_MusicaPersecucion* Musica(EN_Enemigo* enemigo) {
    // A chase source without the music component falls through to the voices. The result can be
    // null, and callers test it.
    if (auto* s = Sonidos::sonidos.get(); s && s->musicaPersecucion)
        if (auto* m = s->musicaPersecucion->GetComponent<MS_MusicaPersecucion>()) return m;
    if (enemigo && enemigo->voces) return enemigo->voces->musicaPersecucion.get();
    return nullptr;
}

void Encender(eng::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

// Switches the text's whole object, unlike Encender, which touches the component alone.
void MostrarTexto(eng::Text* t, bool on) {
    if (t) t->object()->SetActive(on);
}
}  // namespace

void JG_AnimacionMorir::Start() {
    // A scene without the bear trap's untrap control has none: the kills only skip hiding it.
    UntrBut = world().FindWithTag(kEtiquetaDesatrapar, true);
    if (UntrBut) {
        UntrappedButton = UntrBut->GetComponent<eng::Button>();
        barTrapped = UntrBut->GetComponent<eng::Image>();
    }
    mobPcMan = world().FindObjectOfType<ControlPcManager>(true);
    // The view angle the second zoom returns to. It has to be read before a kill starts changing
    // the camera's field of view.
    if (camaraAnimacion) campoDeVisionInicial = camaraAnimacion->fieldOfView;
}

void JG_AnimacionMorir::empezar(eng::Routine mirar, eng::Routine muerte) {
    if (UI_Canvas* c = UI_Canvas::canvas.get()) c->DesactivarBotones();
    if (joystick) joystick->ReseteaarJoystick();
    // The look-at goes first because it raises the flag that the death sequence lowers. The quick
    // kill lowers it at once, so the other order would leave the flag up and the rig turning.
    if (mirar.valid()) StartRoutine(std::move(mirar));
    StartRoutine(std::move(muerte));
}

// mirando is up from the look-at's first step until the sequence lowers it, so a repeated call in
// that span is dropped. Reproducir2 tests the same flag; the other enemies have their own.
void JG_AnimacionMorir::Reproducir() {
    if (!mirando) empezar(Mirar_Corrutina(), Aumentar_Vision());
}
void JG_AnimacionMorir::Reproducir2() {
    if (!mirando) empezar(Mirar_Corrutina(), Aumentar_Vision2());
}
void JG_AnimacionMorir::ReproducirIlv() {
    if (!mirandoIlv) empezar(Mirar_CorrutinaIlv(), Aumentar_VisionIlv());
}
void JG_AnimacionMorir::ReproducirHK() {
    if (!mirandoHK) empezar(Mirar_CorrutinaHK(), Aumentar_VisionHK());
}
void JG_AnimacionMorir::ReproducirQuil() {
    // Guarded by the second enemy's turn, as it is.
    if (!mirandoIlv) empezar(eng::Routine{}, Aumentar_VisionQuil());
}

// Lowering the flag ends the first enemy's look-at at its next check. A death sequence already
// running is not stopped.
void JG_AnimacionMorir::Reiniciar() {
    mirando = false;
    if (camaraAnimacion) camaraAnimacion->fieldOfView = campoDeVisionInicial;
}

eng::Routine JG_AnimacionMorir::Mirar_Corrutina() { return mirarA(&mirando, enemigo.get()); }
eng::Routine JG_AnimacionMorir::Mirar_CorrutinaIlv() { return mirarA(&mirandoIlv, enemigoIlv.get()); }
eng::Routine JG_AnimacionMorir::Mirar_CorrutinaHK() { return mirarA(&mirandoHK, enemigoHK.get()); }

// The flag is passed by address so that another routine can end the loop by lowering it. The
// killer is held through a Ref and fetched afresh each frame: with none, the loop goes on waiting
// without turning.
eng::Routine JG_AnimacionMorir::mirarA(bool* bandera, eng::Component* asesino) {
    eng::Ref<eng::Component> objetivoRef(asesino);
    *bandera = true;
    while (*bandera) {
        if (auto* a = objetivoRef.get()) {
            glm::vec3 objetivo = a->transform()->position() - glm::vec3(0, kBajada, 0);
            glm::vec3 d = objetivo - transform()->position();
            // At the killer's lowered point there is no direction to look along.
            if (glm::length(d) > 1e-5f) {
                // k is the share of the remaining angle covered in this frame: at 0.1, a 90 degree
                // turn leaves 81, then 72.9. The clamp to 1 keeps a long frame from turning past
                // the target.
                float k = std::clamp(kGiro * eng::Time::deltaTime(), 0.0f, 1.0f);
                transform()->setRotation(glm::slerp(transform()->rotation(), eng::LookRotation(d), k));
            }
        }
        co_await eng::NextFrame();
    }
}

// The value is written before t advances, so b itself is not reached: from 40 to 80 with quarter
// steps the camera gets 40, 50, 60 and 70, and the loop ends. A caller that needs b exactly writes
// it afterwards, as the sequences do after their first zoom.
eng::Routine JG_AnimacionMorir::zoom(float a, float b, float segundos) {
    float t = 0;
    while (t < 1) {
        if (camaraAnimacion) camaraAnimacion->fieldOfView = a + (b - a) * std::clamp(t, 0.0f, 1.0f);
        t += eng::Time::deltaTime() / segundos;
        co_await eng::NextFrame();
    }
}

void JG_AnimacionMorir::comenzar(Tipo tipo) {
    // Indexed by the numeric value of Tipo, so the names must keep the order of that enum.
    static constexpr const char* kNombres[] = {"standard", "quick", "second", "third", "ghost"};
    eng::Trace::Record("kill", {{"kind", kNombres[static_cast<int>(tipo)]}});
    Sonidos* sonidos = Sonidos::sonidos.get();
    if (sonidos && sonidos->musicaAmbiente) sonidos->musicaAmbiente->Stop();
    if (auto* m = Musica(enemigo.get())) m->Detener();
}

void JG_AnimacionMorir::ocultarTrampa() {
    Encender(barTrapped.get(), false);
    Encender(UntrappedButton.get(), false);
}

void JG_AnimacionMorir::camaras() {
    // The animation camera goes on before the player's goes off, so that there is no gap between
    // the two.
    Encender(camaraAnimacion.get(), true);
    Encender(camaraJugador.get(), false);
}

void JG_AnimacionMorir::sonidoEnElRig(const std::shared_ptr<eng::AudioClip>& clip, float volumen) {
    if (clip) eng::AudioSource::PlayClipAtPoint(clip, transform()->position(), volumen);
}

void JG_AnimacionMorir::negro() {
    if (UI_Canvas_Dinamico* d = UI_Canvas_Dinamico::canvas_dinamico.get())
        d->Aparecer(d->fondoNegro.get(), kNegro, true, kFundidoNegro);
}

eng::Routine JG_AnimacionMorir::Aumentar_Vision() {
    // copiando stays up through the first zoom, goes down for the death state and is raised again
    // by decidir at the hand-back.
    if (copiarEjeY) {
        copiarEjeY->copiandoA = false;
        copiarEjeY->copiando = true;
    }
    comenzar(Tipo::Estandar);
    Sonidos* sonidos = Sonidos::sonidos.get();
    if (sonidos) sonidoEnElRig(sonidos->MorraKillSound, 0.9f);
    camaras();
    co_await eng::Wait(zoom(kVisionCerca, kVisionLejos, kAcercar));
    if (camaraAnimacion) camaraAnimacion->fieldOfView = kVisionLejos;
    // Ends the look-at before the death state plays, so that it no longer turns the rig during the
    // animation.
    mirando = false;
    if (copiarEjeY) copiarEjeY->copiando = false;
    if (animator) animator->Play(kEstadoMuerte);
    co_await eng::Wait(zoom(kVisionLejos, campoDeVisionInicial, kAlejar));
    negro();
    co_await eng::WaitSeconds(kAntesDeDecidir);
    co_await eng::Wait(decidir(Tipo::Estandar));
}

// The quick kill has no zoom, no death state and no call to camaras, so the camera in use stays as
// it was. decidir treats this kind apart for that reason.
eng::Routine JG_AnimacionMorir::Aumentar_Vision2() {
    ocultarTrampa();
    if (copiarEjeY) copiarEjeY->copiando = false;
    comenzar(Tipo::Rapida);
    // At once: the first enemy's look-at turns the rig by its first step only.
    mirando = false;
    negro();
    co_await eng::WaitSeconds(kAntesDeDecidir);
    co_await eng::Wait(decidir(Tipo::Rapida));
}

eng::Routine JG_AnimacionMorir::Aumentar_VisionIlv() {
    ocultarTrampa();
    if (copiarEjeY) {
        copiarEjeY->copiando = false;
        copiarEjeY->copiandoA = true;
    }
    comenzar(Tipo::Segundo);
    Sonidos* sonidos = Sonidos::sonidos.get();
    if (sonidos && sonidos->sonidoFinal) sonidos->sonidoFinal->Play();
    camaras();
    co_await eng::Wait(zoom(kVisionCerca, kVisionLejos, kAcercar));
    if (camaraAnimacion) camaraAnimacion->fieldOfView = kVisionLejos;
    mirandoIlv = false;
    if (copiarEjeY) copiarEjeY->copiandoA = true;
    if (animator) animator->Play(kEstadoMuerte);
    co_await eng::Wait(zoom(kVisionLejos, campoDeVisionInicial, kAlejar));
    // Heard only after the zoom back, whereas the third enemy's kill plays its fall just before
    // the death state starts.
    if (sonidos) sonidoEnElRig(sonidos->cuerpo_golpeando_suelo, 0.9f);
    negro();
    co_await eng::WaitSeconds(kAntesDeDecidir);
    co_await eng::Wait(decidir(Tipo::Segundo));
}

eng::Routine JG_AnimacionMorir::Aumentar_VisionHK() {
    ocultarTrampa();
    // The other copy flags are lowered first, since an earlier sequence may have left one up;
    // copiandoHK then stays up until decidir.
    if (copiarEjeY) {
        copiarEjeY->copiando = false;
        copiarEjeY->copiandoA = false;
        copiarEjeY->copiandoHK = true;
    }
    comenzar(Tipo::Tercero);
    camaras();
    co_await eng::Wait(zoom(kVisionCerca, kVisionLejos, kAcercar));
    if (camaraAnimacion) camaraAnimacion->fieldOfView = kVisionLejos;
    mirandoHK = false;
    if (copiarEjeY) copiarEjeY->copiandoHK = true;
    Sonidos* sonidos = Sonidos::sonidos.get();
    if (sonidos) sonidoEnElRig(sonidos->FallBody, 1.0f);
    if (animator) animator->Play(kEstadoMuerte);
    co_await eng::Wait(zoom(kVisionLejos, campoDeVisionInicial, kAlejar));
    negro();
    co_await eng::WaitSeconds(kAntesDeDecidir);
    co_await eng::Wait(decidir(Tipo::Tercero));
}

// With no look-at and no zoom, the timing rests on two equal waits: the death state runs through
// the first, then the black is called up and the ghost told to go, and the second passes before
// the decision.
eng::Routine JG_AnimacionMorir::Aumentar_VisionQuil() {
    ocultarTrampa();
    if (copiarEjeY) {
        copiarEjeY->copiando = false;
        copiarEjeY->copiandoA = false;
        copiarEjeY->copiandoHK = false;
        copiarEjeY->copiandoQuil = true;
    }
    comenzar(Tipo::Fantasma);
    Sonidos* sonidos = Sonidos::sonidos.get();
    if (sonidos && sonidos->sonidoFinal) sonidos->sonidoFinal->Play();
    camaras();
    if (animator) animator->Play(kEstadoMuerteFantasma);
    if (sonidos) sonidoEnElRig(sonidos->FallBody, 1.0f);
    co_await eng::WaitSeconds(kAntesDeDecidir);
    negro();
    if (QUILLETHKA) QUILLETHKA->ShouldGone();
    co_await eng::WaitSeconds(kAntesDeDecidir);
    co_await eng::Wait(decidir(Tipo::Fantasma));
}

// Only reads the state of the lives and takes none itself. Without a scene state the player wakes.
// On the last life it returns early, so neither movement nor buttons are handed back.
eng::Routine JG_AnimacionMorir::decidir(Tipo tipo) {
    ES_EstadoEscena* escena = ES_EstadoEscena::estadoEscena.get();
    if (escena && escena->SinVidas()) {
        finDeLaPartida();
        co_return;
    }
    despertar(tipo);
    // The other kinds switched the player's camera off in camaras and get it back here, while the
    // animation camera stays on until after the wait below. The quick kill switches it on only
    // after that wait.
    if (tipo != Tipo::Rapida) Encender(camaraJugador.get(), true);
    // The hand-back: once the respawn has settled.
    co_await eng::WaitUntil{[this] { return !jugador || jugador->Reactivado; }};
    if (jugador) jugador->DesbloquearMovimiento();
    co_await eng::WaitSeconds(kEsperaMando);
    Encender(camaraAnimacion.get(), false);
    if (tipo == Tipo::Rapida) Encender(camaraJugador.get(), true);
    if (copiarEjeY) {
        // The order of the cases matters because they fall through: the ghost lowers copiandoQuil,
        // copiandoHK, copiando and copiandoA, the third enemy starts at copiandoHK, and the second
        // lowers just the last two. A new copy flag needs its place in this chain.
        switch (tipo) {
            case Tipo::Estandar:
                copiarEjeY->copiando = true;
                break;
            case Tipo::Rapida:
                break;
            case Tipo::Fantasma:
                copiarEjeY->copiandoQuil = false;
                [[fallthrough]];
            case Tipo::Tercero:
                copiarEjeY->copiandoHK = false;
                [[fallthrough]];
            case Tipo::Segundo:
                copiarEjeY->copiando = false;
                copiarEjeY->copiandoA = false;
                break;
        }
    }
    if (UI_Canvas* c = UI_Canvas::canvas.get()) c->ActivarBotones(IT_Interactivo::AccionesPredeterminadas(), true);
    // The ghost's kill leaves before fundirVoces, so the ambient voices keep the 0.12 volume set
    // in despertar.
    if (tipo == Tipo::Fantasma) {
        if (mobPcMan) mobPcMan->SynchrPCMobile();
        co_return;
    }
    // The quick kill refreshes the hints only once the voices have faded.
    if (tipo != Tipo::Rapida && mobPcMan) mobPcMan->SynchrPCMobile();
    co_await eng::Wait(fundirVoces());
    if (tipo == Tipo::Rapida && mobPcMan) mobPcMan->SynchrPCMobile();
}

void JG_AnimacionMorir::despertar(Tipo tipo) {
    // Runs beside the hand-back, so the banner's waits do not delay the respawn.
    StartRoutine(Mostrar_Hora());
    Sonidos* sonidos = Sonidos::sonidos.get();
    if (sonidos && sonidos->suspenso_1 && jugador)
        eng::AudioSource::PlayClipAtPoint(sonidos->suspenso_1, jugador->transform()->position(), 1.0f);
    if (sonidos && sonidos->vocesAmbiente) sonidos->vocesAmbiente->volume = 0.12f;
    if (sonidos && sonidos->musicaAmbiente) {
        sonidos->musicaAmbiente->volume = 0.1f;
        sonidos->musicaAmbiente->Play();
    }
    if (auto* m = Musica(enemigo.get())) {
        // Set to 0 before the track changes and plays, so that the chase music comes back silent.
        // For the ghost's kill it is not started at all.
        m->volumen = 0;
        m->CambiarDeAudio();
        if (tipo != Tipo::Fantasma) m->Reproducir();
    }
    if (enemigo && enemigo->voces) enemigo->voces->_musicaActivada = false;
    if (!jugador) return;
    jugador->Recolocar_Y_Despertar();
    if (copiarEjeY && jugador->puntoResucitacion) copiarEjeY->AsignarTransform(jugador->puntoResucitacion.get());
    // glm::quat takes w first, so this is the identity rotation: the first child loses whatever
    // turn it had when the player died.
    if (jugador->transform()->childCount() > 0) jugador->transform()->GetChild(0)->setRotation(glm::quat(1, 0, 0, 0));
}

eng::Routine JG_AnimacionMorir::fundirVoces() {
    Sonidos* sonidos = Sonidos::sonidos.get();
    float t = 0;
    while (t < 1) {
        // Starts from the same 0.12 that despertar sets, so the volume does not jump; halfway
        // through it is 0.06.
        if (sonidos && sonidos->vocesAmbiente) sonidos->vocesAmbiente->volume = 0.12f * (1 - std::clamp(t, 0.0f, 1.0f));
        t += eng::Time::deltaTime() / kFundidoVoces;
        co_await eng::NextFrame();
    }
}

void JG_AnimacionMorir::finDeLaPartida() {
    if (UI_Canvas_Dinamico* d = UI_Canvas_Dinamico::canvas_dinamico.get())
        d->Aparecer(d->fondoNegro.get(), kNegroFinal, true, kFundidoFinal);
    // Runs on its own, because decidir returns right after this call.
    StartRoutine(Diecompl());
    // Only the first enemy, whichever enemy made the kill.
    if (enemigo) enemigo->object()->SetActive(false);
    eng::Trace::Record("run_end", {});
}

eng::Routine JG_AnimacionMorir::Mostrar_Hora() {
    ES_EstadoEscena* escena = ES_EstadoEscena::estadoEscena.get();
    int dia = escena ? escena->Vidas() : 0;
    // A single number fills all four channels, so alpha is 0.925 too.
    const glm::vec4 color(0.925f);
    if (texto) {
        texto->text = kPrefijoBanner + std::to_string(dia);
        texto->color = color;
        MostrarTexto(texto.get(), true);
    }
    if (animator) animator->Play(kEstadoBanner);
    bool extra = dia == kDiaExtra && textoDop;
    if (extra) {
        textoDop->color = color;
        MostrarTexto(textoDop.get(), true);
    }
    eng::Trace::Record("banner", {{"day", dia}, {"text", texto ? texto->text : std::string()}, {"extra", extra}});
    co_await eng::WaitSeconds(kBanner);
    OnEveryNewday.Invoke();
    const glm::vec4 desde(1, 1, 1, 1), hasta(1, 1, 1, 0);
    auto paso = [&](eng::Text* t, float f) {
        if (t) t->color = desde + (hasta - desde) * std::clamp(f, 0.0f, 1.0f);
    };
    // With day 5 the two lines take turns, a frame each: the fade still lasts 1.25 s.
    float f = 0;
    // On the extra day both lines draw on the same f. With frames worth 0.1 each, the first line
    // gets 0, 0.2, 0.4 and the second 0.1, 0.3, 0.5, so neither adds to the total time. A missing
    // second line still uses up its frames, as paso skips null.
    while (f < 1) {
        paso(texto.get(), f);
        f += eng::Time::deltaTime() / kFundidoBanner;
        co_await eng::NextFrame();
        if (dia == kDiaExtra) {
            paso(textoDop.get(), f);
            f += eng::Time::deltaTime() / kFundidoBanner;
            co_await eng::NextFrame();
        }
    }
    // The last step drawn lies short of 1 and can leave a trace of alpha, so the objects
    // themselves are switched off.
    MostrarTexto(texto.get(), false);
    MostrarTexto(textoDop.get(), false);
}

eng::Routine JG_AnimacionMorir::Diecompl() {
    endingChosen = eng::Random::Range(1, 4);
    co_await eng::WaitSeconds(kAntesDelFinal);
    eng::Event* finales[] = {&OnDiePolnostyu, &OnDiePolnostyuSecret, &OnDiePolnostyuHaldrek};
    // endingchosed works as a latch: it must be up for an ending to run, and it is lowered before
    // the next wait, so that a second call arriving during that wait leaves here instead of
    // raising another ending.
    if (endingChosen < 1 || endingChosen > 3 || !endingchosed) co_return;
    endingchosed = false;
    co_await eng::WaitSeconds(kFinal);
    eng::Trace::Record("ending", {{"ending", endingChosen}});
    // Endings count from 1 and the array from 0: a draw of 2 raises OnDiePolnostyuSecret.
    finales[endingChosen - 1]->Invoke();
}

ENG_REGISTER(JG_AnimacionMorir) {
    r.field("jugador", &JG_AnimacionMorir::jugador);
    r.field("enemigo", &JG_AnimacionMorir::enemigo);
    r.field("enemigoIlv", &JG_AnimacionMorir::enemigoIlv);
    r.field("enemigoHK", &JG_AnimacionMorir::enemigoHK);
    r.field("camaraJugador", &JG_AnimacionMorir::camaraJugador);
    r.field("joystick", &JG_AnimacionMorir::joystick);
    r.field("camaraAnimacion", &JG_AnimacionMorir::camaraAnimacion);
    r.field("copiarEjeY", &JG_AnimacionMorir::copiarEjeY);
    r.field("animator", &JG_AnimacionMorir::animator);
    r.field("texto", &JG_AnimacionMorir::texto);
    r.field("textoDop", &JG_AnimacionMorir::textoDop);
    r.field("mirando", &JG_AnimacionMorir::mirando);
    r.field("mirandoIlv", &JG_AnimacionMorir::mirandoIlv);
    r.field("mirandoHK", &JG_AnimacionMorir::mirandoHK);
    r.field("campoDeVisionInicial", &JG_AnimacionMorir::campoDeVisionInicial);
    r.field("OnEveryNewday", &JG_AnimacionMorir::OnEveryNewday);
    r.field("OnDiePolnostyu", &JG_AnimacionMorir::OnDiePolnostyu);
    r.field("OnDiePolnostyuSecret", &JG_AnimacionMorir::OnDiePolnostyuSecret);
    r.field("OnDiePolnostyuHaldrek", &JG_AnimacionMorir::OnDiePolnostyuHaldrek);
    r.field("mobPcMan", &JG_AnimacionMorir::mobPcMan);
    r.field("QUILLETHKA", &JG_AnimacionMorir::QUILLETHKA);
    r.field("endingChosen", &JG_AnimacionMorir::endingChosen);
    r.field("endingchosed", &JG_AnimacionMorir::endingchosed);
    r.field("UntrBut", &JG_AnimacionMorir::UntrBut);
    r.field("UntrappedButton", &JG_AnimacionMorir::UntrappedButton);
    r.field("barTrapped", &JG_AnimacionMorir::barTrapped);
    r.method("Reproducir", &JG_AnimacionMorir::Reproducir);
    r.method("Reproducir2", &JG_AnimacionMorir::Reproducir2);
    r.method("ReproducirIlv", &JG_AnimacionMorir::ReproducirIlv);
    r.method("ReproducirHK", &JG_AnimacionMorir::ReproducirHK);
    r.method("ReproducirQuil", &JG_AnimacionMorir::ReproducirQuil);
    r.method("Reiniciar", &JG_AnimacionMorir::Reiniciar);
    r.method("Mirar_Corrutina", &JG_AnimacionMorir::Mirar_Corrutina);
    r.method("Mirar_CorrutinaIlv", &JG_AnimacionMorir::Mirar_CorrutinaIlv);
    r.method("Mirar_CorrutinaHK", &JG_AnimacionMorir::Mirar_CorrutinaHK);
    // A sequence run directly through its registered name skips empezar: the buttons stay, the
    // stick is not centred and no look-at starts.
    r.method("Aumentar_Vision", &JG_AnimacionMorir::Aumentar_Vision);
    r.method("Aumentar_Vision2", &JG_AnimacionMorir::Aumentar_Vision2);
    r.method("Aumentar_VisionIlv", &JG_AnimacionMorir::Aumentar_VisionIlv);
    r.method("Aumentar_VisionHK", &JG_AnimacionMorir::Aumentar_VisionHK);
    r.method("Aumentar_VisionQuil", &JG_AnimacionMorir::Aumentar_VisionQuil);
    r.method("Mostrar_Hora", &JG_AnimacionMorir::Mostrar_Hora);
    r.method("Diecompl", &JG_AnimacionMorir::Diecompl);
}
