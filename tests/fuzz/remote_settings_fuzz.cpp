// Fuzzes remote settings as the game receives them: the input is the fetched text (here a
// file source, read on the fetch thread as a download would be), delivered to the main
// thread and applied to the game's switches.
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzEngine.h"
#include "game/services/config/ConfigManager.h"
#include "sdk/core/EngineShell.h"
#include "sdk/core/SdkContext.h"
#include "sdk/remote/DesktopRemoteSettings.h"

namespace {

lb::SdkContext& Context() {
    static lb::SdkContext* ctx = [] {
        lb::SdkSettings settings;
        settings.remoteSource = (lb::fuzz::DataDir() / "remote.json").string();
        // Kept for the life of the process: its worker thread ends with it.
        static lb::SdkContext c(settings, lb::fuzz::DataDir(), std::make_unique<lb::EngineShell>());
        return &c;
    }();
    return *ctx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lb::fuzz::SharedEngine();
    lb::SdkContext& ctx = Context();
    {
        std::ofstream out(ctx.settings.remoteSource, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    lb::DesktopRemoteSettings remote(ctx);
    remote.WaitForFetch();
    ctx.mainQueue.Drain();

    lb::ConfigManager config;
    config.OnRemoteUpdate(remote);
    lb::fuzz::Check(remote.deliveries() <= 1);
    lb::fuzz::ForgetLog();
    return 0;
}
