/*
 * Marks a sourced command as resizing by comparing its world scale and rotation with those stored
 * under the same source at its previous sighting.
 */
#include "engine/render/ShapeHistory.h"

#include "engine/render/DrawList.h"

namespace lb {

void ShapeHistory::Mark(DrawList& list, long long frame) {
    for (DrawCommand& cmd : list.commands) {
        if (cmd.source == 0) {
            cmd.resizing = false;
            continue;
        }
        auto [it, fresh] = m_seen.try_emplace(cmd.source);
        Seen& s = it->second;
        // Only the first command of a source in a frame compares and stores; later ones, or a
        // repeated Mark, reuse its result.
        if (frame != s.seen) {
            const Vec2 scale = cmd.world.ScaleFactors();
            const float turn = cmd.world.RotationDegrees();
            if (!fresh && (scale != s.scale || turn != s.turn))
                s.changed = frame;
            s.scale = scale;
            s.turn = turn;
            s.seen = frame;
        }
        // A change in frame 10 marks frames 10, 11 and 12.
        cmd.resizing = frame - s.changed <= kSettleFrames;
    }
    // Graphics no longer drawn are forgotten now and then.
    if (frame - m_pruned > 600) {
        std::erase_if(m_seen, [&](const auto& e) { return frame - e.second.seen > 600; });
        m_pruned = frame;
    }
}

}  // namespace lb
