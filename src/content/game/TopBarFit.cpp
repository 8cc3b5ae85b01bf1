#include "content/game/TopBarFit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Text.h"

namespace lb::game {

namespace {

/// The room kept between the score's box and its neighbours, in world units.
constexpr float kGap = 14;
/// The widest the best score is drawn before its font steps down, where the score needs the
/// room (a seven-digit number at full size is wider).
constexpr float kBestMostWidth = 130;
/// Font sizes go down in these steps, to no less than these.
constexpr float kFontStep = 2;
constexpr float kScoreLeastFont = 20;
constexpr float kBestLeastFont = 14;

float TextWidth(const Text& t, float fontSize) {
    return TextMeasurer::Current()
        .Measure(t.text(), fontSize, t.fontStyle == FontStyle::Bold, t.richText, 0)
        .x;
}

/// The largest of `most`, `most - step`, ... (no less than `least`) at which `t` is no wider
/// than `width`.
float FittingFontSize(const Text& t, float most, float least, float width) {
    const float full = TextWidth(t, most);
    if (full <= width)
        return most;
    // The width grows about in step with the size: start near the answer, then make sure.
    float size = std::floor(most * width / full / kFontStep) * kFontStep;
    size = std::clamp(size, least, most);
    while (size > least && TextWidth(t, size) > width)
        size = std::max(least, size - kFontStep);
    return size;
}

/// The left and right edges of a box, in world units.
std::pair<float, float> Edges(const RectTransform& rt) {
    Vec2 corners[4];
    rt.GetWorldCorners(corners);
    return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
}

/// Gives a left-aligned text's box the width of its text, its left edge at `left` (in its
/// anchored position's terms); returns the box's right edge in world units.
float FitLeftAligned(Text& t, float left) {
    RectTransform* rt = t.rectTransform();
    const float width = std::ceil(TextWidth(t, t.fontSize));
    rt->SetSizeDelta({width, rt->sizeDelta().y});
    rt->SetAnchoredPosition({left + width / 2, rt->anchoredPosition().y});
    return Edges(*rt).second;
}

}  // namespace

void TopBarFit::Start() {
    if (Text* score = m_score.get()) {
        m_scoreFont = score->fontSize;
        m_scoreWidth = score->rectTransform()->sizeDelta().x;
    }
    if (Text* best = m_best.get()) {
        m_bestFont = best->fontSize;
        const RectTransform* rt = best->rectTransform();
        m_bestLeft = rt->anchoredPosition().x - rt->sizeDelta().x / 2;
    }
    if (Text* label = m_bestLabel.get()) {
        const RectTransform* rt = label->rectTransform();
        m_labelLeft = rt->anchoredPosition().x - rt->sizeDelta().x / 2;
    }
    Fit();
}

void TopBarFit::LateUpdate() {
    Fit();
}

void TopBarFit::Fit() {
    Text* score = m_score.get();
    Text* best = m_best.get();
    RectTransform* bar = rectTransform();
    if (!score || !best || !bar || m_scoreFont <= 0)
        return;
    const float barWidth = bar->rect().width;
    if (barWidth == m_fitBarWidth && score->text() == m_fitScore && best->text() == m_fitBest)
        return;
    m_fitBarWidth = barWidth;
    m_fitScore = score->text();
    m_fitBest = best->text();

    RectTransform* scoreRt = score->rectTransform();
    const auto [scoreLeft, scoreRight] = Edges(*scoreRt);
    const float centre = (scoreLeft + scoreRight) / 2;
    const float worldPerUnit = std::max(1e-4f, std::fabs(scoreRt->lossyScale().x));

    // The best score and its label at the left end: the best score as wide as it likes where
    // that leaves the score its full size, else no wider than the most.
    const float bestLeft = Edges(*best->rectTransform()).first;
    const float scoreFull = TextWidth(*score, m_scoreFont) * worldPerUnit;
    const float bestRoom = (centre - scoreFull / 2 - kGap - bestLeft) / worldPerUnit;
    best->fontSize =
        FittingFontSize(*best, m_bestFont, kBestLeastFont, std::max(kBestMostWidth, bestRoom));
    float sideRight = FitLeftAligned(*best, m_bestLeft);
    if (Text* label = m_bestLabel.get())
        sideRight = std::max(sideRight, FitLeftAligned(*label, m_labelLeft));

    // The score centred between them and the pause button, as wide as both sides allow.
    const float pauseLeft = m_pause ? Edges(*m_pause).first : Edges(*bar).second;
    const float half = (std::min(centre - sideRight, pauseLeft - centre) - kGap) / worldPerUnit;
    const float width = std::clamp(std::floor(2 * half), 0.0f, m_scoreWidth);
    scoreRt->SetSizeDelta({width, scoreRt->sizeDelta().y});
    score->fontSize = FittingFontSize(*score, m_scoreFont, kScoreLeastFont, width);
}

}  // namespace lb::game
