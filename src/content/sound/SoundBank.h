#pragma once
// SoundBank: the list of synthesised clips, their resource names and their level plan.

#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

#include "content/sound/dsp/SampleBuffer.h"

namespace lb::sound {

/// Effects and music are levelled differently (see SoundLevels.h).
enum class SoundRole { Effect, Music };

/// One clip: its name (the resource path is "Sound/<name>"), role and renderer. A renderer
/// may give up once `stop` is asked for, returning an unfinished buffer.
struct SoundRecipe {
    std::string_view name;
    SoundRole role;
    dsp::SampleBuffer (*render)(std::stop_token stop);
};

/// Every synthesised clip, in a fixed order.
std::span<const SoundRecipe> SoundRecipes();
/// The recipe named `name`, or null.
const SoundRecipe* FindSoundRecipe(std::string_view name);
/// The resource path of a clip name: "Sound/<name>".
std::string SoundPath(std::string_view name);
/// The levelled render of a clip, made once per process and shared: the clips are pure
/// functions of this code, so every engine (and every test) can use the same samples.
/// Thread-safe; a second caller waits for a render in progress.
std::shared_ptr<const dsp::SampleBuffer> RenderedSound(const SoundRecipe& recipe);
/// Starts rendering every clip not yet rendered on a background thread, the music first, and
/// returns at once; a later RenderedSound finds the result or waits for it. Call it early at
/// start-up so that the music is ready before the game scene loads. Calling it again does
/// nothing. When the process ends the thread is told to stop, gives up within a few thousand
/// samples of its render and keeps nothing unfinished, so that quitting does not wait for the
/// music; it logs "Sounds: preparation stopped at exit" when it left clips unmade.
void PrepareSoundsInBackground();
/// Starts rendering the splash's intro on a thread of its own and returns at once: call it
/// first thing at start-up, so that the splash finds it made. Calling it again does nothing.
/// Stopped at exit as above.
void PrepareIntroInBackground();
/// Renders a clip and sets its level: effects by their loudest part to kEffectLoudDb, the
/// music to kMusicLoudDb, both under kPeakCeilingDb.
dsp::SampleBuffer RenderLevelled(const SoundRecipe& recipe);
/// RenderLevelled, or nothing once `stop` has been asked for: a render cut short is dropped.
std::optional<dsp::SampleBuffer> RenderLevelled(const SoundRecipe& recipe, std::stop_token stop);

}  // namespace lb::sound
