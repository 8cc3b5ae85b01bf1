// The asset bundle's fonts: with fontconfig disabled the game's texts are drawn from the
// bundle with the same pixels as from the desktop's font packages, in Latin, Thai and CJK.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/SdlAssetReader.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/resources/Assets.h"
#include "game/app/Tarnwell/SupporterTexts.h"
#include "support/EngineFixture.h"
#include "support/SoftwareVideo.h"

// Checks that text drawn from the bundled font files has the same pixels as text drawn from the
// faces fontconfig finds. The parent test starts its own executable again, filtered to the child
// test, with an environment in which fontconfig has no fonts. The child draws the entries of
// Scripts() in order and writes their raw RGB bytes one after another to a file; the parent draws
// the same entries without the bundle and walks that file with a running offset. The comparison
// therefore needs both processes to use the same script order, layout and window size.
extern char** environ;

namespace lb {
namespace {

struct Script {
    const char* name;
    const char* language;  // picks the CJK variant
    std::vector<std::string> texts;
};

std::vector<Script> Scripts() {
    auto titles = [](SystemLanguage language) {
        std::vector<std::string> out;
        // emplace_back builds an owning string from the view; push_back would not compile, as that
        // conversion is explicit.
        for (std::string_view t : Tarnwell::PanelTitles(language))
            out.emplace_back(t);
        return out;
    };
    std::vector<Script> out = {
        {"Latin", "en", {"Best Score 12,345", "Élan: Ça va? Größe ½ — ok…"}},
        {"Thai", "th", titles(SystemLanguage::Thai)},
        {"Japanese", "ja", titles(SystemLanguage::Japanese)},
        {"Korean", "ko", titles(SystemLanguage::Korean)},
        {"Chinese", "zh-Hans", titles(SystemLanguage::ChineseSimplified)},
    };
    // Index 0 is the Latin entry above, so that entry must stay first or these English texts join
    // another script.
    for (const std::string& t : std::vector<std::string>{"Sign in", "Thank you"})
        out[0].texts.push_back(t);
    return out;
}

/// The texts of `script`, normal and bold, at two sizes, drawn on a 600 x 800 software window.
std::vector<uint8_t> DrawScript(const Script& script, const Assets* assets) {
    auto video = test::OpenSoftwareVideo(600, 800);
    // An empty result stands for failure; both callers assert against it before they use the
    // pixels.
    if (!video)
        return {};
    sdl::SdlRenderBackend backend(video, script.language, assets);
    DrawList list;
    // Baseline rows step down by 62 for boxes 60 high. Latin's four texts make 4 x 2 x 2 = 16
    // rows, the last box reaching from -410 down to -470, still inside the canvas's lower edge at
    // -568.
    float y = 520;
    for (const std::string& text : script.texts)
        for (FontStyle style : {FontStyle::Normal, FontStyle::Bold})
            for (float size : {22.0f, 40.0f}) {
                DrawCommand t;
                t.kind = DrawCommand::Kind::Text;
                t.text = text;
                t.fontSize = size;
                t.fontStyle = style;
                t.rect = {-310, y - 60, 620, 60};
                list.commands.push_back(t);
                y -= 62;
            }
    backend.DrawFrame(list);
    const auto image = backend.ReadPixels();
    return image ? image->rgb : std::vector<uint8_t>{};
}

// Run by BundleFonts.SameTextPixelsWithoutFontconfig in a process of its own, where
// FONTCONFIG_FILE=/dev/null leaves fontconfig without a font: draws every script from the
// bundle and writes the pixels to $LB_BUNDLE_PIXELS.
TEST(BundleFontsChild, DrawFromTheBundle) {
    const char* out = std::getenv("LB_BUNDLE_PIXELS");
    // Without the variable this is an ordinary run of the whole suite, which has nowhere to write
    // the pixels.
    if (!out)
        GTEST_SKIP() << "run by BundleFonts.SameTextPixelsWithoutFontconfig";
    Assets assets(std::filesystem::path(LB_ASSETS_DIR));
    assets.SetReader(sdl::ReadThroughRWops);
    // Opened once, outside the loop, so that each script's pixels follow those of the one before.
    std::ofstream file(out, std::ios::binary);
    for (const Script& script : Scripts()) {
        sdl::FontLibrary fonts(script.language, &assets);
        // rfind with position 0 matches at the very start or not at all, so each face must lie
        // under the bundle's directory.
        for (const std::string& path : fonts.FacePaths())
            EXPECT_EQ(path.rfind(LB_ASSETS_DIR, 0), 0u) << script.name << ": " << path;
        const auto pixels = DrawScript(script, &assets);
        ASSERT_FALSE(pixels.empty());
        file.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
    }
}

TEST(BundleFonts, SameTextPixelsWithoutFontconfig) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::TempDir dir;
    const std::string out = (dir.path() / "pixels.raw").string();
    std::vector<std::string> env;
    // Inherited FONTCONFIG_ settings are dropped, as they could lead the child back to the
    // desktop's fonts.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("FONTCONFIG_", 0) != 0)
            env.emplace_back(*e);
    env.push_back("FONTCONFIG_FILE=/dev/null");
    env.push_back("LB_BUNDLE_PIXELS=" + out);
    std::vector<char*> envp;
    // These pointers go into the strings of env, so env must not grow or change from here until
    // the spawn.
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=BundleFontsChild.*";
#ifdef LB_TEST_EMULATOR
    // Cross-built for another processor, the test runs itself again under its emulator.
    std::string emulator = LB_TEST_EMULATOR;
    // The link is resolved here because inside the new process it would name the emulator.
    self = std::filesystem::read_symlink(self).string();
    char* argv[] = {emulator.data(), self.data(), filter.data(), nullptr};
#else
    char* argv[] = {self.data(), filter.data(), nullptr};
#endif
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno, and 0 means the child was
    // started.
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A failed expectation in the child reaches this process as a non-zero exit status.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the bundle run failed";

    std::ifstream file(out, std::ios::binary);
    const std::vector<uint8_t> bundled((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    // Offset of the current script in the child's bytes: at 600 x 800 x 3, the second script
    // starts at 1,440,000.
    size_t at = 0;
    for (const Script& script : Scripts()) {
        // The desktop's faces, through fontconfig (no bundle).
        const auto desktop = DrawScript(script, nullptr);
        ASSERT_FALSE(desktop.empty());
        ASSERT_LE(at + desktop.size(), bundled.size()) << script.name;
        size_t differing = 0, ink = 0;
        for (size_t i = 0; i < desktop.size(); i += 3) {
            // The comparisons are joined with ||, so a pixel counts once even when all three
            // channels differ.
            differing += desktop[i] != bundled[at + i] || desktop[i + 1] != bundled[at + i + 1] ||
                         desktop[i + 2] != bundled[at + i + 2];
            // Two blank pictures would compare equal, so bright pixels are counted as proof that
            // text was drawn.
            ink += desktop[i] > 128;
        }
        EXPECT_GT(ink, 500u) << script.name << ": nothing drawn";
        EXPECT_EQ(differing, 0u) << script.name << ": pixels differ from the desktop's fonts";
        at += desktop.size();
    }
}

}  // namespace
}  // namespace lb
