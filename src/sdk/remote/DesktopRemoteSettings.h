#pragma once
// DesktopRemoteSettings: remote settings from a JSON file or an http:// address.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "sdk/remote/RemoteSettings.h"

namespace lb {

struct SdkContext;

/// Fetches a flat JSON object ({"KEY": 1, "FLAG": true, "TEXT": "..."}) on a thread of its own
/// and hands it to the main thread, which replaces the values and raises `updated`. An update
/// that arrives before anyone listens is raised for the first listener, at the frame after it
/// subscribes. No source, a fetch that fails, or no network: no update.
class DesktopRemoteSettings final : public RemoteSettings {
public:
    /// Starts fetching the configured source at once (when there is one).
    explicit DesktopRemoteSettings(SdkContext& ctx);
    ~DesktopRemoteSettings() override;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    bool GetBool(const std::string& key, bool fallback = false) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;

    /// Where values come from: a file path or an http:// address (empty: none).
    void SetSource(std::string source) { m_source = std::move(source); }
    const std::string& source() const { return m_source; }
    /// Starts a fetch in the background; false when there is no source, no network or a
    /// fetch is already under way.
    bool Fetch();
    /// Joins the fetch thread (tests, shutdown).
    void WaitForFetch();
    /// Raises a held update once someone listens; called each frame by the Sdk.
    void Poll();
    /// Values delivered so far.
    int deliveries() const { return m_deliveries; }

private:
    void Deliver(nlohmann::json values);
    std::string ResolveSource() const;

    SdkContext& m_ctx;
    std::string m_source;
    std::map<std::string, nlohmann::json> m_values;  // main thread
    std::thread m_thread;
    std::atomic<bool> m_fetching{false};
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    bool m_held = false;
    int m_deliveries = 0;
};

}  // namespace lb
