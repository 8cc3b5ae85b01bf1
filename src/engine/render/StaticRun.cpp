/*
 * Compares each frame's commands with a copy of the last frame's and turns the matching leading
 * counts into the static run's length.
 */
#include "engine/render/StaticRun.h"

#include <algorithm>

namespace lb {

size_t StaticRun::Next(const std::vector<DrawCommand>& commands) {
    const size_t n = std::min(commands.size(), m_last.size());
    size_t common = 0;
    while (common < n && commands[common] == m_last[common])
        ++common;
    m_common[m_next] = common;
    m_next = (m_next + 1) % m_common.size();
    // The run every one of the last few frames left as it was.
    const size_t settled = *std::min_element(m_common.begin(), m_common.end());
    // With a length of 10, a frame matching only 4 keeps 10; a second such frame in a row drops it
    // to the settled count.
    m_changing = common < m_length ? m_changing + 1 : 0;
    if (m_changing >= kLetGoFrames || settled > m_length)
        m_length = settled;
    m_length = std::min(m_length, commands.size());
    m_last = commands;
    return m_length;
}

void StaticRun::Reset() {
    m_last.clear();
    m_common.fill(0);
    m_next = 0;
    m_changing = 0;
    m_length = 0;
}

}  // namespace lb
