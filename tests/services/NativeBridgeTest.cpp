// KWNative over the desktop bridge: the memory threshold, the kept activity, the text-share
// and mail choosers with what they carry, and the installed-app check.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/services/config/Define.h"
#include "game/services/native/KWNative.h"
#include "sdk/bridge/DesktopDeviceBridge.h"
#include "sdk/core/SdkContext.h"
#include "services/ServicesFixture.h"

namespace lb::test {
namespace {

// Calls go through KWNative, and the results are read back from three places: the activity's last
// intent and chooser title, the strings the shell recorded in m_desktop, and the labels of the
// share sheet.
class NativeBridge : public AppTest {
protected:
    // m_desktop is declared further down but has its initialiser run before this body, so the
    // shell gets a valid list to share with the test.
    NativeBridge() { m_sdk->SetShell(std::make_unique<QuietShell>(m_desktop)); }
    DesktopActivity& activity() {
        return static_cast<DesktopActivity&>(*m_sdk->bridge().currentActivity());
    }
    /// The text of a label of the open share sheet.
    std::string SheetText(const std::string& label) {
        // Failures come back as marker texts instead of null, so a failed comparison prints
        // whether the sheet or the label was missing.
        GameObject* sheet = m_sdk->context().shareSheet.get();
        if (!sheet)
            return "<no sheet>";
        // The search covers the whole engine and not just the sheet, so a label name must be
        // unique among live texts for the result to be meaningful.
        for (Text* t : m_engine->FindObjectsOfType<Text>())
            if (t->gameObject()->name() == label)
                return t->text();
        return "<no " + label + ">";
    }
    std::shared_ptr<std::vector<std::string>> m_desktop =
        std::make_shared<std::vector<std::string>>();
};

TEST_F(NativeBridge, LowMemoryIsBelow900Megabytes) {
    // 899 and 900 sit on either side of the limit and fix it as exclusive: exactly 900 MB is not
    // low.
    const std::pair<int, bool> cases[] = {{899, true}, {900, false}, {512, true}, {8192, false}};
    for (auto [megabytes, low] : cases) {
        m_engine->device().SetSystemMemorySize(megabytes);
        EXPECT_EQ(KWNative::IsLowMemory(), low) << megabytes << " MB";
    }
}

TEST_F(NativeBridge, TheActivityIsFetchedOnceAndASecondCopyGoes) {
    KWNative* native = KWNative::Instance();
    ASSERT_TRUE(native->activity);
    EXPECT_EQ(native->activity, m_sdk->bridge().currentActivity());
    EXPECT_EQ(KWNative::Instance(), native);
    // The extra component is gone after the next frame, which is why a frame is stepped before
    // counting. The first instance must be the survivor, as it is used again below.
    GameObject::Create("Copy")->AddComponent<KWNative>();
    m_engine->StepFrames(1);
    EXPECT_EQ(m_engine->FindObjectsOfType<KWNative>().size(), 1u);
    EXPECT_FALSE(native->OSVersion().empty());
}

TEST_F(NativeBridge, TextShareChooserIsTitledWithTheText) {
    const std::string text = "My Score 120!!!!! \nDownLoad : https://example.com/get";
    KWNative::Instance()->ShareTextNative(text);
    EXPECT_EQ(activity().lastChooserTitle(), text);
    const Intent& sent = activity().lastIntent();
    EXPECT_EQ(sent.action(), Intent::ACTION_SEND);
    EXPECT_EQ(sent.type(), "text/plain");
    // Tests a single bit, so other flags may be set as well.
    EXPECT_TRUE(sent.flags() & Intent::FLAG_GRANT_READ_URI_PERMISSION);
    // The lookup gives a null pointer for an absent extra, so this must stop the test before the
    // next line dereferences it.
    ASSERT_NE(sent.TextExtra(Intent::EXTRA_TEXT), nullptr);
    EXPECT_EQ(*sent.TextExtra(Intent::EXTRA_TEXT), text);
    EXPECT_EQ(*m_desktop, std::vector<std::string>{"text:" + text});
    EXPECT_EQ(SheetText("ShareTitle"), text);
    EXPECT_EQ(SheetText("ShareMessage"), "Copied to the clipboard");
}

TEST_F(NativeBridge, MailChooserIsSendEmailWithTheRecipientAsAOneElementList) {
    KWNative::Instance()->PopEmailWindow(
        "Support Mail", "Descript Issue(Lustre Blocks) :", "help+games@example.com");
    EXPECT_EQ(activity().lastChooserTitle(), "Send email");
    const Intent& sent = activity().lastIntent();
    EXPECT_EQ(sent.type(), "message/rfc822");
    ASSERT_NE(sent.ListExtra(Intent::EXTRA_EMAIL), nullptr);
    EXPECT_EQ(*sent.ListExtra(Intent::EXTRA_EMAIL),
              std::vector<std::string>{"help+games@example.com"});
    // The recipient is stored as a list, so asking for the same key as a text finds nothing.
    EXPECT_EQ(sent.TextExtra(Intent::EXTRA_EMAIL), nullptr);
    ASSERT_EQ(m_desktop->size(), 1u);
    // In the recipient "+" becomes %2B, as a bare plus can be read as a space, while "@" stays. In
    // the body a space becomes %20, the brackets %28 and %29 and the colon %3A, so "Blocks) :"
    // turns into "Blocks%29%20%3A".
    EXPECT_EQ((*m_desktop)[0],
              "mailto:help%2Bgames@example.com?subject=Support%20Mail&body=Descript%20Issue%28"
              "Lustre%20Blocks%29%20%3A");
    EXPECT_EQ(SheetText("ShareTitle"), "Send email");
}

TEST_F(NativeBridge, TheSocialAppIsFoundByTheConfiguredPackageId) {
    // A reference into the live settings, so the package added below is seen by the next call
    // without a new Sdk. The two unrelated packages show that a non-empty list is not enough.
    auto& apps = m_sdk->context().settings.installedApps;
    apps = {"com.example.chat", "com.example.maps"};
    EXPECT_FALSE(KWNative::IsFacebookAppInstalled());
    apps.push_back(Define::Get().FACEBOOK_PACKAGE_ID);
    EXPECT_TRUE(KWNative::IsFacebookAppInstalled());
}

}  // namespace
}  // namespace lb::test
