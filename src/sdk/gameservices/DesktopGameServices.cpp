/*
 * Answers sign-in, score and achievement requests on a desktop from a local store. The player's
 * name is the shared state: while it is empty nobody is signed in, reports are refused and the two
 * list screens do not open. Sign-in requests queue up while the overlay is open, and FinishSignIn
 * answers them together, whichever button closed it. Results go back through Answer, which leaves
 * the delivery and its delay to the context.
 */
#include "sdk/gameservices/DesktopGameServices.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "sdk/core/SdkContext.h"
#include "sdk/gameservices/GameServicesScreens.h"

namespace lb {

DesktopGameServices::DesktopGameServices(SdkContext& ctx) : m_ctx(ctx) {}

ScoreStore& DesktopGameServices::store() {
    if (!m_store)
        m_store = std::make_unique<ScoreStore>(m_ctx.dataDir / kFileName);
    return *m_store;
}

// The screens live under the Sdk's object and end with it; their callbacks check m_life.
DesktopGameServices::~DesktopGameServices() {
    // Drops the lasting strong reference, so lock() in a callback that a screen still holds gives
    // null and the callback leaves this object alone.
    m_life.reset();
}

void DesktopGameServices::InitializeInstance(const GameServicesConfiguration&) {
    m_initialized = true;
    if (m_debugLog)
        Log::Info("Game services: initialised");
}

void DesktopGameServices::Activate() {
    m_activated = true;
    if (m_debugLog)
        Log::Info("Game services: active as the social platform");
}

void DesktopGameServices::Answer(std::function<void(bool)> onDone, bool result) {
    if (!onDone)
        return;
    // The result is fixed here and carried along, so a sign-out during the delay does not change
    // the answer.
    m_ctx.AnswerLater(m_ctx.settings.gameServices.slowSeconds,
                      [done = std::move(onDone), result] { done(result); });
}

void DesktopGameServices::Authenticate(std::function<void(bool)> onDone) {
    const auto& c = m_ctx.settings.gameServices;
    ++m_signInRequests;
    Log::Info("Game services: sign-in requested");
    // The order of the checks matters. A player who is already signed in gets true even with
    // `fail` set, while `fail` and `decline` come before the remembered profile and so apply to it
    // as well.
    if (authenticated())
        return Answer(std::move(onDone), true);
    if (c.fail) {
        Log::Warning("Game services: sign-in failed");
        return Answer(std::move(onDone), false);
    }
    if (c.decline)
        return Answer(std::move(onDone), false);
    if (auto remembered = store().SignedInPlayer()) {
        m_player = *remembered;  // signed in before on this device: no prompt
        return Answer(std::move(onDone), true);
    }
    // Queued before the overlay check, so the request that opens the overlay and those that join
    // it are answered the same way. An empty callback may be queued too; Answer skips it.
    m_pending.push_back(std::move(onDone));
    if (m_signIn)
        return;  // the open overlay answers this request too
    std::weak_ptr<int> life = m_life;
    m_signIn = OpenSignInOverlay(
        m_ctx.hostTransform(), m_ctx.texts, m_ctx.settings.playerName,
        [this, life] {
            if (life.lock())
                ConfirmSignIn();
        },
        [this, life] {
            if (life.lock())
                CancelSignIn();
        });
}

bool DesktopGameServices::ConfirmSignIn() {
    if (!m_signIn)
        return false;
    FinishSignIn(true);
    return true;
}

bool DesktopGameServices::CancelSignIn() {
    if (!m_signIn)
        return false;
    FinishSignIn(false);
    return true;
}

void DesktopGameServices::FinishSignIn(bool signedIn) {
    if (auto* o = m_signIn.get())
        Object::Destroy(o);
    // With the reference cleared, a second confirm or cancel returns false and a new request can
    // open a fresh overlay.
    m_signIn.reset();
    if (signedIn) {
        // The fallback keeps the name from being empty, since an empty m_player means signed out.
        m_player = m_ctx.settings.playerName.empty() ? "Player" : m_ctx.settings.playerName;
        store().SetSignedInPlayer(m_player);
        Log::Info("Game services: signed in");
    } else {
        Log::Info("Game services: sign-in cancelled");
    }
    // The requests are moved to a local list before they are answered; the clear() is needed
    // because a moved-from vector has unspecified contents.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& done : pending)
        Answer(std::move(done), signedIn);
}

void DesktopGameServices::SignOut() {
    m_player.clear();
    // The stored name is overwritten as well, because Authenticate signs a remembered player in
    // without a prompt.
    store().SetSignedInPlayer("");
}

void DesktopGameServices::CloseScreen() {
    if (auto* o = m_screen.get())
        Object::Destroy(o);
    m_screen.reset();
}

void DesktopGameServices::ShowLeaderboardUI() {
    if (!authenticated()) {
        Log::Warning("Game services: the leaderboard needs a signed-in player");
        return;
    }
    // Both list screens share m_screen, so an open one is destroyed before its reference is
    // replaced.
    CloseScreen();
    const std::string board = store().LatestBoard();
    const auto& names = m_ctx.settings.leaderboardNames;
    // A board that the listing does not name is shown by its id.
    const auto named = names.find(board);
    std::weak_ptr<int> life = m_life;
    m_screen = OpenLeaderboardScreen(
        m_ctx.hostTransform(), m_ctx.texts, named != names.end() ? named->second : board,
        store().TopScores(board, kLeaderboardRows), m_player, [this, life] {
            if (life.lock())
                CloseScreen();
        });
}

void DesktopGameServices::ShowAchievementsUI() {
    if (!authenticated()) {
        Log::Warning("Game services: achievements need a signed-in player");
        return;
    }
    CloseScreen();
    std::weak_ptr<int> life = m_life;
    // The console's achievements in its order, each with its progress, then any other id
    // progress was reported for.
    std::vector<AchievementRow> stored = store().Achievements(), rows;
    // With A and B listed, and B at 40 and C at 100 stored, the rows become A 0, B 40, C 100.
    for (const auto& [id, name] : m_ctx.settings.achievements) {
        AchievementRow row{id, 0, name};
        for (const AchievementRow& s : stored)
            if (s.id == id)
                row.percent = s.percent;
        rows.push_back(row);
    }
    // Unlisted ids go last, so they are the first to drop out when there are more rows than the
    // screen draws.
    for (const AchievementRow& s : stored) {
        bool listed = false;
        for (const auto& entry : m_ctx.settings.achievements)
            listed = listed || entry.first == s.id;
        if (!listed)
            rows.push_back(s);
    }
    m_screen = OpenAchievementsScreen(m_ctx.hostTransform(), m_ctx.texts, rows, [this, life] {
        if (life.lock())
            CloseScreen();
    });
}

void DesktopGameServices::ReportScore(int64_t score, const std::string& board,
                                      std::function<void(bool)> onDone) {
    ++m_reports;
    // A refused report does not reach the store, though it is counted above. The answer is true
    // only if the store also accepts the score.
    bool ok = authenticated() && !board.empty() && !m_ctx.settings.gameServices.fail;
    if (ok)
        ok = store().AddScore(board, m_player, score, m_ctx.NowUnixSeconds());
    if (!ok)
        Log::Warning("Game services: score not recorded");
    Answer(std::move(onDone), ok);
}

void DesktopGameServices::ReportProgress(const std::string& achievement, double percent,
                                         std::function<void(bool)> onDone) {
    ++m_reports;
    // NaN and infinity are turned away here, before the store sees them.
    bool ok = authenticated() && !achievement.empty() && std::isfinite(percent) &&
              !m_ctx.settings.gameServices.fail;
    if (ok)
        ok = store().SetProgress(achievement, percent, m_ctx.NowUnixSeconds());
    if (!ok)
        Log::Warning("Game services: progress not recorded");
    Answer(std::move(onDone), ok);
}

}  // namespace lb
