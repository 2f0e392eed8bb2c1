/*
 * Plays sounds through OpenAL: it opens an output, uploads clips to buffers, gives each playing
 * sound a voice, and mixes by hand in loopback mode. AudioSource calls start or change voices at
 * once; endFrame then copies the sources' current settings to their voices, frees finished ones
 * and, in loopback, renders the frame's share of sound. Sources find their voice by slot index and
 * generation, since slots are reused. OpenAL calls act on the current context, so entry points
 * bind it first. When no output opens, requests are still checked and traced but no voices are
 * made.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "engine/app/Runner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

namespace eng {

namespace {

// Read once, by the constructor, so a change made through SetOutput reaches only an AudioSystem
// created afterwards.
AudioOutput gRequestedOutput = AudioOutput::Auto;
int gRequestedFrequency = 44100;

// Computed gains are cut here, and each OpenAL source gets it as AL_MAX_GAIN, whose default of 1
// would flatten louder sounds. Two nested groups at 20 dB ask for 100 and get 16.
constexpr float kMaxSourceGain = 16.0f;      // OpenAL Soft's own ceiling
constexpr double kMaxRenderSeconds = 1.0;    // a stalled frame renders at most this much
constexpr long long kSweepEveryFrames = 256; // buffers of clips nobody holds are freed this often

struct DeviceCloser {
    void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* c) const {
        // A context must not be current while it is destroyed, so it is released first. Another
        // system's current context is left alone.
        if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
        alcDestroyContext(c);
    }
};

// Our axes are left-handed (+X right, +Y up, +Z forward); OpenAL's are right-handed.
glm::vec3 ToAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

// OpenAL rejects NaN and infinity, so callers skip such a vector and the last good value stays in
// force.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class F>
F LoadProc(ALCdevice* d, const char* name) {
    // The result is null when the function does not exist; callers test it before use.
    return reinterpret_cast<F>(alcGetProcAddress(d, name));
}

// A cleaned copy of a source's fields. A one-shot whose source is gone goes on playing with the
// last copy.
struct Settings {
    float volume = 1, pitch = 1, blend = 0, minDistance = 1, maxDistance = 500;
    bool loop = false, mute = false;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    int group = -1;
};

// One slot for a playing sound. Slots are never erased, only marked unused and listed in
// freeVoices, so an index stays valid while the vector grows; a reference does not.
struct Voice {
    ALuint al = 0;
    bool used = false;
    // Tells apart the successive uses of a slot. A source that remembers slot 3 at generation 5 no
    // longer matches once the slot is taken again at generation 6.
    unsigned generation = 0;
    bool oneShot = false;
    float volumeScale = 1;
    Ref<AudioSource> owner;  // followed while it lives
    std::shared_ptr<const AudioClip> clip;
    Settings s;              // the owner's settings as last seen
    glm::vec3 position{0};
    // At most one of these two is set. userPaused belongs to the source's own Pause and wins;
    // listenerPaused marks voices that the end of the global pause must resume.
    bool userPaused = false;
    bool listenerPaused = false;
    float gain = 0;
    // What OpenAL was last given, so unchanged values cost nothing.
    float appliedGain = -1, appliedPitch = -1;
    int appliedLoop = -1, appliedRelative = -1;
    // NaN is unequal to everything, itself included, so the first finite position is sent whatever
    // it is.
    glm::vec3 appliedPosition{NAN};
};

// The weak pointer keeps the cache from holding a clip in memory. Each of the two buffers is made
// when first needed; 0 means not made yet.
struct ClipBuffers {
    std::weak_ptr<const AudioClip> clip;
    ALuint native = 0, mono = 0;
};

}  // namespace

struct AudioSystem::Impl {
    explicit Impl(World& w) : world(w) {}
    ~Impl() {
        if (!context) return;
        bind();
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to a source. Those in freeAl were detached by release().
        for (Voice& v : voices)
            if (v.al) { alSourceStop(v.al); alSourcei(v.al, AL_BUFFER, 0); alDeleteSources(1, &v.al); }
        for (ALuint a : freeAl) alDeleteSources(1, &a);
        for (auto& [clip, b] : buffers) deleteBuffers(b);
    }

    World& world;
    AudioOutput output = AudioOutput::None;
    int frequency = 44100;
    // Declared in this order so the context goes before its device.
    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::unique_ptr<ALCcontext, ContextDestroyer> context;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool floatRender = false;

    AudioMixer mixer;
    // Counts mixer replacements, since group indices from an earlier mixer may mean other groups.
    // It starts at 1 while a source's remembered value starts at 0, so the first lookup is never
    // skipped.
    unsigned mixerGeneration = 1;
    std::vector<float> groupGains;
    // Both numbers are needed: a newly loaded mixer starts its own version at 1 again and could
    // match the cached one by chance.
    unsigned groupGainsVersion = 0, groupGainsGeneration = 0;

    std::vector<Voice> voices;
    std::vector<int> freeVoices;
    std::vector<ALuint> freeAl;
    std::unordered_map<const AudioClip*, ClipBuffers> buffers;

    std::vector<Ref<AudioListener>> listeners;
    float listenerVolume = 1;
    bool paused = false;
    bool hasListener = false;
    glm::vec3 ear{0};

    // Sample frames owed but not yet rendered; between frames this is the fraction below one.
    double renderDebt = 0;
    bool capture = false;
    std::vector<float> captured;
    std::vector<float> scratch;
    std::vector<short> scratchShort;
    long long frames = 0;
    bool warnedVoices = false, warnedNoListener = false;

    bool alive() const { return context != nullptr; }
    void bind() const {
        if (context && alcGetCurrentContext() != context.get()) alcMakeContextCurrent(context.get());
    }

    // ---- device -----------------------------------------------------------------------------
    bool makeContext(const ALCint* attrs) {
        context.reset(alcCreateContext(device.get(), attrs));
        // The device is dropped as well, so a failed attempt leaves nothing open and the next
        // fallback starts afresh.
        if (!context) { device.reset(); return false; }
        alcMakeContextCurrent(context.get());
        // Distance gain is ours (it blends 2D and 3D); OpenAL only pans.
        alDistanceModel(AL_NONE);
        alDopplerFactor(0.0f);
        return true;
    }
    bool openDevice(const char* name) {
        device.reset(alcOpenDevice(name));
        return device && makeContext(nullptr);
    }
    // Opens a device that has no speakers and renders only when asked. The opening function is
    // looked up without a device because none exists yet; the other two are looked up on the
    // opened one. Float output is preferred and 16-bit is the second choice; if neither is
    // supported at this rate, the device is closed and the caller tries something else.
    bool openLoopback(int freq) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        auto open = LoadProc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
        if (!open) return false;
        device.reset(open(nullptr));
        if (!device) return false;
        auto supported = LoadProc<LPALCISRENDERFORMATSUPPORTEDSOFT>(device.get(), "alcIsRenderFormatSupportedSOFT");
        renderSamples = LoadProc<LPALCRENDERSAMPLESSOFT>(device.get(), "alcRenderSamplesSOFT");
        if (!supported || !renderSamples) { device.reset(); return false; }
        floatRender = supported(device.get(), freq, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
        if (!floatRender && !supported(device.get(), freq, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) { device.reset(); return false; }
        // Plain stereo panning and no limiter, so what is rendered is what the gains say.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,     floatRender ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                                ALC_FREQUENCY,            freq,
                                ALC_HRTF_SOFT,            ALC_FALSE,
                                ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,
                                0};
        return makeContext(attrs);
    }
    // Falls through from one output to the next: device, then null device, then loopback, then
    // none. Auto tries loopback first in a headless run and the real device otherwise. output
    // records what was opened, which may differ from what was asked for.
    void open(AudioOutput want, int freq) {
        frequency = freq;
        if (want == AudioOutput::Auto) {
            if (CurrentLaunchOptions().headless) {
                if (openLoopback(freq)) { output = AudioOutput::Loopback; return; }
            }
            if (openDevice(nullptr)) { output = AudioOutput::Device; return; }
            Log::Info("audio: no output device; sound is mixed to the null device");
            want = AudioOutput::Null;
        }
        switch (want) {
            case AudioOutput::Device:
                if (openDevice(nullptr)) { output = AudioOutput::Device; return; }
                Log::Warn("audio: the output device cannot be opened; using the null device");
                [[fallthrough]];
            case AudioOutput::Null:
                // "No Output" is the name OpenAL Soft gives its null device, which plays in real
                // time without sound.
                if (openDevice("No Output")) { output = AudioOutput::Null; return; }
                [[fallthrough]];
            case AudioOutput::Loopback:
                if (openLoopback(freq)) { output = AudioOutput::Loopback; return; }
                Log::Error("audio: OpenAL cannot open any device; the game runs without sound");
                [[fallthrough]];
            default:
                output = AudioOutput::None;
        }
    }
    // out must have room for 2 * n floats, as n counts stereo frames. In the 16-bit case a sample
    // of 16384 becomes 0.5 and -32768 becomes -1.
    void renderInto(float* out, int n) {
        if (floatRender) {
            renderSamples(device.get(), out, n);
            return;
        }
        scratchShort.resize(static_cast<std::size_t>(n) * 2);
        renderSamples(device.get(), scratchShort.data(), n);
        for (std::size_t i = 0; i < scratchShort.size(); ++i) out[i] = scratchShort[i] / 32768.0f;
    }

    // ---- buffers ----------------------------------------------------------------------------
    void deleteBuffers(ClipBuffers& b) {
        if (b.native) alDeleteBuffers(1, &b.native);
        if (b.mono) alDeleteBuffers(1, &b.mono);
        b.native = b.mono = 0;
    }
    // Returns the cached buffer or uploads the clip, and 0 on failure. A stereo clip heard both
    // flat and in space ends up with two buffers; a mono clip uses its native one for both.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& c, bool mono) {
        ClipBuffers& e = buffers[c.get()];
        if (e.clip.lock() != c) {  // new, or a dead clip's address reused
            deleteBuffers(e);
            e.clip = c;
        }
        const bool useMono = mono && c->channels() > 1;
        ALuint& b = useMono ? e.mono : e.native;
        if (b) return b;
        const std::vector<std::int16_t>& data = useMono ? c->monoSamples() : c->samples();
        // The byte count must fit OpenAL's int size. INT_MAX / 2 is 1073741823 samples, or
        // 2147483646 bytes, just under the limit.
        if (data.size() > static_cast<std::size_t>(INT_MAX / 2)) {
            Log::Error("audio: clip '", c->name(), "' is too long to play");
            return 0;
        }
        // Clears any earlier error, so the check below reports only what these calls caused.
        alGetError();
        alGenBuffers(1, &b);
        ALenum format = (useMono || c->channels() == 1) ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        alBufferData(b, format, data.data(), static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), c->frequency());
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            Log::Error("audio: clip '", c->name(), "' cannot be loaded into OpenAL (", alGetString(err), ")");
            if (b) alDeleteBuffers(1, &b);
            // b refers to the cache entry, so zeroing it makes the next request try the upload
            // again instead of using a deleted buffer.
            b = 0;
        }
        return b;
    }
    // A voice holds its clip by shared pointer, so a clip that is still playing cannot have
    // expired here.
    void sweepBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) { deleteBuffers(it->second); it = buffers.erase(it); }
            else ++it;
        }
    }

    // ---- voices -----------------------------------------------------------------------------
    int acquire() {
        // Takes an OpenAL source and a slot, each from its free list when possible, and returns
        // the slot index or -1. The two lists are independent, so a slot may get a different
        // source each time.
        ALuint al = 0;
        if (!freeAl.empty()) {
            al = freeAl.back();
            freeAl.pop_back();
        } else {
            alGetError();
            alGenSources(1, &al);
            if (alGetError() != AL_NO_ERROR || !al) {
                if (!warnedVoices)
                    Log::Warn("audio: every OpenAL source is in use; further sounds are dropped until some end");
                warnedVoices = true;
                return -1;
            }
            alSourcef(al, AL_MAX_GAIN, kMaxSourceGain);
        }
        int idx;
        if (!freeVoices.empty()) {
            idx = freeVoices.back();
            freeVoices.pop_back();
        } else {
            idx = static_cast<int>(voices.size());
            // Growing the vector can move all voices, so callers must take their Voice reference
            // after this call, not before.
            voices.emplace_back();
        }
        Voice& v = voices[idx];
        // The number has to survive the reset of the slot, or old indices held by sources would
        // match again.
        unsigned gen = v.generation + 1;
        v = Voice{};
        v.generation = gen;
        v.used = true;
        v.al = al;
        return idx;
    }
    // Frees a slot and keeps its OpenAL source for reuse. Calling it on an unused slot does
    // nothing, so an index is never put on the free list twice.
    void release(int idx) {
        Voice& v = voices[idx];
        if (!v.used) return;
        if (v.al) {
            alSourceStop(v.al);
            // Detaching lets the clip's buffer be deleted later while this source waits in the
            // free list.
            alSourcei(v.al, AL_BUFFER, 0);
            freeAl.push_back(v.al);
        }
        // A one-shot is not the voice its source points to, so the source's index is left alone.
        if (!v.oneShot)
            if (AudioSource* o = v.owner.get())
                if (o->voice_ == idx) o->voice_ = -1;
        v.used = false;
        v.al = 0;
        v.clip.reset();
        v.owner.reset();
        freeVoices.push_back(idx);
        warnedVoices = false;  // the next shortage is reported again
    }
    // The voice of the source's own clip, or null. The stored index can be stale, so range, use,
    // kind and generation are all checked before it is believed.
    Voice* mainVoice(const AudioSource& s) {
        if (s.voice_ < 0 || s.voice_ >= static_cast<int>(voices.size())) return nullptr;
        Voice& v = voices[s.voice_];
        if (!v.used || v.oneShot || v.generation != s.voiceGeneration_) return nullptr;
        return &v;
    }
    ALint state(const Voice& v) const {
        ALint st = AL_STOPPED;
        if (v.al) alGetSourcei(v.al, AL_SOURCE_STATE, &st);
        return st;
    }

    // Failed lookups are remembered too, so a wrong name is logged once and not in each frame.
    // Changing outputGroup or loading another mixer causes a new lookup.
    int resolveGroup(AudioSource& s) {
        if (s.outputGroup.empty()) return -1;
        if (s.resolvedMixerVersion_ == mixerGeneration && s.resolvedGroupName_ == s.outputGroup) return s.resolvedGroup_;
        int g = mixer.findGroup(s.outputGroup);
        if (g < 0)
            Log::Warn(s.object()->path(), ": AudioSource: no mixer group '", s.outputGroup,
                      "'; it plays straight to the listener");
        s.resolvedGroupName_ = s.outputGroup;
        s.resolvedGroup_ = g;
        s.resolvedMixerVersion_ = mixerGeneration;
        return g;
    }
    Settings read(AudioSource& s) {
        Settings o;
        // NaN has to be caught before clamping, which would pass it on; a volume of NaN becomes
        // silence and a volume of 2 becomes 1. Pitch below has only a lower limit. The distances
        // go through as they are because DistanceGain handles odd values.
        o.volume = std::isnan(s.volume) ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
        o.pitch = std::isnan(s.pitch) ? 1.0f : std::max(0.0f, s.pitch);
        o.blend = std::isnan(s.spatialBlend) ? 0.0f : std::clamp(s.spatialBlend, 0.0f, 1.0f);
        o.minDistance = s.minDistance;
        o.maxDistance = s.maxDistance;
        o.loop = s.loop;
        o.mute = s.mute;
        o.rolloff = s.rolloffMode;
        o.group = resolveGroup(s);
        return o;
    }
    float groupGain(int g) {
        if (g < 0) return 1.0f;
        // The gains of all groups are worked out together, and only after a level change or a new
        // mixer.
        if (groupGainsVersion != mixer.version() || groupGainsGeneration != mixerGeneration) {
            groupGains.resize(mixer.groups().size());
            for (std::size_t i = 0; i < groupGains.size(); ++i) groupGains[i] = mixer.gain(static_cast<int>(i));
            groupGainsVersion = mixer.version();
            groupGainsGeneration = mixerGeneration;
        }
        return g < static_cast<int>(groupGains.size()) ? groupGains[g] : 1.0f;
    }
    float computeGain(const Voice& v) {
        const Settings& s = v.s;
        if (s.mute) return 0.0f;
        float att = 1.0f;
        if (s.blend > 0.0f) {
            // Without a listener the distance counts as 0, so this gain stays near full; the
            // silence comes from the listener gain set in updateListener.
            float d = hasListener ? glm::distance(v.position, ear) : 0.0f;
            // Blends full gain with distance gain. With blend 0.5 and a distance gain of 0.25 this
            // is 0.5 + 0.125 = 0.625, and a volume of 0.5 then gives 0.3125.
            att = (1.0f - s.blend) + s.blend * DistanceGain(s.rolloff, s.minDistance, s.maxDistance, d);
        }
        float g = s.volume * v.volumeScale * groupGain(s.group) * att;
        return std::isfinite(g) ? std::clamp(g, 0.0f, kMaxSourceGain) : 0.0f;
    }
    // Sends only the values that differ from the last ones sent. v.gain is stored in any case,
    // since currentGain reports it.
    void apply(Voice& v) {
        v.gain = computeGain(v);
        if (!v.al) return;
        if (v.gain != v.appliedGain) { alSourcef(v.al, AL_GAIN, v.gain); v.appliedGain = v.gain; }
        if (v.s.pitch != v.appliedPitch) { alSourcef(v.al, AL_PITCH, v.s.pitch); v.appliedPitch = v.s.pitch; }
        // One-shots ignore the source's loop flag; a looping one would never stop and so never
        // free its voice.
        int loop = (!v.oneShot && v.s.loop) ? 1 : 0;
        if (loop != v.appliedLoop) { alSourcei(v.al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); v.appliedLoop = loop; }
        const int positional = v.s.blend >= 0.5f ? 1 : 0;
        if (positional != v.appliedRelative) {
            // A flat sound is placed at the listener's own origin, so it stays centred wherever
            // the listener goes. A positional one uses world coordinates.
            alSourcei(v.al, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
            v.appliedRelative = positional;
            // The same numbers mean another place after the switch, so the position has to be sent
            // again.
            v.appliedPosition = glm::vec3(NAN);
        }
        glm::vec3 p = positional ? ToAl(v.position) : glm::vec3(0);
        if (Finite(p) && p != v.appliedPosition) {
            alSource3f(v.al, AL_POSITION, p.x, p.y, p.z);
            v.appliedPosition = p;
        }
    }
    bool start(Voice& v, const std::shared_ptr<const AudioClip>& c, float offset) {
        // Chosen by the blend at this moment and kept until the next start. Positional sounds get
        // the mono buffer because OpenAL does not place stereo ones.
        const bool mono = v.s.blend >= 0.5f;
        ALuint b = bufferFor(c, mono);
        if (!b) return false;
        v.clip = c;
        // OpenAL does not accept a new buffer on a source that is playing or paused, so a restart
        // has to stop it first.
        alSourceStop(v.al);
        alSourcei(v.al, AL_BUFFER, static_cast<ALint>(b));
        // None of these values can equal a real one, so the call to apply() sends everything anew.
        v.appliedGain = v.appliedPitch = -1;
        v.appliedLoop = v.appliedRelative = -1;
        apply(v);
        // Stays one sample frame short of the end, since OpenAL refuses an offset past it. A clip
        // of 1 s at 1000 Hz can start at 0.999 s at the latest.
        if (offset > 0) alSourcef(v.al, AL_SEC_OFFSET, std::min(offset, std::max(0.0f, c->length() - 1.0f / c->frequency())));
        alSourcePlay(v.al);
        // A sound started during the global pause is held at once, and the flag lets
        // setPaused(false) set it going.
        if (paused) {
            alSourcePause(v.al);
            v.listenerPaused = true;
        }
        return true;
    }

    // ---- listener ---------------------------------------------------------------------------
    AudioListener* pickListener() {
        // Drops references to listeners that no longer exist; the loops below dereference every
        // entry.
        std::erase_if(listeners, [](const Ref<AudioListener>& l) { return !l; });
        AudioListener* first = nullptr;
        int count = 0;
        for (auto& l : listeners)
            if (l->isActiveAndEnabled()) { if (!first) first = l.get(); ++count; }
        // The camera and the tag matter only when several listeners compete.
        if (count <= 1) return first;
        if (SceneObject* cam = AudioListener::ActiveCameraObject())
            for (auto& l : listeners)
                if (l->isActiveAndEnabled() && l->object() == cam) return l.get();
        for (auto& l : listeners)
            if (l->isActiveAndEnabled() && l->object()->CompareTag("MainCamera")) return l.get();
        return first;
    }
    void updateListener() {
        AudioListener* l = pickListener();
        // Set before the check for an open output, so it is right even without one. With no
        // listener, ear keeps its last position.
        hasListener = l != nullptr;
        glm::vec3 forward{0, 0, 1}, up{0, 1, 0};
        if (l) {
            ear = l->transform()->position();
            forward = l->transform()->forward();
            up = l->transform()->up();
            warnedNoListener = false;
        }
        if (!alive()) return;
        alListenerf(AL_GAIN, l ? listenerVolume : 0.0f);
        if (Finite(ear) && Finite(forward) && Finite(up)) {
            glm::vec3 p = ToAl(ear), f = ToAl(forward), u = ToAl(up);
            alListener3f(AL_POSITION, p.x, p.y, p.z);
            const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
            alListenerfv(AL_ORIENTATION, orientation);
        }
    }

    void trace(const AudioSource& s, const AudioClip& c, float volume) {
        if (!Trace::Enabled()) return;
        Trace::Record("sound", {{"clip", c.path.empty() ? c.name() : c.path},
                                {"object", s.object()->path()},
                                {"position", Trace::Point(s.transform()->position())},
                                {"volume", Trace::Round(volume)},
                                {"group", s.outputGroup}});
    }
    // A refusal is logged under the object's path with the name of the call. Callers must stop on
    // false, as they dereference the clip afterwards.
    bool canPlay(const AudioSource& s, const std::shared_ptr<AudioClip>& c, const char* what) {
        if (!s.isActiveAndEnabled()) {
            Log::Warn(s.object()->path(), ": AudioSource.", what, ": the source is switched off; nothing plays");
            return false;
        }
        if (!c) {
            Log::Warn(s.object()->path(), ": AudioSource.", what, ": no clip; nothing plays");
            return false;
        }
        return true;
    }
};

// ---- AudioSystem ------------------------------------------------------------------------------
AudioSystem::AudioSystem(World& w) : impl_(std::make_unique<Impl>(w)) {
    // The output is opened whether or not the content has a mixer file, and a failure here does
    // not throw.
    impl_->open(gRequestedOutput, gRequestedFrequency);
    const std::string& root = w.assets().root();
    if (!root.empty()) {
        std::string full = w.assets().fullPath("mixer.json");
        std::error_code ec;
        // A missing mixer.json is normal and passes without a message. The error_code form keeps a
        // file system error from throwing.
        if (std::filesystem::exists(full, ec)) {
            try {
                impl_->mixer = AudioMixer::Load(full, "mixer.json");
            } catch (const ContentError& e) {
                // Load throws before the assignment takes place, so the mixer keeps the group it
                // was constructed with.
                Log::Error(e.what(), " (the mixer has only the group \"Master\")");
            }
        }
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(AudioOutput output, int frequency) {
    gRequestedOutput = output;
    gRequestedFrequency = std::clamp(frequency, 8000, 192000);
}
AudioOutput AudioSystem::output() const { return impl_->output; }
int AudioSystem::frequency() const { return impl_->frequency; }
AudioMixer& AudioSystem::mixer() { return impl_->mixer; }

void AudioSystem::LoadMixer(const std::string& fullPath, const std::string& shownName) {
    // If loading throws, the old mixer and its levels stay in use and the generation does not
    // change.
    impl_->mixer = AudioMixer::Load(fullPath, shownName);
    ++impl_->mixerGeneration;
}

AudioListener* AudioSystem::activeListener() { return impl_->pickListener(); }

// Returns interleaved stereo, and silence of the requested length for any output but loopback.
// Rendering moves the playing sounds forward, in addition to what endFrame renders.
std::vector<float> AudioSystem::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(0, frames)) * 2, 0.0f);
    if (impl_->output != AudioOutput::Loopback || frames <= 0) return out;
    impl_->bind();
    impl_->renderInto(out.data(), frames);
    return out;
}

void AudioSystem::setCapture(bool on) {
    impl_->capture = on;
    if (!on) impl_->captured.clear();
}
std::vector<float> AudioSystem::takeCapture() { return std::exchange(impl_->captured, {}); }

void AudioSystem::updateVoices() {
    Impl& m = *impl_;
    m.bind();
    m.updateListener();
    // Said once per silent stretch, at the end of a frame: during a scene load the listener may
    // come after the first sources.
    if (!m.hasListener && !m.warnedNoListener && m.voices.size() > m.freeVoices.size()) {
        Log::Warn("audio: sounds play but no AudioListener is switched on; nothing is heard");
        m.warnedNoListener = true;
    }
    for (int i = 0; i < static_cast<int>(m.voices.size()); ++i) {
        Voice& v = m.voices[i];
        if (!v.used) continue;
        AudioSource* o = v.owner.get();
        if (o) {
            // While the source lives, its voices follow it, one-shots included. After that a
            // one-shot keeps the last settings and position copied here.
            v.s = m.read(*o);
            v.position = o->transform()->position();
        } else if (!v.oneShot) {
            m.release(i);  // a clip ends with its source; only one-shots outlive it
            continue;
        }
        m.apply(v);
        // A paused voice is not in the stopped state, so it keeps its slot for as long as the
        // pause lasts.
        if (m.state(v) == AL_STOPPED) {
            // Only the end of the clip itself removes a temporary object. The voice is released
            // first, so the source no longer refers to it when its object is destroyed.
            bool destroyOwner = o && !v.oneShot && o->destroyWhenDone_;
            m.release(i);
            if (destroyOwner) m.world.Destroy(o->object());
        }
    }
}

void AudioSystem::endFrame() {
    Impl& m = *impl_;
    // Comes before rendering, so the sound made below already uses this frame's positions and
    // volumes.
    updateVoices();
    if (m.output == AudioOutput::Loopback) {
        double dt = std::clamp<double>(m.world.time().unscaledDeltaTime, 0.0, kMaxRenderSeconds);
        // Whole frames are rendered and the fraction is carried over. At 44100 Hz a frame time of
        // 1/64 s is 689.0625: 689 are rendered, and after 16 such frames the carried parts add up
        // to one more.
        m.renderDebt += dt * m.frequency;
        int n = static_cast<int>(m.renderDebt);
        m.renderDebt -= n;
        if (n > 0) {
            if (m.capture) {
                std::size_t at = m.captured.size();
                m.captured.resize(at + static_cast<std::size_t>(n) * 2);
                m.renderInto(m.captured.data() + at, n);
            } else {
                m.scratch.resize(static_cast<std::size_t>(n) * 2);
                m.renderInto(m.scratch.data(), n);
            }
        }
    }
    if (++m.frames % kSweepEveryFrames == 0) m.sweepBuffers();
}

int AudioSystem::voiceCount() const {
    return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(), [](const Voice& v) { return v.used; }));
}

float AudioSystem::currentGain(const AudioSource& s) const {
    // The value comes from the last apply(), so it leaves out the listener volume and reads 0 when
    // the clip has no voice.
    const Voice* v = impl_->mainVoice(s);
    return v ? v->gain : 0.0f;
}

void AudioSystem::setListenerVolume(float v) {
    // NaN and infinity fall back to 1, and negative values become 0. The new volume is sent at
    // once rather than at the end of the frame.
    impl_->listenerVolume = std::isfinite(v) ? std::max(0.0f, v) : 1.0f;
    impl_->bind();
    impl_->updateListener();
}
float AudioSystem::listenerVolume() const { return impl_->listenerVolume; }

void AudioSystem::setPaused(bool p) {
    Impl& m = *impl_;
    // Repeating the same state must not touch the voices.
    if (p == m.paused) return;
    m.paused = p;
    m.bind();
    for (Voice& v : m.voices) {
        if (!v.used || !v.al) continue;
        if (p) {
            // Voices paused by their own source are passed over, so they stay paused when the
            // global pause ends.
            if (!v.userPaused && m.state(v) == AL_PLAYING) {
                alSourcePause(v.al);
                v.listenerPaused = true;
            }
        } else if (v.listenerPaused) {
            alSourcePlay(v.al);
            v.listenerPaused = false;
        }
    }
}
bool AudioSystem::paused() const { return impl_->paused; }

// ---- what AudioSource calls -------------------------------------------------------------------
void AudioSystem::play(AudioSource& s) {
    Impl& m = *impl_;
    m.bind();
    // Brings the ear up to date first, so the very first gain fits where the listener is now.
    m.updateListener();
    if (!m.canPlay(s, s.clip, "Play")) return;
    const float volume = std::isnan(s.volume) ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    // Taken only after the checks, so a refused Play keeps the start time; an accepted one uses it
    // up.
    float offset = std::exchange(s.startTime_, 0.0f);
    if (!m.alive()) {
        m.trace(s, *s.clip, volume);  // asked for and accepted, though nothing can be heard
        return;
    }
    // A playing clip restarts in its own voice instead of taking a second one. One-shots of the
    // same source are not affected.
    int idx = m.mainVoice(s) ? s.voice_ : m.acquire();
    if (idx < 0) return;
    Voice& v = m.voices[idx];
    v.owner = &s;
    v.oneShot = false;
    v.volumeScale = 1;
    v.userPaused = v.listenerPaused = false;
    v.s = m.read(s);
    v.position = s.transform()->position();
    s.voice_ = idx;
    s.voiceGeneration_ = v.generation;
    if (!m.start(v, s.clip, offset)) {
        m.release(idx);
        return;
    }
    m.trace(s, *s.clip, volume);
}

void AudioSystem::stop(AudioSource& s, bool withOneShots) {
    Impl& m = *impl_;
    m.bind();
    s.startTime_ = 0;
    if (m.mainVoice(s)) m.release(s.voice_);
    // Cleared even when no voice matched, which removes a stale index.
    s.voice_ = -1;
    if (!withOneShots) return;
    for (int i = 0; i < static_cast<int>(m.voices.size()); ++i)
        if (m.voices[i].used && m.voices[i].oneShot && m.voices[i].owner.get() == &s) m.release(i);
}

void AudioSystem::pause(AudioSource& s) {
    Impl& m = *impl_;
    Voice* v = m.mainVoice(s);
    if (!v || v->userPaused) return;
    m.bind();
    if (v->al) alSourcePause(v->al);
    v->userPaused = true;
    // Hands the hold over to the source: the end of the global pause will not resume this voice,
    // only unpause() will.
    v->listenerPaused = false;
}

void AudioSystem::unpause(AudioSource& s) {
    Impl& m = *impl_;
    Voice* v = m.mainVoice(s);
    if (!v || !v->userPaused) return;
    m.bind();
    v->userPaused = false;
    // During the global pause the sound may not start yet, so the hold passes back to the
    // listener's pause.
    if (m.paused) v->listenerPaused = true;
    else if (v->al) alSourcePlay(v->al);
}

void AudioSystem::playOneShot(AudioSource& s, std::shared_ptr<AudioClip> c, float volumeScale) {
    Impl& m = *impl_;
    m.bind();
    m.updateListener();
    if (!m.canPlay(s, c, "PlayOneShot")) return;
    // There is no upper limit: a volume of 0.5 with a scale of 2 plays at 1. A scale that is not
    // finite gives silence.
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    const float volume = (std::isnan(s.volume) ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f)) * scale;
    if (!m.alive()) {
        m.trace(s, *c, volume);
        return;
    }
    // Each call takes a voice of its own and leaves the source's voice index alone, so one-shots
    // overlap with each other and with the clip.
    int idx = m.acquire();
    if (idx < 0) return;
    Voice& v = m.voices[idx];
    v.owner = &s;
    v.oneShot = true;
    v.volumeScale = scale;
    v.s = m.read(s);
    v.position = s.transform()->position();
    if (!m.start(v, c, 0)) {
        m.release(idx);
        return;
    }
    m.trace(s, *c, volume);
}

bool AudioSystem::isPlaying(const AudioSource& s) const {
    const Voice* v = impl_->mainVoice(s);
    if (!v || v->userPaused) return false;
    if (v->listenerPaused) return true;
    impl_->bind();
    return impl_->state(*v) == AL_PLAYING;
}

float AudioSystem::time(const AudioSource& s) const {
    const Voice* v = impl_->mainVoice(s);
    // Without a voice this is the position the next Play will start from.
    if (!v || !v->al) return s.startTime_;
    impl_->bind();
    if (impl_->state(*v) == AL_STOPPED) return 0.0f;
    ALfloat t = 0;
    alGetSourcef(v->al, AL_SEC_OFFSET, &t);
    return t;
}

void AudioSystem::setTime(AudioSource& s, float t) {
    if (!std::isfinite(t)) return;
    float len = s.clip ? s.clip->length() : 0.0f;
    // The inner max keeps the upper limit from falling below 0 when there is no clip, where the
    // result is 0. A clip of 2 s at 1000 Hz allows up to 1.999.
    t = std::clamp(t, 0.0f, std::max(0.0f, len - (s.clip ? 1.0f / s.clip->frequency() : 0.0f)));
    Voice* v = impl_->mainVoice(s);
    if (!v || !v->al) {
        s.startTime_ = t;
        return;
    }
    impl_->bind();
    alSourcef(v->al, AL_SEC_OFFSET, t);
}

void AudioSystem::addListener(AudioListener& l) {
    // Adding a listener twice has no effect, so pickListener never counts one twice.
    for (auto& r : impl_->listeners)
        if (r == &l) return;
    impl_->listeners.emplace_back(&l);
}
void AudioSystem::removeListener(AudioListener& l) {
    std::erase_if(impl_->listeners, [&](const Ref<AudioListener>& r) { return !r || r == &l; });
}

}  // namespace eng
