#pragma once
// Mixing and metering: summing buffers, levels in dBFS, normalisation, fades and loop folding.

#include "content/sound/dsp/SampleBuffer.h"

namespace lb::dsp {

/// Decibels to a linear gain (0 dB = 1).
float DbToGain(float db);
/// A linear level to decibels (-200 for silence).
float GainToDb(float gain);

/// Adds `gain` times `source` into `target` starting `offset` samples in, growing `target`
/// when the source runs past its end.
void MixInto(SampleBuffer& target, const SampleBuffer& source, size_t offset, float gain = 1);

/// The largest absolute sample.
float Peak(const SampleBuffer& buffer);
/// The root mean square over the whole buffer.
float Rms(const SampleBuffer& buffer);
/// The largest RMS over windows of `windowSeconds` (hop of a quarter window); the whole
/// buffer's RMS when it is shorter than one window. This is the "loudest part" of a clip.
float LoudestRms(const SampleBuffer& buffer, double windowSeconds);

/// Scales the buffer so that its peak sits at `peakDb` dBFS (silence is left alone).
void NormalizePeak(SampleBuffer& buffer, float peakDb);
/// Scales the buffer so that its loudest part (LoudestRms) sits at `rmsDb` dBFS, then lowers
/// it further if needed to keep the peak at or below `peakCeilingDb`.
void NormalizeLoudness(SampleBuffer& buffer, double windowSeconds, float rmsDb,
                       float peakCeilingDb);

/// Fades the first `seconds` in and the last `seconds` out with raised-cosine ramps.
void FadeEdges(SampleBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);

/// Removes the mean so that a clip starts and ends around zero.
void RemoveDc(SampleBuffer& buffer);

/// For a loop rendered with a tail past its end: adds every sample beyond `loopSamples` back
/// onto the start (wrapping as often as needed) and cuts the buffer to `loopSamples`, so that
/// notes ringing over the loop point continue seamlessly into the next pass.
void FoldLoopTail(SampleBuffer& buffer, size_t loopSamples);

}  // namespace lb::dsp
