/*
 * Owns the shared SDK context and the desktop services built on it, and keeps them running from
 * the engine's frame loop. Work done on other threads comes back as jobs in the context's main
 * queue, which Update drains on the main thread after passing the current time to the worker.
 * Services can be replaced while running, once outstanding work has been settled. Teardown stops
 * the threads first, then releases the services, and gives up the context last.
 */
#include "sdk/Sdk.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "sdk/adnetwork/DesktopAdNetwork.h"
#include "sdk/ads/DesktopAdMediation.h"
#include "sdk/analytics/DesktopAnalytics.h"
#include "sdk/attribution/DesktopAttribution.h"
#include "sdk/bridge/DesktopDeviceBridge.h"
#include "sdk/core/EngineShell.h"
#include "sdk/core/SdkContext.h"
#include "sdk/gameservices/DesktopGameServices.h"
#include "sdk/localization/DesktopLocalization.h"
#include "sdk/push/DesktopPushNotifications.h"
#include "sdk/remote/DesktopRemoteSettings.h"
#include "sdk/share/DesktopSharePlugin.h"
#include "sdk/social/DesktopSocialNetwork.h"

namespace lb {

// An Sdk that has been shut down no longer has a context and is passed over, so a destroyed
// instance the engine may still list is not returned.
Sdk* Sdk::Find() {
    if (!Engine::Exists())
        return nullptr;
    for (Sdk* s : Engine::Get().FindObjectsOfType<Sdk>())
        if (s->m_ctx)
            return s;
    return nullptr;
}

Sdk& Sdk::Get() {
    if (Sdk* s = Find())
        return *s;
    GameObject* go = GameObject::Create("Sdk");
    GameObject::DontDestroyOnLoad(go);
    return *go->AddComponent<Sdk>();
}

Sdk& Sdk::Create(const SdkSettings& settings) {
    if (Sdk* old = Find()) {
        // Shut down explicitly so the old worker has stopped before the new instance starts,
        // whenever the object itself is destroyed. The later calls from OnDestroy and the
        // destructor find no context and return.
        old->Shutdown();
        Object::Destroy(old->gameObject());
    }
    GameObject* go = GameObject::Create("Sdk");
    GameObject::DontDestroyOnLoad(go);
    return *go->AddComponent<Sdk>(settings);
}

// Builds the context first, since the services below are given it. Without settings, as when Get
// creates the instance, the configured ones are loaded.
Sdk::Sdk(std::optional<SdkSettings> settings) {
    SdkSettings s = settings ? *settings : SdkSettings::LoadConfigured();
    m_ctx = std::make_shared<SdkContext>(std::move(s), Engine::Get().device().persistentDataPath(),
                                         std::make_unique<EngineShell>());
    // SDK delays pass with the engine's unscaled time: real time in a window, stepped time
    // when tests or the drive protocol step the game.
    m_ctx->worker.UseOutsideClock(Engine::Get().time().unscaledTime);
    m_ads = std::make_unique<DesktopAdMediation>(*m_ctx);
    m_adNetwork = std::make_unique<DesktopAdNetwork>(m_ctx);
    m_analytics = std::make_unique<DesktopAnalytics>(*m_ctx);
    m_attribution = std::make_unique<DesktopAttribution>(*m_ctx);
    m_social = std::make_unique<DesktopSocialNetwork>(*m_ctx);
    m_gameServices = std::make_unique<DesktopGameServices>(*m_ctx);
    m_push = std::make_unique<DesktopPushNotifications>(*m_ctx);
    m_share = std::make_unique<DesktopSharePlugin>(*m_ctx);
    m_bridge = std::make_unique<DesktopDeviceBridge>(m_ctx);
    auto remote = std::make_unique<DesktopRemoteSettings>(*m_ctx);
    // A second, non-owning pointer to the object m_remote owns, taken before the move, for the
    // Poll and WaitForFetch calls made on the desktop type.
    m_desktopRemote = remote.get();
    m_remote = std::move(remote);
    m_localization = std::make_unique<DesktopLocalization>();
}

Sdk::~Sdk() {
    Shutdown();
}

void Sdk::Awake() {
    m_ctx->host = gameObject();
}

void Sdk::Update() {
    if (!m_ctx)
        return;
    m_ctx->NetworkReachable();  // refreshes the figure other threads read
    // The time is set before the queue is drained, so jobs run this frame meet a worker that
    // already has the frame's time.
    m_ctx->worker.SetTime(Engine::Get().time().unscaledTime);
    m_ctx->mainQueue.Drain();
    if (m_desktopRemote)
        m_desktopRemote->Poll();
}

void Sdk::OnDestroy() {
    Shutdown();
}

// May be called repeatedly: the first call drops the context, and later ones return at once.
void Sdk::Shutdown() {
    if (!m_ctx)
        return;
    // Threads first, so that no answer runs while the stand-ins are taken down.
    m_ctx->worker.Stop();
    if (m_desktopRemote)
        m_desktopRemote->WaitForFetch();
    // Queued jobs are dropped, not run, as they could refer to services about to be released. This
    // comes after the threads have stopped, so they cannot refill the queue.
    m_ctx->mainQueue.Clear();
    // Cleared ahead of m_remote, which owns the object. The services then go in reverse order of
    // construction, before the context they were given.
    m_desktopRemote = nullptr;
    m_localization.reset();
    m_remote.reset();
    m_bridge.reset();
    m_share.reset();
    m_push.reset();
    m_gameServices.reset();
    m_social.reset();
    m_attribution.reset();
    m_analytics.reset();
    m_adNetwork.reset();
    m_ads.reset();
    m_ctx.reset();  // views held by the game see it gone
}

// Settles work before a service is replaced: worker jobs finish, a running fetch ends, and the
// answers they queued are run while the old service still exists. It makes a single pass, unlike
// Flush, and needs a live context, so the setters must not be called after Shutdown.
void Sdk::Quiesce() {
    m_ctx->worker.Flush();
    if (m_desktopRemote)
        m_desktopRemote->WaitForFetch();
    m_ctx->mainQueue.Drain();
}

void Sdk::SetAds(std::unique_ptr<AdMediation> ads) {
    Quiesce();
    m_ads = std::move(ads);
}

void Sdk::SetAdNetwork(std::unique_ptr<AdNetwork> network) {
    Quiesce();
    m_adNetwork = std::move(network);
}

void Sdk::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    Quiesce();
    m_analytics = std::move(analytics);
}

void Sdk::SetAttribution(std::unique_ptr<Attribution> attribution) {
    Quiesce();
    m_attribution = std::move(attribution);
}

void Sdk::SetSocial(std::unique_ptr<SocialNetwork> social) {
    Quiesce();
    m_social = std::move(social);
}

void Sdk::SetGameServices(std::unique_ptr<GameServices> services) {
    Quiesce();
    m_gameServices = std::move(services);
}

void Sdk::SetPush(std::unique_ptr<PushNotifications> push) {
    Quiesce();
    m_push = std::move(push);
}

void Sdk::SetShare(std::unique_ptr<SharePlugin> share) {
    Quiesce();
    m_share = std::move(share);
}

void Sdk::SetBridge(std::unique_ptr<DeviceBridge> bridge) {
    Quiesce();
    m_bridge = std::move(bridge);
}

void Sdk::SetRemoteSettings(std::unique_ptr<RemoteSettings> remote) {
    Quiesce();
    // The cast has to come before the move empties remote. Another implementation gives null, and
    // the polling and waiting steps are then skipped; keeping the old pointer would leave it aimed
    // at an object the next line destroys.
    m_desktopRemote = dynamic_cast<DesktopRemoteSettings*>(remote.get());
    m_remote = std::move(remote);
}

void Sdk::SetLocalization(std::unique_ptr<Localization> localization) {
    Quiesce();
    m_localization = std::move(localization);
}

HouseAdCatalog& Sdk::houseAds() {
    // The reference points into the context, so it must not be kept past Shutdown.
    return m_ctx->houseAds;
}

void Sdk::SetTexts(std::function<std::string(std::string_view english)> lookup) {
    m_ctx->texts = StandInTexts(std::move(lookup));
}

void Sdk::SetShell(std::unique_ptr<DesktopShell> shell) {
    m_ctx->shell = std::move(shell);
}

void Sdk::PostToMainThread(std::function<void()> job) {
    // The job waits for the next drain, in Update, Flush or a service replacement; Shutdown
    // discards it if none comes first.
    m_ctx->mainQueue.Post(std::move(job));
}

// Repeats because a drained job or the poll may start new work. If round one runs two jobs, at
// least one more round follows, and the loop ends at the first round that ran nothing and left
// nothing pending. The limit of 100 rounds stops jobs that keep posting others from holding the
// caller forever.
void Sdk::Flush() {
    for (int round = 0; round < 100; ++round) {
        m_ctx->worker.Flush();
        if (m_desktopRemote)
            m_desktopRemote->WaitForFetch();
        const int ran = m_ctx->mainQueue.Drain();
        if (m_desktopRemote)
            m_desktopRemote->Poll();
        if (ran == 0 && m_ctx->mainQueue.pending() == 0)
            return;
    }
}

}  // namespace lb
