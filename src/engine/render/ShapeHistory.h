#pragma once
// ShapeHistory: which commands change their size or turn on screen from frame to frame.

#include <cstdint>
#include <unordered_map>

#include "engine/math/Vec.h"

namespace lb {

struct DrawList;

/// Follows each graphic's commands (by DrawCommand::source) from frame to frame and marks
/// those whose size or turn on screen changed within the last few frames as resizing (a
/// scale or turn animation): painters that make copies of pictures at their on-screen size
/// sample those on the fly instead. Moving alone is not resizing.
class ShapeHistory {
public:
    /// Sets DrawCommand::resizing of `list`'s commands for frame `frame`; marking the same
    /// frame again (a capture after the frame) says the same.
    void Mark(DrawList& list, long long frame);

    /// A shape that changes keeps the mark until it has stood still for this many frames.
    static constexpr long long kSettleFrames = 2;

private:
    struct Seen {
        Vec2 scale;
        float turn = 0;
        long long seen = -1;        // the frame it was last seen in
        long long changed = -1000;  // the last frame its shape changed
    };
    std::unordered_map<uint64_t, Seen> m_seen;
    long long m_pruned = 0;  // the frame graphics no longer drawn were last forgotten
};

}  // namespace lb
