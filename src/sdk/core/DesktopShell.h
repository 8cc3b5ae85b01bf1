#pragma once
// DesktopShell: the desktop services the stand-ins hand things to (clipboard, opener).

#include <string>

namespace lb {

/// The clipboard and the system's opener of addresses and files, as the desktop stand-ins
/// use them. The engine's shell is the default; tests install a recording one.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    /// Puts `text` on the system clipboard.
    virtual void SetClipboardText(const std::string& text) = 0;
    /// Opens an address (http:, https:, mailto:, file:) with the system's handler.
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace lb
