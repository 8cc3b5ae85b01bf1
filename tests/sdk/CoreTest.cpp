// The stand-ins' plumbing: notifiers, the worker thread, capped JSON and the settings file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/SdkFixture.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/Notifier.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/core/Worker.h"

namespace lb {
namespace {

TEST(Notifier, CallsListenersInOrderUntilTheyUnsubscribe) {
    Notifier<int> n;
    std::vector<std::string> calls;
    // Declared before a so that a's listener can capture it; it is filled in only after a has
    // subscribed, which puts a first in the calling order.
    Subscription b;
    Subscription a = n.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        b.Reset();  // unsubscribing another listener from inside a call
    });
    b = n.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    n.Emit(1);
    n.Emit(2);
    // Emit(1) calls a, which removes b before its turn, so there is no "b1". Emit(2) reaches only
    // a, and Emit(3) nobody.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2"}));
    a.Reset();
    n.Emit(3);
    EXPECT_EQ(n.listenerCount(), 0u);
}

TEST(Notifier, SubscriptionOutlivingTheNotifierIsHarmless) {
    Subscription s;
    {
        // The inner scope destroys the notifier first, so the Reset below runs with nothing left
        // to unsubscribe from.
        Notifier<> n;
        s = n.Subscribe([] {});
    }
    s.Reset();
    EXPECT_FALSE(s);
}

// Once Reset has returned, the listener is no longer running, so its owner may free what it
// captured. One thread holds a call open while another resets the subscription.
TEST(Notifier, ResetWaitsForACallInProgressOnAnotherThread) {
    Notifier<> n;
    std::atomic<bool> inside{false}, released{false}, ranAfterReset{false};
    std::atomic<bool> resetDone{false};
    Subscription s = n.Subscribe([&] {
        inside = true;
        while (!released)
            std::this_thread::yield();
        // Were Reset to return during the call, resetDone could be true here and the flag would
        // record it.
        if (resetDone)
            ranAfterReset = true;
    });
    std::thread t([&] { n.Emit(); });
    // Reset must meet a call already in progress, so the second thread starts only once the
    // listener is inside.
    while (!inside)
        std::this_thread::yield();
    std::thread r([&] {
        s.Reset();
        resetDone = true;
    });
    // Gives the other thread time to reach Reset. If it is late, resetDone is still false, so a
    // slow machine cannot fail the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(resetDone);  // blocked by the call in progress
    released = true;
    t.join();
    r.join();
    EXPECT_FALSE(ranAfterReset);
}

TEST(Worker, RunsJobsByDueTimeAndFlushWaitsForChains) {
    Worker w;
    std::mutex m;
    std::vector<int> order;
    // Jobs run on the worker's thread, hence the lock.
    auto note = [&](int v) {
        std::lock_guard l(m);
        order.push_back(v);
    };
    w.Post(0.2, [&] { note(3); });  // far enough after 2 for a busy machine
    w.Post(0, [&] {
        note(1);
        w.Post(0.01, [&] { note(2); });  // posted by a job, still flushed
    });
    w.Post(0, [&] { note(4); });
    w.Flush();
    // Jobs 1 and 4 are due at once and keep their posting order. Job 1 posts 2 for 0.01 s later,
    // ahead of 3 at 0.2 s, though 3 was posted first.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 3}));
}

TEST(Worker, OnAnOutsideClockJobsRunWhenTheClockPassesThemAndFlushRunsTheRest) {
    Worker w;
    // The clock starts at 10, so the jobs fall due at 10.5 and 12. They add 1 and 10, so the sum
    // tells which have run: 11 means both, once each.
    w.UseOutsideClock(10);
    std::atomic<int> ran{0};
    w.Post(0.5, [&] { ran += 1; });
    w.Post(2, [&] { ran += 10; });
    w.SetTime(10.4);
    EXPECT_EQ(ran, 0);
    // Exactly the due time already counts as passed.
    w.SetTime(10.5);  // returns once the job due has run
    EXPECT_EQ(ran, 1);
    w.Flush();  // the later job at once
    EXPECT_EQ(ran, 11);
}

TEST(Worker, StopDropsPendingJobs) {
    std::atomic<int> ran{0};
    auto start = std::chrono::steady_clock::now();
    {
        // Leaving the scope destroys the worker with a job due in 10 s. Ending in under 5 s shows
        // that it neither ran the job nor waited for it.
        Worker w;
        w.Post(10, [&] { ++ran; });
    }
    EXPECT_EQ(ran, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(CappedJson, RefusesDeepLongOrBrokenText) {
    EXPECT_TRUE(ParseCappedJson(R"({"a": [1, {"b": 2}]})").has_value());
    EXPECT_FALSE(ParseCappedJson(std::string(100000, '[') + std::string(100000, ']')).has_value());
    // The second argument caps the length and the third the depth: three nested arrays exceed 2,
    // while two are accepted below. Nine characters exceed a length of 4.
    EXPECT_FALSE(ParseCappedJson("[[[1]]]", 1000, 2).has_value());
    EXPECT_TRUE(ParseCappedJson("[[1]]", 1000, 2).has_value());
    EXPECT_FALSE(ParseCappedJson("[1, 2, 3]", 4).has_value());
    EXPECT_FALSE(ParseCappedJson("{\"a\":").has_value());
    EXPECT_FALSE(ParseCappedJson("").has_value());
    // The parser would stop at a NUL and ignore what follows.
    EXPECT_FALSE(ParseCappedJson(std::string("{\"ads\":{}}\0 junk {{{", 19)).has_value());
    // The explicit length keeps the NUL in the string, where a plain literal would end before it.
    // A NUL is refused even with nothing after it.
    EXPECT_FALSE(ParseCappedJson(std::string("[1]\0", 4)).has_value());
}

TEST(ValidUtf8, ReplacesEachBadSequence) {
    // Each byte that fits no valid sequence becomes its own U+FFFD, so the surrogate's three bytes
    // give three. The "a\xFF" literal is split because a following b would be read as part of the
    // hex escape.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xEC\x95\x88", "\xEC\x95\x88"},  // a Hangul syllable
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                     // a stray byte
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // cut short
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ValidUtf8(in), out);
}

TEST(SdkSettings, ReadsKnownMembersAndKeepsDefaultsForTheRest) {
    // A wrong type costs only its own member: the text in slowSeconds leaves loadSeconds intact,
    // the 3 is dropped from the app list, and the number given for analytics leaves that whole
    // section at its defaults.
    auto s = SdkSettings::FromJson(R"({
        "ads": {"loadSeconds": 2, "fill": 1.7, "fail": true, "slowSeconds": "x"},
        "adNetwork": {"fill": 0.25, "decline": true},
        "remote": {"source": "http://127.0.0.1:9/cfg.json"},
        "gameServices": {"playerName": "Mina", "slowSeconds": 0.5},
        "bridge": {"installedApps": ["com.example.a", 3]},
        "analytics": 5
    })");
    EXPECT_EQ(s.ads.loadSeconds, 2);
    EXPECT_EQ(s.ads.fill, 1);  // clamped
    EXPECT_TRUE(s.ads.control.fail);
    EXPECT_EQ(s.ads.control.slowSeconds, 0);  // wrong type: default
    EXPECT_EQ(s.adNetwork.fill, 0.25);
    EXPECT_TRUE(s.adNetwork.control.decline);
    EXPECT_EQ(s.remoteSource, "http://127.0.0.1:9/cfg.json");
    EXPECT_EQ(s.playerName, "Mina");
    EXPECT_EQ(s.gameServices.slowSeconds, 0.5);
    EXPECT_EQ(s.installedApps, std::vector<std::string>{"com.example.a"});
    EXPECT_FALSE(s.analytics.fail);

    auto broken = SdkSettings::FromJson("{broken");
    // Text that does not parse gives the defaults and no error.
    EXPECT_EQ(broken.ads.loadSeconds, SdkSettings{}.ads.loadSeconds);

    // Waits no clock can hold are read as a day; negative ones as none.
    auto huge = SdkSettings::FromJson(
        R"({"ads": {"loadSeconds": 1e308, "slowSeconds": 1e300}, "push": {"slowSeconds": -1e308}})");
    EXPECT_EQ(huge.ads.loadSeconds, 24 * 3600);
    EXPECT_EQ(huge.ads.control.slowSeconds, 24 * 3600);
    EXPECT_EQ(huge.push.slowSeconds, 0);
}

class SdkSettingsFile : public test::EngineTest {};

TEST_F(SdkSettingsFile, ComesFromTheConfigFolder) {
    std::filesystem::create_directories(m_dir.path() / "config");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(m_dir.path() / "config" / "sdk.json") << R"({"ads": {"fill": 0.5}})";
    EXPECT_EQ(SdkSettings::LoadConfigured().ads.fill, 0.5);
    // The file has to exist before this call, since the SDK's context takes its settings from it.
    Sdk& sdk = Sdk::Get();
    EXPECT_EQ(sdk.context().settings.ads.fill, 0.5);
    EXPECT_EQ(&Sdk::Get(), &sdk);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

/// An analytics SDK that only counts events.
class CountingAnalytics : public Analytics {
public:
    // The counter is borrowed and must outlive this object.
    explicit CountingAnalytics(int* count) : m_count(count) {}
    // Answers within the call itself, on the caller's thread.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        done(DependencyStatus::Available);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {
        ++*m_count;
    }
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {
        ++*m_count;
    }

private:
    int* m_count;
};

class SdkReplacement : public test::SdkTest {};

TEST_F(SdkReplacement, AFakeTakesOverAfterPendingAnswersAreDelivered) {
    std::optional<DependencyStatus> first;
    m_sdk->analytics().CheckAndFixDependencies([&](DependencyStatus s) { first = s; });
    int count = 0;
    // There is no Flush before this: replacing the SDK must itself deliver the answer still
    // pending from the old one, or first would stay empty.
    m_sdk->SetAnalytics(std::make_unique<CountingAnalytics>(&count));
    EXPECT_EQ(first, std::optional<DependencyStatus>(DependencyStatus::Available));
    m_sdk->analytics().LogEvent("Scene", "Scene", "Game");
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "analytics.jsonl"));
}

}  // namespace
}  // namespace lb
