// Fuzzes the drive protocol: the input is up to 64 command lines, run one after another
// against the game scene, loaded afresh for each input. Every line must get exactly one JSON
// object as its answer. Lines that would run for long or write files (step and frames beyond
// half a second, shot, quit) are skipped.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzEngine.h"
#include "apps/game/drive/DriveSession.h"
#include "apps/game/drive/DriveWords.h"
#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace {

bool Runnable(std::string_view line) {
    const lb::drive::DriveWords w = lb::drive::SplitWords(line);
    if (w.words.empty())
        return true;
    const std::string_view verb = w.words[0];
    if (verb == "shot" || verb == "quit")
        return false;
    if ((verb == "step" || verb == "frames") && w.words.size() > 1) {
        const auto n = lb::drive::ParseNumber(w.words[1]);
        return !n || *n <= (verb == "step" ? 0.5 : 30);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = lb::fuzz::Text(data, size);
    // One engine for the run; each input starts from a freshly loaded game scene.
    static bool registered = false;
    lb::Engine& engine = lb::fuzz::SharedEngine();
    if (!registered) {
        lb::game::RegisterGameScene(engine.scenes());
        registered = true;
    }
    engine.scenes().LoadScene(lb::game::kGameSceneName);
    lb::drive::DriveSession session(engine);
    session.RunFrames(2);

    size_t start = 0;
    for (int lines = 0; start <= input.size() && lines < 64; ++lines) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (!Runnable(line))
            continue;
        const std::string answer = session.Execute(line);
        const auto parsed = nlohmann::json::parse(answer, nullptr, false);
        lb::fuzz::Check(parsed.is_object() && answer.find('\n') == std::string::npos);
        if (session.finished())
            break;
    }
    lb::fuzz::ForgetLog();
    return 0;
}
