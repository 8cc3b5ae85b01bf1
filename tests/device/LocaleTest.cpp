// Locale names into language, script and country; the environment's priority; Chinese variants.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "engine/device/Locale.h"

namespace lb {

// googletest finds this by argument-dependent lookup, so it stands in lb itself; inside the
// unnamed namespace it would not be found and failures would print raw bytes.
void PrintTo(const LocaleParts& p, std::ostream* os) {
    *os << "{" << p.language << ", " << p.script << ", " << p.country << "}";
}

namespace {

TEST(LocaleTest, ParsesPosixAndBcp47Names) {
    struct Case {
        const char* name;
        std::optional<LocaleParts> expected;
    };
    // The encoding after the dot and the modifier after the @ are dropped. Case is normalized for
    // each part: "pt-br" gives BR and "zh_hans" gives Hans. A four-letter part is a script, while
    // two letters or three digits are a country. Of a colon-separated list only the first name
    // counts, and C and POSIX mean English without a country.
    const Case cases[] = {
        {"ko_KR.UTF-8", LocaleParts{"ko", "", "KR"}},
        {"en_US", LocaleParts{"en", "", "US"}},
        {"de_DE.UTF-8@euro", LocaleParts{"de", "", "DE"}},
        {"pt-br", LocaleParts{"pt", "", "BR"}},
        {"zh-Hant-TW", LocaleParts{"zh", "Hant", "TW"}},
        {"zh_hans", LocaleParts{"zh", "Hans", ""}},
        {"es_419", LocaleParts{"es", "", "419"}},
        {"JA", LocaleParts{"ja", "", ""}},
        {"ko:en_US", LocaleParts{"ko", "", ""}},
        {"C", LocaleParts{"en", "", ""}},
        {"C.UTF-8", LocaleParts{"en", "", ""}},
        {"POSIX", LocaleParts{"en", "", ""}},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"1234", std::nullopt},
        {"english", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLocale(c.name), c.expected) << c.name;
}

TEST(LocaleTest, EnvironmentGivesFirstLanguageAndFirstCountry) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        LocaleParts expected;
    };
    const Case cases[] = {
        {{{"LANGUAGE", ""}, {"LC_MESSAGES", ""}, {"LANG", "ko_KR.UTF-8"}}, {"ko", "", "KR"}},
        {{{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, {"fr", "", "DE"}},
        {{{"LC_ALL", "th_TH.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, {"th", "", "TH"}},
        {{{"LANGUAGE", "???"}, {"LANG", "ja_JP"}}, {"ja", "", "JP"}},
        {{{"LANG", "C"}}, {"en", "", "US"}},
        {{}, {"en", "", "US"}},
    };
    for (const auto& c : cases) {
        // Behaves like getenv, with null for a variable that is not set. The pointer refers to
        // text owned by the case, which outlives the call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        const LocaleParts got = LocaleFromEnvironment(lookup);
        EXPECT_EQ(got.language, c.expected.language);
        EXPECT_EQ(got.country, c.expected.country);
    }
}

TEST(LocaleTest, MapsToSystemLanguages) {
    struct Case {
        LocaleParts locale;
        SystemLanguage expected;
    };
    // For Chinese a script decides before the country, so Hans with HK is Simplified. Without a
    // script TW and HK mean Traditional, and with neither the result is Simplified. "in" is the
    // older code for Indonesian.
    const Case cases[] = {
        {{"ko", "", "KR"}, SystemLanguage::Korean},
        {{"en", "", ""}, SystemLanguage::English},
        {{"zh", "", "CN"}, SystemLanguage::ChineseSimplified},
        {{"zh", "", ""}, SystemLanguage::ChineseSimplified},
        {{"zh", "", "TW"}, SystemLanguage::ChineseTraditional},
        {{"zh", "", "HK"}, SystemLanguage::ChineseTraditional},
        {{"zh", "Hant", ""}, SystemLanguage::ChineseTraditional},
        {{"zh", "Hans", "HK"}, SystemLanguage::ChineseSimplified},
        {{"in", "", "ID"}, SystemLanguage::Indonesian},
        {{"it", "", "IT"}, SystemLanguage::Italian},
        {{"xx", "", ""}, SystemLanguage::Unknown},
    };
    // Comparing the names makes a failure print readable languages.
    for (const auto& c : cases)
        EXPECT_EQ(ToString(ToSystemLanguage(c.locale)), ToString(c.expected))
            << c.locale.language << "_" << c.locale.script << "_" << c.locale.country;
}

}  // namespace
}  // namespace lb
