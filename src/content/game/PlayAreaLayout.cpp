#include "content/game/PlayAreaLayout.h"

#include <algorithm>
#include <cmath>

#include "content/common/UiElements.h"
#include "content/game/GameLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "game/board/GameManager.h"
#include "game/corelib/ScreenSafeArea.h"
#include "game/services/ads/AdsManager.h"

namespace lb::game {

namespace {

// The reference layout (640 x 1136), top to bottom: a margin, the top bar, a gap, the board
// panel, a gap, the piece area, a margin.
constexpr float kTopMargin = 8;
constexpr float kBarHeight = 90;
constexpr float kBoardGap = 66;  // board to piece area, scaled with them
constexpr float kAreaHeight = kSlotSize.y;
// The gaps above the board and below the piece area shrink to these before the parts do.
constexpr float kMinGapAbove = 40;
constexpr float kMinGapBelow = 40;
// The reference's gaps above the board and below the piece area.
constexpr float kRefGapAbove =
    568 - kTopMargin - kBarHeight - (kBoardCentre.y + kBoardPanelSize / 2);
constexpr float kRefGapBelow = kSlotY - kAreaHeight / 2 + 568;
// Side margins of the board panel, and the most the board grows.
constexpr float kSideMargin = 26;
constexpr float kMaxScale = 1.6f;
// The hint button sits in the bottom right corner: beside the third slot where the screen is
// wide enough, else under the piece area, this far clear of it.
constexpr float kHintClearance = 8;
constexpr float kHintRight = content::kReferenceCanvas.x / 2 - kHintButtonPos.x +
                             kHintButtonSize / 2;  // its left side from the right edge
constexpr float kHintTop = content::kReferenceCanvas.y / 2 + kHintButtonPos.y +
                           kHintButtonSize / 2;  // its top from the bottom
constexpr float kSlotsHalfWidth = kSlotX[2] + kSlotSize.x / 2;

/// The parts' scale on a canvas of `canvas` size with `height` inside the safe area and
/// `gapBelow` kept under the piece area.
float FittingScale(Vec2 canvas, float height, float gapBelow) {
    const float scaled = kBoardPanelSize + kBoardGap + kAreaHeight;
    const float fixed = kTopMargin + kBarHeight + kMinGapAbove + gapBelow;
    const float byWidth = (canvas.x - 2 * kSideMargin) / kBoardPanelSize;
    const float byHeight = (height - fixed) / scaled;
    return std::clamp(std::min(byWidth, byHeight), 0.5f, kMaxScale);
}

}  // namespace

PlayLayout ComputePlayLayout(Vec2 canvas, float insetTop, float insetBottom) {
    const float top = canvas.y / 2 - insetTop;
    const float height = std::max(0.0f, canvas.y - insetTop - insetBottom);
    const float scaled = kBoardPanelSize + kBoardGap + kAreaHeight;
    // The hint button is pinned to the canvas's corner, outside the safe area's inset.
    float gapBelow = kMinGapBelow;
    float k = FittingScale(canvas, height, gapBelow);
    if (canvas.x / 2 - kHintRight < kSlotsHalfWidth * k + kHintClearance) {
        gapBelow = std::max(kMinGapBelow, kHintTop + kHintClearance - insetBottom);
        k = FittingScale(canvas, height, gapBelow);
    }
    const float fixed = kTopMargin + kBarHeight + kMinGapAbove + gapBelow;

    // Spare height: first as the reference shares it, the rest evenly over the four gaps.
    const float refAbove = kRefGapAbove - kMinGapAbove;
    const float refSpare = refAbove + std::max(0.0f, kRefGapBelow - gapBelow);
    const float spare = std::max(0.0f, height - fixed - scaled * k);
    const float refPart = std::min(spare, refSpare);
    const float above = refSpare > 0 ? refPart * refAbove / refSpare : 0;
    const float even = (spare - refPart) / 4;

    PlayLayout out;
    out.scale = k;
    const float barY = top - (kTopMargin + even) - kBarHeight / 2;
    const float boardTop = barY - kBarHeight / 2 - (kMinGapAbove + above + even);
    const float boardY = boardTop - kBoardPanelSize / 2 * k;
    const float slotY =
        boardY - kBoardPanelSize / 2 * k - (kBoardGap * k + even) - kAreaHeight / 2 * k;
    out.barY = std::round(barY);
    out.boardY = std::round(boardY);
    out.slotY = std::round(slotY);
    return out;
}

namespace {

/// The parts of the canvas the play state keeps clear: world units below its top edge (x:
/// outside the safe area, and the banner of `bannerPixels` under it) and above its bottom
/// edge (y: outside the safe area).
Vec2 SafeInsets(Vec2 canvas, int bannerPixels) {
    const Device& device = Engine::Get().device();
    const float screenHeight = float(device.screenHeight());
    const float pixelsPerUnit = screenHeight / std::max(1.0f, canvas.y);
    const Rect safe = ScreenSafeArea::GetSafeArea();  // pixels, y up from the bottom
    if (pixelsPerUnit <= 0)
        return {0, 0};
    Vec2 insets{float(std::max(0, bannerPixels)) / pixelsPerUnit, 0};
    if (safe.width > 0 && safe.height > 0) {
        insets.x += std::max(0.0f, screenHeight - (safe.y + safe.height)) / pixelsPerUnit;
        insets.y = std::max(0.0f, safe.y) / pixelsPerUnit;
    }
    return insets;
}

}  // namespace

void PlayAreaLayout::Apply() {
    RectTransform* canvas = m_canvas.get();
    if (!canvas)
        return;
    m_laidOutFor = canvas->rect().size();
    m_insets = SafeInsets(m_laidOutFor, m_bannerPixels);
    const PlayLayout layout = ComputePlayLayout(m_laidOutFor, m_insets.x, m_insets.y);
    if (RectTransform* bar = m_topBar.get())
        bar->SetAnchoredPosition({0, layout.barY});
    const Vec3 scale{layout.scale, layout.scale, 1};
    if (RectTransform* board = m_board.get()) {
        board->SetAnchoredPosition({0, layout.boardY});
        board->SetLocalScale(scale);
    }
    if (RectTransform* area = m_pieceArea.get()) {
        area->SetAnchoredPosition({0, layout.slotY});
        area->SetLocalScale(scale);
    }
    if (RectTransform* combo = m_combo.get())
        combo->SetAnchoredPosition({0, layout.boardY - kBoardCentre.y});
}

void PlayAreaLayout::Start() {
    // The banner shown at the top during play, in pixels (0 when banners are off).
    if (AdsManager* ads = AdsManager::Existing())
        m_bannerPixels = ads->GetBannerHeight();
}

void PlayAreaLayout::LateUpdate() {
    RectTransform* canvas = m_canvas.get();
    if (!canvas)
        return;
    const Vec2 size = canvas->rect().size();
    if (size == m_laidOutFor && SafeInsets(size, m_bannerPixels) == m_insets)
        return;
    Apply();
    // The tiles moved: measure their bounds again for the pointer.
    if (GameManager* gm = m_gameManager.get())
        gm->MeasureTileBounds();
}

}  // namespace lb::game
