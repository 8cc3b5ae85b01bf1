// lustre-blocks: the game in a window, or headless for screenshots.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "apps/game/GameFlags.h"
#include "apps/game/drive/DriveLoop.h"
#include "content/editor/EditorScene.h"
#include "content/game/GameScene.h"
#include "content/sound/SoundBank.h"
#include "content/sound/SoundContent.h"
#include "content/splash/SplashContent.h"
#include "engine/core/Heap.h"
#include "engine/core/SceneManager.h"
#include "engine/log/StartupTrace.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/resources/ResourceRegistry.h"

int main(int argc, char** argv) {
    lb::StartupMark("main");
    const lb::app::ParsedFlags parsed =
        lb::app::ParseGameFlags(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "lustre-blocks: %s (--help lists the options)\n",
                     parsed.error.c_str());
        return 2;
    }
    const lb::app::GameFlags& flags = parsed.flags;
    if (flags.help) {
        std::fputs(lb::app::GameHelp().c_str(), stdout);
        return 0;
    }
    if (flags.version) {
        std::fputs(lb::app::GameVersion().c_str(), stdout);
        return 0;
    }

    lb::KeepLargeBlocksMapped();
    // The splash's pictures and its intro sound are made while the window opens (the
    // pictures' workers are waited for when main returns).
    lb::WorkerThread splashPictures;
    if (!flags.editor) {
        splashPictures = lb::splash::PrepareSplashPicturesInBackground();
        lb::sound::PrepareIntroInBackground();
    }

    lb::sdl::AppOptions options;
    if (flags.dataDir)
        options.engine.dataDir = *flags.dataDir;
    options.engine.assetsDir = flags.assets;
    options.engine.seed = flags.seed;
    options.engine.language = flags.language;
    options.engine.country = flags.country;
    options.engine.steppedClock = flags.clock;
    // Under --drive the wall clock moves with stepped time, from now unless --clock says.
    if (flags.drive && !flags.clock)
        options.engine.steppedClock = int64_t(std::time(nullptr));
    options.width = flags.width;
    options.height = flags.height;
    options.headless = flags.headless;
    options.renderer = flags.renderer == "software" ? lb::sdl::RendererChoice::Software
                       : flags.renderer == "gpu"    ? lb::sdl::RendererChoice::Gpu
                                                    : lb::sdl::RendererChoice::Auto;
    // The splash scene starts the services and loads the game scene. Sounds are registered
    // first so that the intro does not play silently.
    options.start = [editor = flags.editor, stagesUrl = flags.stagesUrl](lb::Engine& engine) {
        lb::RegisterSoundContent();
        lb::StartupMark("sounds registered");
        if (editor) {
            // The map editor instead of the game: no splash, no services.
            lb::editor::RegisterEditorScene(engine.scenes());
            engine.scenes().LoadScene(lb::editor::kSceneName);
            return;
        }
        // The music is rendered while the splash plays, ready for the game scene.
        lb::sound::PrepareSoundsInBackground();
        lb::StartupMark("music started in the background");
        lb::game::RegisterGameScene(engine.scenes(), /*startPlaying=*/false, stagesUrl);
        lb::splash::RegisterSplashScene(engine.scenes());
        engine.scenes().LoadScene(lb::splash::kSceneName);
        lb::StartupMark("scenes registered, splash loaded");
    };

    lb::sdl::SdlApp app(std::move(options));
    if (!app.Open()) {
        if (app.noDisplay()) {
            std::fputs(
                "no display found: run it from a desktop, or use --headless with "
                "--screenshot or --drive\n",
                stderr);
            return 2;
        }
        std::fprintf(stderr, "lustre-blocks: nothing to draw with (no video, no renderer)\n");
        return 1;
    }
    // SIGTERM and SIGINT quit cleanly, between frames; under --drive they also end the
    // command input, so that a run waiting for its next command wakes up.
    lb::QuitSignals::Install(flags.drive ? STDIN_FILENO : -1);
    if (flags.screenshot)
        return app.RunScreenshot(*flags.screenshot, std::max(3, flags.screenshotAt * 60));
    // The drive protocol (--drive) takes over the engine here: commands from standard input
    // step it instead of the window loop.
    if (flags.drive)
        return lb::drive::RunDrive(app.engine(), std::cin, std::cout, app.playsSound());
    return app.RunLoop();
}
