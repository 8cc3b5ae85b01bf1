#pragma once
// A fresh engine and Sdk per test, with fast ads, a recording shell and threads to wait on.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/Sdk.h"
#include "sdk/core/DesktopShell.h"
#include "sdk/core/SdkContext.h"
#include "support/EngineFixture.h"

namespace lb::test {

/// Records what the stand-ins hand to the desktop.
class RecordingShell : public DesktopShell {
public:
    struct Log {
        std::mutex mutex;
        std::vector<std::string> clipboard;
        std::vector<std::string> opened;
    };
    explicit RecordingShell(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    void SetClipboardText(const std::string& text) override {
        std::lock_guard l(m_log->mutex);
        m_log->clipboard.push_back(text);
    }
    void OpenUrl(const std::string& url) override {
        std::lock_guard l(m_log->mutex);
        m_log->opened.push_back(url);
    }

private:
    std::shared_ptr<Log> m_log;
};

/// Fast settings: ads load in 10 ms.
inline SdkSettings FastSettings() {
    SdkSettings s;
    s.ads.loadSeconds = 0.01;
    s.adNetwork.loadSeconds = 0.01;
    return s;
}

class SdkTest : public EngineTest {
protected:
    SdkTest() { MakeSdk(FastSettings()); }
    ~SdkTest() override { m_engine.reset(); }

    /// Replaces the Sdk with one made from `settings`.
    Sdk& MakeSdk(const SdkSettings& settings) {
        m_sdk = &Sdk::Create(settings);
        m_sdk->SetShell(std::make_unique<RecordingShell>(m_shell));
        return *m_sdk;
    }
    /// A new engine over the same data folder, and a new Sdk.
    void RestartAll(const SdkSettings& settings = FastSettings()) {
        m_sdk = nullptr;
        Restart();
        MakeSdk(settings);
    }
    SdkSettings& settings() { return m_sdk->context().settings; }
    void Flush() { m_sdk->Flush(); }
    std::vector<std::string> opened() {
        std::lock_guard l(m_shell->mutex);
        return m_shell->opened;
    }
    std::vector<std::string> clipboard() {
        std::lock_guard l(m_shell->mutex);
        return m_shell->clipboard;
    }

    std::shared_ptr<RecordingShell::Log> m_shell = std::make_shared<RecordingShell::Log>();
    Sdk* m_sdk = nullptr;
};

/// Notes the thread of each call.
struct ThreadNote {
    std::atomic<int> calls{0};
    std::atomic<bool> offMain{false};
    std::thread::id main = std::this_thread::get_id();
    void Note() {
        ++calls;
        if (std::this_thread::get_id() != main)
            offMain = true;
    }
};

}  // namespace lb::test
