/*
 * Plays the enemies' voice lines and eases the chase music in and out. Voice requests for the main
 * and the third enemy meet in one shared routine, which decides whether the line is accepted,
 * picks a random clip from the bank and schedules the next line by name, so the talk carries
 * itself on. Music works from reports: MusicaPersecucion settles those of one frame into a single
 * flag, Update moves the volume toward that flag's target, and LateUpdate traces a change. The
 * music player copies the volume to its sound source in its own Update.
 */
#include "game/enemies/EN_Voces.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"

// ---- chase music -----------------------------------------------------------------------------
void MS_MusicaPersecucion::Update() {
    // The source's volume is overwritten from volumen every frame, so a value set directly on the
    // source does not last.
    if (audioSource) audioSource->volume = volumen;
}

void MS_MusicaPersecucion::CambiarDeAudio() {
    // Above 0.1 the last chase is still fading, so the running clip carries on. Falling from 0.2
    // at kBajada takes about 1.4 seconds to reach 0.1; a player seen again sooner than that hears
    // no change of version.
    if (!audioSource || audioSource->volume > kSilencio || versiones.empty()) return;
    // Advances before playing: with three versions and index 0, the first start plays version 1,
    // then 2, then 0.
    indiceVersion = (indiceVersion + 1) % static_cast<int>(versiones.size());
    audioSource->clip = versiones[indiceVersion];
    audioSource->Play();
    eng::Trace::Record("chase_music", {{"change", "version"}, {"version", indiceVersion}, {"volume", volumen}});
}

void MS_MusicaPersecucion::Reproducir() {
    if (audioSource) audioSource->Play();
}

void MS_MusicaPersecucion::Detener() {
    if (audioSource) audioSource->Stop();
}

// ---- voices ----------------------------------------------------------------------------------
const std::vector<EN_Voces_Grupo>* EN_Voces::Banco(Accion a, EventoEspecial e) const {
    const auto& v = vocesEspañol;
    // A pending event outranks the action: VerDron while patrolling gives the verDron lines. Nulo
    // breaks out to the action switch below.
    switch (e) {
        case EventoEspecial::Nulo:
            break;
        case EventoEspecial::VerDron:
            return &v.verDron;
        case EventoEspecial::EscucharMuñeco:
            return &v.escucharMuñeco;
        case EventoEspecial::EscucharTelefono:
            return &v.escucharTelefono;
        case EventoEspecial::RomperTelefono:
            return &v.romperTelefono;
        case EventoEspecial::EscucharCrujido:
            return &v.escucharCrujido;
    }
    switch (a) {
        case Accion::Patrullar:
            return &v.patrullar;
        case Accion::Observar:
            return &v.observar;
        case Accion::Perseguir:
            return &v.perseguir;
        case Accion::Atacar:
            return &v.atacar;
        // Without a bank, reproducir accepts the line but finds no clip: nothing sounds, yet the
        // follow-up is still scheduled.
        case Accion::Fired:
        case Accion::Sleep:
            return nullptr;
    }
    return nullptr;
}

// The checks come before any change, so a dropped line leaves the source's clip, the waiting
// follow-up and the pending event as they were. forzarVoz skips only the busy check: a neutralised
// enemy stays silent and the draw still applies.
bool EN_Voces::reproducir(eng::AudioSource* fuente, bool forzarVoz, float probabilidad, bool neutralizado,
                          const std::vector<EN_Voces_Grupo>* banco, const char* quien, const char* siguiente) {
    if (probabilidad > 100)
        eng::Log::Error(object()->path(), ": a voice line asked with a probability of ", probabilidad,
                        " (above 100); it plays");
    bool ocupada = fuente && fuente->isPlaying();
    if (!forzarVoz && ocupada) return false;
    if (neutralizado) return false;
    // The upper bound is excluded, so the draw is 1 to 100: a probability of 100 always passes, 30
    // passes on draws 1 to 30, and 0 never does.
    if (probabilidad < static_cast<float>(eng::Random::Range(1, 101))) return false;
    // Drops the follow-up still waiting under this name, so that the one scheduled below replaces
    // it instead of running beside it.
    CancelInvoke(siguiente);
    std::shared_ptr<eng::AudioClip> clip;
    // An empty bank or group is no line (nothing is heard), not a read outside the list.
    if (banco && !banco->empty()) {
        const auto& grupo = (*banco)[eng::Random::Range(0, static_cast<int>(banco->size()))];
        if (!grupo.audios.empty()) clip = grupo.audios[eng::Random::Range(0, static_cast<int>(grupo.audios.size()))];
    }
    if (fuente) {
        // Assigned even when no clip was found, so the source does not keep the previous line.
        fuente->clip = clip;
        if (clip && fuente->isActiveAndEnabled()) fuente->Play();
    }
    eng::Trace::Record("voice", {{"enemy", quien}, {"clip", clip ? clip->name() : std::string()}});
    Invoke(siguiente, eng::Random::Range(tiempoMinimo, tiempoMaximo));
    // True means the line was accepted, not that it was heard.
    return true;
}

void EN_Voces::ReproducirVoz(bool forzarVoz, float probabilidad) {
    // The event is used up only by an accepted line. One dropped because the source was busy stays
    // pending and is chosen again at the next attempt.
    if (reproducir(audioEnemigo.get(), forzarVoz, probabilidad, enemigo && enemigo->_neutralizado,
                   Banco(accion, eventoEspecial), "main", kSiguienteVoz))
        eventoEspecial = EventoEspecial::Nulo;
}

void EN_Voces::ReproducirVozHK(bool forzarVoz, float probabilidad) {
    // A number outside 0 to 3 becomes Fired, which has no bank, instead of being cast to an action
    // that does not exist. A pending event still supplies its own line.
    Accion a = accionHK >= 0 && accionHK <= 3 ? static_cast<Accion>(accionHK) : Accion::Fired;
    // Without a source of its own this enemy shares the main one's, so an unforced line is dropped
    // while the main enemy is speaking.
    if (reproducir(FuenteHK(), forzarVoz, probabilidad, enemigoHK && enemigoHK->_neutralizado,
                   Banco(a, eventoEspecialHK), "third", kSiguienteVozHK))
        eventoEspecialHK = EventoEspecial::Nulo;
}

// Starts the chain of lines after a random delay, without speaking now.
void EN_Voces::Invokar_ReproducirVoz() { Invoke(kSiguienteVoz, eng::Random::Range(tiempoMinimo, tiempoMaximo)); }

void EN_Voces::Invokar_ReproducirVozHK() { Invoke(kSiguienteVozHK, eng::Random::Range(tiempoMinimo, tiempoMaximo)); }

// Prefers the player reached through the shared Sonidos object; this component's own reference
// serves when any link of that path is absent.
MS_MusicaPersecucion* EN_Voces::musica() const {
    if (auto* s = Sonidos::sonidos.get(); s && s->musicaPersecucion)
        if (auto* m = s->musicaPersecucion->GetComponent<MS_MusicaPersecucion>()) return m;
    return musicaPersecucion.get();
}

void EN_Voces::MusicaPersecucion(bool activado) {
    long long marco = eng::Time::frameCount();
    // The first report of a new frame saves the music state from before anyone reported and
    // forgets the last frame's sightings.
    if (marco != marcoMusica_) {
        marcoMusica_ = marco;
        musicaAlComenzarMarco_ = _musicaActivada;
        algunaVistaEnMarco_ = false;
    }
    // Say the music is on, and in one frame one enemy reports false and then another true. The
    // flag drops and rises again, but musicaAlComenzarMarco_ is still true, so the version does
    // not change.
    if (activado) {
        // Only the frame's first report of a seen player, after a frame without music, starts it.
        if (!_musicaActivada && !musicaAlComenzarMarco_ && !algunaVistaEnMarco_)
            if (auto* m = musica()) m->CambiarDeAudio();
        algunaVistaEnMarco_ = true;
        _musicaActivada = true;
    } else {
        // A report of no player cannot undo a sighting made earlier in the same frame.
        _musicaActivada = algunaVistaEnMarco_;
    }
}

void EN_Voces::Update() {
    auto* m = musicaPersecucion.get();
    if (!m) return;
    float objetivo = _musicaActivada ? kVolumenPersecucion : 0.0f;
    float ritmo = _musicaActivada ? kSubida : kBajada;
    // Covers a share of the remaining gap, so the change slows as it nears the target. With a 0.02
    // s frame, a rise covers 6% of the gap (0 to 0.012) and a fall 1% (0.2 to 0.198). The clamp
    // makes a very long frame land on the target instead of passing it.
    m->volumen += (objetivo - m->volumen) * std::clamp(eng::Time::deltaTime() * ritmo, 0.0f, 1.0f);
}

void EN_Voces::LateUpdate() {
    // Once per frame, after every enemy has reported.
    if (_musicaActivada == musicaTrazada_) return;
    // The comparison is with the last traced value, so a flag that dropped and rose again within
    // one frame leaves no record.
    musicaTrazada_ = _musicaActivada;
    eng::Trace::Record("chase_music", {{"change", _musicaActivada ? "on" : "off"},
                                       {"volume", musicaPersecucion ? musicaPersecucion->volumen : 0.0f}});
}

ENG_REGISTER(EN_Voces_Grupo) { r.field("audios", &EN_Voces_Grupo::audios); }

ENG_REGISTER(EN_Voces_Contenido) {
    r.field("patrullar", &EN_Voces_Contenido::patrullar);
    r.field("perseguir", &EN_Voces_Contenido::perseguir);
    r.field("observar", &EN_Voces_Contenido::observar);
    r.field("atacar", &EN_Voces_Contenido::atacar);
    r.field("verDron", &EN_Voces_Contenido::verDron);
    r.field("escucharMuñeco", &EN_Voces_Contenido::escucharMuñeco);
    r.field("escucharTelefono", &EN_Voces_Contenido::escucharTelefono);
    r.field("romperTelefono", &EN_Voces_Contenido::romperTelefono);
    r.field("escucharCrujido", &EN_Voces_Contenido::escucharCrujido);
}

ENG_REGISTER(MS_MusicaPersecucion) {
    r.field("audioSource", &MS_MusicaPersecucion::audioSource);
    r.field("versiones", &MS_MusicaPersecucion::versiones);
    r.field("indiceVersion", &MS_MusicaPersecucion::indiceVersion);
    r.field("volumen", &MS_MusicaPersecucion::volumen);
    r.method("CambiarDeAudio", &MS_MusicaPersecucion::CambiarDeAudio);
    r.method("Reproducir", &MS_MusicaPersecucion::Reproducir);
    r.method("Detener", &MS_MusicaPersecucion::Detener);
}

ENG_REGISTER(EN_Voces) {
    r.field("enemigo", &EN_Voces::enemigo);
    r.field("enemigoHK", &EN_Voces::enemigoHK);
    r.field("audioEnemigo", &EN_Voces::audioEnemigo);
    r.field("audioEnemigoHK", &EN_Voces::audioEnemigoHK);
    r.field("tiempoMinimo", &EN_Voces::tiempoMinimo);
    r.field("tiempoMaximo", &EN_Voces::tiempoMaximo);
    r.field("vocesEspañol", &EN_Voces::vocesEspañol);
    r.field("musicaPersecucion", &EN_Voces::musicaPersecucion);
    r.field("_musicaActivada", &EN_Voces::_musicaActivada);
    r.field("accion", &EN_Voces::accion);
    r.field("accionHK", &EN_Voces::accionHK);
    r.field("eventoEspecial", &EN_Voces::eventoEspecial);
    r.field("eventoEspecialHK", &EN_Voces::eventoEspecialHK);
    r.method("Invokar_ReproducirVoz", &EN_Voces::Invokar_ReproducirVoz);
    r.method("Invokar_ReproducirVozHK", &EN_Voces::Invokar_ReproducirVozHK);
    r.method("Actualizar_Accion", &EN_Voces::Actualizar_Accion);
    r.method("Actualizar_AccionHK", &EN_Voces::Actualizar_AccionHK);
    r.method("Actualizar_EventoEspecial", &EN_Voces::Actualizar_EventoEspecial);
    r.method("Actualizar_EventoEspecialHK", &EN_Voces::Actualizar_EventoEspecialHK);
    // These two names must stay equal to kSiguienteVoz and kSiguienteVozHK, which the delayed
    // calls use.
    r.method("SiguienteVoz", &EN_Voces::SiguienteVoz);
    r.method("SiguienteVozHK", &EN_Voces::SiguienteVozHK);
}
