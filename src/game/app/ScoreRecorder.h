#pragma once
// ScoreRecorder: what a score change means beyond the board - the stored best score, the
// analytics events and the leaderboard report.

#include <vector>

#include "engine/core/Component.h"
#include "sdk/core/Notifier.h"

namespace lb {

struct ScoreStep;

/// Hears the board's score changes: a new best score goes to the player record (saved at
/// once) and to analytics as "Set Best Score", every new score to analytics as "Set Score"
/// and, while the player is signed in, to the leaderboard. Subscribes to the game scene's
/// board when created.
class ScoreRecorder : public Component {
public:
    void Awake() override;

    /// Records one addition to the score.
    static void Record(const ScoreStep& step);

private:
    std::vector<Subscription> m_subscriptions;
};

}  // namespace lb
