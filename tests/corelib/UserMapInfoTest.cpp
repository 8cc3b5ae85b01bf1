// UserMapInfo: defaults, rising results, and the record kept in the stored settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/SafeJson.h"
#include "game/corelib/UserMapInfo.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

class UserMapInfoTest : public test::EngineTest {};

TEST_F(UserMapInfoTest, NewRecordHasItsDefaults) {
    UserMapInfo info("forest", true);
    EXPECT_EQ(info.m_mapName, "forest");
    EXPECT_TRUE(info.m_isOpen);
    // Only the first entry starts at 0. The -1 elsewhere lies below a result of 0, so even that
    // counts as a rise.
    EXPECT_EQ(info.m_clearIndex[0], 0);
    for (int i = 1; i < UserMapInfo::kStageCount; ++i)
        ASSERT_EQ(info.m_clearIndex[size_t(i)], -1) << i;
    EXPECT_FALSE(Prefs::HasKey("forest"));  // nothing written until a result is set
}

TEST_F(UserMapInfoTest, ResultsOnlyRise) {
    UserMapInfo info("forest", false);
    info.SetMapData(5, 2);
    info.SetMapData(5, 1);
    EXPECT_EQ(info.m_clearIndex[5], 2);
    info.SetMapData(5, 3);
    EXPECT_EQ(info.m_clearIndex[5], 3);
    // The valid indexes are 0 to 89, so these two calls try the first index past each end.
    info.SetMapData(90, 7);  // outside the stages: nothing changes, the record is still written
    info.SetMapData(-1, 7);
    EXPECT_EQ(info.m_clearIndex[89], -1);
    EXPECT_TRUE(Prefs::HasKey("forest"));
}

TEST_F(UserMapInfoTest, StoredFormatIsBase64OfTheJsonRecord) {
    // The name holds a two-byte letter, which must come through unchanged both as the Prefs key
    // and as the member name inside the JSON.
    UserMapInfo info("m\xC3\xA9", true);
    info.SetMapData(1, 4);
    const std::string stored = Prefs::GetString("m\xC3\xA9");
    const auto json = ParseJsonSafe(KWMisc::DecodeBase64(stored));
    ASSERT_TRUE(json.has_value());
    ASSERT_TRUE(json->is_object());
    // The record has just two members: IsOpen, and the list under the map's own name. The list is
    // stored at full length, with -1 for entries not yet set.
    EXPECT_EQ(json->size(), 2u);
    EXPECT_EQ(JsonBool(*json, "IsOpen"), true);
    const nlohmann::json* list = JsonMember(*json, "m\xC3\xA9");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->is_array());
    ASSERT_EQ(list->size(), 90u);
    EXPECT_EQ(JsonAsInt((*list)[0]), 0);
    EXPECT_EQ(JsonAsInt((*list)[1]), 4);
    EXPECT_EQ(JsonAsInt((*list)[2]), -1);
}

TEST_F(UserMapInfoTest, StoredAndReloadedThroughPrefs) {
    {
        UserMapInfo info("desert", false);
        info.SetMapData(0, 3);
        info.SetMapData(89, 12);
        // Setting the field writes nothing by itself; the next SetMapData stores the whole record
        // and carries it along.
        info.m_isOpen = true;
        info.SetMapData(7, 1);
        Prefs::Save();
        // The commit must be finished before the restart, or the new engine could start without
        // these values.
        ASSERT_TRUE(Prefs::WaitForCommits());
    }
    Restart();
    UserMapInfo again("desert", false);  // the stored IsOpen wins over the argument
    EXPECT_TRUE(again.m_isOpen);
    EXPECT_EQ(again.m_clearIndex[0], 3);
    EXPECT_EQ(again.m_clearIndex[7], 1);
    EXPECT_EQ(again.m_clearIndex[89], 12);
    EXPECT_EQ(again.m_clearIndex[8], -1);
    UserMapInfo other("other", false);
    EXPECT_EQ(other.m_clearIndex[7], -1);
}

TEST_F(UserMapInfoTest, MalformedStoredRecordsAreNotFatal) {
    auto store = [](const std::string& json) { Prefs::SetString("m", KWMisc::EncodeBase64(json)); };
    Prefs::SetString("m", "***not base64***");
    EXPECT_EQ(UserMapInfo("m", false).m_clearIndex[0], 0);
    store("[[[");
    EXPECT_EQ(UserMapInfo("m", true).m_isOpen, true);
    // Both members exist but have the wrong type, so the constructor's argument stands for IsOpen.
    store(R"({"m":"nope","IsOpen":"yes"})");
    EXPECT_EQ(UserMapInfo("m", true).m_isOpen, true);
    EXPECT_TRUE(m_engine->log().Contains("UserMapInfo"));

    // Null entries are skipped; reading stops at the first bad entry and keeps the ones before.
    store(R"({"m":[5,null,7,"x",9],"IsOpen":false})");
    // The argument is the opposite of the stored IsOpen, so the last check can tell which one was
    // used.
    UserMapInfo partial("m", true);
    EXPECT_EQ(partial.m_clearIndex[0], 5);
    EXPECT_EQ(partial.m_clearIndex[1], -1);
    EXPECT_EQ(partial.m_clearIndex[2], 7);
    // "x" ends the reading, so entry 3 keeps its default and the 9 after it never reaches entry 4.
    // The null at entry 1 only left its own default in place.
    EXPECT_EQ(partial.m_clearIndex[3], -1);
    EXPECT_EQ(partial.m_clearIndex[4], -1);
    // IsOpen is still taken from the record although its list broke off.
    EXPECT_FALSE(partial.m_isOpen);

    // More than 90 entries: the first 90 count.
    std::string many = R"({"m":[)";
    // Each value equals its index, so 89 in the last entry shows that the list was cut at its end
    // and not shifted.
    for (int i = 0; i < 100; ++i)
        many += std::to_string(i) + (i < 99 ? "," : "]}");
    store(many);
    UserMapInfo full("m", false);
    EXPECT_EQ(full.m_clearIndex[89], 89);
}

TEST_F(UserMapInfoTest, EmptyNameLoadsNothing) {
    // This record would give 9 and true if it were loaded, so the defaults below show that it is
    // not read.
    Prefs::SetString("", KWMisc::EncodeBase64(R"({"":[9],"IsOpen":true})"));
    UserMapInfo info("", false);
    EXPECT_FALSE(info.m_isOpen);
    EXPECT_EQ(info.m_clearIndex[0], 0);
}

}  // namespace
}  // namespace lb
