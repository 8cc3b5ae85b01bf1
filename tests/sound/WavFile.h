#pragma once
// Writes mono float samples as a 16-bit PCM WAV file, for listening and for sox.

#include <filesystem>

#include "content/sound/dsp/SampleBuffer.h"

namespace lb::test {

/// Writes `buffer` to `path` (16-bit, mono); false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const dsp::SampleBuffer& buffer);

}  // namespace lb::test
