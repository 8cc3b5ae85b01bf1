#pragma once
// EngineShell: the default desktop shell, over the engine's device facts.

#include <functional>
#include <string>

#include "sdk/core/DesktopShell.h"

namespace lb {

/// Opens addresses through the engine's Device::OpenURL. The clipboard goes to the function
/// the app installs (the window system's clipboard); without one the text is only logged.
class EngineShell final : public DesktopShell {
public:
    explicit EngineShell(std::function<void(const std::string&)> clipboard = {})
        : m_clipboard(std::move(clipboard)) {}
    void SetClipboardText(const std::string& text) override;
    void OpenUrl(const std::string& url) override;

private:
    std::function<void(const std::string&)> m_clipboard;
};

}  // namespace lb
