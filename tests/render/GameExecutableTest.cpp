// The lustre-blocks executable: a headless screenshot of its first frames, and strict flags.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/demo/DemoScene.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

const std::string kExe = std::string(LB_BINARY_DIR) + "/src/apps/lustre-blocks";

/// Runs the executable with `args` in the environment changed by `env` (words for env(1)),
/// output to out.txt and err.txt in `dir`; returns its exit code.
int RunGameIn(const std::filesystem::path& dir, const std::string& env, const std::string& args) {
    const std::string cmd = "env " + env + " '" + kExe + "' " + args + " >'" +
                            (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the executable with `args` on the data folder `dir`; returns its exit code.
int RunGame(const std::filesystem::path& dir, const std::string& args) {
    return RunGameIn(dir, "", "--data-dir '" + dir.string() + "' " + args);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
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

TEST(GameExecutableTest, TheStartupTraceSaysWhereTheTimeGoesFromTheLaunchOn) {
    test::TempDir dir;
    const long long launch = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    ASSERT_EQ(
        RunGameIn(dir.path(), "SDL_AUDIODRIVER=dummy LB_STARTUP_TRACE=" + std::to_string(launch),
                  "--data-dir '" + dir.path().string() + "' --headless --screenshot '" +
                      (dir.path() / "shot.png").string() + "'"),
        0);
    const std::string err = ReadFile(dir.path() / "err.txt");
    const double before = std::atof(err.substr(err.find("startup:") + 8).c_str());
    EXPECT_GT(before, 0) << err;
    EXPECT_LT(before, 60'000);
    size_t at = err.find("ms before main");
    for (const char* phase :
         {") main", ") video: window and renderer", ") frame 1", ") PNG written"}) {
        at = err.find(phase, at);
        EXPECT_NE(at, std::string::npos) << phase << " in order in\n" << err;
    }
    // Without a launch time only the phases are traced.
    ASSERT_EQ(RunGameIn(dir.path(), "SDL_AUDIODRIVER=dummy LB_STARTUP_TRACE=1",
                        "--data-dir '" + dir.path().string() + "' --headless --screenshot '" +
                            (dir.path() / "shot.png").string() + "'"),
              0);
    const std::string phases = ReadFile(dir.path() / "err.txt");
    EXPECT_EQ(phases.find("before main"), std::string::npos);
    EXPECT_NE(phases.find(") PNG written"), std::string::npos) << phases;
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
    // One line that says what is wrong and where to look.
    EXPECT_EQ(RunGame(dir.path(), "--frobnicate"), 2);
    EXPECT_EQ(ReadFile(dir.path() / "err.txt"),
              "lustre-blocks: unknown option: --frobnicate (--help lists the options)\n");
}

TEST(GameExecutableTest, HelpListsEveryFlagOfTheReadmeAndTheDefaultPlaces) {
    test::TempDir dir;
    const std::string env = "XDG_DATA_HOME=/x/data XDG_STATE_HOME=/x/state";
    ASSERT_EQ(RunGameIn(dir.path(), env, "--help"), 0);
    const std::string help = ReadFile(dir.path() / "out.txt");
    // Every flag in the README's table of flags.
    const std::string readme = ReadFile(std::string(LB_SOURCE_DIR) + "/README.md");
    const size_t table = readme.find("| flag | meaning |");
    ASSERT_NE(table, std::string::npos);
    const std::string rows = readme.substr(table, readme.find("\n\n", table) - table);
    int flags = 0;
    for (size_t at = rows.find("`--"); at != std::string::npos; at = rows.find("`--", at + 1)) {
        const size_t end = rows.find_first_of(" `", at + 1);
        const std::string flag = rows.substr(at + 1, end - at - 1);
        ++flags;
        EXPECT_NE(help.find(flag + " "), std::string::npos) << flag << " is not in --help";
    }
    EXPECT_GE(flags, 14);
    for (const char* flag : {"--help", "--version"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    EXPECT_NE(help.find("/x/data/lustre-blocks"), std::string::npos) << help;
    EXPECT_NE(help.find("/x/state/lustre-blocks/log.txt"), std::string::npos) << help;

    ASSERT_EQ(RunGameIn(dir.path(), "", "--version"), 0);
    const std::string version = ReadFile(dir.path() / "out.txt");
    EXPECT_EQ(version, "lustre-blocks " LB_VERSION "\n");
}

TEST(GameExecutableTest, WithoutADisplayItSaysSoAndExitsWithTwoUnlessHeadless) {
    test::TempDir dir;
    const std::string data = "--data-dir '" + dir.path().string() + "' ";
    // Mesa's EGL and X libraries, which SDL loads for an offscreen device and unloads at its
    // end, leak; under the leak checker their blocks would turn every exit status into 1.
    const std::string noDisplay =
        "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0";
    const std::string message =
        "no display found: run it from a desktop, or use --headless with --screenshot or "
        "--drive\n";
    for (const std::string& env :
         {noDisplay,
          std::string("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 "
                      "XDG_RUNTIME_DIR=/nowhere DISPLAY=:97")}) {  // no X server there: SDL falls
                                                                   // back to offscreen
        EXPECT_EQ(RunGameIn(dir.path(), env, data), 2) << env;
        // The line itself (a sanitizer build may print its report after it).
        const std::string err = ReadFile(dir.path() / "err.txt");
        EXPECT_NE(err.find(message), std::string::npos) << err;
        EXPECT_EQ(err.find("Drawing with"), std::string::npos) << "nothing was drawn: " << err;
    }
    // Headless, or with the offscreen driver asked for by name, it runs.
    const std::string shot = "--screenshot '" + (dir.path() / "s.png").string() + "'";
    EXPECT_EQ(RunGameIn(dir.path(), noDisplay, data + "--headless " + shot), 0);
    EXPECT_EQ(
        RunGameIn(dir.path(), "-u DISPLAY ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen",
                  data + shot),
        0);
}

TEST(GameExecutableTest, WithoutADataFolderFilesGoWhereXdgSays) {
    test::TempDir dir;
    const auto data = dir.path() / "data", state = dir.path() / "state";
    const std::string env = "XDG_DATA_HOME='" + data.string() + "' XDG_STATE_HOME='" +
                            state.string() + "' HOME='" + dir.path().string() + "'";
    ASSERT_EQ(RunGameIn(dir.path(), env,
                        "--headless --screenshot '" + (dir.path() / "s.png").string() + "'"),
              0);
    EXPECT_TRUE(std::filesystem::exists(data / "lustre-blocks" / "prefs.sqlite"));
    EXPECT_NE(ReadFile(state / "lustre-blocks" / "log.txt").find("Screenshot written"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data / "lustre-blocks" / "log.txt"));
}

}  // namespace
}  // namespace lb
