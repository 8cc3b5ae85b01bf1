// Pictures from configured addresses: the supporters' photos and the cross-promotion
// pictures replace the drawn ones once they load from a local server; a picture that cannot
// be loaded leaves the drawn one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <thread>

#include <httplib.h>

#include "content/screens/Screens.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/ui/Image.h"
#include "game/app/Tarnwell/Supporter.h"
#include "game/services/ads/CrossBanner.h"
#include "game/services/ads/NativeAdObject.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

// Serves generated PNGs from an HTTP server on the loopback address and checks by sprite width
// that they replace the drawn pictures. The fixture writes the server's addresses into a config
// file and then launches the game with a real picture decoder. The test steps frames until the
// expected widths appear: 40 for a photo, 90 for a banner. Pictures are made by saving a filled
// surface to a temporary file and reading its bytes back.
std::string Png(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 200, 120, 255));
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("lb-remote-" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::string out(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(path);
    return out;
}

class RemotePicturesTest : public ScreensTest {
protected:
    void SetUp() override {
        const std::string photo = Png(40, 40), banner = Png(90, 30);
        // The handlers hold their own copies of the bytes, since they run after SetUp has
        // returned.
        m_server.Get("/photo.png", [photo](const httplib::Request&, httplib::Response& res) {
            res.set_content(photo, "image/png");
        });
        m_server.Get("/banner.png", [banner](const httplib::Request&, httplib::Response& res) {
            res.set_content(banner, "image/png");
        });
        // Binding comes before listening because the port, picked by the system, is needed for the
        // addresses below.
        const int port = m_server.bind_to_any_port("127.0.0.1");
        m_serving = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        std::filesystem::create_directories(m_dir.path() / "config");
        // The stream is a temporary, so the file is flushed and closed before Launch runs. The
        // second supporter address is empty, and no handler is registered for missing.png.
        std::ofstream(m_dir.path() / "config" / "define.json")
            << R"({"SupporterPictureUrls": [")" << base << R"(/photo.png", "", ")" << base
            << R"(/missing.png"], "CrossBannerPictureUrls": [")" << base << R"(/banner.png", ")"
            << base << R"(/banner.png?v=2", ")" << base << R"(/banner.png"]})";
        m_sdkSettings.adNetwork.control.decline = true;  // the slots show the cross banner
        Launch("en", "US",
               [] { Engine::Get().SetPictureDecoder(std::make_unique<sdl::SdlPictureDecoder>()); });
    }
    void TearDown() override {
        m_engine.reset();
        // Stopping must precede the join: listen_after_bind returns only once the server stops.
        m_server.stop();
        m_serving.join();
    }

    httplib::Server m_server;
    std::thread m_serving;
};

TEST_F(RemotePicturesTest, ConfiguredPhotosAndBannerPicturesReplaceTheDrawnOnes) {
    Click("ButtonSettings");
    Frames(1);
    Click("ButtonSupporters");
    Frames(1);
    auto cards = m_engine->FindObjectsOfType<Tarnwell::Supporter>();
    ASSERT_GE(cards.size(), 3u);
    // Card 1 has no address, so its width serves as the reference for a drawn picture.
    const int drawnWidth = cards[1]->imgPicture->sprite()->width;
    ASSERT_TRUE(StepUntil([&] { return cards[0]->imgPicture->sprite()->width == 40; }));
    // Leaves time for the missing picture's answer, so that card 2 is not checked too early.
    Seconds(0.5f);
    EXPECT_EQ(cards[1]->imgPicture->sprite()->width, drawnWidth);  // no address: drawn
    EXPECT_EQ(cards[2]->imgPicture->sprite()->width, drawnWidth);  // 404: drawn

    Click("ButtonSettings");  // closes the settings panel again
    StartFromTitle();
    Click(screens::kPauseButton);
    Seconds(0.6f);
    CrossBanner* cross = nullptr;
    for (auto* slot : m_engine->FindObjectsOfType<NativeAdObject>())
        if (slot->m_crossObject && slot->m_crossObject->activeInHierarchy())
            cross = slot->m_crossObject->GetComponent<CrossBanner>();
    ASSERT_NE(cross, nullptr);
    // All three addresses lead to the same 90-pixel picture, as the query does not affect which
    // handler matches.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& s : cross->m_spriteBanner)
            if (s->width != 90)
                return false;
        return true;
    }));
    Frames(2);
    EXPECT_EQ(cross->m_imageBanner->sprite()->width, 90);  // the one shown changed too
}

}  // namespace
}  // namespace lb::test
