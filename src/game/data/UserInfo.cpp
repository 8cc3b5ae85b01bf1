/*
 * Turns the player record into JSON and back. ToJson writes time stamps as decimal strings and the
 * other fields as plain numbers or booleans. FromJson works from a table that pairs each member
 * name with a kind and a destination field, so a new field needs an entry in both functions.
 * Fields are assigned as they are read, with no rollback on failure.
 */
#include "game/data/UserInfo.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/ParseWhole.h"
#include "game/corelib/SafeJson.h"

namespace lb {

namespace {

using nlohmann::json;

/// A JSON number truncated toward zero and clamped to 32 bits.
std::optional<int> Truncated(const json& v) {
    if (v.is_number_integer()) {
        const long long x = v.get<long long>();
        // Clamping before the cast makes large values saturate: 3000000000 becomes 2147483647.
        return int(std::clamp<long long>(x, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        if (std::isnan(d))
            return std::nullopt;
        // Clamped while still a double, since converting an out-of-range double to int is
        // undefined; -2.7 arrives here as -2.
        return int(std::clamp<double>(d, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    }
    return std::nullopt;
}

/// A string holding a decimal whole number (an optional minus sign, digits only).
std::optional<int> DecimalString(const json& v) {
    // A bare number is refused: "120" in quotes can be read, 120 without them cannot.
    if (!v.is_string())
        return std::nullopt;
    return ParseWhole<int>(v.get_ref<const std::string&>());
}

}  // namespace

std::string UserInfo::ToJson() const {
    // ordered_json keeps the members in the order they are written.
    nlohmann::ordered_json o;
    // The spelling must match the table in FromJson, or the coin count would be written and never
    // read back.
    o["CointCount"] = m_coinCount;
    o["BestScore"] = m_bestScore;
    o["RewardTime"] = std::to_string(m_rewardTime);
    o["PlayCount"] = m_playCount;
    o["NewRecordCount"] = m_newRecordCount;
    o["CompleteQuestCount"] = m_completedQuestCount;
    o["DailyCoinTime"] = std::to_string(m_dailyCoinTime);
    o["DailyBonusTime"] = std::to_string(m_dailyBonusTime);
    o["IsMusicOn"] = m_isBg;
    o["IsFxOn"] = m_isFx;
    o["IsFirstTime"] = m_isFirstTime;
    return o.dump();
}

bool UserInfo::FromJson(std::string_view text) {
    const std::optional<json> parsed = ParseJsonSafe(text);
    if (!parsed || !parsed->is_object())
        return false;
    const json& o = *parsed;
    enum class Kind { Number, Stamp, Bool };
    // Number and Stamp entries set i, Bool entries set b, and the other pointer is null, so the
    // kind must agree with the pointer given.
    struct Member {
        const char* name;
        Kind kind;
        int* i;
        bool* b;
    };
    const Member members[] = {
        {"CointCount", Kind::Number, &m_coinCount, nullptr},
        {"BestScore", Kind::Number, &m_bestScore, nullptr},
        {"RewardTime", Kind::Stamp, &m_rewardTime, nullptr},
        {"PlayCount", Kind::Number, &m_playCount, nullptr},
        {"NewRecordCount", Kind::Number, &m_newRecordCount, nullptr},
        {"CompleteQuestCount", Kind::Number, &m_completedQuestCount, nullptr},
        {"DailyCoinTime", Kind::Stamp, &m_dailyCoinTime, nullptr},
        {"DailyBonusTime", Kind::Stamp, &m_dailyBonusTime, nullptr},
        {"IsMusicOn", Kind::Bool, nullptr, &m_isBg},
        {"IsFxOn", Kind::Bool, nullptr, &m_isFx},
        {"IsFirstTime", Kind::Bool, nullptr, &m_isFirstTime},
    };
    // If only PlayCount is malformed, coin count, best score and reward time have their new
    // values, while the play count and the fields after it keep the old ones.
    for (const Member& m : members) {
        const json* v = JsonMember(o, m.name);
        // An absent or null member leaves its field as it was, so a record lacking some members
        // still loads.
        if (!v || v->is_null())
            continue;
        switch (m.kind) {
            case Kind::Number: {
                auto n = Truncated(*v);
                if (!n)
                    return false;
                *m.i = *n;
                break;
            }
            case Kind::Stamp: {
                auto n = DecimalString(*v);
                if (!n)
                    return false;
                *m.i = *n;
                break;
            }
            case Kind::Bool:
                if (!v->is_boolean())
                    return false;
                *m.b = v->get<bool>();
                break;
        }
    }
    return true;
}

}  // namespace lb
