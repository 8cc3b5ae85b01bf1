/*
 * Turns share intents into desktop actions: the activity unwraps a chooser, then picks the
 * clipboard or a mail address by the type of the inner intent and reports the result on a share
 * sheet. The bridge owns the context and creates the activity, which holds it weakly and does
 * nothing outward once it is gone.
 */
#include "sdk/bridge/DesktopDeviceBridge.h"

#include <sys/utsname.h>

#include "engine/log/Log.h"
#include "sdk/core/DeviceFacts.h"
#include "sdk/core/SdkContext.h"
#include "sdk/core/UrlEncoding.h"
#include "sdk/share/ShareSheet.h"

namespace lb {

namespace {
// A missing extra reads as empty text, so callers need no null check.
std::string TextOf(const Intent& intent, const char* extra) {
    const std::string* text = intent.TextExtra(extra);
    return text ? *text : std::string();
}
}  // namespace

std::string DesktopDeviceBridge::OsVersion() const {
    utsname u{};
    if (uname(&u) != 0)
        return "";
    return u.release;
}

std::string DesktopDeviceBridge::LocaleCountryCode() const {
    return DeviceFacts::CountryCode();
}

std::shared_ptr<Activity> DesktopDeviceBridge::currentActivity() {
    // Created on first use and then reused, so the last title and intent survive between calls.
    if (!m_activity)
        m_activity = std::make_shared<DesktopActivity>(m_ctx);
    return m_activity;
}

std::string DesktopDeviceBridge::MailtoUrl(const std::string& subject, const std::string& body,
                                           const std::string& recipient) {
    // Encoding keeps separators inside a part from splitting the address: a subject "A&B" becomes
    // "A%26B".
    return "mailto:" + PercentEncode(recipient, "@") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

std::vector<PackageInfo> DesktopActivity::getInstalledPackages(int) const {
    std::vector<PackageInfo> out;
    // With the context gone the list is empty.
    if (auto ctx = m_ctx.lock())
        for (const std::string& id : ctx->settings.installedApps)
            out.push_back({id});
    return out;
}

void DesktopActivity::startActivity(const Intent& intent) {
    // A chooser without a target is handled as a plain intent.
    const bool chooser = intent.action() == Intent::ACTION_CHOOSER && intent.target();
    const Intent& target = chooser ? *intent.target() : intent;
    m_lastTitle = chooser ? TextOf(intent, Intent::EXTRA_TITLE) : std::string();
    // Recorded before the checks below, so a start that fails or finds no handler is remembered
    // too.
    m_lastIntent = target;
    auto ctx = m_ctx.lock();
    if (!ctx)
        return;
    if (ctx->settings.bridge.fail) {
        Log::Error("Activity: the chooser could not be started");
        return;
    }
    if (target.action() != Intent::ACTION_SEND) {
        Log::Warning("Activity: nothing handles " + target.action());
        return;
    }
    if (target.type() == "text/plain") {
        ctx->shell->SetClipboardText(TextOf(target, Intent::EXTRA_TEXT));
        Log::Info("Text shared to the clipboard");
        ShowShareSheet(
            *ctx, {m_lastTitle, ctx->texts("Copied to the clipboard"),
                   ctx->texts("Paste it wherever you like to share it."), false, false, nullptr});
        return;
    }
    if (target.type() == "message/rfc822") {
        const std::vector<std::string>* to = target.ListExtra(Intent::EXTRA_EMAIL);
        // Only the first address is used; without one the mail opens with an empty recipient.
        const std::string recipient = to && !to->empty() ? to->front() : std::string();
        ctx->shell->OpenUrl(DesktopDeviceBridge::MailtoUrl(
            TextOf(target, Intent::EXTRA_SUBJECT), TextOf(target, Intent::EXTRA_TEXT), recipient));
        ShowShareSheet(*ctx, {m_lastTitle, ctx->texts("Opened your mail app"),
                              ctx->texts.Format("To: {0}", recipient) + "\n" +
                                  TextOf(target, Intent::EXTRA_SUBJECT),
                              false, true, nullptr});
        return;
    }
    Log::Warning("Activity: nothing handles the type " + target.type());
}

}  // namespace lb
