#pragma once
// Envelopes: attack-decay-sustain-release and a plain exponential decay, evaluated by time.

namespace lb::dsp {

/// A linear-attack, exponential-decay ADSR. `Level(t, held)` is the gain at `t` seconds after
/// the note starts when the note is held for `held` seconds before its release.
struct Adsr {
    float attack = 0.005f;  ///< seconds from 0 to 1
    float decay = 0.1f;     ///< time constant (seconds) of the fall from 1 to `sustain`
    float sustain = 0.0f;   ///< level held while the note is held
    float release = 0.05f;  ///< time constant (seconds) of the fall after the release

    /// The gain at time `t` for a note held `held` seconds.
    float Level(float t, float held) const;
    /// Seconds after the release until the level has fallen below -60 dB of its value.
    float Tail() const { return release * 6.9f; }
};

/// exp(-t / tau): the gain of a struck sound `t` seconds after the strike.
float ExpDecay(float t, float tau);

/// A raised-cosine fade: 0 at t <= 0, 1 at t >= length.
float SmoothStep(float t, float length);

}  // namespace lb::dsp
