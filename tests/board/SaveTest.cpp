// The stored records: the player record and the game in progress, written, restored, and
// restored partially from malformed or oversized texts.

#include <limits>

#include "board/GameFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/corelib/KWMisc.h"
#include "game/data/GameData.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"

namespace lb::test {
namespace {

// Records are kept as Base64 of their JSON text, so the tests read and write them through this
// pair of helpers.
std::string StoredText(const char* key) {
    return KWMisc::DecodeBase64(Prefs::GetString(key));
}
void StoreText(const char* key, const std::string& json) {
    Prefs::SetString(key, KWMisc::EncodeBase64(json));
    Prefs::Save();
}

TEST(NowTimeTest, SecondsSince2015TruncatedTowardZero) {
    // Unix time 1420070400 is the start of 2015 in UTC, so this is 10 seconds later. Half a second
    // before the start gives 0, where rounding down would give -1.
    EXPECT_EQ(Static::NowTimeFromUnix(1420070410.0), 10);
    EXPECT_EQ(Static::NowTimeFromUnix(1420070399.5), 0);
    EXPECT_EQ(Static::NowTimeFromUnix(1420070398.0), -2);
}

TEST(GameDataTest, EuCountriesInEitherCase) {
    EXPECT_TRUE(GameData::IsEUCountry("GB"));
    EXPECT_TRUE(GameData::IsEUCountry("gb"));
    EXPECT_FALSE(GameData::IsEUCountry("US"));
}

class SaveTest : public GameTest {};

TEST_F(SaveTest, PlayerRecordIsTheExactCompactText) {
    UserInfo& u = Static::s_userInfo();
    u.m_bestScore = 930;
    u.m_playCount = 4;
    u.m_newRecordCount = 2;
    u.m_dailyCoinTime = 123456;
    u.m_isFirstTime = false;
    Static::SaveUserData();
    // The whole text is compared, so member order, spelling and the quoted time values are all
    // fixed. A renamed key, even "CointCount", would leave that field unread in records already
    // stored, since a missing member is skipped.
    EXPECT_EQ(
        StoredText(StoredKeys::UserData),
        R"({"CointCount":0,"BestScore":930,"RewardTime":"0","PlayCount":4,"NewRecordCount":2,)"
        R"("CompleteQuestCount":0,"DailyCoinTime":"123456","DailyBonusTime":"0","IsMusicOn":true,)"
        R"("IsFxOn":true,"IsFirstTime":false})");
    // `u` refers to the shared record, so this wipes it first. The checks below can then pass just
    // by what LoadUserData reads back.
    u = UserInfo{};
    Static::LoadUserData();
    EXPECT_EQ(u.m_bestScore, 930);
    EXPECT_EQ(u.m_dailyCoinTime, 123456);
    EXPECT_FALSE(u.m_isFirstTime);
}

TEST_F(SaveTest, PlayerRecordReadsWhatIsThereAndStopsAtAMalformedMember) {
    UserInfo u;
    u.m_bestScore = 77;
    // A fraction is cut to a whole number, 5.9 to 5, and the null BestScore keeps the 77 set
    // before.
    EXPECT_TRUE(u.FromJson(R"({"CointCount":5.9,"PlayCount":3,"IsFxOn":false,"BestScore":null})"));
    EXPECT_EQ(u.m_coinCount, 5);
    EXPECT_EQ(u.m_bestScore, 77) << "missing or null leaves the field";
    EXPECT_EQ(u.m_playCount, 3);
    EXPECT_FALSE(u.m_isFx);
    UserInfo v;
    // "12x" is not a valid time value. FromJson reports failure but doesn't roll back, so a caller
    // that gets false may hold a partly filled record.
    EXPECT_FALSE(v.FromJson(R"({"CointCount":8,"RewardTime":"12x","PlayCount":9})"));
    EXPECT_EQ(v.m_coinCount, 8) << "read before the malformed member";
    EXPECT_EQ(v.m_playCount, 0) << "not read after it";
    EXPECT_FALSE(v.FromJson("[[[["));
}

TEST_F(SaveTest, ScoreRaisesTheBestAndSavesTheRecord) {
    // The best as recorded and as the board's game holds it (read from the record at start).
    gs().m_score = 900;
    Static::s_userInfo().m_bestScore = gs().m_bestScore = 950;
    // SetScore adds its argument to the score: 900 + 100 = 1000, which passes the best of 950 and
    // so also writes the player record.
    gs().SetScore(100);
    EXPECT_EQ(gs().m_score, 1000);
    EXPECT_EQ(gs().m_bestScore, 1000);
    EXPECT_TRUE(gs().m_isBestScore);
    EXPECT_NE(StoredText(StoredKeys::UserData).find("\"BestScore\":1000"), std::string::npos);
    // The labels are checked after some time has run, the stored values at once.
    Seconds(0.6f);
    EXPECT_EQ(gs().m_textScore->text(), "1000");
    EXPECT_EQ(gs().m_textBestScore->text(), "1000");

    // With the key gone, any save would bring it back. Here 1010 stays below 5000, so nothing may
    // be written, and the best-score flag set by the step before must drop again.
    Prefs::DeleteKey(StoredKeys::UserData);
    Static::s_userInfo().m_bestScore = gs().m_bestScore = 5000;
    gs().SetScore(10);
    EXPECT_FALSE(gs().m_isBestScore);
    EXPECT_FALSE(Prefs::HasKey(StoredKeys::UserData)) << "nothing saved";
}

TEST_F(SaveTest, ScoreSaturatesInsteadOfWrapping) {
    // Five short of the largest int, so adding the clear's points would overflow. The score must
    // stop at the maximum.
    gs().m_score = std::numeric_limits<int>::max() - 5;
    gs().SetScore(Board::ClearScore(16, 9));
    EXPECT_EQ(gs().m_score, std::numeric_limits<int>::max());
}

TEST_F(SaveTest, SavedGameIsWrittenAfterEveryPlacementAndRestored) {
    StartGame();
    Deal(0, 3, 1);
    Deal(1, 9, 0);
    ASSERT_TRUE(Drop(1, 2, 2));
    // Slot 2 still holds whatever StartGame dealt, so the slots are matched just up to its opening
    // "[true,". The emptied slot 1 is a bare [false], and the square's placement scored 40.
    const std::string text = StoredText(StoredKeys::MapInfo);
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(text.rfind(R"({"MapData":[[[false,false,0,0,-1],)", 0), 0u) << text.substr(0, 60);
    EXPECT_NE(text.find("[true,true,0,0,9]"), std::string::npos);
    EXPECT_NE(text.find(R"("PanelData":[[true,3,1,true],[false],[true,)"), std::string::npos);
    EXPECT_NE(text.find(R"("Score":40,"IsAskUseItem":false})"), std::string::npos);

    // Taken before the relaunch, because the piece in slot 2 is random and has no fixed value to
    // expect.
    const std::vector<int> row2 = BoardRow(2), row3 = BoardRow(3);
    const int slot2 = slot(2).m_randNum;
    Relaunch();
    EXPECT_FALSE(gs().m_isGameOver);
    EXPECT_EQ(BoardRow(2), row2);
    EXPECT_EQ(BoardRow(3), row3);
    // The cell's block object has to be rebuilt as well, not just the board's data.
    EXPECT_EQ(tile(2, 2).m_childParent->childCount(), 1);
    EXPECT_EQ(slot(0).m_randNum, 3);
    EXPECT_EQ(slot(0).m_blockType, 1);
    EXPECT_EQ(slot(1).GetChildCount(), 0);
    EXPECT_FALSE(slot(1).m_isEnable);
    EXPECT_EQ(slot(2).m_randNum, slot2);
    EXPECT_EQ(gs().m_score, 40);
    EXPECT_EQ(gs().m_textScore->text(), "40");
    Seconds(0.4f);
    EXPECT_TRUE(Drop(0, 5, 5)) << "the restored game plays on";
}

TEST_F(SaveTest, SavedGameBytesArePinned) {
    // A board with occupied cells of several indexes, a cell that once held a block, a reward
    // carried by a cell, two dealt slots (one that fits nowhere) and an empty one.
    StartGame();
    // Column 1 stays open so that row 0 is not a complete line.
    for (int c = 0; c < 8; ++c)
        if (c != 1)
            Fill(c, 0, 2);
    Fill(7, 7, 9);
    Fill(3, 5, 0);
    // The cell is written as [false,false,0,0,0], while one that never held a block ends in -1.
    tile(3, 5).ClearBlock(0, 0);  // emptied, keeps its index
    // A reward can sit on a free cell. It appears as the third and fourth values, here 2 and 4,
    // with both flags false.
    gm().m_game.board().SetReward({6, 7}, int(RewardType::Bomb), 4);
    Deal(0, 2, 1);
    Deal(1, 6, 0);
    EmptySlot(2);
    gs().m_score = 4321;
    // These diagonals go in after the deal and leave no 3 x 3 space, so slot 1 can't be placed any
    // more.
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 3 == 0 && !(r == 5 && c == 3))
                Fill(c, r, (r + c) % 10);
    // Has to follow the fills and the score: it judges the slots against the finished board and
    // saves the game, which is why slot 1 is written with false as its last value.
    gm().GameOverChecker();

    std::string map = "[";
    for (int r = 0; r < 8; ++r) {
        map += r ? ",[" : "[";
        for (int c = 0; c < 8; ++c) {
            std::string cell = "[false,false,0,0,-1]";
            // Repeats the conditions of the fills above rather than reading the board, so the
            // expected text is independent of the game. A change to the fills must be made here
            // too.
            if ((r == 0 && c != 1) || (r == 7 && c == 7) ||
                (r >= 1 && r < 7 && (r + c) % 3 == 0 && !(r == 5 && c == 3))) {
                const int index = r == 0 ? 2 : r == 7 ? 9 : (r + c) % 10;
                cell = "[true,true,0,0," + std::to_string(index) + "]";
            } else if (r == 5 && c == 3) {
                cell = "[false,false,0,0,0]";
            } else if (r == 7 && c == 6) {
                cell = "[false,false,2,4,-1]";
            }
            map += (c ? "," : "") + cell;
        }
        map += "]";
    }
    map += "]";
    const std::string expected = R"({"MapData":)" + map +
                                 R"(,"PanelData":[[true,2,1,true],[true,6,0,false],[false]],)"
                                 R"("Score":4321,"IsAskUseItem":false})";
    EXPECT_EQ(StoredText(StoredKeys::MapInfo), expected);
    // Pins the encoded form as well as the decoded text, so a change of encoding shows up even if
    // it still decodes to the same JSON.
    EXPECT_EQ(Prefs::GetString(StoredKeys::MapInfo), KWMisc::EncodeBase64(expected));
}

TEST_F(SaveTest, ARestoredGameWhosePiecesFitNowhereEndsAtOnce) {
    // Every other cell of a checkerboard full: a 3 x 3 square fits nowhere.
    std::string map;
    for (int r = 0; r < 8; ++r) {
        map += r ? ",[" : "[";
        for (int c = 0; c < 8; ++c)
            map += std::string(c ? "," : "") +
                   ((r + c) % 2 ? "[true,true,0,0,3]" : "[false,false,0,0,-1]");
        map += "]";
    }
    // The record claims that the 3 x 3 piece can be placed (last value true). After the relaunch
    // the slot is disabled, so the fit is worked out from the restored board and not taken from
    // the record.
    StoreText(
        StoredKeys::MapInfo,
        R"({"MapData":[)" + map +
            R"(],"PanelData":[[true,6,0,true],[false],[false]],"Score":55,"IsAskUseItem":false})");
    Relaunch();
    EXPECT_TRUE(gs().m_isGameOver);
    EXPECT_FALSE(slot(0).m_isEnable);
    EXPECT_EQ(gs().m_score, 55);
    EXPECT_TRUE(Static::HasMapData()) << "the check saves the restored game again";
}

TEST_F(SaveTest, MalformedRecordsRestorePartiallyWithoutACrash) {
    struct Case {
        const char* what;
        std::string json;
        // The count shows how far the restore got before it stopped or ignored the rest.
        int restoredRows;  // rows of the board restored with a block on column 0
    };
    // n rows of a block on column 0 and seven free cells.
    auto rows = [](int n) {
        std::string out;
        for (int r = 0; r < n; ++r) {
            out += r ? ",[" : "[";
            out += "[true,true,0,0,2]";
            for (int c = 1; c < 8; ++c)
                out += ",[false,false,0,0,-1]";
            out += "]";
        }
        return out;
    };
    // Rows ahead of the bad spot are kept. Of nine rows, the eight that the board has are
    // restored. A one-value cell in row 2 leaves rows 0 and 1, so 2, and index 99 in row 1 leaves
    // just row 0, so 1. In the wrong-types case the first flag is a string and reads as false, so
    // no block appears. The last case nests 5000 arrays, which the reader has to survive without
    // running out of stack.
    const Case cases[] = {
        {"more rows than the board", R"({"MapData":[)" + rows(9) + R"(],"Score":7})", 8},
        {"a short cell in row 2",
         R"({"MapData":[[[true,true,0,0,2]],[[true,true,0,0,2]],[[true]]],"Score":7})", 2},
        {"a block index without a sprite",
         R"({"MapData":[[[true,true,0,0,2]],[[true,true,0,0,99]]]})", 1},
        {"wrong types read as false or 0",
         R"({"MapData":[[["yes",1,"a",null,"2"]]],"PanelData":"x"})", 0},
        {"a slot beyond the slots",
         R"({"MapData":[],"PanelData":[[false],[false],[false],[false]]})", 0},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreText(StoredKeys::MapInfo, c.json);
        Relaunch();
        int restored = 0;
        // Column 0 is enough, since each block in the cases above lies there.
        for (int r = 0; r < 8; ++r)
            restored += tile(0, r).isOnBlock() ? 1 : 0;
        EXPECT_EQ(restored, c.restoredRows);
    }
    StoreText(StoredKeys::MapInfo, "x");
    // Written straight to the preferences because StoreText would encode it into valid Base64.
    // HasMapData must then report no saved game although the key exists.
    Prefs::SetString(StoredKeys::MapInfo, "@@not base64@@");
    Prefs::Save();
    EXPECT_FALSE(Static::HasMapData());
    Relaunch();
    EXPECT_TRUE(gs().m_isGameOver) << "an unreadable saved game leaves the board idle";
}

}  // namespace
}  // namespace lb::test
