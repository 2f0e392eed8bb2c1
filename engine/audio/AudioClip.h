// Sound clips: decoded 16-bit samples from a WAV or Ogg Vorbis file (libsndfile), or made in code.
//
// A clip keeps its samples in memory (about 5 MB per stereo minute at 44.1 kHz) so that the
// audio system can upload it to any device, and make a mono copy when a stereo clip is played
// by a positional source: only mono sound can be placed in space.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

class AudioClip : public Asset {
public:
    // Content-relative path for a loaded clip, the given name for one made in code.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }    // 1 or 2
    int frequency() const { return frequency_; }  // samples per second per channel
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f; }
    // Interleaved samples, channels() per frame.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // One channel: the clip itself when mono, else the average of its channels (made once).
    const std::vector<std::int16_t>& monoSamples() const;

    // Any format libsndfile reads (WAV, Ogg Vorbis, FLAC, AIFF). Throws ContentError
    // "<shownName>: what is wrong" for a missing, unreadable, empty or unsupported file.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& fullPath, const std::string& shownName);
    static std::shared_ptr<AudioClip> LoadAsset(const AssetRequest& rq);
    // interleaved.size() must be a non-zero multiple of channels; channels 1 or 2; frequency
    // 1..384000. Throws std::invalid_argument otherwise.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                             int frequency);

private:
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    std::size_t frames_ = 0;
    std::vector<std::int16_t> samples_;
    mutable std::vector<std::int16_t> mono_;
};

}  // namespace eng
