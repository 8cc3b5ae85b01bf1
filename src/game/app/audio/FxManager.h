#pragma once
// FxManager: the sound-effect service; one fresh player per effect, with two rules against
// stacking.

#include <memory>
#include <string_view>
#include <vector>

#include "game/corelib/KWSingleton.h"
#include "game/corelib/PrefabTemplate.h"

namespace lb {

class AudioClip;

/// Plays each effect on a fresh, self-destroying player made from `m_fxSoundObjc`, when the
/// stored "IsFxOn" is 1. A clip other than the block-break one cannot start again within 0.1
/// seconds (game time) of its last start; the block-break clip never plays twice at once.
class FxManager : public KWSingleton<FxManager> {
public:
    /// The name of the object the accessor creates.
    static constexpr std::string_view TypeName() { return "FxManager"; }

    /// The effect player's template (an FxSound and its audio player); none: no effect plays.
    PrefabTemplate m_fxSoundObjc;
    /// A placed piece that clears no line.
    std::shared_ptr<AudioClip> m_blockFix;
    /// A placed piece that clears lines; one at a time.
    std::shared_ptr<AudioClip> m_breakBlock;
    /// The clears' escalation, by combo step (0 to 4) and lines (one; two or more): index
    /// 2 x step + (lines >= 2). Any of them counts as the block-break sound (one at a time).
    std::vector<std::shared_ptr<AudioClip>> m_breakSteps;

    /// The break sound of a clear of `lines` lines at combo `combo` (1 for the first clear in
    /// a row): a whole tone higher per step, up to four, layered for two lines or more;
    /// m_breakBlock where the escalation is not wired.
    std::shared_ptr<AudioClip> BreakClip(int lines, int combo) const;
    /// True for the block-break sound and its escalation.
    bool IsBreak(const std::shared_ptr<AudioClip>& clip) const;
    /// A piece picked up.
    std::shared_ptr<AudioClip> m_pickBlock;
    /// Every button, and the game reset.
    std::shared_ptr<AudioClip> m_click;
    /// A piece released without being placed.
    std::shared_ptr<AudioClip> m_clickCancel;
    /// The game start.
    std::shared_ptr<AudioClip> m_startGame;
    /// A new best score at game over.
    std::shared_ptr<AudioClip> m_gameOverCheer;
    /// The new-record animation.
    std::shared_ptr<AudioClip> m_impact;
    /// No piece fits any more.
    std::shared_ptr<AudioClip> m_noPlace;

    /// Holds the block-break clip while a block-break sound plays.
    std::vector<std::shared_ptr<AudioClip>> m_playingClip;
    /// The clips started within the last 0.1 seconds.
    std::vector<std::shared_ptr<AudioClip>> m_sameTimeClip;

    /// Plays `clip` at `volume` (0 to 1); with `delay` above 0 it fades out over 0.3 seconds
    /// starting `delay` seconds after it starts. Silent without a template, a clip, or with
    /// the effects switch off.
    void PlayFx(const std::shared_ptr<AudioClip>& clip, float volume, float delay);
    /// PlayFx(m_click, 1, 0).
    void PlayClick();
    /// Empties m_sameTimeClip at once.
    void ClearSameTimeClips();
};

}  // namespace lb
