/*
 * Lets a test play the part of the advertising SDK: the fakes write what they are asked to do into
 * one shared journal, and the test compares that journal with the lines it expects. Calls flow
 * from the controller through the fakes into the journal; notifications flow the other way,
 * emitted by the test on the mediation's events. Readiness, start-up and tablet state also live in
 * the journal, under its mutex. A test calls StartAds first, then MediationStarted, then Ready for
 * a unit it wants shown. Taking calls or events empties that list, so each check sees only what
 * came after the last take.
 */
#pragma once
// A fresh engine with an Sdk whose mediation SDK is a recording fake (ready units are set by
// the test, notifications are emitted by the test from any thread), recording analytics and
// attribution, and the advertising controller started.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "support/EngineFixture.h"

namespace lb::test {

/// What the fakes saw, shared with the test.
struct AdsJournal {
    // Guards the fields below, because a test may emit notifications from a thread of its own
    // while the main thread reads. It is not recursive: no method may call Add while holding it.
    std::mutex mutex;
    std::vector<std::string> calls;   // mediation calls: "load UNIT", "show UNIT", ...
    std::vector<std::string> events;  // "attribution NAME k=v", "analytics NAME k=v,..."
    std::set<std::string> ready;      // units with an interstitial ready
    bool initialized = false;
    bool tablet = false;
    void Add(std::vector<std::string>& to, std::string line) {
        std::lock_guard l(mutex);
        to.push_back(std::move(line));
    }
    /// The interstitial calls ("load", "show") since the last take; the rest are dropped.
    std::vector<std::string> TakeCalls() {
        std::lock_guard l(mutex);
        std::vector<std::string> out;
        // The exchange empties the member and the loop walks the old list. With position 0, rfind
        // matches only at the start of the line, and the space matters: "show X" is kept while
        // "showBanner X" is dropped.
        for (auto& c : std::exchange(calls, {}))
            if (c.rfind("load ", 0) == 0 || c.rfind("show ", 0) == 0 || start)
                out.push_back(c);
        start = false;
        return out;
    }
    bool start = true;  // the first take keeps the start-up calls
    std::vector<std::string> TakeEvents() {
        std::lock_guard l(mutex);
        return std::exchange(events, {});
    }
};

// Shares ownership of the journal, so the journal outlives the fake whichever of the test and the
// Sdk goes first.
class FakeMediation : public AdMediation {
public:
    explicit FakeMediation(std::shared_ptr<AdsJournal> j) : m_j(std::move(j)) {}
    void SetSdkKey(const std::string& key) override { Call("key " + key); }
    void SetHasUserConsent(bool consent) override { Call(consent ? "consent" : "no consent"); }
    void InitializeSdk() override { Call("initialize"); }
    bool IsInitialized() const override {
        std::lock_guard l(m_j->mutex);
        return m_j->initialized;
    }
    bool IsTablet() const override {
        std::lock_guard l(m_j->mutex);
        return m_j->tablet;
    }
    void LoadInterstitial(const std::string& unit) override { Call("load " + unit); }
    // Only the test makes a unit ready; loading one here records the call and changes nothing
    // else.
    bool IsInterstitialReady(const std::string& unit) const override {
        std::lock_guard l(m_j->mutex);
        return m_j->ready.count(unit) > 0;
    }
    void ShowInterstitial(const std::string& unit) override {
        // Call takes and releases the mutex itself, so it has to come before the lock below; the
        // other way round would deadlock.
        Call("show " + unit);
        std::lock_guard l(m_j->mutex);
        // An interstitial is used up by showing it, so a second show needs another Ready.
        m_j->ready.erase(unit);
    }
    void CreateBanner(const std::string& unit) override { Call("createBanner " + unit); }
    void ShowBanner(const std::string& unit) override { Call("showBanner " + unit); }
    void HideBanner(const std::string& unit) override { Call("hideBanner " + unit); }
    void DestroyBanner(const std::string& unit) override { Call("destroyBanner " + unit); }

private:
    void Call(std::string line) { m_j->Add(m_j->calls, std::move(line)); }
    std::shared_ptr<AdsJournal> m_j;
};

class FakeAttribution : public Attribution {
public:
    explicit FakeAttribution(std::shared_ptr<AdsJournal> j) : m_j(std::move(j)) {}
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& values) override {
        std::string line = "attribution " + name;
        // The map iterates in key order, which keeps the recorded line the same however the values
        // were added.
        for (const auto& [k, v] : values)
            line += " " + k + "=" + v;
        m_j->Add(m_j->events, line);
    }

private:
    std::shared_ptr<AdsJournal> m_j;
};

class FakeAnalytics : public Analytics {
public:
    explicit FakeAnalytics(std::shared_ptr<AdsJournal> j) : m_j(std::move(j)) {}
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        // Answers inside the call, so analytics is available without stepping a frame.
        done(DependencyStatus::Available);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const std::string& p, const std::string& v) override {
        m_j->Add(m_j->events, "analytics " + name + " " + p + "=" + v);
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& ps) override {
        std::string line = "analytics " + name;
        for (const auto& p : ps) {
            line += " " + p.name + "=";
            // Tries text, then a double, and takes what is left as an integer. std::to_string
            // writes a double with six decimals, so 0.25 is recorded as "0.250000".
            if (auto* s = std::get_if<std::string>(&p.value))
                line += *s;
            else if (auto* d = std::get_if<double>(&p.value))
                line += std::to_string(*d);
            else
                line += std::to_string(std::get<int64_t>(p.value));
        }
        m_j->Add(m_j->events, line);
    }

private:
    std::shared_ptr<AdsJournal> m_j;
};

class AdsTest : public EngineTest {
protected:
    AdsTest() {
        SdkSettings settings;
        // Short enough for a test to step past, yet not zero, so a load still takes time.
        settings.ads.loadSeconds = settings.adNetwork.loadSeconds = 0.01;
        m_sdk = &Sdk::Create(settings);
        // The fakes go in before StartAds creates the controller. The journal exists by now, since
        // member initialisers run before this body.
        m_sdk->SetAds(std::make_unique<FakeMediation>(j));
        m_sdk->SetAttribution(std::make_unique<FakeAttribution>(j));
        m_sdk->SetAnalytics(std::make_unique<FakeAnalytics>(j));
    }
    // Tears the engine down while the fixture's own members are still alive; the base destructor
    // would run after they are gone.
    ~AdsTest() override { m_engine.reset(); }

    /// Creates the controller and lets it start (one frame).
    AdsManager& StartAds() {
        AdsManager* ads = AdsManager::Instance();
        m_engine->StepFrames(1);
        return *ads;
    }
    /// Reports the mediation SDK started, as its thread would.
    void MediationStarted() {
        {
            // The inner scope releases the mutex before Emit, whose listeners may call the fakes,
            // and those lock it again.
            std::lock_guard l(j->mutex);
            j->initialized = true;
        }
        m_sdk->ads().events().initialized.Emit();
        m_engine->StepFrames(1);
    }
    void Ready(const std::string& unit) {
        std::lock_guard l(j->mutex);
        j->ready.insert(unit);
    }
    static std::string Light() { return Define::Get().ApplovinIntLightKey; }
    static std::string Video() { return Define::Get().ApplovinIntVideoKey; }
    static std::string BannerUnit() { return Define::Get().ApplovinBannerKey; }
    bool Protected() { return GameData::Instance()->protectedFocusAds; }

    std::shared_ptr<AdsJournal> j = std::make_shared<AdsJournal>();
    Sdk* m_sdk = nullptr;
};

}  // namespace lb::test
