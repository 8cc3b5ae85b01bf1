#pragma once
// The game's sound effects, synthesised. Each returns the raw render; SoundBank sets levels.

#include "content/sound/dsp/SampleBuffer.h"

namespace lb::sound {

/// A soft rising tick (about 45 ms): a piece is picked up.
dsp::SampleBuffer RenderPickBlock();
/// A warm wooden "thock" (about 90 ms): a piece is fixed on the board.
dsp::SampleBuffer RenderBlockFix();
/// A sparkling three-note chime, notes 70 ms apart: lines break.
dsp::SampleBuffer RenderBreakBlock();
/// The break chime of a clear `steps` combo steps in (0 to 4), each a whole tone higher; with
/// `layered` (two lines or more at once) a second chime a fifth above joins it.
dsp::SampleBuffer RenderBreakChime(int steps, bool layered);
/// RenderBreakChime as a recipe's renderer.
template <int Steps, bool Layered>
dsp::SampleBuffer RenderBreakStep() {
    return RenderBreakChime(Steps, Layered);
}
/// A light tap (about 25 ms): a button.
dsp::SampleBuffer RenderClick();
/// Two soft falling tones: a piece returns to its slot.
dsp::SampleBuffer RenderClickCancel();
/// A rising major arpeggio: a game starts.
dsp::SampleBuffer RenderStartGame();
/// A bright major chord with sparkles (1.5 s): a new best score.
dsp::SampleBuffer RenderGameOverCheer();
/// A soft low boom: the new-record stamp.
dsp::SampleBuffer RenderImpact();
/// A falling minor third: no piece fits any more.
dsp::SampleBuffer RenderNoPlace();
/// A soft bubble pop: a popup opens.
dsp::SampleBuffer RenderPopup();
/// Two soft rising bell notes with a breath of shimmer (about 0.6 s): a hint is shown.
dsp::SampleBuffer RenderHint();
/// A stage's star filling in: a bright bell over a fifth with a sparkle (about 0.5 s).
dsp::SampleBuffer RenderStar();
/// The splash sting (about 2 s): a pad swell under a rising chime.
dsp::SampleBuffer RenderIntro();

}  // namespace lb::sound
