// Remote switches, the deployment configuration and the hint store.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <variant>

#include "app/AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/board/Hint.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"
#include "sdk/remote/RemoteSettings.h"

namespace lb {
namespace {

/// Remote settings holding exactly the keys a test gives.
class FakeRemote : public RemoteSettings {
public:
    // Each value keeps the type it was given, so a getter can tell a key held under another type
    // from one that matches.
    std::map<std::string, std::variant<int, bool, std::string>> values;
    // Tells only that the key is there, whatever its type; the getters below check the type
    // themselves.
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    int GetInt(const std::string& key, int fallback) const override {
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<int>(it->second)
                   ? std::get<int>(it->second)
                   : fallback;
    }
    // Nothing is converted: an int 1 stored under the key yields the fallback here, not true.
    bool GetBool(const std::string& key, bool fallback) const override {
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<bool>(it->second)
                   ? std::get<bool>(it->second)
                   : fallback;
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<std::string>(it->second)
                   ? std::get<std::string>(it->second)
                   : fallback;
    }
};

using Config = test::AppTest;

// No update has been sent yet, so these are the values the manager starts with. The last check
// pins its object to the persistent scene.
TEST_F(Config, DefaultsHoldUntilAnUpdateArrives) {
    ConfigManager* c = ConfigManager::Instance();
    EXPECT_EQ(c->REVIEW_POPUP_PLAY_COUNT, 1);
    EXPECT_EQ(c->REVIEW_POPUP_ID, 1);
    EXPECT_TRUE(c->ADS_BANNER_ENABLED);
    EXPECT_EQ(c->PRIVACY_POLICY_URL, c->define().PrivacyPolicy);
    EXPECT_EQ(c->gameObject()->scene(), &m_engine->scenes().persistentScene());
}

// Sends three updates to one manager. Each assignment replaces the whole map, so a value that
// survives comes from the manager and not from the fake.
TEST_F(Config, TheAndroidBannerFlagDecidesAndAbsentKeysKeepTheirValues) {
    ConfigManager* c = ConfigManager::Instance();
    FakeRemote remote;
    // The flag differs from the starting value, so reading the iOS key by mistake would turn the
    // banner off and fail the check.
    remote.values = {{"SHOW_ADS_BANNER_IOS", false}};
    c->OnRemoteUpdate(remote);
    EXPECT_TRUE(c->ADS_BANNER_ENABLED);

    remote.values = {{"SHOW_ADS_BANNER_ANDROID", false},
                     {"REVIEW_POPUP_ID", 7},
                     {"PRIVACY_POLICY_URL", std::string("https://example.com/p2")}};
    c->OnRemoteUpdate(remote);
    EXPECT_FALSE(c->ADS_BANNER_ENABLED);
    EXPECT_EQ(c->REVIEW_POPUP_ID, 7);

    // The iOS flag is now the opposite of the kept Android one, and the Android key is absent. The
    // id and the address must survive from the second update.
    remote.values = {{"REVIEW_POPUP_PLAY_COUNT", 3}, {"SHOW_ADS_BANNER_IOS", true}};
    c->OnRemoteUpdate(remote);
    EXPECT_FALSE(c->ADS_BANNER_ENABLED);  // the kept Android flag is copied again
    EXPECT_EQ(c->REVIEW_POPUP_PLAY_COUNT, 3);
    EXPECT_EQ(c->REVIEW_POPUP_ID, 7);
    EXPECT_EQ(c->PRIVACY_POLICY_URL, "https://example.com/p2");
}

TEST_F(Config, FollowsTheRemoteSettingsUpdateNotification) {
    const auto file = m_dir.path() / "remote.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Reset creates the Sdk that reads it.
    std::ofstream(file) << R"({"SHOW_ADS_BANNER_ANDROID": false, "REVIEW_POPUP_PLAY_COUNT": 4})";
    auto settings = FastSdk();
    settings.remoteSource = file.string();
    Reset({}, settings);
    // Fetched only after Reset, which destroys the earlier engine and its objects.
    ConfigManager* c = ConfigManager::Instance();
    // The banner flag starts true, so its change to false marks the update's arrival. The wait is
    // at most 5 s, or 300 frames.
    ASSERT_TRUE(StepUntil([&] { return !c->ADS_BANNER_ENABLED; }));
    EXPECT_EQ(c->REVIEW_POPUP_PLAY_COUNT, 4);
}

TEST_F(Config, ASecondCopyDestroysItselfAndTheFirstStays) {
    ConfigManager* first = ConfigManager::Instance();
    auto* second = GameObject::Create("Copy")->AddComponent<ConfigManager>();
    // Asked without stepping a frame: the copy has to give itself up while it is being added.
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(ConfigManager::Instance(), first);
}

TEST_F(Config, DefineReadsTheConfigurationFileAndKeepsPlaceholdersForTheRest) {
    std::filesystem::create_directories(m_dir.path() / "config");
    // The file breaks two fields on purpose: a number where a string belongs, and a list of the
    // wrong length. One bad field must not spoil the good one beside it.
    std::ofstream(m_dir.path() / "config" / Define::kConfigFile)
        << R"({"ONE_LINK": "https://example.com/dl", "LEADERBOARD_ID": 5,
               "AchieveQuest": ["a", "b"]})";
    Reset({});
    const Define& d = Define::Get();
    EXPECT_EQ(d.ONE_LINK, "https://example.com/dl");
    EXPECT_EQ(d.LEADERBOARD_ID, Define{}.LEADERBOARD_ID);  // wrong type: placeholder
    EXPECT_EQ(d.AchieveQuest, Define{}.AchieveQuest);      // wrong length: placeholder
    EXPECT_EQ(d.ShareText(), "Play Lustre Blocks!!!! \nDownLoad : https://example.com/dl");
    // The score is written without digit grouping: 1200, not 1,200.
    EXPECT_EQ(d.GameOverShareText(1200), "My Score 1200!!!!! \nDownLoad : https://example.com/dl");
    // An unclosed array is neither complete JSON nor an object, so the built-in values are
    // returned.
    EXPECT_EQ(Define::FromJson("[1, 2").ONE_LINK, Define{}.ONE_LINK);
}

// The part before the NUL is a valid object by itself. A reader that stopped at the NUL would
// accept it and take its address, so the check shows that the whole content is judged.
TEST_F(Config, DefineWithTextAfterANulIsRefusedWithTheUsualLogLine) {
    std::filesystem::create_directories(m_dir.path() / "config");
    const std::string text = "{\"MAP_SERVER_URL\": \"http://127.0.0.1:9\"}";
    // The NUL is streamed as a single char, because inside a string literal it would end the text
    // there.
    std::ofstream(m_dir.path() / "config" / Define::kConfigFile, std::ios::binary)
        << text << '\0' << " junk {{{";
    Reset({});
    EXPECT_EQ(Define::Get().MAP_SERVER_URL, Define{}.MAP_SERVER_URL);
    EXPECT_TRUE(m_engine->log().Contains("define.json: not a JSON object"));
}

TEST_F(Config, DefineAnswersWithThePlaceholdersWhileTheAppQuits) {
    m_engine->SendQuit();  // no ConfigManager exists, and none is created any more
    // With no manager to ask, Define::Get has to answer by itself.
    ASSERT_EQ(ConfigManager::Instance(), nullptr);
    EXPECT_EQ(Define::Get().ONE_LINK, Define{}.ONE_LINK);
}

TEST(DefinePlaceholders, TheShippedFileParsesAndMatchesTheBuiltInPlaceholders) {
    std::ifstream in(std::string(LB_SOURCE_DIR) + "/config/define.json");
    // Stops here if the file did not open: empty text would yield the built-in values, and the
    // comparisons below would pass without having read anything.
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Define shipped = Define::FromJson(text), built{};
    EXPECT_EQ(shipped.ONE_LINK, built.ONE_LINK);
    EXPECT_EQ(shipped.PrivacyPolicy, built.PrivacyPolicy);
    EXPECT_EQ(shipped.ApplovinSdkKey, built.ApplovinSdkKey);
    EXPECT_EQ(shipped.ApplovinIntVideoKey, built.ApplovinIntVideoKey);
    EXPECT_EQ(shipped.MOREGAME_URL, built.MOREGAME_URL);
    EXPECT_EQ(shipped.AchieveGamePlay, built.AchieveGamePlay);
    EXPECT_EQ(shipped.AchieveNewRecord, built.AchieveNewRecord);
}

TEST(DefinePlaceholders, HaveTheStatedForms) {
    const Define d;
    EXPECT_EQ(d.ONE_SIGNAL_ID.size(), 36u);
    EXPECT_EQ(d.GOOGLE_PROJECT_ID.size(), 12u);
    EXPECT_EQ(d.LEADERBOARD_ID.size(), 18u);
    EXPECT_EQ(d.ApplovinSdkKey.size(), 86u);
    EXPECT_EQ(d.ApplovinIntLightKey.size(), 16u);
    for (const auto& id : d.AchieveNewRecord)
        EXPECT_EQ(id.size(), 18u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(d.ReviewUrl.rfind("market://details?id=", 0), 0u);
}

using HintStore = test::AppTest;

TEST_F(HintStore, CountNeverGoesBelowZero) {
    Hint* hint = Hint::Instance();
    EXPECT_EQ(hint->GetHintCount(), 0);
    hint->IncreaseHintCount(3);
    EXPECT_EQ(hint->GetHintCount(), 3);
    // 3 - 5 would be -2; the count stops at 0.
    hint->DecreaseHintCount(5);
    EXPECT_EQ(hint->GetHintCount(), 0);
    hint->IncreaseHintCount(-2);
    EXPECT_EQ(hint->GetHintCount(), 0);
    // One such step fits an int, but two make 4,000,000,000, so the count must stop at the largest
    // int instead of wrapping round.
    hint->IncreaseHintCount(2'000'000'000);
    hint->IncreaseHintCount(2'000'000'000);
    EXPECT_EQ(hint->GetHintCount(), 2'147'483'647);
}

}  // namespace
}  // namespace lb
