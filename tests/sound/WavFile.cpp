/*
 * Turns a float buffer into a 44-byte header followed by one 16-bit sample per float. The sizes
 * come from the sample count up front, so the header is written once and never patched.
 */
#include "sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace lb::test {

namespace {
// Shifting the bytes out lowest first gives the little-endian order RIFF needs on any host.
void Put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const dsp::SampleBuffer& buffer) {
    std::ofstream f(path, std::ios::binary);
    if (!f)
        return false;
    const uint32_t data = uint32_t(buffer.samples.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + data);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, uint32_t(buffer.sampleRate));
    Put32(f, uint32_t(buffer.sampleRate * 2));
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, data);
    for (float s : buffer.samples) {
        // Clamping comes before scaling so that 1.5 becomes 32767 instead of wrapping to a
        // negative sample.
        const float c = std::clamp(s, -1.0f, 1.0f);
        Put16(f, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return bool(f);
}

}  // namespace lb::test
