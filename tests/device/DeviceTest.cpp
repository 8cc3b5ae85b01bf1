// Device facts: locale overrides, the stored device id, the stepped wall clock, addresses, quit.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceId.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

/// Engines made from a config of the test's choosing, over one temporary data folder.
class DeviceTest : public ::testing::Test {
protected:
    // Each call gives the same settings over the same folder, so two engines started in turn act
    // as two runs of one installation. No stepped clock is set, which leaves the real one.
    EngineConfig Config() const {
        EngineConfig c;
        c.dataDir = m_dir.path();
        c.seed = 1;
        c.quietLog = true;
        return c;
    }
    void Start(EngineConfig c) {
        // The old engine must be gone before the new one is made. Assigning alone would build the
        // second while the first still held the same data folder.
        m_engine.reset();
        m_engine = std::make_unique<Engine>(std::move(c));
    }
    // Valid only after Start, since there is no engine before it.
    Device& device() { return m_engine->device(); }

    // Declared before the engine so that it is destroyed after it; the folder then outlives
    // everything that may write there.
    test::TempDir m_dir;
    std::unique_ptr<Engine> m_engine;
};

TEST_F(DeviceTest, LanguageAndCountryOverrides) {
    struct Case {
        const char* language;
        const char* country;
        const char* wantLanguage;
        const char* wantCountry;
        SystemLanguage wantSystem;
    };
    // A country is put in capitals, kr to KR, and when it is left empty it comes from the
    // language, ja_JP giving JP. The Hant script is cut from the code but still selects
    // Traditional Chinese.
    const Case cases[] = {
        {"ko", "kr", "ko", "KR", SystemLanguage::Korean},
        {"ja_JP", "", "ja", "JP", SystemLanguage::Japanese},
        {"zh-Hant", "TW", "zh", "TW", SystemLanguage::ChineseTraditional},
        {"en", "GB", "en", "GB", SystemLanguage::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EngineConfig config = Config();
        config.language = c.language;
        config.country = c.country;
        Start(config);
        EXPECT_EQ(Application::systemLanguageCode(), c.wantLanguage);
        EXPECT_EQ(Application::localeCountry(), c.wantCountry);
        EXPECT_EQ(ToString(Application::systemLanguage()), ToString(c.wantSystem));
    }
}

TEST_F(DeviceTest, MalformedOverridesAreIgnoredWithAWarning) {
    EngineConfig config = Config();
    config.language = "??";
    config.country = "Korea";
    Start(config);
    // With the overrides dropped, the values come from elsewhere and may vary by machine, so only
    // their form is checked.
    EXPECT_FALSE(device().languageCode().empty());
    EXPECT_EQ(device().countryCode().size(), 2u);
    EXPECT_TRUE(m_engine->log().Contains("ignored the language override ??"));
    EXPECT_TRUE(m_engine->log().Contains("ignored the country override Korea"));
}

TEST_F(DeviceTest, DeviceIdIsAStableV4UuidRemadeWhenMalformed) {
    Start(Config());
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsUuid(id)) << id;
    // In the 8-4-4-4-12 layout, position 14 is the version digit and position 19 the variant,
    // which must be 8, 9, a or b.
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;

    Start(Config());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

    // The last text has the right length, hyphens, version and variant, and fails only because z
    // is no hex digit.
    for (const char* bad : {"", "not-a-uuid", "zzzzzzzz-zzzz-4zzz-8zzz-zzzzzzzzzzzz"}) {
        // The engine is closed before its file is overwritten, so the next start meets the bad
        // text as a fresh run would.
        m_engine.reset();
        std::ofstream(m_dir.path() / "device-id", std::ios::trunc) << bad;
        Start(Config());
        const std::string fresh = SystemInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(IsUuid(fresh)) << fresh;
        EXPECT_NE(fresh, id);
        EXPECT_TRUE(m_engine->log().Contains("device id is malformed"));
        Start(Config());
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), fresh);  // and it was kept
    }
}

// Both engines use seed 1, so an id drawn from the seeded generator would come out the same in
// each folder.
TEST_F(DeviceTest, DeviceIdsDifferAcrossInstallationsWithTheSameSeed) {
    test::TempDir other;
    Start(Config());
    const std::string first = SystemInfo::deviceUniqueIdentifier();
    EngineConfig config = Config();
    config.dataDir = other.path();
    Start(config);
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), first);
}

TEST_F(DeviceTest, SteppedClockMovesWithUnscaledTime) {
    EngineConfig config = Config();
    config.steppedClock = 1'000'000;
    Start(config);
    EXPECT_EQ(Application::NowUnixSeconds(), 1'000'000);
    // A frame is a sixtieth of a second, so 60 of them move the clock by one.
    m_engine->StepFrames(60);
    EXPECT_EQ(Application::NowUnixSeconds(), 1'000'001);
    m_engine->StepSeconds(10, 0.02f);  // 500 float steps that sum to a hair under 10 s
    EXPECT_EQ(Application::NowUnixSeconds(), 1'000'011);
    Time::SetTimeScale(0);  // paused game time: the wall clock still runs
    m_engine->StepSeconds(0.5f);
    // The time is now 1,000,011.5. The whole-second read drops the half, and NowUnixTime keeps it.
    EXPECT_EQ(Application::NowUnixSeconds(), 1'000'011);
    EXPECT_DOUBLE_EQ(Application::NowUnixTime(), 1'000'011.5);

    // A new time holds at once, without a step, and counting goes on from it: 42 plus 120 frames,
    // or two seconds, gives 44.
    device().SetSteppedClock(42);
    EXPECT_EQ(Application::NowUnixSeconds(), 42);
    m_engine->StepFrames(120);
    EXPECT_EQ(Application::NowUnixSeconds(), 44);
}

TEST_F(DeviceTest, RealClockIsTheSystemClock) {
    Start(Config());
    // Reading the system time first makes it a lower bound; the two seconds above it allow for a
    // second turning over or a slow run.
    const int64_t before = int64_t(std::time(nullptr));
    const int64_t now = Application::NowUnixSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
}

TEST_F(DeviceTest, OpenUrlGoesToTheInstalledOpenerAndFailuresAreToldAndLogged) {
    Start(Config());
    std::vector<std::string> failed;
    // The handlers refer to locals of this test, while the engine lives until the fixture is torn
    // down, so addresses may be opened only within the test body.
    device().SetUrlFailureHandler([&](const std::string& url) { failed.push_back(url); });
    EXPECT_FALSE(Application::OpenURL("https://example.com/a?b=1"));
    EXPECT_TRUE(m_engine->log().Contains(
        "OpenURL: nothing on this device opens addresses: https://example.com/a?b=1"));
    EXPECT_EQ(failed, std::vector<std::string>{"https://example.com/a?b=1"});

    std::vector<std::string> opened;
    bool works = true;
    // The opener's return value decides the outcome. It reads works by reference, so changing the
    // flag below makes the same opener fail.
    device().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return works;
    });
    EXPECT_TRUE(Application::OpenURL("market://details?id=x"));
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=x"});
    EXPECT_EQ(1u, failed.size()) << "an opened address is no failure";
    works = false;
    EXPECT_FALSE(Application::OpenURL("https://example.com/c"));
    EXPECT_TRUE(m_engine->log().Contains("OpenURL: the address could not be opened"));
    // An opener that reports failure reaches the same handler as having no opener at all.
    EXPECT_EQ(failed.back(), "https://example.com/c");
}

TEST_F(DeviceTest, QuitReachabilityAndMachineFacts) {
    Start(Config());
    EXPECT_FALSE(m_engine->quitRequested());
    // Quit only raises a request; the engine keeps running, and the checks below still use it.
    Application::Quit();
    EXPECT_TRUE(m_engine->quitRequested());

    EXPECT_TRUE(Application::internetReachable());
    device().SetInternetReachable(false);
    EXPECT_FALSE(Application::internetReachable());

    // The real memory size varies by machine, so it need only be positive; once set, the value is
    // exact.
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    device().SetSystemMemorySize(512);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 512);
    EXPECT_EQ(Application::platform(), "Linux");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // whatever release text follows.
    EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux ", 0), 0u)
        << SystemInfo::operatingSystem();
    EXPECT_EQ(SystemInfo::dpi(), 160);
    EXPECT_EQ(Application::persistentDataPath(), m_dir.path());
}

}  // namespace
}  // namespace lb
