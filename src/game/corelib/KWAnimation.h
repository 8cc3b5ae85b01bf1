#pragma once
// KWAnimation: counts the number shown in a text towards a target, one step per frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/corelib/KWSingleton.h"

namespace lb {

class Text;

/// Number counters for texts. Unlike the other single-instance managers it is not kept across
/// scenes: its creation handler only clears its lists, and `Instance` records it.
class KWAnimation : public KWSingleton<KWAnimation> {
public:
    static constexpr std::string_view TypeName() { return "KWAnimation"; }

    /// Replaces both lists with empty ones.
    void Init();
    /// Counts `text` from `fromValue` to `toValue` over about `duration` seconds at 60 steps a
    /// second (at least one unit a step). A newer count on the same text replaces the older
    /// one at its next step. Equal values do nothing.
    void AnimateNumberUGUI(Text* text, int fromValue, int toValue, float duration,
                           const std::string& format);
    /// The same for a text-mesh text (this engine has one text type).
    void AnimateNumberTMPro(Text* text, int fromValue, int toValue, float duration,
                            const std::string& format) {
        AnimateNumberUGUI(text, fromValue, toValue, duration, format);
    }
    /// Formats a whole number with a numeric format: "" plain digits, "N0" / "#,0" / "#,##0"
    /// in groups of three separated as the device's locale does (KWMisc::ToNumberString),
    /// "D<n>" zero-padded to n digits; others as "".
    static std::string FormatNumber(int value, std::string_view format);

    /// Counters under way (one entry per started count, by object id).
    int runningCount() const { return int(_runningObjects.size()); }
    /// Replaced counters that have not stopped yet.
    int killCount() const { return int(_killObjects.size()); }

    /// The creation handler: only Init (the instance is not stored nor kept across scenes).
    void Awake() override { Init(); }

private:
    Routine Count(Ref<Text> text, long long objectId, int value, int toValue, int step,
                  std::string format);
    static bool RemoveOne(std::vector<long long>& list, long long id);

    std::vector<long long> _runningObjects;
    std::vector<long long> _killObjects;
};

}  // namespace lb
