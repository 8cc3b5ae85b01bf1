#pragma once
// DesktopGameServices: game services on a desktop: a local profile signed in through an
// overlay, scores and achievements in SQLite, and real leaderboard and achievements screens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/gameservices/GameServices.h"
#include "sdk/gameservices/ScoreStore.h"

namespace lb {

struct SdkContext;
class GameObject;

/// Sign-in: a remembered profile signs in silently; otherwise a sign-in overlay (Sign in /
/// Cancel) answers every request made while it is open. Answers arrive on the main thread.
class DesktopGameServices final : public GameServices, private LocalUser {
public:
    explicit DesktopGameServices(SdkContext& ctx);
    ~DesktopGameServices() override;

    void InitializeInstance(const GameServicesConfiguration& config) override;
    void SetDebugLogEnabled(bool enabled) override { m_debugLog = enabled; }
    void Activate() override;
    void Authenticate(std::function<void(bool)> onDone) override;
    LocalUser& localUser() override { return *this; }
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportScore(int64_t score, const std::string& board,
                     std::function<void(bool)> onDone) override;
    void ReportProgress(const std::string& achievement, double percent,
                        std::function<void(bool)> onDone) override;

    /// The sign-in overlay while it is open, and its two buttons' actions (tests).
    GameObject* signInOverlay() const { return m_signIn.get(); }
    bool ConfirmSignIn();
    bool CancelSignIn();
    /// The leaderboard or achievements screen while one is open.
    GameObject* openScreen() const { return m_screen.get(); }
    /// Closes the open screen.
    void CloseScreen();
    /// The signed-in player's name (empty while signed out), and the store (tests).
    const std::string& playerName() const { return m_player; }
    /// The score store, opened on first use.
    ScoreStore& store();
    bool activated() const { return m_activated; }
    bool initialized() const { return m_initialized; }
    /// How many sign-in requests reached the SDK (both kinds).
    int signInRequests() const { return m_signInRequests; }
    /// How many score and progress reports reached the SDK.
    int reports() const { return m_reports; }
    /// Signs out and forgets the profile.
    void SignOut();

    static constexpr const char* kFileName = "gameservices.sqlite";

private:
    bool authenticated() const override { return !m_player.empty(); }
    void Answer(std::function<void(bool)> onDone, bool result);
    void FinishSignIn(bool signedIn);

    SdkContext& m_ctx;
    std::unique_ptr<ScoreStore> m_store;
    std::string m_player;
    bool m_initialized = false;
    bool m_activated = false;
    bool m_debugLog = false;
    int m_signInRequests = 0;
    int m_reports = 0;
    Ref<GameObject> m_signIn;
    Ref<GameObject> m_screen;
    std::vector<std::function<void(bool)>> m_pending;  // answered when the overlay closes
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace lb
