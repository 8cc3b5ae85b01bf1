// The real game scene drawn by SDL's software renderer, off screen, at a phone, a tall phone
// and a tablet size, in its heaviest ordinary states: the title and play states standing
// still, a drag over a half-full board with its shadow and line preview, a clear wave with
// shards and the floating score, and the board greying at a game over. Each state's mean
// engine frame (update, layout, draw list, drawing, present) is reported in milliseconds
// and as a ratio to the floor measured at the same size in the same run: one full-window
// picture copied and presented by the software renderer. The GPU painter then plays the same
// states on the same renderer, and its draw calls and texture switches a drawn frame are
// reported.
//
//   scene_bench [--frames N] [--sizes WxH,WxH,...] [--trace] [--no-gpu]
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/game/drive/DriveSession.h"
#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "content/screens/Screens.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/DrawListRenderer.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/prefs/Prefs.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/GameManager.h"
#include "game/board/MovePanel.h"
#include "game/board/Tile.h"
#include "game/data/StoredKeys.h"

namespace {

using Clock = std::chrono::steady_clock;
using lb::Vec2;

struct Size {
    int w, h;
};

double Since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::shared_ptr<lb::sdl::SdlVideo> OpenVideo(Size s) {
    lb::sdl::VideoOptions o;
    o.width = s.w;
    o.height = s.h;
    o.software = true;  // also turns framebuffer acceleration off
    o.vsync = false;
    o.exactSize = true;
    return lb::sdl::SdlVideo::Open(o);
}

/// The floor: one full-window picture in the window's format, copied and presented.
double FloorMs(lb::sdl::SdlVideo& video, int frames) {
    SDL_Renderer* r = video.renderer();
    const Vec2 out = video.OutputSize();
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* w = video.window())
        if (SDL_Surface* s = SDL_GetWindowSurface(w))
            format = s->format->format;
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, int(out.x), int(out.y));
    if (!t)
        return 0;
    std::vector<Uint32> pixels(size_t(out.x) * size_t(out.y));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF101830u + Uint32(i % 97);
    SDL_UpdateTexture(t, nullptr, pixels.data(), int(out.x) * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    for (int i = 0; i < 10; ++i) {
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    const double ms = Since(t0) / frames;
    SDL_DestroyTexture(t);
    return ms;
}

/// One size's run of the game scene, driven as the drive protocol drives it.
class SceneRun {
public:
    /// With `gpu` the GPU painter draws (on the software renderer: its draw calls count).
    SceneRun(Size size, std::shared_ptr<lb::sdl::SdlVideo> video, const std::filesystem::path& dir,
             bool gpu = false)
        : m_video(std::move(video)) {
        lb::EngineConfig config;
        config.dataDir = dir;
        config.seed = 7;
        config.quietLog = true;
        config.steppedClock = 1700000000;
        config.screenWidth = size.w;
        config.screenHeight = size.h;
        m_engine = std::make_unique<lb::Engine>(config);
        m_engine->device().SetScreenSize(size.w, size.h);
        m_engine->input().SetScreenHeight(float(size.h));
        lb::Prefs::SetInt(lb::StoredKeys::IsShownTutorial, 1);
        auto backend = std::make_unique<lb::sdl::SdlRenderBackend>(m_video);
        if (gpu)
            backend->UseGpuPainter();
        m_backend = backend.get();
        m_engine->SetRenderBackend(std::move(backend));
        lb::game::RegisterGameScene(m_engine->scenes(), /*startPlaying=*/false);
        m_engine->scenes().LoadScene(lb::game::kGameSceneName);
        m_session = std::make_unique<lb::drive::DriveSession>(*m_engine);
        Run("step 1");
        // A first start may ask to sign in to the game services: declined.
        if (Run("buttons").find("\"GameServicesCancel\"") != std::string::npos) {
            Run("click GameServicesCancel");
            Run("step 1");
        }
    }
    ~SceneRun() {
        m_session.reset();
        m_engine->SendQuit();
        m_engine.reset();
    }

    /// Prints every timed frame to the standard error: its time, how it was drawn and the
    /// number of textures made at a size other than their sprite's.
    void SetTrace(bool on) { m_trace = on; }
    std::string Run(const std::string& command) { return m_session->Execute(command); }
    Vec2 Cell(int col, int row) {
        const auto j =
            nlohmann::json::parse(Run("cell " + std::to_string(col) + " " + std::to_string(row)));
        return {j["x"].get<float>(), j["y"].get<float>()};
    }
    Vec2 Slot(int k) {
        const auto j = nlohmann::json::parse(Run("slot " + std::to_string(k)));
        return {j["x"].get<float>(), j["y"].get<float>()};
    }
    /// The mean of `frames` frames, each after `before(i)`.
    double TimeFrames(int frames, const std::function<void(int)>& before = {}) {
        double total = 0;
        for (int i = 0; i < frames; ++i) {
            if (before)
                before(i);
            const auto t0 = Clock::now();
            m_engine->Step(lb::drive::DriveSession::kFrame);
            const double ms = Since(t0);
            total += ms;
            if (m_backend->lastFrameDrawn()) {
                ++m_drawn;
                m_calls += m_backend->drawer().counts().drawCalls;
                m_switches += m_backend->drawer().counts().textureSwitches;
            }
            if (m_trace)
                std::fprintf(stderr, "  frame %3d %7.3f ms %s resampled %zu\n", i, ms,
                             !m_backend->lastFrameDrawn()    ? "same"
                             : m_backend->lastFramePartial() ? "part"
                                                             : "WHOLE",
                             m_backend->drawer().sprites().resampledCount());
        }
        m_timed += frames;
        return total / frames;
    }
    /// Waits out an interstitial advertisement and closes it once it can be closed.
    void CloseAds() {
        for (int i = 0; i < 40; ++i) {
            const std::string shown = Run("buttons");
            if (shown.find("\"AdClose\"") != std::string::npos) {
                Run("click AdClose");
            } else if (shown.find("\"AdCard\"") == std::string::npos) {
                return;
            }
            Run("step 0.25");
        }
    }
    void StartPlaying() {
        Run(std::string("click ") + lb::screens::kPlayButton);
        Run("step 1.5");
        CloseAds();
        Run("step 1");
    }
    /// Half the board filled, no line complete: rows 4 to 7 in a broken pattern and row 0
    /// all but its first cell, which one block (in slot 0) completes.
    void HalfFullBoard() {
        for (int r = 4; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if ((c + r) % 4 != 0)
                    Run("fill " + std::to_string(c) + " " + std::to_string(r) + " " +
                        std::to_string((c + r) % 10));
        FillRowZero();
    }
    void FillRowZero() {
        for (int c = 1; c < 8; ++c)
            Run("fill " + std::to_string(c) + " 0 " + std::to_string(c % 10));
        Run("deal 0 0 0");
    }
    /// Presses on slot 0, waits for the lift and returns where the finger must be for the
    /// lifted piece's first block to sit over `cell` (the piece is raised above the finger).
    Vec2 Lift(Vec2 cell) {
        const Vec2 finger = Slot(0);
        m_session->PointerDown(finger);
        m_session->RunFrames(20);
        lb::GameManager* gm = lb::GameManager::Existing();
        lb::MovePanel* mp = gm ? gm->m_movePanel.get() : nullptr;
        lb::BlockParent* piece = mp ? mp->m_blockParent.get() : nullptr;
        if (!piece || piece->m_blocks.empty())
            return cell;
        return finger + (cell - piece->m_blocks.front()->transform()->position().xy());
    }
    lb::drive::DriveSession& session() { return *m_session; }
    /// The share of timed frames drawn since the last call (the others changed nothing),
    /// and the mean draw calls and texture switches of the drawn ones.
    void TakeFigures(double& drawn, double& calls, double& switches) {
        drawn = m_timed ? double(m_drawn) / m_timed : 0;
        calls = m_drawn ? double(m_calls) / m_drawn : 0;
        switches = m_drawn ? double(m_switches) / m_drawn : 0;
        m_drawn = m_timed = 0;
        m_calls = m_switches = 0;
    }

private:
    std::shared_ptr<lb::sdl::SdlVideo> m_video;
    std::unique_ptr<lb::Engine> m_engine;
    lb::sdl::SdlRenderBackend* m_backend = nullptr;
    int m_drawn = 0, m_timed = 0;
    long long m_calls = 0, m_switches = 0;
    bool m_trace = false;
    std::unique_ptr<lb::drive::DriveSession> m_session;
};

// The timed states each in a function of their own, so that a profiler can single one out
// (valgrind --tool=callgrind --toggle-collect='*TimeClearWave*').
double Drag(SceneRun& run, int frames, Vec2 target) {
    return run.TimeFrames(frames, [&](int i) {
        const float a = float(i) * 0.35f;
        run.session().PointerMove(target + Vec2{std::cos(a), std::sin(a)} * 12.0f);
    });
}
[[gnu::noinline]] double TimeDrag(SceneRun& run, int frames, Vec2 target) {
    return Drag(run, frames, target);
}
[[gnu::noinline]] double TimeClearWave(SceneRun& run) {
    return run.TimeFrames(48);
}
[[gnu::noinline]] double TimeGameOverGrey(SceneRun& run, int frames) {
    return run.TimeFrames(frames);
}

/// One state's figures at one size.
struct Figures {
    double ms = 0;
    double drawn = 0;                // share of the frames that drew anything
    double calls = 0, switches = 0;  // a drawn frame's draw calls and texture switches
};

constexpr const char* kStates[] = {"title idle", "play idle", "drag", "clear wave",
                                   "game-over grey"};
constexpr size_t kStateCount = std::size(kStates);

/// Plays every state once, in the order of kStates, and measures each: with `named`, each
/// state's frames in its function of its own (so that a profiler counts only these).
std::vector<Figures> PlayStates(SceneRun& run, int frames, Size size, bool named) {
    std::vector<Figures> out(kStateCount);
    auto take = [&](size_t k, double ms) {
        out[k].ms = ms;
        run.TakeFigures(out[k].drawn, out[k].calls, out[k].switches);
    };
    take(0, run.TimeFrames(frames));
    run.StartPlaying();
    take(1, run.TimeFrames(frames));

    // A drag: the single block over the row it completes, circling a little.
    run.HalfFullBoard();
    const Vec2 target = run.Lift(run.Cell(0, 0));
    run.session().PointerMove(target);
    run.session().RunFrames(20);
    take(2, named ? TimeDrag(run, frames, target) : Drag(run, frames, target));

    // Clear waves: drop, time the wave, shards and floating score; refill; again.
    double wave = 0;
    int waves = 0;
    for (int done = 0; done < frames; done += 48, ++waves) {
        run.session().PointerMove(target);
        run.session().RunFrames(1);
        run.session().PointerUp();
        wave += named ? TimeClearWave(run) : run.TimeFrames(48);
        run.Run("step 0.5");
        run.FillRowZero();
        run.Lift(run.Cell(0, 0));
        run.session().PointerMove(target);
        run.session().RunFrames(12);
    }
    run.session().PointerUp();
    run.Run("step 1");
    take(3, wave / waves);

    // Game over: every row and column keeps one lone hole; three 3 x 3 squares.
    const int hole[8] = {0, 2, 4, 6, 1, 3, 5, 7};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (c != hole[r])
                run.Run("fill " + std::to_string(c) + " " + std::to_string(r) + " " +
                        std::to_string((c * 3 + r) % 10));
    for (int k = 0; k < 3; ++k)
        run.Run("deal " + std::to_string(k) + " 6 0");
    take(4, named ? TimeGameOverGrey(run, std::max(frames, 90)) : run.TimeFrames(90));
    // What the states came to, so that a broken set-up shows.
    const auto state = nlohmann::json::parse(run.Run("state"));
    std::fprintf(stderr, "%dx%d: score %d after %d waves, game over %s\n", size.w, size.h,
                 state["score"].get<int>(), waves, state["gameOver"].get<bool>() ? "yes" : "no");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    int frames = 120;
    std::vector<Size> sizes = {{540, 960}, {1080, 1920}, {1536, 2048}};
    bool trace = false;
    bool countGpu = true;  // also the GPU painter's draw calls
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool valued = i + 1 < argc;
        if (flag == "--trace") {
            trace = true;
        } else if (flag == "--no-gpu") {
            countGpu = false;
        } else if (flag == "--frames" && valued) {
            frames = std::max(10, std::atoi(argv[++i]));
        } else if (flag == "--sizes" && valued) {
            sizes.clear();
            std::string list = argv[++i];
            size_t pos = 0;
            while (pos < list.size()) {
                const size_t end = std::min(list.find(',', pos), list.size());
                Size s{};
                if (std::sscanf(list.substr(pos, end - pos).c_str(), "%dx%d", &s.w, &s.h) == 2)
                    sizes.push_back(s);
                pos = end + 1;
            }
        }
    }
    // A data folder of this run's own: two runs at once must not share (and delete) one.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lb-scene-bench-" + std::to_string(getpid()));
    std::vector<double> floors;
    // By size: the software painter's figures (timed), the GPU painter's (counted).
    std::vector<std::vector<Figures>> software, gpu;
    for (Size size : sizes) {
        auto video = OpenVideo(size);
        if (!video) {
            std::fprintf(stderr, "scene_bench: no renderer at %dx%d\n", size.w, size.h);
            return 1;
        }
        floors.push_back(FloorMs(*video, frames));
        for (bool gpuPainter : {false, true}) {
            if (gpuPainter && !countGpu)
                continue;
            std::filesystem::remove_all(dir);
            SceneRun run(size, video, dir, gpuPainter);
            run.SetTrace(trace && !gpuPainter);
            // The same frames for both: a clear wave's calls depend on which wave it is.
            if (gpuPainter)
                gpu.push_back(PlayStates(run, frames, size, false));
            else
                software.push_back(PlayStates(run, frames, size, true));
        }
        std::filesystem::remove_all(dir);
    }

    std::printf("%-16s", "state");
    for (Size s : sizes)
        std::printf("  %9dx%-5d drawn  ", s.w, s.h);
    std::printf("\n%-16s", "floor");
    for (double f : floors)
        std::printf("  %8.3f ms   1.00x        ", f);
    std::printf("\n");
    for (size_t k = 0; k < kStateCount; ++k) {
        std::printf("%-16s", kStates[k]);
        for (size_t i = 0; i < sizes.size(); ++i) {
            const Figures& f = software[i][k];
            std::printf("  %8.3f ms  %5.2fx  %3.0f%%  ", f.ms,
                        floors[i] > 0 ? f.ms / floors[i] : 0.0, f.drawn * 100);
        }
        std::printf("\n");
    }
    // The GPU painter's SDL calls a drawn frame (its time on the software renderer says
    // nothing of a GPU's).
    if (gpu.empty())
        return 0;
    std::printf("\n%-16s", "GPU painter");
    for (Size s : sizes)
        std::printf("  %9dx%-5d          ", s.w, s.h);
    std::printf("\n");
    for (size_t k = 0; k < kStateCount; ++k) {
        std::printf("%-16s", kStates[k]);
        for (size_t i = 0; i < sizes.size(); ++i)
            std::printf("  %5.1f calls %5.1f switches", gpu[i][k].calls, gpu[i][k].switches);
        std::printf("\n");
    }
    return 0;
}
