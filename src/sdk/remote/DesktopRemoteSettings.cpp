/*
 * Fetches JSON text on a worker thread and swaps the whole value map on the main thread. Fetch
 * checks the source and the network, then starts the thread, which reads, parses and posts the
 * result to the main queue. From there Deliver stores the values and Poll raises `updated` once
 * there is a listener. The map has no lock, so the getters belong on the main thread too.
 */
#include "sdk/remote/DesktopRemoteSettings.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceRegistry.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/SdkContext.h"
#include "sdk/remote/RemoteFetch.h"

namespace lb {

DesktopRemoteSettings::DesktopRemoteSettings(SdkContext& ctx)
    : m_ctx(ctx), m_source(ctx.settings.remoteSource) {
    if (!m_source.empty())
        Fetch();
}

// Dropping m_life first makes a task still in the queue return before it touches this object. The
// join is needed as well, since the thread itself uses m_ctx; it can block for the whole delay and
// fetch.
DesktopRemoteSettings::~DesktopRemoteSettings() {
    m_life.reset();
    WaitForFetch();
}

void DesktopRemoteSettings::WaitForFetch() {
    if (m_thread.joinable())
        m_thread.join();
}

std::string DesktopRemoteSettings::ResolveSource() const {
    if (m_source.find("://") != std::string::npos)
        return m_source;
    std::filesystem::path p(m_source);
    if (p.is_absolute())
        return m_source;
    // A relative path names a file in the engine's config folders, never outside them.
    for (const auto& part : p)
        if (part == "..")
            return "";
    for (const auto& dir : Engine::Get().resources().configDirs()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / p, ec))
            return (dir / p).string();
    }
    return "";
}

bool DesktopRemoteSettings::Fetch() {
    if (m_source.empty())
        return false;
    if (m_fetching)
        return false;
    const bool http = m_source.find("://") != std::string::npos;
    if (http && !m_ctx.NetworkReachable()) {
        Log::Warning("Remote settings: no network, nothing fetched");
        return false;
    }
    const std::string source = ResolveSource();
    if (source.empty()) {
        Log::Warning("Remote settings: source not found: " + m_source);
        return false;
    }
    // The previous thread has posted its result by now, but assigning over a std::thread that is
    // still joinable would end the program.
    WaitForFetch();
    m_fetching = true;
    // Copied here so that the thread does not read the settings while the main thread may change
    // them.
    const auto control = m_ctx.settings.remote;
    m_thread = std::thread([this, source, control, life = std::weak_ptr<int>(m_life)] {
        if (control.slowSeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(control.slowSeconds));
        RemoteFetchResult r = control.fail ? RemoteFetchResult{std::nullopt, "failure switch set"}
                                           : FetchRemoteText(source);
        std::optional<nlohmann::json> values;
        if (r.body) {
            values = ParseCappedJson(*r.body, kMaxRemoteSettingsBytes, 8);
            if (!values || !values->is_object()) {
                values.reset();
                r.error = "not a JSON object";
            }
        }
        m_ctx.mainQueue.Post([this, life, values = std::move(values), error = r.error]() mutable {
            if (!life.lock())
                return;
            // Cleared in this task, not on the thread, so Fetch keeps returning false until the
            // main queue has run it, even after WaitForFetch.
            m_fetching = false;
            if (values)
                Deliver(std::move(*values));
            else
                Log::Warning("Remote settings: fetch failed: " + ValidUtf8(error));
        });
    });
    return true;
}

void DesktopRemoteSettings::Deliver(nlohmann::json values) {
    m_values.clear();
    for (auto& [key, value] : values.items())
        m_values[key] = value;
    ++m_deliveries;
    m_held = true;
    Poll();
}

// The update stays held while nobody listens, so several deliveries before the first listener
// raise one update, with the latest values.
void DesktopRemoteSettings::Poll() {
    if (!m_held || updated.listenerCount() == 0)
        return;
    // Cleared before Emit, so a listener that calls Poll does not raise the same update again.
    m_held = false;
    updated.Emit();
}

bool DesktopRemoteSettings::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

int DesktopRemoteSettings::GetInt(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->second.is_number())
        return fallback;
    const double d = it->second.get<double>();
    // 3.0 is taken as 3, while 3.5 and 3000000000 give the fallback. The range test has to come
    // before the cast, as converting an out-of-range double to int is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return fallback;
    return int(d);
}

bool DesktopRemoteSettings::GetBool(const std::string& key, bool fallback) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.is_boolean() ? it->second.get<bool>() : fallback;
}

std::string DesktopRemoteSettings::GetString(const std::string& key,
                                             const std::string& fallback) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.is_string() ? it->second.get<std::string>()
                                                          : fallback;
}

}  // namespace lb
