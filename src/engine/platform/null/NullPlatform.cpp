/*
 * Pumps no events; clipboard writes replace a string in memory.
 */
#include "engine/platform/null/NullPlatform.h"

namespace lb {

void NullPlatform::PumpEvents(Engine& /*engine*/) {}

bool NullPlatform::SetClipboardText(std::string_view text) {
    m_clipboard.assign(text);
    return true;
}

}  // namespace lb
