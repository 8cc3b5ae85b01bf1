#pragma once
// FramePlanner: what a frame must draw, from the draw list it shows and the one shown before.

#include <functional>
#include <vector>

#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/StaticRun.h"
#include "engine/render/StaticTiles.h"

namespace lb {

/// Plans frames for a window that keeps what it shows: which rectangles a frame must draw
/// again (the places of the commands that changed, appeared or went, before and after), and
/// for each whether the kept picture of the static layer holds it there or the layer must be
/// drawn afresh (grown to whole tiles, and kept from then on). The static layer is the
/// list's first staticCount() commands, which StaticRun finds from what stood still; the
/// planner remembers the ones the picture holds. It draws nothing: the painter does what the
/// plan says, drawing the commands in the list's order.
class FramePlanner {
public:
    /// The pixels a command may touch (with a margin for rounding and filtered edges), empty
    /// when it draws nothing.
    using BoundsOf = std::function<PixelRect(const DrawCommand&)>;
    /// A rectangle to draw again, clipped to the canvas: `afresh` draws its static layer
    /// (and keeps it in the picture), else the picture's copy of the layer is shown there.
    struct Part {
        PixelRect rect;
        bool afresh = false;
    };

    /// Plans a whole frame of `list`, with `keeping` when the window keeps a static picture:
    /// true when the picture is to keep the static layer as drawn (it stood still since the
    /// last frame), false when it forgets it. The list's static commands are the ones shown.
    /// Without `keeping` there is no static layer.
    bool PlanWhole(const DrawList& list, bool keeping);
    /// The static picture was remade for a `width` x `height` window: it holds nothing.
    void ResetPicture(int width, int height) { m_tiles.Reset(width, height); }
    /// The picture kept the layer over all of `canvas` (after PlanWhole said so).
    void KeptAll(const PixelRect& canvas) { m_tiles.Hold(canvas, canvas); }
    /// The picture no longer holds anything.
    void ForgetPicture() { m_tiles.Forget(); }
    /// Plans the frame that brings a window showing `shown` up to `now` over `canvas`: false
    /// when drawing the whole frame is cheaper (most of the canvas changed); else parts()
    /// says what to draw (nothing when no pixel changes). The tiles of afresh parts count as
    /// held from now on; a painter that fails to keep one calls NotKept. Only a plan that
    /// answers true counts as a frame (a whole frame drawn instead calls PlanWhole).
    bool PlanChanges(const DrawList& now, const DrawList& shown, const PixelRect& canvas,
                     const BoundsOf& bounds);
    /// The picture could not keep `r`.
    void NotKept(const PixelRect& r) { m_tiles.Forget(r); }
    const std::vector<Part>& parts() const { return m_parts; }
    /// The bounds of the last planned list's commands, in order.
    const std::vector<PixelRect>& bounds() const { return m_bounds; }
    /// How many of the last planned list's leading commands make up the static layer.
    size_t staticCount() const { return m_count; }
    /// True when `list`'s static commands (its first staticCount()) are the ones the picture
    /// holds.
    bool SameStaticLayer(const DrawList& list) const;
    const StaticTiles& tiles() const { return m_tiles; }

    /// How far the lists are searched for a command that went or came in between.
    static constexpr size_t kLookAhead = 48;

private:
    void Damage(const PixelRect& r) { m_damage.Add(r); }

    /// Takes the frame's list: the static layer's length for it, in m_count.
    void NextStaticRun(const DrawList& list) { m_count = m_run.Next(list.commands); }
    /// The static commands changed from the ones the picture holds: their tiles, before and
    /// after (m_bounds), hold nothing any more.
    void ForgetChangedStatic(const DrawList& list, const BoundsOf& bounds);
    void HoldStatic(const DrawList& list);

    StaticRun m_run;
    size_t m_count = 0;                      // the static layer's length in the planned list
    std::vector<DrawCommand> m_staticShown;  // the static commands the picture holds
    StaticTiles m_tiles;
    DamageRegion m_damage;
    std::vector<PixelRect> m_bounds;
    std::vector<Part> m_parts;
};

}  // namespace lb
