#pragma once
// DriveTest: a fixture that runs the game executable under the drive protocol over a
// temporary data folder, with the steps most tests share, and a small bot that picks moves.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "drive/DriveProcess.h"
#include "support/EngineFixture.h"

namespace lb::test {

using nlohmann::json;

class DriveTest : public ::testing::Test {
protected:
    /// Starts the game over this test's data folder, with extra arguments and environment.
    void Start(std::vector<std::string> extra = {},
               const std::vector<std::pair<std::string, std::string>>& env = {},
               bool headless = true) {
        // Unless a test says otherwise, no ad fills: the bots play without interstitials.
        if (!std::filesystem::exists(m_dir.path() / "config" / "sdk.json"))
            WriteSdkSettings(R"({"ads":{"decline":true},"adNetwork":{"decline":true}})");
        std::vector<std::string> args = {
            "--data-dir", m_dir.path().string(), "--seed", "1", "--size", "360x640"};
        args.insert(args.end(), extra.begin(), extra.end());
        m_game = std::make_unique<DriveProcess>(args, m_dir.path() / "drive.log", env, headless);
        ASSERT_TRUE(m_game->running());
    }
    /// The stand-ins' settings (config/sdk.json) for the next Start.
    void WriteSdkSettings(const std::string& json) {
        std::filesystem::create_directories(m_dir.path() / "config");
        std::ofstream(m_dir.path() / "config" / "sdk.json") << json;
    }
    json Ask(const std::string& line) {
        json j = m_game->AskJson(line);
        EXPECT_FALSE(j.is_discarded()) << "no JSON answer to \"" << line << "\"";
        return j;
    }
    void ExpectOk(const std::string& line) {
        const json j = Ask(line);
        EXPECT_EQ(json(true), j.value("ok", json())) << line << " -> " << j.dump();
    }
    void ExpectError(const std::string& line) {
        const json j = Ask(line);
        EXPECT_EQ(json(false), j.value("ok", json())) << line << " -> " << j.dump();
        EXPECT_TRUE(j.contains("error") && j["error"].is_string() &&
                    !j["error"].get<std::string>().empty())
            << line << " -> " << j.dump();
    }
    /// True when an active, interactable button of that name is listed.
    bool HasButton(const std::string& button) {
        const json answer = Ask("buttons");
        for (const json& name : answer["buttons"])
            if (name == button)
                return true;
        return false;
    }
    /// Steps through the splash until the game scene is active (at most 20 s of game time).
    json WaitForGameScene() {
        json state = Ask("state");
        for (int i = 0; i < 40 && state.value("scene", "") != "GameScene"; ++i) {
            ExpectOk("step 0.5");
            state = Ask("state");
        }
        EXPECT_EQ("GameScene", state.value("scene", "")) << state.dump();
        DeclineSignIn();
        return state;
    }
    /// A fresh start asks the player to sign in to the game services; the bot says no.
    void DeclineSignIn() {
        const json answer = Ask("buttons");
        for (const json& name : answer["buttons"])
            if (name == "GameServicesCancel")
                ExpectOk("click GameServicesCancel");
        ExpectOk("frames 2");
    }
    /// From the title state: waits for its play button, taps it, waits until a game plays and
    /// closes the first start's tutorial.
    json StartGameFromTitle() {
        auto hasPlay = [this] {
            const json answer = Ask("buttons");
            for (const json& name : answer["buttons"])
                if (name == "ButtonPlay")
                    return true;
            return false;
        };
        for (int i = 0; i < 20 && !hasPlay(); ++i)
            ExpectOk("step 0.5");
        ExpectOk("click ButtonPlay");
        json state = Ask("state");
        for (int i = 0; i < 10 && state["gameOver"] == json(true); ++i) {
            ExpectOk("step 0.5");
            state = Ask("state");
        }
        // The first start shows the tutorial over the board; its button comes with it.
        auto tutorialOpen = [](const json& st) {
            for (const json& name : st["popups"])
                if (name == "PopupTutorial")
                    return true;
            return false;
        };
        for (int i = 0; i < 10 && tutorialOpen(state); ++i) {
            const json answer = Ask("buttons");
            for (const json& name : answer["buttons"])
                if (name == "ButtonGotIt")
                    ExpectOk("click ButtonGotIt");
            ExpectOk("step 0.5");
            state = Ask("state");
        }
        EXPECT_FALSE(tutorialOpen(state)) << state.dump();
        return state;
    }
    /// Steps the game a tenth of a second at a time until `done` holds, for what the game's
    /// own threads bring (fetches, files), which a loaded machine slows in wall time but not in
    /// game time; false after ten minutes (a hang).
    template <class F>
    bool StepUntil(F done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            ExpectOk("step 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    void QuitAndExpectExit0() {
        ExpectOk("quit");
        EXPECT_EQ(0, m_game->Finish());
    }

    TempDir m_dir;
    std::unique_ptr<DriveProcess> m_game;
};

// ------------------------------------------------------------------ the bot

struct Move {
    int slot = -1, col = 0, row = 0;
};

inline bool Fits(const json& board, const json& cells, int col, int row) {
    const int n = int(board.size());
    for (const json& c : cells) {
        const int x = col + c[0].get<int>(), y = row + c[1].get<int>();
        if (y < 0 || y >= n || x < 0 || x >= int(board[size_t(y)].size()))
            return false;
        if (board[size_t(y)][size_t(x)].get<int>() != -1)
            return false;
    }
    return true;
}

// Lines that placing `cells` at (col, row) would complete.
inline int LinesCompleted(json board, const json& cells, int col, int row) {
    for (const json& c : cells)
        board[size_t(row + c[1].get<int>())][size_t(col + c[0].get<int>())] = 0;
    const int n = int(board.size());
    int lines = 0;
    for (int r = 0; r < n; ++r) {
        bool full = true;
        for (const json& v : board[size_t(r)])
            full = full && v.get<int>() != -1;
        lines += full;
    }
    for (int c = 0; c < n; ++c) {
        bool full = true;
        for (int r = 0; r < n; ++r)
            full = full && board[size_t(r)][size_t(c)].get<int>() != -1;
        lines += full;
    }
    return lines;
}

// The placement that completes the most lines, lowest row first.
inline Move ChooseMove(const json& state) {
    Move best;
    int bestLines = -1;
    const json& board = state["board"];
    for (int k = 0; k < int(state["slots"].size()); ++k) {
        const json& slot = state["slots"][size_t(k)];
        if (slot.is_null() || !slot["enabled"].get<bool>())
            continue;
        for (int row = 0; row < int(board.size()); ++row)
            for (int col = 0; col < int(board[size_t(row)].size()); ++col) {
                if (!Fits(board, slot["cells"], col, row))
                    continue;
                const int lines = LinesCompleted(board, slot["cells"], col, row);
                if (lines > bestLines) {
                    bestLines = lines;
                    best = {k, col, row};
                }
            }
    }
    return best;
}

inline int Blocks(const json& board) {
    int n = 0;
    for (const json& row : board)
        for (const json& v : row)
            n += v.get<int>() != -1;
    return n;
}

}  // namespace lb::test
