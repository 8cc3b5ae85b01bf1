// A bot plays 1,000 moves through the drive protocol in-process (no window, no pipes) and
// reports moves per second and the time of the frame that handles a drop. Also reports the
// time to draw every procedural sprite once. `--sync-ms N` makes every sync of the settings
// database take N ms longer (a phone's slow flash); `--moves N` plays N moves.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/game/drive/DriveSession.h"
#include "content/draw/Sprites.h"
#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/board/Board.h"
#include "game/board/GameManager.h"
#include "sdk/Sdk.h"
#include "support/FailingVfs.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double DrawAllSprites() {
    const auto t0 = Clock::now();
    for (int i = 0; i < lb::draw::kBlockFamilyCount; ++i) {
        lb::draw::MakeBlockSprite(i);
        lb::draw::MakeBlockShadowSprite(i);
        lb::draw::MakeBlockPreviewSprite(i);
    }
    lb::draw::MakeShardSprite();
    lb::draw::MakeBoardPanelSprite();
    lb::draw::MakeEmptyCellSprite();
    lb::draw::MakeBackgroundSprite();
    lb::draw::MakePillButtonSprite();
    lb::draw::MakeRoundButtonSprite();
    lb::draw::MakeCrownIconSprite();
    lb::draw::MakePauseIconSprite();
    return Since(t0);
}

// The board and a slot's piece of the drive state, as the rules see them.
lb::Board BoardOf(const json& state) {
    lb::Board board;
    const json& rows = state["board"];
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (const int index = rows[r][c].get<int>(); index >= 0)
                board.SetBlock({int(c), int(r)}, index);
    return board;
}

lb::Piece PieceOf(const json& slot) {
    lb::Piece piece{slot["index"].get<int>(), {}};
    for (const json& c : slot["cells"])
        piece.offsets.push_back({c[0].get<int>(), c[1].get<int>()});
    return piece;
}

// The first fitting placement, scanning slots, then rows from the bottom; none: empty.
std::string ChooseDrop(const json& state) {
    const lb::Board board = BoardOf(state);
    for (size_t k = 0; k < state["slots"].size(); ++k) {
        const json& slot = state["slots"][k];
        if (slot.is_null() || !slot["enabled"].get<bool>())
            continue;
        if (const auto at = board.FirstFit(PieceOf(slot)))
            return "drop " + std::to_string(k) + " " + std::to_string(at->col) + " " +
                   std::to_string(at->row);
    }
    return {};
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

/// After a game over: waits for the review or game-over popup, answers "later" to the first
/// and "play again" to the second, until a new game is playing.
void ReplayFromPopups(lb::drive::DriveSession& session) {
    for (int i = 0; i < 40; ++i) {
        session.Execute("step 0.25");
        const json state = json::parse(session.Execute("state"));
        if (!state["gameOver"].get<bool>()) {
            session.Execute("step 0.5");  // the popup's closing animation
            return;
        }
        const json answer = json::parse(session.Execute("buttons"));
        for (const char* name : {"ButtonLater", "ButtonReplay"})
            for (const json& b : answer["buttons"])
                if (b == name)
                    session.Execute(std::string("click ") + name);
    }
}

int main(int argc, char** argv) {
    int kMoves = 1000;
    int syncMs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--moves")
            kMoves = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--sync-ms")
            syncMs = std::max(0, std::atoi(argv[i + 1]));
    }
    std::optional<lb::test::FailingVfs> slowDisk;
    if (syncMs > 0) {
        slowDisk.emplace();
        slowDisk->SetSyncDelay(std::chrono::milliseconds(syncMs));
    }
    const double spriteSeconds = DrawAllSprites();

    const auto dir = std::filesystem::temp_directory_path() / "lb-play-bench";
    std::filesystem::remove_all(dir);
    lb::EngineConfig config;
    config.dataDir = dir;
    config.seed = 1;
    config.quietLog = true;
    config.steppedClock = 1700000000;
    lb::Engine engine(config);
    // No ad fills: the restarts' interstitials would cover the board.
    lb::SdkSettings sdk;
    sdk.ads.control.decline = sdk.adNetwork.control.decline = true;
    lb::Sdk::Create(sdk);
    lb::game::RegisterGameScene(engine.scenes());
    engine.scenes().LoadScene(lb::game::kGameSceneName);
    lb::drive::DriveSession session(engine);
    session.Execute("step 0.5");

    std::vector<double> dropFrames;
    int moves = 0, games = 1, refused = 0;
    const auto t0 = Clock::now();
    while (moves < kMoves) {
        const json state = json::parse(session.Execute("state"));
        std::string drop = state["gameOver"].get<bool>() ? std::string() : ChooseDrop(state);
        if (drop.empty()) {
            // Game over (or about to be): play again from the popups, as a player would.
            ReplayFromPopups(session);
            ++games;
            continue;
        }
        const json answer = json::parse(session.Execute(drop));
        if (answer.value("placed", false))
            dropFrames.push_back(session.lastReleaseFrameSeconds());
        else
            ++refused;
        session.Execute("step 0.3");
        ++moves;
    }
    const double seconds = Since(t0);
    double mean = 0;
    for (double d : dropFrames)
        mean += d;
    mean /= double(std::max<size_t>(1, dropFrames.size()));

    std::printf("sprites: all drawn in %.2f ms\n", spriteSeconds * 1e3);
    std::printf("play: %d moves in %.2f s over %d games (%d refused): %.1f moves/s\n", moves,
                seconds, games, refused, double(moves) / seconds);
    std::printf("play: each move runs about %d frames (lift, drag, release, settle, 0.3 s)\n",
                int(double(engine.time().frameCount) / double(moves)));
    if (slowDisk)
        std::printf("disk: every sync %d ms longer; %d syncs of the settings database\n", syncMs,
                    slowDisk->syncs());
    std::printf(
        "drop frame (score, fix, clear, refill, game-over check, save): mean %.3f ms, "
        "median %.3f ms, p95 %.3f ms, max %.3f ms\n",
        mean * 1e3, Percentile(dropFrames, 0.5) * 1e3, Percentile(dropFrames, 0.95) * 1e3,
        Percentile(dropFrames, 1.0) * 1e3);
    engine.SendQuit();
    std::filesystem::remove_all(dir);
    return refused == 0 ? 0 : 1;
}
