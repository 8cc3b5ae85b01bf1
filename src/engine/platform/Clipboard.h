#pragma once
// Clipboard: the system clipboard's text, through the installed platform.

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace lb {

/// Implemented by platforms that reach a clipboard (the desktop's, or an in-memory one).
class ClipboardProvider {
public:
    virtual ~ClipboardProvider() = default;
    /// Replaces the clipboard's text; true on success.
    virtual bool SetClipboardText(std::string_view text) = 0;
    /// The clipboard's text ("" when empty or unavailable).
    virtual std::string GetClipboardText() = 0;
};

/// Static access to the running engine's clipboard. Without a platform that has one, writes
/// answer false and log one line.
struct Clipboard {
    static ClipboardProvider* Provider() {
        if (!Engine::Exists())
            return nullptr;
        return dynamic_cast<ClipboardProvider*>(Engine::Get().platform());
    }
    /// Copies `text` to the clipboard; true on success.
    static bool SetText(std::string_view text) {
        if (ClipboardProvider* p = Provider())
            return p->SetClipboardText(text);
        Log::Warning("No clipboard: the text was not copied");
        return false;
    }
    /// The clipboard's text, "" when there is none.
    static std::string GetText() {
        ClipboardProvider* p = Provider();
        return p ? p->GetClipboardText() : std::string();
    }
};

}  // namespace lb
