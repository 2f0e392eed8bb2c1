/*
 * Creates a fixed set of positional sources when the component wakes and reuses them for one-shot
 * sounds. Requests come in through the static EnPosicionGlobal or the two instance methods, and
 * all of them end in reproducir, which scans the sources in index order, sets up the first idle
 * one and starts it. Each call that reaches reproducir leaves a trace record, played or dropped.
 */
#include "game/core/ST_Audio.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_EstadoEscena.h"

eng::Ref<ST_Audio> ST_Audio::audio;

void ST_Audio::Awake() {
    audio = this;
    contenedor_ = world().CreateObject("Sound pool");
    for (int i = 0; i < kFuentes; ++i) {
        eng::SceneObject* o = world().CreateObject("Pooled source " + std::to_string(i), contenedor_->transform());
        auto* s = o->AddComponent<eng::AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 1;
        s->rolloffMode = eng::AudioRolloff::Linear;
        s->minDistance = 0;
        s->maxDistance = kDistanciaMaxima;
        s->loop = false;
        fuentes_[i] = s;
    }
}

eng::AudioSource* ST_Audio::reproducir(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                       const std::string& grupo) {
    for (int i = 0; i < kFuentes; ++i) {
        eng::AudioSource* s = fuentes_[i].get();
        // A source that no longer exists is passed over like a busy one, so losing one only makes
        // the pool smaller.
        if (!s || s->isPlaying()) continue;
        // The name is read before the clip is moved into the source: afterwards the parameter is
        // null and the trace record would have no name.
        std::string nombre = clip ? clip->path : std::string();
        s->clip = std::move(clip);
        s->transform()->setPosition(posicion);
        s->volume = volumen;
        s->loop = false;
        s->outputGroup = grupo;
        s->Play();
        eng::Trace::Record("pool_sound", {{"clip", nombre},
                                          {"position", {posicion.x, posicion.y, posicion.z}},
                                          {"volume", volumen},
                                          {"group", grupo},
                                          {"source", i}});
        return s;
    }
    // All ten busy: dropped, nothing queued or cut off.
    eng::Trace::Record("pool_sound_dropped", {{"clip", clip ? clip->path : std::string()}});
    return nullptr;
}

void ST_Audio::ReproducirAudioEnPosicion(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                         const std::string& grupo) {
    reproducir(std::move(clip), posicion, volumen, grupo);
}

// The loop uses the same idle test and order as reproducir, so both settle on the same source.
// With none idle, no distance is changed and the sound is dropped.
void ST_Audio::ReproducirAudioEnPosicionRa(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                           const std::string& grupo, float range) {
    // The distance is set before playing so the sound itself uses it.
    for (int i = 0; i < kFuentes; ++i) {
        eng::AudioSource* s = fuentes_[i].get();
        if (!s || s->isPlaying()) continue;
        s->maxDistance = range;
        break;
    }
    reproducir(std::move(clip), posicion, volumen, grupo);
}

void ST_Audio::EnPosicionGlobal(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                float alcance) {
    ST_Audio* a = audio.get();
    if (!a) return;
    ES_EstadoEscena* e = ES_EstadoEscena::estadoEscena.get();
    std::string grupo = e ? e->audioGlobal : std::string();
    if (alcance > 0)
        a->ReproducirAudioEnPosicionRa(std::move(clip), posicion, volumen, grupo, alcance);
    else
        a->ReproducirAudioEnPosicion(std::move(clip), posicion, volumen, grupo);
}

ENG_REGISTER(ST_Audio) {}
