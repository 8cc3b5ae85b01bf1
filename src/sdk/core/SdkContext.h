#pragma once
// SdkContext: what the desktop stand-ins share: settings, threads, files and the shell.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/core/Ref.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/core/DesktopShell.h"
#include "sdk/core/JsonLinesFile.h"
#include "sdk/core/MainThreadQueue.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/core/StandInTexts.h"
#include "sdk/core/Worker.h"

namespace lb {

class GameObject;
class Transform;

/// Shared by the desktop stand-ins of one Sdk (owned through a shared_ptr, so that ad views
/// held by the game can tell when it is gone). Created and destroyed on the main thread.
struct SdkContext {
    SdkContext(SdkSettings s, std::filesystem::path data, std::unique_ptr<DesktopShell> sh);

    SdkSettings settings;
    std::filesystem::path dataDir;
    std::unique_ptr<DesktopShell> shell;
    /// The thread on which SDK notifications are delivered, as on a phone.
    Worker worker;
    /// Answers meant for the frame loop, drained by the Sdk component each frame.
    MainThreadQueue mainQueue;
    /// analytics.jsonl in the data folder (analytics and attribution events).
    JsonLinesFile events;
    /// ads.jsonl in the data folder: every request the ad stand-ins receive, and how loads end.
    JsonLinesFile adRequests;
    /// The house ads the ad stand-ins serve.
    HouseAdCatalog houseAds;
    /// The words of the stand-ins' screens in the device's language (main thread).
    StandInTexts texts;
    std::thread::id mainThread = std::this_thread::get_id();
    /// The object the stand-ins' screens are created under (the Sdk's own).
    Ref<GameObject> host;
    /// The share sheet while one is open (a new share replaces it).
    Ref<GameObject> shareSheet;

    /// The transform to create screens under (null once the host is gone).
    Transform* hostTransform() const;
    /// The next house ad in turn, its body and call to action in the device's language (main
    /// thread).
    HouseAd NextHouseAd();

    /// True on the thread that created the context (the engine's).
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }
    /// Runs `job` now when on the main thread, else at the next drain.
    void RunOnMain(std::function<void()> job);
    /// Runs `job` on the main thread after `delaySeconds` on the worker's clock (0: at the next
    /// drain).
    void AnswerLater(double delaySeconds, std::function<void()> job);
    /// Whether the device has a network connection: asked of the engine's device facts on the
    /// main thread, the figure last seen there on other threads.
    bool NetworkReachable() const;
    /// The wall clock in Unix seconds, as the engine's device facts give it (main thread).
    double NowUnixSeconds() const;
    /// Appends one event record to `events`: its time, the stand-in `sdk` that sent it, its
    /// `name` and `parameters` (texts valid UTF-8).
    void AppendEvent(std::string_view sdk, std::string_view name,
                     nlohmann::ordered_json parameters);

    /// Appends one record to `adRequests`: its time, the stand-in `sdk`, the request's `name`
    /// and the ad `unit` (any thread; the time is the one last seen on the main thread), and
    /// for a request for ads whether it asks for personalised ones.
    void LogAdRequest(std::string_view sdk, std::string_view name, std::string_view unit,
                      std::optional<bool> personalised = std::nullopt);

private:
    mutable std::atomic<bool> m_reachable{true};
    mutable std::atomic<double> m_lastNow{0};
};

}  // namespace lb
