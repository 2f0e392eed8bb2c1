/*
 * Plays a cassette through the player's audio source and keeps three things in step: the source,
 * the mixer level and a delayed stop. ReproducirCasete checks clip and source first, then lowers
 * the mix and schedules DetenerCasete for the clip's end; dropping the cassette calls the same
 * method early.
 */
#include "game/puzzles/PZ_Casete.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/Sonidos.h"
#include "game/player/JG_Jugador.h"

namespace {
// Invoke and CancelInvoke find the method by this text, so it must match the name registered at
// the end of the file.
const std::string kDetener = "DetenerCasete";
}

void PZ_Casete::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Recogible::Interaccionar(accion, seSolto);
    if (accion == Accion_Interaccion::Casete && !seSolto) ReproducirCasete();
}

void PZ_Casete::Recoger(const std::string& objetoBrazo) {
    IT_Recogible::Recoger(objetoActivar ? objetoActivar->name() : objetoBrazo);
}

void PZ_Casete::Soltar(TipoDeCaida caida) {
    IT_Recogible::Soltar(caida);
    DetenerCasete();
}

void PZ_Casete::ReproducirCasete() {
    // Drops the stop left from an earlier play: a 60 s recording restarted at 50 s would otherwise
    // be cut after 10 s.
    CancelInvoke(kDetener);
    Sonidos* s = Sonidos::sonidos.get();
    eng::AudioSource* fuente = jugador ? jugador->audioJugador.get() : nullptr;
    // The sign is tested before the cast, since a negative number would turn into a huge index.
    // Both failures return before the mixer is touched, so the mix stays as it was.
    if (!s || numeroCasete < 0 || static_cast<size_t>(numeroCasete) >= s->audios_casete.size() ||
        !s->audios_casete[numeroCasete]) {
        eng::Log::Error("cassette ", object()->path(), ": the clip library has no recording ", numeroCasete);
        return;
    }
    if (!fuente) {
        eng::Log::Error("cassette ", object()->path(), ": the player has no audio source");
        return;
    }
    world().system<eng::AudioSystem>().mixer().SetFloat(ES_Roles::VolumenMezclador, kMezclaBaja);
    const Clip& clip = s->audios_casete[numeroCasete];
    fuente->clip = clip;
    fuente->loop = false;
    fuente->volume = kVolumen;
    fuente->Play();
    sonando_ = true;
    Invoke(kDetener, clip->length());
    eng::Trace::Record("cassette", {{"object", object()->path()}, {"action", "play"}, {"tape", numeroCasete}});
}

void PZ_Casete::DetenerCasete() {
    // Kept from before the reset: the mix is restored on every call, but a stop is traced only if
    // a recording had been started.
    bool sonaba = sonando_;
    sonando_ = false;
    world().system<eng::AudioSystem>().mixer().SetFloat(ES_Roles::VolumenMezclador, kMezclaNormal);
    eng::AudioSource* fuente = jugador ? jugador->audioJugador.get() : nullptr;
    if (fuente && fuente->isPlaying()) fuente->Stop();
    if (sonaba)
        eng::Trace::Record("cassette", {{"object", object()->path()}, {"action", "stop"}, {"tape", numeroCasete}});
}

void PZ_Casete::OnDestroy() {
    if (!sonando_) return;
    if (auto* audio = world().findSystem<eng::AudioSystem>())
        audio->mixer().SetFloat(ES_Roles::VolumenMezclador, kMezclaNormal);
}

ENG_REGISTER(PZ_Casete) {
    r.base<IT_Recogible>();
    r.field("numeroCasete", &PZ_Casete::numeroCasete);
    r.field("objetoActivar", &PZ_Casete::objetoActivar);
    r.method("ReproducirCasete", &PZ_Casete::ReproducirCasete);
    r.method("DetenerCasete", &PZ_Casete::DetenerCasete);
}
