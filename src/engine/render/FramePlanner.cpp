#include "engine/render/FramePlanner.h"

#include <algorithm>

namespace lb {

bool FramePlanner::SameStaticLayer(const DrawList& list) const {
    const auto& now = list.commands;
    return m_count <= now.size() && m_count == m_staticShown.size() &&
           std::equal(m_staticShown.begin(), m_staticShown.end(), now.begin());
}

void FramePlanner::HoldStatic(const DrawList& list) {
    m_staticShown.assign(list.commands.begin(), list.commands.begin() + std::ptrdiff_t(m_count));
}

bool FramePlanner::PlanWhole(const DrawList& list, bool keeping) {
    // The picture keeps the layer once it stands still; while it changes, the frames that
    // draw their changes draw it afresh where they do, and keep that.
    if (keeping) {
        NextStaticRun(list);
    } else {
        // The picture, if any, no longer answers for the layer.
        m_run.Reset();
        m_count = 0;
        m_tiles.Forget();
    }
    const bool still = keeping && SameStaticLayer(list);
    HoldStatic(list);
    m_parts.clear();
    return still;
}

void FramePlanner::ForgetChangedStatic(const DrawList& list, const BoundsOf& boundsOf) {
    const auto& now = list.commands;
    const size_t shown = m_staticShown.size();
    for (size_t k = 0; k < std::max(shown, m_count); ++k) {
        if (k < shown && k < m_count && m_staticShown[k] == now[k])
            continue;
        if (k < shown)
            m_tiles.Forget(boundsOf(m_staticShown[k]));
        if (k < m_count)
            m_tiles.Forget(m_bounds[k]);
    }
    HoldStatic(list);
}

bool FramePlanner::PlanChanges(const DrawList& list, const DrawList& shown, const PixelRect& canvas,
                               const BoundsOf& boundsOf) {
    m_parts.clear();
    // Line the two lists up: what both draw in the same order (a common subsequence, found
    // greedily with a short look-ahead) is left as it is on screen; everything else, where it
    // was and where it is now, is drawn again.
    const auto& was = shown.commands;
    const auto& now = list.commands;
    m_bounds.resize(now.size());
    for (size_t j = 0; j < now.size(); ++j)
        m_bounds[j] = boundsOf(now[j]);
    m_damage.Reset(canvas);
    size_t i = 0, j = 0;
    while (i < was.size() && j < now.size()) {
        if (was[i] == now[j]) {
            ++i, ++j;
            continue;
        }
        size_t skipOld = 0, skipNew = 0;
        for (size_t d = 1; d <= kLookAhead && !skipOld && !skipNew; ++d) {
            if (i + d < was.size() && was[i + d] == now[j])
                skipOld = d;
            else if (j + d < now.size() && now[j + d] == was[i])
                skipNew = d;
        }
        if (skipOld) {
            for (size_t k = 0; k < skipOld; ++k)
                Damage(boundsOf(was[i + k]));
            i += skipOld;
        } else if (skipNew) {
            for (size_t k = 0; k < skipNew; ++k)
                Damage(m_bounds[j + k]);
            j += skipNew;
        } else {
            Damage(boundsOf(was[i++]));
            Damage(m_bounds[j++]);
        }
        if (m_damage.full())
            break;
    }
    for (; i < was.size() && !m_damage.full(); ++i)
        Damage(boundsOf(was[i]));
    for (; j < now.size() && !m_damage.full(); ++j)
        Damage(m_bounds[j]);
    if (m_damage.full())
        return false;
    // A frame: the static layer may have changed, grown or shrunk. The picture no longer
    // holds it where its commands changed, before and after; elsewhere it does (the board
    // shook, the background stood still).
    NextStaticRun(list);
    if (!SameStaticLayer(list))
        ForgetChangedStatic(list, boundsOf);
    // Where the picture holds the layer it is shown; elsewhere the layer is drawn afresh over
    // whole tiles, which the picture then keeps (so later parts in this frame find it).
    for (PixelRect r : m_damage.rects()) {
        const bool afresh = !m_tiles.Holds(r);
        if (afresh) {
            r = m_tiles.ToTiles(r, canvas);
            m_tiles.Hold(r, canvas);
        }
        m_parts.push_back({r, afresh});
    }
    return true;
}

}  // namespace lb
