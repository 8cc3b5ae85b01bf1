// A stage's top bar: the jewel beside the blocks-left count takes the colour of the layout's
// blocks on the board, stage by stage, and keeps it while they are cleared.
#include <bit>

#include <gtest/gtest.h>

#include "content/draw/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/app/stages/StageManager.h"
#include "game/board/Stage.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

class StageHudTest : public ScreensTest {
protected:
    Image* Jewel() {
        for (Image* image : m_engine->FindObjectsOfType<Image>())
            if (image->gameObject()->name() == "Jewel" && image->gameObject()->activeInHierarchy())
                return image;
        return nullptr;
    }
    /// The family of the layout block the stage's first goal bit names.
    int FirstGoalFamily() {
        const StageProgress* stage = gm().stage();
        const int bit = std::countr_zero(stage->goal);
        return gm().game()->board().at({bit % Board::kSize, bit / Board::kSize}).blockIndex;
    }
};

TEST_F(StageHudTest, TheBlocksLeftJewelTakesTheColourOfTheLayoutsBlocks) {
    StageManager* sm = WithShippedStages();
    ASSERT_NE(sm, nullptr);
    std::vector<int> families;
    for (int n : {0, 1, 2, 3, 4, 5}) {
        ASSERT_EQ(sm->StartStage("basic", n, false), "");
        Seconds(1.0f);
        ASSERT_NE(gm().stage(), nullptr) << "stage " << n;
        Image* jewel = Jewel();
        ASSERT_NE(jewel, nullptr);
        const int family = FirstGoalFamily();
        ASSERT_GE(family, 0);
        EXPECT_EQ(jewel->sprite(), draw::MakeBlockSprite(family)) << "stage " << n;
        families.push_back(family);
    }
    std::sort(families.begin(), families.end());
    EXPECT_GT(std::unique(families.begin(), families.end()) - families.begin(), 1)
        << "the shipped stages use more than one colour, so the check can fail";
}

}  // namespace
}  // namespace lb::test
