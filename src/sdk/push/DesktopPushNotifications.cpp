/*
 * Simulates the push SDK by holding the options and ids in one registration record. The option
 * setters change only memory; a successful registration writes the whole record to disk. The
 * constructor reads back just the user id and push token, so a device keeps its identity between
 * runs. EndInit must come before registration, and the ids are handed out only once registration
 * has succeeded in this run.
 */
#include "sdk/push/DesktopPushNotifications.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/device/ReplaceFile.h"
#include "engine/log/Log.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/SdkContext.h"

namespace lb {

namespace {
// Each byte gives two digits, high half first, so 0xA7 becomes "a7" and 16 bytes make 32
// characters.
std::string RandomHex(size_t bytes) {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned b = rd() & 0xFF;
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// The 32 digits are grouped 8-4-4-4-12. Index 12 is the first digit of the third group, where a
// UUID carries its version.
std::string RandomUuid() {
    std::string h = RandomHex(16);
    h[12] = '4';  // version 4
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
           "-" + h.substr(20);
}

const char* Name(InFocusDisplay d) {
    switch (d) {
        case InFocusDisplay::None:
            return "None";
        case InFocusDisplay::InAppAlert:
            return "InAppAlert";
        case InFocusDisplay::Notification:
            return "Notification";
    }
    // Reached only by a value outside the enum; it keeps the function returning a valid string.
    return "None";
}
}  // namespace

DesktopPushNotifications::DesktopPushNotifications(SdkContext& ctx) : m_ctx(ctx) {
    Load();
}

// A missing file is a normal first run and leaves the ids empty, to be made at registration.
// Loaded ids do not set the registered flag, so IdsAvailable still answers with empty strings
// until the device registers again.
void DesktopPushNotifications::Load() {
    std::ifstream in(m_ctx.dataDir / kFileName, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    auto j = ParseCappedJson(text.str(), 64 * 1024, 8);
    if (!j || !j->is_object()) {
        Log::Warning("push.json is malformed; starting a new registration");
        return;
    }
    // Only the ids survive a restart; the options are given again at each start-up.
    if (j->contains("userId") && (*j)["userId"].is_string())
        m_reg.userId = (*j)["userId"].get<std::string>();
    // The type is checked first because reading a non-string value as a string would throw. Each
    // id is taken independently, so one bad field does not lose the other.
    if (j->contains("pushToken") && (*j)["pushToken"].is_string())
        m_reg.pushToken = (*j)["pushToken"].get<std::string>();
}

void DesktopPushNotifications::Save() {
    nlohmann::ordered_json j;
    // The JSON library throws by default when it dumps invalid UTF-8, and these two strings come
    // from the caller, so they are cleaned first.
    j["appId"] = ValidUtf8(m_reg.appId);
    j["senderId"] = ValidUtf8(m_reg.senderId);
    j["inFocusDisplaying"] = Name(m_reg.inFocus);
    j["autoPrompt"] = m_reg.autoPrompt;
    j["sound"] = m_reg.sound;
    j["vibrate"] = m_reg.vibrate;
    j["registered"] = m_reg.registered;
    j["userId"] = m_reg.userId;
    j["pushToken"] = m_reg.pushToken;
    j["registeredAt"] = m_ctx.NowUnixSeconds();
    // A failed write is only logged; the registration stays in force in memory for this run.
    if (std::string why; !ReplaceFile(m_ctx.dataDir / kFileName, j.dump(2) + "\n", &why))
        Log::Error("Cannot write push.json (" + why + ")");
}

void DesktopPushNotifications::StartInit(const std::string& appId, const std::string& senderId) {
    m_reg.appId = appId;
    m_reg.senderId = senderId;
    Log::Info("Push: start init, app " + ValidUtf8(appId) + ", sender " + ValidUtf8(senderId));
}

void DesktopPushNotifications::InFocusDisplaying(InFocusDisplay display) {
    m_reg.inFocus = display;
    Log::Info(std::string("Push: in-focus display ") + Name(display));
}

void DesktopPushNotifications::SetAutoPrompt(bool autoPrompt) {
    m_reg.autoPrompt = autoPrompt;
    Log::Info(std::string("Push: auto prompt ") + (autoPrompt ? "on" : "off"));
}

void DesktopPushNotifications::EndInit() {
    // Opens the gate that RegisterForPushNotifications checks.
    m_reg.initialized = true;
    Log::Info("Push: end init");
}

void DesktopPushNotifications::ClearNotifications() {
    ++m_trayClears;
    Log::Info("Push: tray cleared");
}

void DesktopPushNotifications::EnableSound(bool enabled) {
    m_reg.sound = enabled;
    Log::Info(std::string("Push: sound ") + (enabled ? "on" : "off"));
}

void DesktopPushNotifications::EnableVibrate(bool enabled) {
    m_reg.vibrate = enabled;
    Log::Info(std::string("Push: vibration ") + (enabled ? "on" : "off"));
}

void DesktopPushNotifications::RegisterForPushNotifications() {
    const auto& c = m_ctx.settings.push;
    if (!m_reg.initialized) {
        Log::Warning("Push: registration before initialisation ignored");
        return;
    }
    // A failure returns before anything changes, so an earlier registration and its ids stay as
    // they were.
    if (c.fail || !m_ctx.NetworkReachable()) {
        Log::Error("Push: registration failed");
        return;
    }
    // Ids are made only when empty, so those loaded from disk or made earlier in the run are
    // reused. A declined permission drops even a loaded token, and a later accepted registration
    // makes a new one.
    if (m_reg.userId.empty())
        m_reg.userId = RandomUuid();
    // A declined permission registers the device without a push token.
    if (c.decline)
        m_reg.pushToken.clear();
    else if (m_reg.pushToken.empty())
        m_reg.pushToken = RandomHex(32);
    // Set before saving so that the file records the device as registered.
    m_reg.registered = true;
    Log::Info("Push: registered");
    Save();
}

void DesktopPushNotifications::IdsAvailable(std::function<void(std::string, std::string)> onIds) {
    // The record is read when the answer runs, not when it is asked for, so a registration
    // completed during the delay is included. The callback uses this object, which must still
    // exist by then.
    m_ctx.AnswerLater(m_ctx.settings.push.slowSeconds, [this, done = std::move(onIds)] {
        if (!done)
            return;
        done(m_reg.registered ? m_reg.userId : std::string(),
             m_reg.registered ? m_reg.pushToken : std::string());
    });
}

}  // namespace lb
