// Layout groups place their children; content-size fitters size objects to their content.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/TextMeasurer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/UiFixture.h"

namespace lb {
namespace {

/// Every code point 10 units wide, lines 20 high: makes text sizes easy to predict.
class FixedMeasurer : public TextMeasurer {
public:
    // Only the byte count matters here, and the unnamed arguments are ignored. Bytes equal code
    // points for the ASCII strings in these tests, so "abcd" measures 40 x 20 and "hello" 50 x 20.
    Vec2 Measure(std::string_view text, float, bool, bool, float) const override {
        return {10.0f * static_cast<float>(text.size()), 20};
    }
};

class LayoutTest : public test::UiTest {
protected:
    // Runs after every test of this fixture, even one that installed no measurer, so a
    // FixedMeasurer set by one test does not carry over into the next.
    ~LayoutTest() override { TextMeasurer::Install(nullptr); }

    // Sets only a size, never a position, so any offset seen later comes from the layout or from
    // the test itself. A null parent means the fixture's canvas.
    GameObject* MakeBox(const std::string& name, Vec2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::CreateUI(name, (parent ? parent : canvasObject)->transform());
        go->rectTransform()->SetSizeDelta(size);
        return go;
    }
    /// World-space centre of an object's rectangle.
    static Vec2 Centre(GameObject* go) {
        const Rect r = go->rectTransform()->rect();
        // The rectangle is in the object's own space, so its centre is not the origin when the
        // pivot is off-centre, as with the top pivot in the fitter test. The transform then
        // carries it into world space.
        return go->transform()->TransformPoint(r.center());
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTop) {
    GameObject* list = MakeBox("list", {200, 400});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding that the expected positions subtract. The first two are
    // equal, so centred children stay at x = 0.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    // With control and expansion both off, the group only positions the children and their own
    // sizes go into the sums below.
    v->childControlWidth = v->childControlHeight = false;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    v->childAlignment = TextAnchor::UpperCenter;
    GameObject* a = MakeBox("a", {100, 50}, list);
    GameObject* b = MakeBox("b", {60, 30}, list);
    GameObject* skipped = MakeBox("skipped", {10, 10}, list);
    // This box and the inactive one sit between b and c on purpose: if either took up space, c
    // would land 10 + 5 = 15 lower than expected.
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* hidden = MakeBox("hidden", {10, 10}, list);
    hidden->SetActive(false);
    GameObject* c = MakeBox("c", {80, 40}, list);
    LayoutRebuilder::ForceRebuild(list->rectTransform());

    // The list spans y from 200 (top) to -200; the first child starts 20 below the top.
    EXPECT_EQ(Centre(a), Vec2(0, 200 - 20 - 25));
    // Each centre is the top edge minus everything above it minus half its own height, giving y =
    // 155 for a, 110 for b and 70 for c.
    EXPECT_EQ(Centre(b), Vec2(0, 200 - 20 - 50 - 5 - 15));
    EXPECT_EQ(Centre(c), Vec2(0, 200 - 20 - 50 - 5 - 30 - 5 - 20));
    EXPECT_EQ(skipped->rectTransform()->anchoredPosition(), Vec2(0, 0));
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthWhenControllingAndExpanding) {
    // Must be in place before the frame is stepped, because the label's preferred size comes from
    // measuring its text.
    TextMeasurer::Install(std::make_unique<FixedMeasurer>());
    GameObject* row = MakeBox("row", {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    // Keeps the children at their preferred heights of 20 and 60 instead of stretching them to the
    // row's 100. Width control and width expansion are left at their defaults, which this test
    // relies on being on.
    h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleLeft;
    // The 1 x 1 size is a throwaway: the group controls its children's sizes and overwrites it.
    GameObject* label = MakeBox("label", {1, 1}, row);
    label->AddComponent<Text>()->SetText("abcd");  // preferred 40 x 20
    GameObject* fixed = MakeBox("fixed", {1, 1}, row);
    auto* e = fixed->AddComponent<LayoutElement>();
    e->preferredWidth = 100;
    e->preferredHeight = 60;
    m_engine->StepFrames(1);  // root canvases lay out once per frame

    // 300 - 10 spacing - 140 preferred = 150 spare, half each.
    EXPECT_EQ(label->rectTransform()->size(), Vec2(40 + 75, 20));
    EXPECT_EQ(fixed->rectTransform()->size(), Vec2(100 + 75, 60));
    // The row starts at x = -150. The label is 115 wide, so its centre is at -92.5; the other box
    // is centred at 62.5 and ends exactly at the right edge, 150.
    EXPECT_EQ(Centre(label), Vec2(-150 + 57.5f, 0));
    EXPECT_EQ(Centre(fixed), Vec2(-150 + 115 + 10 + 87.5f, 0));
}

TEST_F(LayoutTest, GroupAlignsChildrenThatDoNotFill) {
    GameObject* row = MakeBox("row", {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::LowerRight;
    GameObject* a = MakeBox("a", {50, 20}, row);
    GameObject* b = MakeBox("b", {50, 40}, row);
    LayoutRebuilder::ForceRebuild(row->rectTransform());
    // The two boxes take 100 units together and end at x = 150, so they start at 50. Each rests on
    // the bottom edge by itself, which puts the centres at different heights, -40 and -30.
    EXPECT_EQ(Centre(a), Vec2(150 - 100 + 25, -50 + 10));
    EXPECT_EQ(Centre(b), Vec2(150 - 25, -50 + 20));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsChildren) {
    GameObject* content = MakeBox("content", {200, 10});
    // With the pivot on the top edge, a change of height leaves that edge at y = 300, so the
    // expected card position can be counted down from it.
    content->rectTransform()->SetPivot({0.5f, 1});  // grows downwards from its top edge
    content->rectTransform()->SetAnchoredPosition({0, 300});
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 10, 10};
    v->spacing = 4;
    // The cards are created with zero height; control lets the group give them their preferred 50.
    v->childControlHeight = true;
    v->childForceExpandHeight = false;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    // Only the height is fitted, so the width stays at 200.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        GameObject* card = MakeBox("card", {0, 0}, content);
        card->AddComponent<LayoutElement>()->preferredHeight = 50;
    }
    m_engine->StepFrames(1);
    EXPECT_EQ(content->rectTransform()->size(), Vec2(200, 10 + 3 * 50 + 2 * 4 + 10));
    // The third card has two cards with their gaps above it, 2 * (50 + 4) = 108, so its centre is
    // at y = 157.
    EXPECT_EQ(Centre(content->transform()->GetChild(2)->gameObject()),
              Vec2(0, 300 - 10 - 2 * 54 - 25));

    // A switched-off fitter leaves the size alone.
    fitter->SetEnabled(false);
    // A fourth card would need 178 + 54 = 232 if the fitter were still working.
    GameObject* extra = MakeBox("extra", {0, 0}, content);
    extra->AddComponent<LayoutElement>()->preferredHeight = 50;
    m_engine->StepFrames(1);
    EXPECT_EQ(content->rectTransform()->size().y, 178);
}

TEST_F(LayoutTest, FitterSizesTextToItsPreferredSize) {
    TextMeasurer::Install(std::make_unique<FixedMeasurer>());
    GameObject* label = MakeBox("label", {0, 0});
    label->AddComponent<Text>()->SetText("hello");
    // There is no layout group here: the Text on the same object supplies the preferred size the
    // fitter applies.
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    m_engine->StepFrames(1);
    EXPECT_EQ(label->rectTransform()->size(), Vec2(50, 20));
}

}  // namespace
}  // namespace lb
