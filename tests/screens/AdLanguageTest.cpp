// The house ads the ad stand-ins show speak the device's language, as a network's ads do: the
// interstitial's and the banner's "AD" badge, body and call to action, the badge grown to hold
// its word.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/strings/ScreenTexts.h"
#include "content/strings/SdkScreenTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Text.h"
#include "game/data/StoredKeys.h"
#include "game/services/ads/AdsManager.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

class AdLanguageTest : public ScreensTest {
protected:
    /// The shown texts of objects named `name` (a button's caption counts as the button's).
    std::vector<Text*> Shown(const std::string& name) {
        std::vector<Text*> shown;
        for (Text* t : m_engine->FindObjectsOfType<Text>()) {
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy())
                continue;
            if (go->name() == name ||
                (go->name() == "Caption" && go->parent() && go->parent()->name() == name))
                shown.push_back(t);
        }
        return shown;
    }
    /// True when `text` (whole, or cut with "…") starts one of the stand-ins' texts as
    /// `language` writes them.
    static bool StartsAText(std::string text, std::optional<TextLanguage> language) {
        const std::string ellipsis = "\xE2\x80\xA6";
        if (text.size() >= ellipsis.size() &&
            text.compare(text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
            text.resize(text.size() - ellipsis.size());
        for (auto texts : {strings::ScreenTexts(), strings::SdkScreenTexts()})
            for (const Translation& t : texts) {
                const std::string_view own = language ? t.other[size_t(*language)] : t.english;
                if (!text.empty() && own.substr(0, text.size()) == text)
                    return true;
            }
        return false;
    }
};

TEST_F(AdLanguageTest, TheInterstitialAndTheBannerSpeakTheDevicesLanguage) {
    const std::pair<const char*, TextLanguage> languages[] = {
        {"de", TextLanguage::German}, {"ja", TextLanguage::Japanese}, {"th", TextLanguage::Thai}};
    for (const auto& [code, language] : languages) {
        SCOPED_TRACE(code);
        m_sdkSettings.ads.loadSeconds = m_sdkSettings.adNetwork.loadSeconds = 0.2;
        Launch(code, "US", [] { Prefs::SetInt(StoredKeys::IsShownTutorial, 1); });
        Seconds(1.0f);  // the SDKs start; the banner and an interstitial load
        StartFromTitle();
        Frames(2);
        ASSERT_TRUE(AdsManager::Instance()->isFullscreenAdsShowing) << "the start's interstitial";
        const std::vector<Text*> badges = Shown("AdBadgeText");
        EXPECT_EQ(badges.size(), 2u) << "the interstitial's and the banner's";
        for (Text* word : badges) {
            EXPECT_TRUE(StartsAText(word->text(), language)) << word->text();
            // The pill holds its word at the size it was made with.
            const float width =
                TextMeasurer::Current().Measure(word->text(), word->fontSize, true, false, 0).x;
            EXPECT_LE(width, word->rectTransform()->rect().width) << word->text();
        }
        for (const char* name :
             {"AdBody", "AdCallToAction", "AdBannerBody", "AdBannerCallToAction"}) {
            const std::vector<Text*> texts = Shown(name);
            ASSERT_EQ(texts.size(), 1u) << name;
            const std::string& text = texts[0]->text();
            EXPECT_TRUE(StartsAText(text, language)) << name << ": " << text;
            EXPECT_FALSE(StartsAText(text, std::nullopt)) << name << " in English: " << text;
        }
    }
}

}  // namespace
}  // namespace lb::test
