#include "sdk/core/EngineShell.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace lb {

void EngineShell::SetClipboardText(const std::string& text) {
    if (m_clipboard)
        m_clipboard(text);
    else
        Log::Info("Clipboard (no window clipboard): " + text);
}

void EngineShell::OpenUrl(const std::string& url) {
    Engine::Get().device().OpenURL(url);
}

}  // namespace lb
