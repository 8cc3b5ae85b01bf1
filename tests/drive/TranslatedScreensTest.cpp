// Every screen a player meets, walked through the executable in each written language (the
// stand-ins' game-services screens too, which follow the device's language as the platform's
// do): no English text of the string tables is left on screen, and in the languages written in
// other scripts no Latin word is left but the names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/strings/ScreenTexts.h"
#include "content/strings/SdkScreenTexts.h"
#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

using nlohmann::json;

struct LanguageCase {
    const char* code;
    TextLanguage language;
    /// Written in a script of its own: Latin words are names.
    bool ownScript;
};

// Names stay as they are in every language ("Player" is the stand-in profile's name).
const char* const kNames[] = {"Lustre Blocks",  "LUSTRE",        "BLOCKS", "Sapphire Drift",
                              "Amethyst Steps", "Emerald Isles", "OK",     "ID",
                              "Player"};

// The texts of the screens and of the stand-ins' screens.
std::vector<Translation> AllTexts() {
    std::vector<Translation> all(strings::ScreenTexts().begin(), strings::ScreenTexts().end());
    all.insert(all.end(), strings::SdkScreenTexts().begin(), strings::SdkScreenTexts().end());
    return all;
}

// The first Latin word (three letters or more) of `text` once the names are taken out.
std::string LatinWord(std::string text) {
    for (const char* name : kNames)
        for (size_t at; (at = text.find(name)) != std::string::npos;)
            text.erase(at, std::string(name).size());
    std::string word;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += c;
            continue;
        }
        if (word.size() >= 3)
            return word;
        word.clear();
    }
    return word.size() >= 3 ? word : "";
}

class TranslatedScreensTest : public DriveTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    /// Checks what the screen shows now; `where` names the screen in failures.
    void Check(const std::string& where) {
        const LanguageCase& c = GetParam();
        const json answer = Ask("texts");
        ASSERT_TRUE(answer.contains("texts")) << answer.dump();
        for (const json& item : answer["texts"]) {
            const std::string text = item.get<std::string>();
            m_seen.insert(text);
            const auto english = m_english.find(text);
            EXPECT_TRUE(english == m_english.end())
                << c.code << ", " << where << ": \"" << text << "\" is left in English";
            if (c.ownScript)
                EXPECT_EQ("", LatinWord(text))
                    << c.code << ", " << where << ": a Latin word in \"" << text << "\"";
        }
    }
    void Walk() {
        const LanguageCase& c = GetParam();
        for (const Translation& t : AllTexts()) {
            const std::string_view own = t.other[size_t(c.language)];
            if (!own.empty() && own != t.english)
                m_english.insert(std::string(t.english));
        }
        // An EU country: the consent popup comes first (a Korean device has its terms first).
        const bool korean = c.language == TextLanguage::Korean;
        Start({"--lang", c.code, "--country", "FR"});
        WaitForGameScene();
        ExpectOk("step 1");
        if (korean) {
            Check("the terms");
            ExpectOk("click ToggleTerms");
            ExpectOk("click TogglePrivacy");
        } else {
            Check("the consent popup");
            ExpectOk("click ToggleAccept");
            ExpectOk("frames 2");
            Check("the consent popup, accepted");
            ExpectOk("click ButtonOK");
        }
        ExpectOk("step 1");
        // The game services' sign-in (the platform's own screen) asks once the consent is given.
        EXPECT_NE(Ask("buttons").dump().find("GameServicesCancel"), std::string::npos);
        Check("the sign-in overlay");
        DeclineSignIn();
        Check("the title");
        // The achievements ask for the sign-in again; signed in, they show.
        ExpectOk("click ButtonAchievements");
        ExpectOk("step 1");
        ExpectOk("click GameServicesSignIn");
        ExpectOk("step 1");
        Check("the achievements");
        ExpectOk("click GameServicesClose");
        ExpectOk("step 0.5");
        ExpectOk("click ButtonSettings");
        ExpectOk("step 1");
        Check("the settings");
        if (!korean) {  // the withdrawal is offered to players who gave the EU consent
            ExpectOk("click ButtonConsent");
            ExpectOk("step 1");
            Check("the withdraw popup");
            ExpectOk("click ButtonCancel");
            ExpectOk("step 0.5");
        }
        ExpectOk("click ButtonClose");
        ExpectOk("step 0.5");
        ExpectOk("click ButtonGift");
        ExpectOk("step 1");
        Check("the gift");
        ExpectOk("click ButtonClaim");
        ExpectOk("step 1");
        ExpectOk("key escape");
        ExpectOk("step 1");
        Check("the exit popup");
        ExpectOk("key escape");
        ExpectOk("step 1");
        ExpectOk("click ButtonPlay");
        ExpectOk("step 1");
        Check("the tutorial");
        ExpectOk("click ButtonGotIt");
        ExpectOk("step 1");
        ExpectOk("click ButtonPause");
        ExpectOk("step 1");
        Check("the pause panel");
        ExpectOk("click ButtonResume");
        ExpectOk("step 1");
        // A board with no room: the game over, its record and the popup after it.
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col)
                if (r || col)
                    ExpectOk("fill " + std::to_string(col) + " " + std::to_string(r) + " 1");
        ExpectOk("deal 0 1 0");  // a domino that fits nowhere: the game is over at once
        for (int i = 0; i < 8; ++i) {
            ExpectOk("step 0.5");
            Check("the game over");
        }
        QuitAndExpectExit0();
        // The walk met the screens it names.
        for (const char* english :
             {"PLAY", "PAUSED", "GAME OVER", "SETTINGS", "HOW TO PLAY", "YOUR DATA, YOUR CHOICE",
              "A GIFT FOR YOU", "LEAVING SO SOON?", "WITHDRAW CONSENT?", "ACCEPTED",
              "Game Services", "Achievements"}) {
            if (korean && (english == std::string_view("ACCEPTED") ||
                           english == std::string_view("YOUR DATA, YOUR CHOICE") ||
                           english == std::string_view("WITHDRAW CONSENT?")))
                continue;
            const std::string own = Tr(english, c.language);
            EXPECT_TRUE(m_seen.count(own)) << c.code << ": \"" << own << "\" was not shown";
        }
    }
    // The text of `english` in `language`, as the table writes it.
    std::string Tr(std::string_view english, TextLanguage language) {
        for (const Translation& t : AllTexts())
            if (t.english == english)
                return std::string(t.other[size_t(language)]);
        return std::string(english);
    }

    std::set<std::string> m_english, m_seen;
};

TEST_P(TranslatedScreensTest, NoEnglishTextIsLeftOnAnyScreen) {
    Walk();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatedScreensTest,
    ::testing::Values(LanguageCase{"fr", TextLanguage::French, false},
                      LanguageCase{"de", TextLanguage::German, false},
                      LanguageCase{"id", TextLanguage::Indonesian, false},
                      LanguageCase{"ja", TextLanguage::Japanese, true},
                      LanguageCase{"ko", TextLanguage::Korean, true},
                      LanguageCase{"es", TextLanguage::Spanish, false},
                      LanguageCase{"th", TextLanguage::Thai, true},
                      LanguageCase{"zh-Hans", TextLanguage::ChineseSimplified, true},
                      LanguageCase{"zh-Hant", TextLanguage::ChineseTraditional, true}),
    [](const auto& info) {
        std::string name = info.param.code;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

}  // namespace
}  // namespace lb::test
