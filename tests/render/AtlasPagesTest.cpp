// The atlas pages on their own, on a small software window: where pictures go, when the pages
// are emptied to make room, and that they stay within their bytes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/sdl/AtlasPages.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "support/SoftwareVideo.h"

namespace lb {
namespace {

using sdl::AtlasPages;

class AtlasPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_video = test::OpenSoftwareVideo(64, 64);
        ASSERT_TRUE(m_video);
        m_pages = std::make_unique<AtlasPages>(m_video->renderer());
    }
    void TearDown() override { m_pages.reset(); }
    /// Places picture `k` (130 x 130 pixels, so 49 to a page) and answers its page.
    SDL_Texture* Place(uint64_t k, bool passing) {
        return m_pages->Place({k, passing}, passing, 130, 130, m_pixels.data(), 130).texture;
    }

    std::vector<uint32_t> m_pixels = std::vector<uint32_t>(130 * 130, 0x80FF8040u);
    std::shared_ptr<sdl::SdlVideo> m_video;
    std::unique_ptr<AtlasPages> m_pages;
};

TEST_F(AtlasPagesTest, PassingPicturesThatOverflowAPageArePlacedTogetherAgainNextFrame) {
    // A fade's looks: 60 in one frame spread over two pages, and more than the passing pages
    // hold find no place.
    std::set<SDL_Texture*> pages;
    for (uint64_t k = 0; k < 60; ++k)
        pages.insert(Place(k, true));
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_TRUE(m_pages->Find({3, true}).texture) << "found again in its frame";
    for (uint64_t k = 60; k < 98; ++k)
        ASSERT_TRUE(Place(k, true));
    EXPECT_FALSE(Place(98, true)) << "beyond the passing pages";
    // The frame after: both pages emptied, and the next frame's 40 looks share one page.
    m_pages->EndFrame(600);
    EXPECT_FALSE(m_pages->Find({3, true}).texture);
    pages.clear();
    for (uint64_t k = 100; k < 140; ++k)
        pages.insert(Place(k, true));
    EXPECT_EQ(pages.size(), 1u);
    // A lasting picture placed meanwhile is on a page of its own kind, and stays.
    SDL_Texture* lasting = Place(1000, false);
    ASSERT_TRUE(lasting);
    EXPECT_EQ(pages.count(lasting), 0u);
    // A look placed now goes beside it, where it has room: drawn with it in one call.
    EXPECT_EQ(Place(140, true), lasting);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(m_pages->Find({1000, false}).texture);
        m_pages->EndFrame(600);
    }
    EXPECT_EQ(m_pages->bytes(), size_t(AtlasPages::kPage) * AtlasPages::kPage * 4)
        << "the passing page went after half a second unused";
}

TEST_F(AtlasPagesTest, LastingPagesAreRegroupedWhenWhatAFrameDrawsFitsOnFewer) {
    // A screen's pictures fill every lasting page; all of them drawn, they stay.
    uint64_t k = 0;
    while (Place(k, false))
        ++k;
    EXPECT_EQ(k, uint64_t(49 * AtlasPages::kLastingPages));
    const size_t page = size_t(AtlasPages::kPage) * AtlasPages::kPage * 4;
    EXPECT_EQ(m_pages->bytes(), page * AtlasPages::kLastingPages);
    m_pages->EndFrame(600);
    EXPECT_TRUE(m_pages->Find({0, false}).texture);
    // The next screen draws 20 of them and a new one that finds no room: at the frame's end
    // the pages are emptied, all but one freed, and the 21 go on that one.
    for (k = 0; k < 20; ++k)
        ASSERT_TRUE(m_pages->Find({k, false}).texture);
    EXPECT_FALSE(Place(500, false));
    m_pages->EndFrame(600);
    EXPECT_EQ(m_pages->bytes(), page);
    EXPECT_FALSE(m_pages->Find({0, false}).texture);
    std::set<SDL_Texture*> pages;
    for (k = 0; k < 20; ++k)
        pages.insert(Place(k, false));
    pages.insert(Place(500, false));
    EXPECT_EQ(pages.size(), 1u);
    // Nothing drawn from it for the idle time: freed.
    for (int i = 0; i < 12; ++i)
        m_pages->EndFrame(10);
    EXPECT_EQ(m_pages->bytes(), 0u);
}

}  // namespace
}  // namespace lb
