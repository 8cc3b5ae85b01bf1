#pragma once
// StaticRun: how many of a window's leading draw commands make up its static layer.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace lb {

/// Decides the static layer from the lists' history: the longest leading run of commands
/// that stood still over the last few frames. A leading run keeps the list's order, so the
/// decision changes only what the kept picture holds, never a pixel. The run takes in more
/// commands once they have stood still for kSettleFrames frames; a change inside it is taken
/// as a one-off (the painter draws the layer afresh where it changed) until it repeats in
/// kLetGoFrames frames in a row, when the run gives up what kept changing. So a board that
/// shakes for a moment stays in the layer, and one that fades leaves it, without flapping.
class StaticRun {
public:
    static constexpr int kSettleFrames = 3;
    static constexpr int kLetGoFrames = 2;

    /// Takes the next frame's commands and answers the run's length for that frame.
    size_t Next(const std::vector<DrawCommand>& commands);
    /// The run's length for the last frame taken.
    size_t length() const { return m_length; }
    /// Forgets the history: the next frame starts an empty run.
    void Reset();

private:
    std::vector<DrawCommand> m_last;  // the last frame's commands
    // How many leading commands each of the last frames had in common with the one before.
    std::array<size_t, kSettleFrames> m_common{};
    size_t m_next = 0;   // where in m_common the next frame goes
    int m_changing = 0;  // frames in a row with a change inside the run
    size_t m_length = 0;
};

}  // namespace lb
