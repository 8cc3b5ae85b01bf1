// KilnworksSettings: where the asset comes from, and the change callbacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/corelib/KilnworksSettings.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Gives each test a settings file to be read by the engine. A getter looks for a registered asset
// first, then for this JSON file, and falls back to an empty object. The object is then held and
// the setters change it in memory, so a test must write its file or register its asset before the
// first getter call. Restart drops the held object and lets the search begin again.
class KilnworksSettingsTest : public test::EngineTest {
protected:
    // May be called again: an existing folder is accepted, and opening the file replaces its old
    // text. The stream closes within the statement, so the text is on disk on return.
    void WriteConfigFile(const std::string& text) {
        const auto dir = m_dir.path() / "config";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "KilnworksSettings.json") << text;
    }
};

TEST_F(KilnworksSettingsTest, WithoutAnAssetAnEmptyObjectStandsIn) {
    // Must come before Instance(): this call only reports that nothing was found, while Instance()
    // creates the empty object, which both calls return from then on.
    EXPECT_EQ(KilnworksSettings::NullableInstance(), nullptr);
    const auto settings = KilnworksSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->rijndaelKey, "");
    EXPECT_EQ(settings->xorKey, "");
    EXPECT_FALSE(settings->iOSEnableModules);
    EXPECT_EQ(KilnworksSettings::NullableInstance(), settings);  // now held
    EXPECT_EQ(KilnworksSettings::SettingsAssetName, "KilnworksSettings");
}

TEST_F(KilnworksSettingsTest, ReadsTheJsonFileOfTheConfigFolder) {
    // The unknown "_comment" entry is ignored, and a field the file leaves out keeps its default,
    // as IOSFrameworkLibZ shows below.
    WriteConfigFile(R"({"_comment":"test","rijndaelKey":"0123456789abcdef",
        "rijndaelIV":"fedcba9876543210","xorKey":"k","iOSFlagObjC":true,
        "facebookPictureBaseURL":"https://p.example"})");
    ASSERT_NE(KilnworksSettings::NullableInstance(), nullptr);
    EXPECT_EQ(KilnworksSettings::RijndaelKey(), "0123456789abcdef");
    EXPECT_EQ(KilnworksSettings::RijndaelIV(), "fedcba9876543210");
    EXPECT_EQ(KilnworksSettings::XorKey(), "k");
    EXPECT_TRUE(KilnworksSettings::IOSFlagObjC());
    EXPECT_FALSE(KilnworksSettings::IOSFrameworkLibZ());
    EXPECT_EQ(KilnworksSettings::FacebookPictureBaseURL(), "https://p.example");
}

// Both sources are present with different values for the same field, so the value read tells which
// one was used.
TEST_F(KilnworksSettingsTest, ATypedAssetComesFirst) {
    WriteConfigFile(R"({"xorKey":"from file"})");
    Resources::Register<KilnworksSettings>("KilnworksSettings", [] {
        auto s = std::make_shared<KilnworksSettings>();
        s->xorKey = "from asset";
        return s;
    });
    EXPECT_EQ(KilnworksSettings::XorKey(), "from asset");
}

TEST_F(KilnworksSettingsTest, AMalformedFileIsNoSettingsObject) {
    // Text that is not JSON, JSON that is not an object, and two fields of the wrong type. One
    // wrong field rejects the whole file, not just that field.
    for (const char* text :
         {"not json", "[1]", R"({"rijndaelKey":5})", R"({"iOSFlagObjC":"yes"})"}) {
        // The XorKey() call at the end of each pass leaves an empty object held. Without a restart
        // the next pass would get that object instead of null.
        Restart();
        WriteConfigFile(text);
        EXPECT_EQ(KilnworksSettings::NullableInstance(), nullptr) << text;
        EXPECT_TRUE(m_engine->log().Contains("not a settings object")) << text;
        EXPECT_EQ(KilnworksSettings::XorKey(), "");
    }
}

TEST_F(KilnworksSettingsTest, SettersCallBackOnlyOnChangeInRegistrationOrder) {
    std::vector<std::string> calls;
    auto first = [&] { calls.push_back("first"); };
    const auto a = KilnworksSettings::RegisterChangeEventCallback(first);
    KilnworksSettings::RegisterChangeEventCallback([&] { calls.push_back("second"); });
    // Registering the same function again makes a second entry with its own handle, so a and c can
    // be removed separately.
    const auto c = KilnworksSettings::RegisterChangeEventCallback(first);  // twice: runs twice

    KilnworksSettings::SetXorKey("k1");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    calls.clear();
    KilnworksSettings::SetXorKey("k1");  // same value: no call
    // False is already the default, so this is no change either.
    KilnworksSettings::SetIOSBitCodeDisabled(false);
    EXPECT_TRUE(calls.empty());

    KilnworksSettings::UnregisterChangeEventCallback(a);
    KilnworksSettings::SetIOSBitCodeDisabled(true);
    // Removing a took out the first entry only; the entry of c keeps its place after "second".
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(KilnworksSettings::IOSBitCodeDisabled());
    KilnworksSettings::UnregisterChangeEventCallback(c);
    KilnworksSettings::UnregisterChangeEventCallback(c);  // unknown now: nothing
    calls.clear();
    KilnworksSettings::SetRijndaelIV("iv");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(KilnworksSettingsTest, TheExampleFileParsesAndItsPlaceholdersAreNoKeys) {
    std::ifstream in(std::string(LB_SOURCE_DIR) + "/config/KilnworksSettings.example.json");
    // Stops here when the file cannot be opened, so that this is not mistaken for a parse failure.
    ASSERT_TRUE(in.good());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto example = KilnworksSettings::FromJson(text);
    ASSERT_TRUE(example.has_value());
    // An unfilled deployment fails at the first cipher call instead of using a known key.
    EXPECT_NE(example->rijndaelKey.size(), 16u);
    // AES takes keys of 16, 24 or 32 bytes and a 16-byte IV, so a placeholder of any other length
    // cannot pass as a key.
    EXPECT_NE(example->rijndaelKey.size(), 24u);
    EXPECT_NE(example->rijndaelKey.size(), 32u);
    EXPECT_NE(example->rijndaelIV.size(), 16u);
    EXPECT_FALSE(example->facebookPictureBaseURL.empty());
}

// Setters change only the object in memory. No asset exists here, so after the restart the key is
// empty again.
TEST_F(KilnworksSettingsTest, EachEngineStartsFromTheAsset) {
    KilnworksSettings::SetXorKey("changed in memory");
    Restart();
    EXPECT_EQ(KilnworksSettings::XorKey(), "");
}

}  // namespace
}  // namespace lb
