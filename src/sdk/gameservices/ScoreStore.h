#pragma once
// ScoreStore: the local game-services profile, scores and achievements, kept in SQLite.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace lb {

/// One leaderboard row: a player's best score on a board.
struct ScoreRow {
    std::string player;
    int64_t best = 0;
};

/// One achievement's progress.
struct AchievementRow {
    std::string id;
    double percent = 0;
    /// The name the console lists it under (empty: shown by its id).
    std::string name;
};

/// `<data dir>/gameservices.sqlite`. Every value is bound, never spliced into SQL. A store that
/// cannot be opened works as an empty one that records nothing (logged once).
class ScoreStore {
public:
    explicit ScoreStore(const std::filesystem::path& file);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    /// The profile remembered as signed in, if any.
    std::optional<std::string> SignedInPlayer() const;
    /// Remembers (or forgets, with an empty name) the signed-in profile.
    bool SetSignedInPlayer(const std::string& player);

    /// Records one score report.
    bool AddScore(const std::string& board, const std::string& player, int64_t score, double at);
    /// The best score of each player on the board, highest first, at most `limit` rows.
    std::vector<ScoreRow> TopScores(const std::string& board, int limit) const;
    /// The board reported to most recently, or empty.
    std::string LatestBoard() const;

    /// Raises an achievement's progress (it never goes down); percent clamped to 0..100.
    bool SetProgress(const std::string& id, double percent, double at);
    std::vector<AchievementRow> Achievements() const;

private:
    bool Exec(const char* sql) const;

    sqlite3* m_db = nullptr;
};

}  // namespace lb
