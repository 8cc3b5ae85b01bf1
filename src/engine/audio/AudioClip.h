#pragma once
// AudioClip: a sound held in memory as interleaved float samples.

#include <memory>
#include <string>
#include <vector>

namespace lb {

/// A named sound: sample frames at a sample rate, one float per channel per frame (-1 to 1),
/// channels interleaved. Shared by the sources that play it through std::shared_ptr.
class AudioClip {
public:
    /// A clip from interleaved samples. A rate or channel count below 1 gives an empty clip; a
    /// trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// A clip over samples kept elsewhere too (a rendered sound's cache), without a copy.
    AudioClip(std::string name, int sampleRate, int channels,
              std::shared_ptr<const std::vector<float>> samples);
    /// A silent clip of `seconds` (tests, placeholders).
    static AudioClip Silent(std::string name, double seconds, int sampleRate = 44100);

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    /// Number of sample frames.
    int samples() const { return int(m_data->size() / size_t(m_channels)); }
    /// Duration in seconds.
    double length() const { return m_sampleRate > 0 ? double(samples()) / m_sampleRate : 0.0; }
    /// The interleaved samples (samples() * channels() values).
    const std::vector<float>& data() const { return *m_data; }
    /// The same samples, shared with whoever plays them while the clip may go.
    const std::shared_ptr<const std::vector<float>>& sharedData() const { return m_data; }

private:
    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::shared_ptr<const std::vector<float>> m_data;
};

}  // namespace lb
