#pragma once
// UserInfo: the player record, stored under "UserData".

#include <string>

namespace lb {

/// The player record; saved whole as compact JSON, UTF-8, base64.
struct UserInfo {
    int m_coinCount = 0;
    int m_bestScore = 0;
    int m_rewardTime = 0;
    int m_playCount = 0;
    int m_newRecordCount = 0;
    int m_completedQuestCount = 0;
    int m_dailyCoinTime = 0;
    int m_dailyBonusTime = 0;
    bool m_isBg = true;
    bool m_isFx = true;
    bool m_isFirstTime = true;

    /// The record's JSON text, members in their stored order, compact.
    std::string ToJson() const;
    /// Reads the members of `json` in order; stops at the first malformed one (fields read
    /// before keep their new values). False when the text did not parse or a member was
    /// malformed.
    bool FromJson(std::string_view json);
};

}  // namespace lb
