/*
 * Both constructors end in the shared-buffer one, which repairs bad input so that the accessors
 * can divide by the channel count and dereference the buffer unchecked.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace lb {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, channels,
                std::make_shared<const std::vector<float>>(std::move(samples))) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::shared_ptr<const std::vector<float>> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate),
      m_channels(channels),
      m_data(std::move(samples)) {
    if (!m_data)
        m_data = std::make_shared<const std::vector<float>>();
    // Must come before the modulo below, which would divide by zero with 0 channels.
    if (m_sampleRate < 1 || m_channels < 1) {
        Log::Error("Audio clip with an invalid sample rate or channel count left empty");
        m_sampleRate = 44100;
        m_channels = 1;
        m_data = std::make_shared<const std::vector<float>>();
    }
    // The buffer is const and may be shared, so trimming copies it: 7 values in 2 channels keep 6.
    // Whole frames stay uncopied.
    if (const size_t partial = m_data->size() % size_t(m_channels))
        m_data = std::make_shared<const std::vector<float>>(m_data->begin(),
                                                            m_data->end() - long(partial));
}

AudioClip AudioClip::Silent(std::string name, double seconds, int sampleRate) {
    // Negative lengths give 0 frames; 0.5 s at 44100 gives 22050.
    const double frames = std::max(0.0, std::round(seconds * std::max(1, sampleRate)));
    return AudioClip(std::move(name), sampleRate, 1, std::vector<float>(size_t(frames), 0.0f));
}

}  // namespace lb
