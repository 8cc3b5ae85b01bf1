// The stage map at every screen shape, read from the real scene as laid out: the shipped map's
// buttons keep apart, on screen and under the header, and fill the room there (its width or
// its height), instead of a block at the top over an empty lower half.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/screens/StageScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/app/stages/StageManager.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

Box BoxOf(const RectTransform& rt) {
    Vec2 c[4];
    rt.GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
            std::max(c[0].y, c[2].y)};
}

class StageMapLayoutTest : public ScreensTest {};

TEST_F(StageMapLayoutTest, TheButtonsFillTheRoomUnderTheHeaderAtEveryShape) {
    const std::pair<int, int> sizes[] = {
        {540, 960}, {1080, 2400}, {1536, 2048}, {2048, 1536}, {960, 540}};
    for (const auto& size : sizes) {
        const int w = size.first, h = size.second;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Launch("en", "US", [this, w, h] {
            m_engine->device().SetScreenSize(w, h);
            m_engine->input().SetScreenHeight(float(h));
        });
        StageManager* sm = WithShippedStages();
        ASSERT_NE(sm, nullptr);
        const int count = int(sm->m_maps[0].pack.stages.size());
        ASSERT_GT(count, 9);
        sm->OpenStageMap(0);
        Seconds(0.5f);

        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const Vec3 low = camera->ScreenToWorldPoint({0, 0, 0});
        const Vec3 high = camera->ScreenToWorldPoint({float(w), float(h), 0});
        const Box screen{low.x, low.y, high.x, high.y};
        // What the stage map shows, by name.
        std::map<std::string, RectTransform*> shown;
        for (Graphic* g : m_engine->FindObjectsOfType<Graphic>())
            if (g->gameObject()->activeInHierarchy())
                shown[g->gameObject()->name()] = g->rectTransform();
        RectTransform* stars = shown["TextStars"];
        ASSERT_NE(stars, nullptr);
        const Box header = BoxOf(*stars);

        std::vector<Box> buttons;
        Box all{screen.right, screen.top, screen.left, screen.bottom};
        for (int n = 0; n < count; ++n) {
            RectTransform* button = shown[screens::StageButtonName(n)];
            ASSERT_NE(button, nullptr) << "stage " << n + 1 << " is not shown";
            const Box box = BoxOf(*button);
            EXPECT_GE(box.left, screen.left) << "stage " << n + 1;
            EXPECT_LE(box.right, screen.right) << "stage " << n + 1;
            EXPECT_GE(box.bottom, screen.bottom) << "stage " << n + 1;
            EXPECT_LT(box.top, header.bottom) << "stage " << n + 1 << " under the header";
            for (const Box& other : buttons)
                EXPECT_FALSE(box.left < other.right && other.left < box.right &&
                             box.bottom < other.top && other.bottom < box.top)
                    << "stage " << n + 1 << " overlaps another";
            buttons.push_back(box);
            all = {std::min(all.left, box.left), std::min(all.bottom, box.bottom),
                   std::max(all.right, box.right), std::max(all.top, box.top)};
        }
        // The room: from the header down to the screen's bottom, across the screen.
        const float roomHeight = header.bottom - screen.bottom;
        const float roomWidth = screen.width();
        EXPECT_TRUE(all.height() >= 0.75f * roomHeight || all.width() >= 0.75f * roomWidth)
            << "the buttons take " << all.width() << " x " << all.height() << " of a room of "
            << roomWidth << " x " << roomHeight;
        // Centred in the room, not left at its top.
        EXPECT_LT(std::abs((all.top - header.bottom) - (screen.bottom - all.bottom)),
                  0.1f * roomHeight)
            << "above " << header.bottom - all.top << ", below " << all.bottom - screen.bottom;
    }
}

}  // namespace
}  // namespace lb::test
