#pragma once
// EngineShell: the default desktop shell, over the engine's clipboard and url opener.

#include <string>

#include "sdk/core/DesktopShell.h"

namespace lb {

/// Copies through the platform's clipboard (engine/platform/Clipboard.h) and opens addresses
/// through Device::OpenURL, whose installed opener decides which schemes it hands on.
class EngineShell final : public DesktopShell {
public:
    void SetClipboardText(const std::string& text) override;
    void OpenUrl(const std::string& url) override;
};

}  // namespace lb
