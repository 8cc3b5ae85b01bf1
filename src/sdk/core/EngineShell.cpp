/*
 * Hands both desktop services straight to the engine, keeping no state and reporting no result to
 * the caller.
 */
#include "sdk/core/EngineShell.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/platform/Clipboard.h"

namespace lb {

void EngineShell::SetClipboardText(const std::string& text) {
    Clipboard::SetText(text);
}

void EngineShell::OpenUrl(const std::string& url) {
    Engine::Get().device().OpenURL(url);
}

}  // namespace lb
