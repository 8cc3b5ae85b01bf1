#include "sdk/core/SdkContext.h"

#include "engine/core/GameObject.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/DeviceFacts.h"

namespace lb {

// The file paths use the member `dataDir`, as `data` is already moved from; `dataDir` must stay
// declared before both files.
SdkContext::SdkContext(SdkSettings s, std::filesystem::path data, std::unique_ptr<DesktopShell> sh)
    : settings(std::move(s)),
      dataDir(std::move(data)),
      shell(std::move(sh)),
      events(dataDir / "analytics.jsonl"),
      adRequests(dataDir / "ads.jsonl") {}

Transform* SdkContext::hostTransform() const {
    auto* h = host.get();
    return h ? h->transform() : nullptr;
}

HouseAd SdkContext::NextHouseAd() {
    HouseAd ad = houseAds.Next();
    ad.body = texts(ad.body);
    ad.callToAction = texts(ad.callToAction);
    return ad;
}

void SdkContext::RunOnMain(std::function<void()> job) {
    // On the main thread the job runs before this returns, ahead of jobs already queued.
    if (OnMainThread())
        job();
    else
        mainQueue.Post(std::move(job));
}

void SdkContext::AnswerLater(double delaySeconds, std::function<void()> job) {
    // Even without a delay the job is queued, so it does not run inside the caller's own call.
    if (delaySeconds <= 0) {
        mainQueue.Post(std::move(job));
        return;
    }
    worker.Post(delaySeconds,
                [this, job = std::move(job)]() mutable { mainQueue.Post(std::move(job)); });
}

bool SdkContext::NetworkReachable() const {
    // Until the main thread has asked once, other threads get the initial value, true.
    if (OnMainThread())
        m_reachable = DeviceFacts::NetworkReachable();
    return m_reachable;
}

double SdkContext::NowUnixSeconds() const {
    return DeviceFacts::NowUnixSeconds();
}

void SdkContext::LogAdRequest(std::string_view sdk, std::string_view name, std::string_view unit,
                              std::optional<bool> personalised) {
    nlohmann::ordered_json record;
    // Off the main thread the engine's clock is not read: the time last seen there is.
    record["time"] = OnMainThread() ? (m_lastNow = NowUnixSeconds()) : m_lastNow.load();
    record["sdk"] = sdk;
    record["name"] = ValidUtf8(name);
    record["unit"] = ValidUtf8(unit);
    // A missing key means the choice was not given, which differs from false.
    if (personalised)
        record["personalised"] = *personalised;
    adRequests.Append(record);
}

// Reads the clock directly, so it belongs on the main thread, unlike LogAdRequest. Only `name` is
// cleaned here; the caller cleans the texts in `parameters`.
void SdkContext::AppendEvent(std::string_view sdk, std::string_view name,
                             nlohmann::ordered_json parameters) {
    nlohmann::ordered_json record;
    record["time"] = NowUnixSeconds();
    record["sdk"] = sdk;
    record["name"] = ValidUtf8(name);
    record["parameters"] = std::move(parameters);
    events.Append(record);
}

}  // namespace lb
