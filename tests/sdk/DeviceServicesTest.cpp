// The push, share, device bridge, social-network and localization stand-ins.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/DesktopDeviceBridge.h"
#include "sdk/core/SdkContext.h"
#include "sdk/localization/DesktopLocalization.h"
#include "sdk/push/DesktopPushNotifications.h"
#include "sdk/share/SharePlugin.h"
#include "sdk/social/DesktopSocialNetwork.h"

namespace lb {
namespace {

// The tests reach the services through m_sdk and cast them to their desktop types to read state
// that the interfaces do not offer. Answers come after a stepped frame or a Flush(), and effects
// are read from the log, the clipboard, the opened addresses or files in the test's folder.
class DeviceServicesTest : public test::SdkTest {
protected:
    // Looks the service up on each call, so no reference is carried across RestartAll(). The cast
    // is unchecked and relies on the Sdk holding the desktop implementation.
    DesktopPushNotifications& push() {
        return static_cast<DesktopPushNotifications&>(m_sdk->push());
    }
    // Runs the whole start sequence: options go between StartInit() and EndInit(), and
    // registration comes last. It is called again after a restart to show that the stored ids are
    // reused.
    void StartPush() {
        auto& p = push();
        p.StartInit("8c5a7d52-4b1e-4f6a-9a3e-2f1d0c9b8a71", "123456789012");
        p.InFocusDisplaying(InFocusDisplay::None);
        p.SetAutoPrompt(false);
        p.EndInit();
        p.ClearNotifications();
        p.EnableSound(false);
        p.EnableVibrate(false);
        p.RegisterForPushNotifications();
    }
    nlohmann::json PushFile() {
        std::ifstream in(m_dir.path() / DesktopPushNotifications::kFileName);
        // With exceptions turned off, a missing or broken file gives a discarded value, which the
        // caller's is_object() check catches.
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(DeviceServicesTest, PushRegistrationIsLoggedAndKeptInAFile) {
    // Drops what start-up logged, so the checks below can match only what StartPush() causes.
    m_engine->log().ClearEntries();
    StartPush();
    EXPECT_TRUE(m_engine->log().Contains("Push: start init"));
    EXPECT_TRUE(m_engine->log().Contains("Push: tray cleared"));
    EXPECT_TRUE(m_engine->log().Contains("Push: registered"));
    auto file = PushFile();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["senderId"], "123456789012");
    EXPECT_EQ(file["inFocusDisplaying"], "None");
    EXPECT_EQ(file["autoPrompt"], false);
    EXPECT_EQ(file["sound"], false);
    EXPECT_EQ(file["registered"], true);
    const std::string userId = file["userId"];
    EXPECT_EQ(userId.size(), 36u);

    std::optional<std::pair<std::string, std::string>> ids;
    push().IdsAvailable([&](std::string u, std::string t) { ids.emplace(u, t); });
    // The ids are already known here, yet the answer still waits for the next frame. Callers can
    // rely on IdsAvailable() returning before their callback runs.
    EXPECT_FALSE(ids.has_value());
    m_engine->StepFrames(1);
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(ids->first, userId);
    EXPECT_FALSE(ids->second.empty());

    RestartAll();  // the ids survive a restart
    StartPush();
    EXPECT_EQ(PushFile()["userId"], userId);
}

TEST_F(DeviceServicesTest, PushWithoutNetworkStillStartsButDoesNotRegister) {
    m_engine->device().SetInternetReachable(false);
    StartPush();
    EXPECT_TRUE(push().registration().initialized);
    EXPECT_EQ(push().trayClears(), 1);
    EXPECT_FALSE(push().registration().registered);
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / DesktopPushNotifications::kFileName));
    std::optional<std::string> user;
    push().IdsAvailable([&](std::string u, std::string) { user = u; });
    Flush();
    // The callback still runs when there is no registration, with an empty id. An optional tells
    // that apart from no answer at all.
    EXPECT_EQ(user, std::optional<std::string>(""));
}

TEST_F(DeviceServicesTest, ShareTakesOnlyTheScreenshotAndShowsTheSheet) {
    const auto shot = m_dir.path() / "share.png";
    std::ofstream(shot) << "png";
    m_sdk->share().ShareFile(shot.string(), "Play Lustre Blocks!!!! \nDownLoad : x");
    EXPECT_EQ(clipboard(), std::vector<std::string>{"Play Lustre Blocks!!!! \nDownLoad : x"});
    EXPECT_TRUE(opened().empty());  // no file: address reaches the opener
    ASSERT_TRUE(m_sdk->context().shareSheet);
    EXPECT_EQ(m_sdk->context().shareSheet->name(), "ShareSheet");

    // Any other file, also one that only looks like it, is refused.
    const auto other = m_dir.path() / "other.png";
    std::ofstream(other) << "png";
    // The folder has to exist, because paths below go through it and back out with "..".
    std::filesystem::create_directories(m_dir.path() / "sub");
    m_engine->log().ClearEntries();
    // The four are another name in the same folder, the right name in a subfolder, a path whose
    // two ".." steps end above the test's folder, and a bare relative name that does not lead to
    // the test's folder.
    for (const auto& path :
         {other, m_dir.path() / "sub" / "share.png",
          m_dir.path() / "sub" / ".." / ".." / "share.png", std::filesystem::path("share.png")}) {
        m_sdk->share().ShareFile(path.string(), "text");
    }
    // Still the one entry from the first share, so none of the four refused calls reached the
    // clipboard.
    EXPECT_EQ(clipboard().size(), 1u);
    EXPECT_TRUE(m_engine->log().Contains("refused a file that is not the screenshot"));
    // The screenshot reached through a detour is still the screenshot.
    m_sdk->share().ShareFile((m_dir.path() / "sub" / ".." / "share.png").string(), "again");
    // Here "sub/.." cancels out and the path resolves to the real screenshot, so the comparison is
    // made on resolved paths and not on their text.
    EXPECT_EQ(clipboard().size(), 2u);
}

TEST_F(DeviceServicesTest, TheDesktopActivityHandlesTextAndMailIntents) {
    auto& b = static_cast<DesktopDeviceBridge&>(m_sdk->bridge());
    EXPECT_FALSE(b.OsVersion().empty());
    m_engine->device().SetLocale("de_AT");
    EXPECT_EQ(b.LocaleCountryCode(), "AT");
    auto activity = std::static_pointer_cast<DesktopActivity>(b.currentActivity());
    EXPECT_EQ(activity, b.currentActivity());  // one activity for the run
    // Changed after the activity was obtained, and still seen by it: the list is read when the
    // packages are asked for.
    settings().installedApps = {"com.example.social"};
    const auto packages = activity->getPackageManager().getInstalledPackages(0);
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].packageName, "com.example.social");

    Intent text;
    // The setters return the intent itself, so they can be chained. The text/plain type sends
    // EXTRA_TEXT to the clipboard and the share sheet.
    text.setAction(Intent::ACTION_SEND).setType("text/plain").putExtra(Intent::EXTRA_TEXT, "hi");
    activity->startActivity(Intent::createChooser(text, "Chooser"));
    EXPECT_EQ(clipboard(), std::vector<std::string>{"hi"});
    EXPECT_EQ(activity->lastChooserTitle(), "Chooser");
    ASSERT_TRUE(m_sdk->context().shareSheet);

    Intent mail;
    // Same action as the text intent; the message/rfc822 type is what turns this one into a mailto
    // address.
    mail.setAction(Intent::ACTION_SEND).setType("message/rfc822");
    mail.putExtra(Intent::EXTRA_EMAIL, std::vector<std::string>{"help@example.com"})
        .putExtra(Intent::EXTRA_SUBJECT, "Support Mail")
        .putExtra(Intent::EXTRA_TEXT, "Descript Issue(Lustre Blocks) :");
    activity->startActivity(Intent::createChooser(mail, "Send email"));
    ASSERT_EQ(opened().size(), 1u);
    // Spaces, brackets and the colon are percent-encoded in subject and body, so "(" becomes %28,
    // while the @ of the recipient stays as it is.
    EXPECT_EQ(opened()[0],
              "mailto:help@example.com?subject=Support%20Mail&body=Descript%20Issue%28Lustre%"
              "20Blocks%29%20%3A");

    // Intents nothing on the desktop handles are dropped.
    Intent view;
    view.setAction("android.intent.action.VIEW");
    activity->startActivity(view);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(clipboard().size(), 1u);
}

TEST(MailtoUrl, NoPartCanAddFields) {
    // The arguments are subject, body and recipient. Encoding "&" and "=" keeps "&bcc=z" part of
    // the recipient instead of starting a new field: it becomes %26bcc%3Dz. An @ is encoded in the
    // subject but kept in the address.
    EXPECT_EQ(DesktopDeviceBridge::MailtoUrl("a&cc=x@y", "b?c", "me@x.org&bcc=z"),
              "mailto:me@x.org%26bcc%3Dz?subject=a%26cc%3Dx%40y&body=b%3Fc");
}

TEST_F(DeviceServicesTest, SocialNetworkStartsAndAnswersTheDeferredLink) {
    auto& s = static_cast<DesktopSocialNetwork&>(m_sdk->social());
    bool started = false;
    s.Init([&] { started = true; });
    // Init() does not call back before it returns; the callback needs a frame.
    EXPECT_FALSE(started);
    m_engine->StepFrames(1);
    EXPECT_TRUE(started);
    s.ActivateApp();
    EXPECT_EQ(s.activations(), 1);

    s.SetDeferredAppLink("https://example.com/invite");
    std::optional<AppLinkResult> link;
    s.FetchDeferredAppLink([&](const AppLinkResult& r) { link = r; });
    Flush();
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->url, "https://example.com/invite");
    settings().social.fail = true;
    s.FetchDeferredAppLink([&](const AppLinkResult& r) { link = r; });
    Flush();
    // The optional still holds the first result at this point, so an empty url shows that the
    // failed fetch really answered and replaced it.
    EXPECT_TRUE(link->url.empty());
    EXPECT_FALSE(link->error.empty());
}

TEST_F(DeviceServicesTest, LocalizationFollowsTheSystemLanguageByName) {
    struct Case {
        const char* locale;
        const char* system;
        const char* current;
    };
    // The last row is a locale without a known language: the system language is reported as
    // "Unknown" and the current one falls back to English.
    const Case cases[] = {{"ko_KR", "Korean", "Korean"},
                          {"en_US", "English", "English"},
                          {"zh_TW", "ChineseTraditional", "ChineseTraditional"},
                          {"xx_YY", "Unknown", "English"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_engine->device().SetLocale(c.locale));
        // Created after SetLocale() and anew for each case, so that every row starts from its own
        // locale.
        DesktopLocalization loc;
        EXPECT_EQ(loc.SystemLanguage(), c.system) << c.locale;
        EXPECT_EQ(loc.CurrentLanguage(), c.current) << c.locale;
    }
    // The device is still set to xx_YY from the last case, so this starts in English and the
    // switch to Korean is a visible change.
    DesktopLocalization loc;
    loc.SetCurrentLanguage("Korean");
    EXPECT_EQ(loc.CurrentLanguage(), "Korean");
    // A language that is not offered is ignored, and the earlier choice stays.
    loc.SetCurrentLanguage("Klingon");
    EXPECT_EQ(loc.CurrentLanguage(), "Korean");
}

}  // namespace
}  // namespace lb
