// Analytics and attribution stand-ins: the dependency check and the JSON lines they append.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/SdkFixture.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"

namespace lb {
namespace {

// Both services append to one file in the test's folder. The tests log through m_sdk, then read
// the file back with Lines() and compare the parsed objects.
class EventLogTest : public test::SdkTest {
protected:
    // Reads the file afresh on each call and returns nothing if it does not exist. ordered_json
    // keeps members in file order, which a plain json object would sort by key. A malformed line
    // makes parse() throw and fails the test.
    std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(m_dir.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
};

TEST_F(EventLogTest, DependencyCheckAnswersLaterOnTheMainThread) {
    struct Case {
        bool fail, decline;
        DependencyStatus expected;
    };
    // A failing service answers UnavailableOther and a declined one UnavailableMissing, so the two
    // controls lead to different answers.
    const Case cases[] = {{false, false, DependencyStatus::Available},
                          {true, false, DependencyStatus::UnavailableOther},
                          {false, true, DependencyStatus::UnavailableMissing}};
    for (const Case& c : cases) {
        settings().analytics.fail = c.fail;
        settings().analytics.decline = c.decline;
        // Fresh for each case, so an answer from an earlier round cannot satisfy the checks.
        std::optional<DependencyStatus> got;
        test::ThreadNote note;
        m_sdk->analytics().CheckAndFixDependencies([&](DependencyStatus s) {
            got = s;
            note.Note();
        });
        // Callers must not expect the status when the call returns: it arrives with the next
        // frame, on the thread that steps the engine.
        EXPECT_FALSE(got.has_value());  // asynchronous
        m_engine->StepFrames(1);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected) << ToString(c.expected);
        EXPECT_FALSE(note.offMain);
    }
    EXPECT_EQ(ToString(DependencyStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
}

TEST_F(EventLogTest, EventsAreAppendedAsJsonLinesInParameterOrder) {
    auto& a = m_sdk->analytics();
    a.LogEvent("Scene", "Scene", "Splash");
    // Mixes text, a fraction and an integer in an order that is not alphabetical, so sorted keys
    // would show up in the comparison below.
    a.LogEvent("ad_impression", {{"ad_platform", std::string("House")},
                                 {"value", 0.25},
                                 {"count", int64_t(3)},
                                 {"currency", std::string("USD")}});
    m_sdk->attribution().TrackEvent("af_ad_view", {{"af_adrev_ad_type", "Interstitial"}});
    // No Flush() or frame step comes before this, so each event must be in the file by the time
    // its call returns.
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "analytics");
    EXPECT_EQ(lines[0]["name"], "Scene");
    // The overload with three strings writes its second and third argument as a single name and
    // value pair.
    EXPECT_EQ(lines[0]["parameters"], nlohmann::ordered_json({{"Scene", "Splash"}}));
    EXPECT_TRUE(lines[0]["time"].is_number());
    std::vector<std::string> keys;
    for (auto& [k, v] : lines[1]["parameters"].items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "value", "count", "currency"}));
    EXPECT_EQ(lines[1]["parameters"]["value"], 0.25);
    EXPECT_EQ(lines[1]["parameters"]["count"], 3);
    EXPECT_EQ(lines[2]["sdk"], "attribution");
    EXPECT_EQ(lines[2]["parameters"]["af_adrev_ad_type"], "Interstitial");
}

TEST_F(EventLogTest, EventsWhileCollectionIsOffOrFailingAreDropped) {
    auto& a = m_sdk->analytics();
    a.SetAnalyticsCollectionEnabled(false);
    a.LogEvent("dropped", "p", "v");
    // Switched back on first, so that the next event can be dropped only because of the fail
    // setting.
    a.SetAnalyticsCollectionEnabled(true);
    settings().analytics.fail = true;
    a.LogEvent("failed", "p", "v");
    settings().analytics.fail = false;
    a.LogEvent("kept", "p", "v");
    auto lines = Lines();
    // One line shows that the first two events were discarded and not held back to be written with
    // the third.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST_F(EventLogTest, InvalidUtf8IsReplacedNotFatal) {
    // Name, key and value each carry a different defect: a stray byte, a sequence cut short and a
    // surrogate. By default nlohmann's dump() throws on invalid UTF-8, so the text has to be
    // repaired before it is written.
    m_sdk->analytics().LogEvent("bad\xFF", "p\xC3", "v\xED\xA0\x80");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "bad\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lb
