// The UI draw list: layer and tree order, canvas-group alpha, what is left out, image fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShapeHistory.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

namespace lb {
namespace {

// Builds the draw list from a small UI tree and compares its commands with the expected order,
// colours, rectangles and transforms. Most tests tag images by their red channel, so an order
// reads as a list of ids, and rebuild after each change to the tree. Build() steps no frame, so a
// change must show in the very next list. The last test does step frames, because it checks a mark
// that depends on what earlier frames looked like.
class DrawListTest : public test::UiTest {
protected:
    DrawList Build() {
        DrawList dl;
        BuildDrawList(*m_engine, dl);
        return dl;
    }
    // Each image gets a distinct red channel so the commands can be told apart.
    Image* Tagged(int id, GameObject* parent = nullptr) {
        // Id 7 gets red 0.07, which Ids() turns back into 7. A test that sets the colour again
        // must repeat this red or the tag is lost.
        Image* img = MakeImage("img" + std::to_string(id), {0, 0}, {10, 10}, parent);
        img->SetColor({id / 100.0f, 1, 1, 1});
        return img;
    }
    static std::vector<int> Ids(const DrawList& dl) {
        std::vector<int> out;
        // Rounded, not truncated, because id / 100 is rarely exact in a float and could come back
        // just under the id.
        for (auto& c : dl.commands)
            out.push_back(Mathf::RoundToInt(c.color.r * 100));
        return out;
    }
};

TEST_F(DrawListTest, TreeOrderThenSortingLayers) {
    Image* a = Tagged(1);
    Tagged(2, a->gameObject());
    Image* b = Tagged(3);
    Tagged(4, b->gameObject());
    Image* c = Tagged(5);
    // Depth first, a parent before its children: 2 sits under 1, and 4 under 3.
    EXPECT_EQ(Ids(Build()), (std::vector<int>{1, 2, 3, 4, 5}));

    // The nested canvas takes its whole subtree along: 3 and its child 4 leave their place before
    // 5 and are drawn at order 2.
    auto* layer = b->gameObject()->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 2;
    EXPECT_EQ(Ids(Build()), (std::vector<int>{1, 2, 5, 3, 4}));

    // Another root canvas drawn at order 1 goes between; one at order 3 above everything.
    GameObject* second = GameObject::CreateUI("Canvas2");
    second->AddComponent<Canvas>()->sortingOrder = 1;
    Tagged(6, second);
    GameObject* third = GameObject::CreateUI("Canvas3");
    third->AddComponent<Canvas>()->sortingOrder = 3;
    Tagged(7, third);
    EXPECT_EQ(Ids(Build()), (std::vector<int>{1, 2, 5, 6, 3, 4, 7}));

    layer->overrideSorting = false;  // back into its parent's layer, in tree order
    // Only 5 moves within the canvas. 3 and 4 are back in tree order although sortingOrder is
    // still 2, since it counts only with overrideSorting.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(Ids(Build()), (std::vector<int>{5, 1, 2, 3, 4, 6, 7}));
}

// Neither canvas sets a sorting order, so they tie. Image 9 is made before image 1 yet comes last,
// so the order does not follow the making of the images.
TEST_F(DrawListTest, PersistentCanvasDrawsAfterTheActiveSceneOnTies) {
    GameObject* kept = GameObject::CreateUI("Overlay");
    kept->AddComponent<Canvas>();
    Tagged(9, kept);
    GameObject::DontDestroyOnLoad(kept);
    Tagged(1);
    EXPECT_EQ(Ids(Build()), (std::vector<int>{1, 9}));
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownAndTransparentItemsAreLeftOut) {
    GameObject* panel = GameObject::CreateUI("panel", canvasObject->transform());
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    Image* img = Tagged(1, panel);
    // The red stays 0.01 to keep the tag; only the alpha changes, so the panel's group should give
    // 0.8 * 0.5 = 0.4.
    img->SetColor({0.01f, 1, 1, 0.8f});
    GameObject* inner = GameObject::CreateUI("inner", panel->transform());
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* deep = Tagged(2, inner);
    // The image's own alpha is 1 and it sits under two groups, so 0.5 * 0.5 = 0.25 is expected
    // even though it draws in its own layer.
    auto* nested = deep->gameObject()->AddComponent<Canvas>();  // groups reach nested layers
    nested->overrideSorting = true;
    Tagged(3)->SetColor({0.03f, 1, 1, 0});  // fully transparent

    DrawList dl = Build();
    ASSERT_EQ(Ids(dl), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(dl.commands[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(dl.commands[1].color.a, 0.25f);

    // An outer alpha of 0 empties the list, nested layer included. With it back at 1, the list
    // must be empty for another reason: one image is disabled and the other's object inactive.
    outer->SetAlpha(0);
    EXPECT_TRUE(Build().commands.empty());
    outer->SetAlpha(1);
    deep->SetEnabled(false);
    img->gameObject()->SetActive(false);
    EXPECT_TRUE(Build().commands.empty());
}

TEST_F(DrawListTest, ImagesCarryFillGrayscaleSlicingAndTheirWorldPlacement) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 20;
    sprite->height = 10;
    Image* img = MakeImage("bar", {100, 50}, {200, 40});
    img->SetSprite(sprite);
    img->SetType(Image::Type::Filled);
    // Out of range on purpose: the setter clamps 1.5 to 1.
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1);
    img->SetFillAmount(0.25f);
    auto mat = std::make_shared<Material>();
    mat->SetFloat("_GrayscaleAmount", 1);
    img->SetMaterial(mat);
    img->transform()->SetLocalScale({2, 2, 1});

    DrawList dl = Build();
    ASSERT_EQ(dl.commands.size(), 1u);
    const DrawCommand& c = dl.commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Image);
    EXPECT_EQ(c.sprite, sprite);
    EXPECT_EQ(c.fillAmount, 0.25f);
    EXPECT_EQ(c.grayscale, 1);
    EXPECT_FALSE(c.sliced);
    // The rectangle is local and unscaled, 200 x 40 about a centred pivot. The scale of 2 shows
    // only in the world transform, where one local unit to the right lands at 100 + 2.
    EXPECT_EQ(c.rect, (Rect{-100, -20, 200, 40}));
    EXPECT_EQ(c.world.Apply({0, 0}), Vec2(100, 50));
    EXPECT_EQ(c.world.Apply({1, 0}), Vec2(102, 50));

    // A filled image with nothing filled gives no command. As Sliced it is drawn again with a fill
    // of 1, because the stored 0 applies only to Filled.
    img->SetFillAmount(0);
    EXPECT_TRUE(Build().commands.empty());
    img->SetType(Image::Type::Sliced);
    EXPECT_TRUE(Build().commands[0].sliced);
    EXPECT_EQ(Build().commands[0].fillAmount, 1);

    img->SetType(Image::Type::Simple);
    img->preserveAspect = true;  // 2:1 sprite in a 5:1 rect: narrowed about the pivot
    // The height of 40 is the limit, so a 2:1 sprite gets a width of 80, from -40 to 40 around the
    // pivot.
    EXPECT_EQ(Build().commands[0].rect, (Rect{-40, -20, 80, 40}));
}

TEST_F(DrawListTest, TextsCarryTheirStyleAndEmptyTextsAreLeftOut) {
    GameObject* go = GameObject::CreateUI("label", canvasObject->transform());
    auto* t = go->AddComponent<Text>();
    // A Text that has not been given a string yet adds no command.
    EXPECT_TRUE(Build().commands.empty());
    t->SetText("Loading <size=30>50</size>%");
    t->fontSize = 40;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleRight;
    t->horizontalWrap = false;
    t->SetColor(Color::Hex(0xFF0000));
    DrawList dl = Build();
    ASSERT_EQ(dl.commands.size(), 1u);
    const DrawCommand& c = dl.commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Text);
    // The markup travels in the command as written; it is not split into runs at this stage.
    EXPECT_EQ(c.text, "Loading <size=30>50</size>%");
    EXPECT_EQ(c.fontSize, 40);
    EXPECT_EQ(c.fontStyle, FontStyle::Bold);
    EXPECT_EQ(c.alignment, TextAnchor::MiddleRight);
    EXPECT_FALSE(c.wrap);
    EXPECT_EQ(c.color, Color::Hex(0xFF0000));
    EXPECT_EQ(c.sprite, nullptr);
}

TEST_F(DrawListTest, PlacementMatchesTheTransformsInDeepTrees) {
    GameObject* panel = GameObject::CreateUI("panel", canvasObject->transform());
    panel->rectTransform()->SetAnchors({0.1f, 0.2f}, {0.9f, 0.6f});
    panel->rectTransform()->SetPivot({0.25f, 0.75f});
    panel->rectTransform()->SetSizeDelta({-20, 30});
    panel->rectTransform()->SetAnchoredPosition({15, -40});
    panel->transform()->SetLocalEulerAngles({0, 0, 30});
    GameObject* plain = GameObject::Create("plain", panel->transform());  // no rectangle
    plain->transform()->SetLocalPosition({7, 9, 0});
    plain->transform()->SetLocalScale({1.5f, 0.5f, 1});
    GameObject* inner = GameObject::CreateUI("inner", plain->transform());
    inner->rectTransform()->SetAnchors({0, 0}, {1, 1});
    inner->rectTransform()->SetSizeDelta({40, 40});
    GameObject* leaf = GameObject::CreateUI("leaf", panel->transform());
    leaf->rectTransform()->SetAnchors({1, 0}, {1, 1});
    leaf->rectTransform()->SetPivot({0, 0});
    leaf->rectTransform()->SetAnchoredPosition({3, 4});
    leaf->transform()->SetLocalEulerAngles({0, 0, -45});
    // In the order the list should draw them, since commands are matched to objects by index:
    // panel, then inner through the plain object, then leaf.
    GameObject* objects[] = {panel, inner, leaf};
    for (GameObject* o : objects)
        o->AddComponent<Image>();

    DrawList dl = Build();
    ASSERT_EQ(dl.commands.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Affine2 want = objects[i]->transform()->localToWorld();
        const Affine2& got = dl.commands[i].world;
        // Three points that are not on one line fix an affine transform completely, so matching
        // them compares rotation, scale and position at once.
        for (const Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}}) {
            EXPECT_NEAR(got.Apply(p).x, want.Apply(p).x, 1e-3f) << objects[i]->name();
            EXPECT_NEAR(got.Apply(p).y, want.Apply(p).y, 1e-3f) << objects[i]->name();
        }
        EXPECT_EQ(dl.commands[i].rect, objects[i]->rectTransform()->rect()) << objects[i]->name();
    }
}

// Calls BuildDrawList directly because Build() starts from a new list each time. A leftover third
// command would show as an extra id after 2 and 3. No frame is stepped after Destroy, so the image
// must be gone from the list at once.
TEST_F(DrawListTest, ReusedListDropsLastFramesExtraCommands) {
    for (int i = 1; i <= 3; ++i)
        Tagged(i);
    DrawList dl;
    BuildDrawList(*m_engine, dl);
    ASSERT_EQ(dl.commands.size(), 3u);
    Destroy(canvasObject->transform()->GetChild(0)->gameObject());
    BuildDrawList(*m_engine, dl);
    EXPECT_EQ(Ids(dl), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST_F(DrawListTest, AScaleOrTurnThatChangesMarksTheCommandResizingUntilItSettles) {
    Image* img = Tagged(1);
    Transform* t = img->transform();
    // The renderer follows each graphic's commands from frame to frame.
    ShapeHistory history;
    // Marks a new list for the current frame without stepping, so it can be called twice in one
    // frame; resizing() steps a frame first.
    auto marked = [&] {
        DrawList dl = Build();
        history.Mark(dl, Time::frameCount());
        return dl.commands.at(0).resizing;
    };
    auto resizing = [&] {
        m_engine->StepFrames(1);
        return marked();
    };
    EXPECT_FALSE(resizing()) << "first seen";
    EXPECT_FALSE(resizing()) << "standing still";
    for (int i = 1; i <= 4; ++i) {
        // Scales of 1.1, 1.2, 1.3 and 1.4, so each frame differs from the one before.
        t->SetLocalScale({1 + 0.1f * float(i), 1 + 0.1f * float(i), 1});
        EXPECT_TRUE(resizing()) << "growing, frame " << i;
    }
    t->SetLocalEulerAngles({0, 0, 30});
    EXPECT_TRUE(resizing()) << "turning";
    // Built twice in one frame (a screenshot after the frame), it says the same.
    EXPECT_TRUE(marked());
    t->SetLocalPosition({40, 0, 0});  // moving alone is not resizing
    // The mark outlasts the turn by two unchanged frames and is gone on the third. Had the move
    // counted as a change, that third frame would still be marked.
    EXPECT_TRUE(resizing());
    EXPECT_TRUE(resizing());
    EXPECT_FALSE(resizing()) << "settled after two frames";
    EXPECT_EQ(Build().commands.at(0).source, uint64_t(img->instanceId()));
    // Build() alone never runs the history, so the flag stays false until Mark() sets it.
    EXPECT_FALSE(Build().commands.at(0).resizing) << "the UI itself gives no hint";
}

}  // namespace
}  // namespace lb
