#pragma once
// AchievementReporter: the play achievements, reported to the game services as they are won.

#include <vector>

#include "engine/core/Component.h"
#include "sdk/core/Notifier.h"

namespace lb {

/// On the board: listens to its events and unlocks, through GameCenterManager's
/// ProgressAchievement, the achievements of `Define::AchieveMilestone`: the first clear, the
/// first combo, three lines at once, and scores of 1,000, 10,000 and 50,000. Reports go out
/// only while the player is signed in; each is sent at most once a run.
class AchievementReporter : public Component {
public:
    /// The scores that unlock the fourth to sixth achievements.
    static constexpr int kScores[3] = {1000, 10000, 50000};

    void Awake() override;

private:
    void Unlock(int index);

    std::vector<Subscription> m_subscriptions;
    bool m_sent[6] = {};
};

}  // namespace lb
