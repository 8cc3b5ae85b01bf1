// The lustre-blocks executable: a headless screenshot of its first frames, and strict flags.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/demo/DemoScene.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

const std::string kExe = std::string(LB_BINARY_DIR) + "/src/apps/lustre-blocks";

/// Runs the executable with `args`, output to files in `dir`; returns its exit code.
int RunGame(const std::filesystem::path& dir, const std::string& args) {
    const std::string cmd = "'" + kExe + "' --data-dir '" + dir.string() + "' " + args + " >'" +
                            (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameExecutableTest, HeadlessScreenshotShowsTheTitleAfterTheSplash) {
    ASSERT_TRUE(std::filesystem::exists(kExe)) << "build lustre-blocks first";
    test::TempDir dir;
    const auto shot = dir.path() / "shot.png";
    // The game-services stand-in turns the first run's sign-in down by itself, so no sign-in
    // overlay covers the title.
    std::filesystem::create_directories(dir.path() / "config");
    std::ofstream(dir.path() / "config" / "sdk.json") << R"({"gameServices":{"decline":true}})";
    ASSERT_EQ(RunGame(dir.path(), "--headless --size 360x640 --screenshot-at 3 --screenshot '" +
                                      shot.string() + "'"),
              0);
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 360);
    EXPECT_EQ(img->h, 640);
    auto pixel = [&](int x, int y) {
        return static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 3;
    };
    // The title state after the splash: a night-blue corner, and the white logo letters in
    // the upper third.
    const uint8_t* corner = pixel(4, img->h - 4);
    EXPECT_LT(corner[0], 40);
    EXPECT_GT(corner[2], corner[0]);
    int bright = 0;
    for (int y = 0; y < img->h / 3; ++y)
        for (int x = 0; x < img->w; ++x) {
            const uint8_t* p = pixel(x, y);
            bright += p[0] > 220 && p[1] > 220 && p[2] > 220;
        }
    EXPECT_GT(bright, 500) << "the logo's letters are drawn";
    SDL_FreeSurface(img);
}

TEST(GameExecutableTest, BadFlagsExitWithTwoAndSayWhy) {
    ASSERT_TRUE(std::filesystem::exists(kExe));
    test::TempDir dir;
    struct Case {
        const char* args;
        const char* message;
    };
    for (Case c : {Case{"--size 12x", "--size"}, Case{"--seed -4", "--seed"},
                   Case{"--country KOR", "--country"}, Case{"--clock soon", "--clock"},
                   Case{"--lang", "needs a value"}, Case{"--frobnicate", "unknown option"},
                   Case{"--headless=1", "takes no value"}, Case{"--renderer fast", "--renderer"}}) {
        EXPECT_EQ(RunGame(dir.path(), c.args), 2) << c.args;
        std::ifstream err(dir.path() / "err.txt");
        const std::string text((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(text.find(c.message), std::string::npos) << c.args << ": " << text;
    }
    EXPECT_EQ(RunGame(dir.path(), "--help"), 0);
}

}  // namespace
}  // namespace lb
