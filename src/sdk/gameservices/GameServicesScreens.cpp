/*
 * Builds the sign-in overlay and the leaderboard and achievements screens from shared overlay
 * parts, and returns each root object for the caller to keep and destroy. The two list screens
 * start from one common frame, which passes its card back through a pointer, and then stack their
 * rows down that card. The sign-in overlay lays out a smaller card of its own. Buttons and the
 * back key only run the callbacks passed in, and the rows show the data as it stood when the
 * screen opened.
 */
#include "sdk/gameservices/GameServicesScreens.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/BackKeyCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/OverlayKit.h"

namespace lb {

using overlay::Palette;

namespace {
// A screen: backdrop, framed card with a title, and a close button at the bottom.
GameObject* Screen(Transform* parent, const StandInTexts& tr, const char* name,
                   const std::string& title, const std::string& subtitle,
                   std::function<void()> onClose, Transform** card) {
    GameObject* root = overlay::CreateCanvas(name, overlay::kServicesOrder, parent);
    overlay::Backdrop(root->transform(), Palette::Backdrop());
    Transform* c =
        overlay::FramedPanel(root->transform(), "Card", Palette::Panel(), {580, 940}, {0, 0})
            ->transform();
    overlay::Label(c, "Title", title, 46, Palette::Title(), {520, 60}, {0, 420}, true);
    overlay::Label(c, "Subtitle", subtitle, 22, Palette::Label(), {520, 30}, {0, 375});
    // The back key gets a copy of the callback and the button below takes the original by move. In
    // the other order the back key could be left with an empty function.
    root->AddComponent<BackKeyCapture>()->onBack = onClose;
    overlay::PillButton(c, "GameServicesClose", tr("Close"), Palette::Gold(), Palette::Ink(),
                        {260, 84}, {0, -405}, std::move(onClose));
    *card = c;
    return root;
}

// Groups digits in threes from the right by putting a comma wherever the number of digits still to
// come is a multiple of three. For 1234567 that is before index 1 (six left) and index 4 (three
// left), giving 1,234,567. The test on `i` stops 123456 from starting with a comma, and the sign
// is added last so that it is not counted as a digit.
std::string Thousands(int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}
}  // namespace

// Neither callback is wrapped with any closing step: the overlay stays until its owner destroys
// it, which DesktopGameServices does in FinishSignIn.
Ref<GameObject> OpenSignInOverlay(Transform* parent, const StandInTexts& tr,
                                  const std::string& player, std::function<void()> onSignIn,
                                  std::function<void()> onCancel) {
    GameObject* root =
        overlay::CreateCanvas("GameServicesSignInOverlay", overlay::kServicesOrder, parent);
    overlay::Backdrop(root->transform(), Palette::Backdrop());
    GameObject* card =
        overlay::FramedPanel(root->transform(), "Card", Palette::Panel(), {520, 580}, {0, 0});
    Transform* c = card->transform();
    overlay::Label(c, "Title", tr("Game Services"), 42, Palette::Title(), {460, 56}, {0, 235},
                   true);
    overlay::Label(c, "Prompt", tr("Sign in to keep your scores and achievements"), 22,
                   Palette::Label(), {440, 60}, {0, 178});
    GameObject* avatar = overlay::Panel(c, "Avatar", Palette::Cyan(), {120, 120}, {0, 75}, 60);
    avatar->GetComponent<Image>()->raycastTarget = false;
    const std::string name = ValidUtf8(player);
    overlay::Label(avatar->transform(), "Initial", name.substr(0, 1), 60, Palette::Ink(),
                   {120, 120}, {0, 0}, true);
    overlay::Label(c, "Player", name, 30, Palette::Title(), {440, 44}, {0, -20}, true);
    overlay::PillButton(c, "GameServicesSignIn", tr("Sign in"), Palette::Gold(), Palette::Ink(),
                        {300, 84}, {0, -115}, std::move(onSignIn));
    // The back key counts as Cancel. It copies the callback, so this has to come before the Cancel
    // button moves it away.
    root->AddComponent<BackKeyCapture>()->onBack = onCancel;
    overlay::PillButton(c, "GameServicesCancel", tr("Cancel"), Palette::Row(), Palette::Label(),
                        {300, 70}, {0, -210}, std::move(onCancel));
    return root;
}

Ref<GameObject> OpenLeaderboardScreen(Transform* parent, const StandInTexts& tr,
                                      const std::string& board, const std::vector<ScoreRow>& rows,
                                      const std::string& player, std::function<void()> onClose) {
    // Screen sets this to the card, the parent of everything added below.
    Transform* c = nullptr;
    const std::string period = tr("All time");
    // Without a board the subtitle is just the period. The escaped bytes are a middle dot in
    // UTF-8, and the space after them ends the hex escape, which would otherwise take in any hex
    // digits that follow.
    GameObject* root = Screen(parent, tr, "GameServicesLeaderboard", tr("Leaderboard"),
                              board.empty() ? period : period + " \xC2\xB7 " + tr(ValidUtf8(board)),
                              std::move(onClose), &c);
    if (rows.empty())
        overlay::Label(c, "Empty", tr("No scores yet. Play a game!"), 28, Palette::Label(),
                       {480, 60}, {0, 60});
    // Rows are 56 high at a pitch of 64, which leaves a gap of 8: row 0 sits at 310, row 1 at 246,
    // row 2 at 182.
    const float top = 310, pitch = 64;
    for (size_t i = 0; i < rows.size() && i < size_t(kLeaderboardRows); ++i) {
        // The player's own row is found by name alone, so each row with that name is highlighted.
        const bool mine = rows[i].player == player;
        const Vec2 pos{0, top - pitch * float(i)};
        GameObject* row =
            overlay::Panel(c, "LeaderboardRow" + std::to_string(i),
                           mine ? Palette::Rim() : Palette::Row(), {520, 56}, pos, 16);
        row->GetComponent<Image>()->raycastTarget = false;
        Transform* r = row->transform();
        if (mine)
            overlay::Panel(r, "PlayerMark", Palette::Gold(), {8, 40}, {-248, 0}, 4)
                ->GetComponent<Image>()
                ->raycastTarget = false;
        const Color text = mine ? Palette::Gold() : Palette::Title();
        // The rank is simply the place in `rows`, so the caller must pass them best first; equal
        // scores get different ranks.
        overlay::Label(r, "Rank", std::to_string(i + 1), 26,
                       i < 3 ? Palette::Gold() : Palette::Label(), {60, 56}, {-205, 0}, true);
        overlay::Label(r, "Name", ValidUtf8(rows[i].player), 26, text, {260, 56}, {-30, 0}, mine,
                       TextAnchor::MiddleLeft);
        overlay::Label(r, "Score", Thousands(rows[i].best), 28, text, {180, 56}, {150, 0}, true,
                       TextAnchor::MiddleRight);
    }
    return root;
}

Ref<GameObject> OpenAchievementsScreen(Transform* parent, const StandInTexts& tr,
                                       const std::vector<AchievementRow>& rows,
                                       std::function<void()> onClose) {
    int unlocked = 0;
    // Counts over all rows, including those past the eight drawn below: with 12 rows the subtitle
    // says "of 12".
    for (auto& r : rows)
        unlocked += r.percent >= 100 ? 1 : 0;
    Transform* c = nullptr;
    GameObject* root = Screen(
        parent, tr, "GameServicesAchievements", tr("Achievements"),
        tr.Format("{0} of {1} unlocked", std::to_string(unlocked), std::to_string(rows.size())),
        std::move(onClose), &c);
    if (rows.empty())
        overlay::Label(c, "Empty", tr("No achievements yet"), 28, Palette::Label(), {480, 60},
                       {0, 60});
    const float top = 300, pitch = 84;
    // Eight rows are what the card has room for. The last sits at 300 - 7 * 84 = -288, while a
    // ninth would land at -372 and run into the Close button at -405.
    for (size_t i = 0; i < rows.size() && i < 8; ++i) {
        const bool done = rows[i].percent >= 100;
        GameObject* row = overlay::Panel(c, "AchievementRow" + std::to_string(i), Palette::Row(),
                                         {520, 74}, {0, top - pitch * float(i)}, 18);
        row->GetComponent<Image>()->raycastTarget = false;
        Transform* r = row->transform();
        overlay::Panel(r, "Medal", done ? Palette::Gold() : Palette::Rim(), {48, 48}, {-226, 0}, 24)
            ->GetComponent<Image>()
            ->raycastTarget = false;
        // A row without a name comes from an id that the listing lacks, or lists without a name.
        // The id is shown as it is, without a translation lookup.
        overlay::Label(r, "Name",
                       rows[i].name.empty() ? ValidUtf8(rows[i].id) : tr(ValidUtf8(rows[i].name)),
                       22, Palette::Title(), {300, 30}, {-40, 14}, true, TextAnchor::MiddleLeft);
        GameObject* bar = overlay::Panel(r, "Bar", Palette::Ink(), {300, 12}, {-40, -16}, 0);
        auto* fill = overlay::Panel(bar->transform(), "Fill",
                                    done ? Palette::Gold() : Palette::Cyan(), {300, 12}, {0, 0}, 0)
                         ->GetComponent<Image>();
        // The fill has the bar's full size and shows only a share of it, so progress is set
        // through the amount and not the width: 45 percent gives 0.45.
        fill->SetType(Image::Type::Filled);
        fill->SetFillAmount(float(rows[i].percent / 100.0));
        char pct[16];
        // Rounded down so that the text agrees with the colours: 99.7 reads 99% and stays unlit,
        // and 100% appears only once the achievement counts as unlocked.
        std::snprintf(pct, sizeof pct, "%d%%", int(std::floor(rows[i].percent)));
        overlay::Label(r, "Percent", pct, 26, done ? Palette::Gold() : Palette::Label(), {100, 56},
                       {200, 0}, true, TextAnchor::MiddleRight);
    }
    return root;
}

}  // namespace lb
