#pragma once
// NullPlatform: the host of headless runs, with no window and an in-memory clipboard.

#include <string>

#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"

namespace lb {

/// A platform without a window: no events of its own (tests and the drive protocol inject
/// input into the engine directly) and a clipboard kept in memory.
class NullPlatform : public Platform, public ClipboardProvider {
public:
    void PumpEvents(Engine& engine) override;
    bool SetClipboardText(std::string_view text) override;
    std::string GetClipboardText() override { return m_clipboard; }

private:
    std::string m_clipboard;
};

}  // namespace lb
