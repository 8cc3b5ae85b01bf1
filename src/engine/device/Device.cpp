#include "engine/device/Device.h"

#include <cstdlib>

#include "engine/core/Engine.h"

namespace lb {

namespace {
std::filesystem::path DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / "lustre-blocks";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local/share/lustre-blocks";
    return std::filesystem::temp_directory_path() / "lustre-blocks";
}
}  // namespace

Device::Device(const EngineConfig& config)
    : m_dataDir(config.dataDir.empty() ? DefaultDataDir() : config.dataDir),
      m_width(config.screenWidth),
      m_height(config.screenHeight) {
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
}

Device::~Device() = default;

}  // namespace lb
