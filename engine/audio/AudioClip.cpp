/*
 * Turns a sound file or a caller's sample list into a clip of interleaved 16-bit samples. LoadFile
 * decodes to float in chunks, converts each value and counts the frames it really got; LoadAsset
 * wraps it for the asset loader, and Create checks its arguments and takes the samples over. Both
 * paths set the channel count and the samples before they hand the clip out. monoSamples later
 * derives a one-channel copy from them on demand.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {

// The unique_ptr runs this on each way out of LoadFile, so the throws after a successful open
// close the file too. It is not run for a null handle.
struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

constexpr int kMaxFrequency = 384000;
constexpr sf_count_t kChunkFrames = 16384;

}  // namespace

// The average is made on the first call for a stereo clip and kept in the mutable mono_, so later
// calls return the same vector. A mono clip returns its own samples and makes no copy.
const std::vector<std::int16_t>& AudioClip::monoSamples() const {
    if (channels_ == 1) return samples_;
    if (mono_.empty() && frames_ > 0) {
        mono_.resize(frames_);
        for (std::size_t i = 0; i < frames_; ++i) {
            // The sum is an int because two 16-bit samples can overflow 16 bits: 30000 + 30000 =
            // 60000, halved to 30000. The division drops the fraction towards zero.
            int sum = 0;
            for (int c = 0; c < channels_; ++c) sum += samples_[i * channels_ + c];
            mono_[i] = static_cast<std::int16_t>(sum / channels_);
        }
    }
    return mono_;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath, const std::string& shownName) {
    SF_INFO info{};
    SndFilePtr file(sf_open(fullPath.c_str(), SFM_READ, &info));
    if (!file) {
        // sf_strerror(nullptr) reports why the last sf_open failed.
        throw ContentError(shownName + ": cannot read the sound file (" + sf_strerror(nullptr) + ")");
    }
    if (info.channels < 1 || info.channels > 2)
        throw ContentError(shownName + ": has " + std::to_string(info.channels) +
                           " channels; a clip must be mono or stereo");
    if (info.samplerate < 1 || info.samplerate > kMaxFrequency)
        throw ContentError(shownName + ": sample rate " + std::to_string(info.samplerate) + " Hz is not supported");

    // Read in chunks until the end instead of trusting the header's frame count: a damaged
    // header can claim more (or far more) than the file holds.
    auto clip = std::make_shared<AudioClip>();
    clip->channels_ = info.channels;
    clip->frequency_ = info.samplerate;
    std::vector<std::int16_t>& out = clip->samples_;
    // Read as float: libsndfile scales every format to -1..1 that way (float files read as
    // integers would not be scaled).
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        // The result counts frames, not single values, so the loop below runs over got * channels
        // values.
        sf_count_t got = sf_readf_float(file.get(), chunk.data(), kChunkFrames);
        if (got <= 0) break;
        for (sf_count_t i = 0; i < got * info.channels; ++i) {
            // Clamping first keeps the product inside 16 bits. 0.5 gives 16383.5, which rounds to
            // 16384; -1 gives -32767.
            float v = std::clamp(chunk[static_cast<std::size_t>(i)], -1.0f, 1.0f) * 32767.0f;
            out.push_back(static_cast<std::int16_t>(std::lround(v)));
        }
    }
    // A read ends the loop both at the end of the file and on a decoding error; this check tells
    // them apart, before the check for an empty result.
    if (int err = sf_error(file.get()); err != SF_ERR_NO_ERROR)
        throw ContentError(shownName + ": damaged sound data after " + std::to_string(out.size() / info.channels) +
                           " sample frames (" + sf_error_number(err) + ")");
    if (out.empty()) throw ContentError(shownName + ": the sound file holds no samples");
    clip->frames_ = out.size() / static_cast<std::size_t>(info.channels);
    clip->name_ = shownName;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const AssetRequest& rq) {
    auto clip = LoadFile(rq.fullPath, rq.path);
    clip->name_ = rq.path;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                             int frequency) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip::Create: channels must be 1 or 2");
    if (frequency < 1 || frequency > kMaxFrequency)
        throw std::invalid_argument("AudioClip::Create: frequency must be 1.." + std::to_string(kMaxFrequency));
    // The channel count is checked first, so the remainder never divides by zero. Five samples in
    // stereo are refused; six make three frames.
    if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip::Create: sample count must be a non-zero multiple of channels");
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // The frame count must be taken before the next line moves the samples away.
    clip->frames_ = interleaved.size() / static_cast<std::size_t>(channels);
    clip->samples_ = std::move(interleaved);
    return clip;
}

}  // namespace eng
