/*
 * Carries out the steps of two ending cut-scenes, each method being one step with no check that
 * the earlier ones ran. In the escape ending, Escapar blanks the picture and mutes the mixer,
 * CambiarToma rearranges the scene and brings the picture back, and ActivarCanvas starts the timed
 * change of scene. The other ending shows its canvas and waits in a routine. Both finish through
 * the same loading helper.
 */
#include "game/player/FL_Final_Normal.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_Preferencias.h"

namespace {
// Like Mostrar below, skips an unset reference, so a cut-scene lacking a sound or an object still
// runs its other steps.
void Sonar(eng::AudioSource* s) {
    if (s) s->Play();
}
void Mostrar(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
void CargarDespuesDelFinal() {
    // With no loading screen found nothing is loaded, and the ending stays on its last picture.
    if (ES_EscenaCargando* c = ES_EscenaCargando::Buscar()) c->CargarEscenaAsyncronica(ES_Escenas::DespuesDelFinal);
}
}  // namespace

void FL_Final_Normal::Escapar() {
    Sonar(vidrioRompiendose.get());
    // -60 dB is an amplitude factor of 0.001, silence in practice. It stays on until
    // RedireccionarEscenaMenu clears it.
    world().system<eng::AudioSystem>().mixer().SetFloat(ES_Roles::VolumenMezclador, kSilencio);
    // An empty mask draws no layer at all; the picture stays blank until CambiarToma sets the mask
    // again.
    if (camara) camara->cullingMask = 0;
}

void FL_Final_Normal::CambiarToma() {
    if (puerta) puerta->setLocalEulerAngles({-90, 0, 23});
    Mostrar(enemigo.get(), true);
    Mostrar(ventanaSana.get(), false);
    Mostrar(ventanaRota.get(), true);
    // The value is a bit mask: 1 has only bit 0 set, so the new shot draws layer 0 alone.
    if (camara) camara->cullingMask = 1;
}

void FL_Final_Normal::ReproducirCorriendoConcreto() {
    Sonar(corriendoConcreto.get());
    atenuandoCarrera = true;
}

void FL_Final_Normal::Boom() { Sonar(boom.get()); }
void FL_Final_Normal::ReproducirSuspenso() { Sonar(suspenso.get()); }
void FL_Final_Normal::ReproducirVozFinal() { Sonar(vozFinal.get()); }

void FL_Final_Normal::ActivarCanvas() {
    Mostrar(canvas.get(), true);
    Sonar(boomInstantaneo.get());
    // The method is found by this string, which must match its name in the registration below.
    Invoke("RedireccionarEscenaMenu", kEsperaEscena);
}

void FL_Final_Normal::RedireccionarEscenaMenu() {
    // Mixer levels outlive scene loads: the mute of the ending must not silence the scenes after.
    world().system<eng::AudioSystem>().mixer().ClearFloat(ES_Roles::VolumenMezclador);
    CargarDespuesDelFinal();
}

void FL_Final_Normal::Update() {
    if (!atenuandoCarrera || !corriendoConcreto) return;
    float& v = corriendoConcreto->volume;
    // Takes a share of what is left, so the fade is steep at first and then flattens: with frames
    // of 0.02 s each removes 1%, 1 to 0.99 to 0.9801, and after 2 s about 37% remains. The clamp
    // keeps a very long frame from driving the volume below zero.
    v -= v * std::clamp(kAtenuacion * eng::Time::deltaTime(), 0.0f, 1.0f);
}

void CamaraEscenaMorir::Mover_Enemigo() {
    if (animatorEnemigo) animatorEnemigo->Play(ES_Roles::EstadoAbierto);
}

void CamaraEscenaMorir::Activar_Audio() { Sonar(audioFuente.get()); }

void CamaraEscenaMorir::Fin_Del_Juego() {
    Mostrar(canvas.get(), true);
    Sonar(boom.get());
    StartRoutine(FinDelJuego());
}

// No mixer level is cleared before the load, since this class sets none.
eng::Routine CamaraEscenaMorir::FinDelJuego() {
    co_await eng::WaitSeconds(kEsperaEscena);
    CargarDespuesDelFinal();
}

ENG_REGISTER(FL_Final_Normal) {
    r.field("camara", &FL_Final_Normal::camara);
    r.field("vidrioRompiendose", &FL_Final_Normal::vidrioRompiendose);
    r.field("corriendoConcreto", &FL_Final_Normal::corriendoConcreto);
    r.field("boom", &FL_Final_Normal::boom);
    r.field("boomInstantaneo", &FL_Final_Normal::boomInstantaneo);
    r.field("vozFinal", &FL_Final_Normal::vozFinal);
    r.field("suspenso", &FL_Final_Normal::suspenso);
    r.field("audioMixer", &FL_Final_Normal::audioMixer);
    r.field("enemigo", &FL_Final_Normal::enemigo);
    r.field("ventanaSana", &FL_Final_Normal::ventanaSana);
    r.field("ventanaRota", &FL_Final_Normal::ventanaRota);
    r.field("canvas", &FL_Final_Normal::canvas);
    r.field("puerta", &FL_Final_Normal::puerta);
    r.field("atenuandoCarrera", &FL_Final_Normal::atenuandoCarrera);
    r.method("Escapar", &FL_Final_Normal::Escapar);
    r.method("CambiarToma", &FL_Final_Normal::CambiarToma);
    r.method("ReproducirCorriendoConcreto", &FL_Final_Normal::ReproducirCorriendoConcreto);
    r.method("Boom", &FL_Final_Normal::Boom);
    r.method("ReproducirSuspenso", &FL_Final_Normal::ReproducirSuspenso);
    r.method("ReproducirVozFinal", &FL_Final_Normal::ReproducirVozFinal);
    r.method("ActivarCanvas", &FL_Final_Normal::ActivarCanvas);
    r.method("RedireccionarEscenaMenu", &FL_Final_Normal::RedireccionarEscenaMenu);
}

ENG_REGISTER(CamaraEscenaMorir) {
    r.field("animatorEnemigo", &CamaraEscenaMorir::animatorEnemigo);
    r.field("audioFuente", &CamaraEscenaMorir::audioFuente);
    r.field("canvas", &CamaraEscenaMorir::canvas);
    r.field("boom", &CamaraEscenaMorir::boom);
    r.method("Mover_Enemigo", &CamaraEscenaMorir::Mover_Enemigo);
    r.method("Activar_Audio", &CamaraEscenaMorir::Activar_Audio);
    r.method("Fin_Del_Juego", &CamaraEscenaMorir::Fin_Del_Juego);
    r.method("FinDelJuego", &CamaraEscenaMorir::FinDelJuego);
}
