/*
 * Turns locale names into normalised parts and maps those to the game's language enumeration.
 * ParseLocale cuts a name down to its first entry without code set or modifier, then sorts the
 * remaining pieces by length and character type. LocaleFromEnvironment runs it over several
 * variables and fills gaps with defaults. ToSystemLanguage relies on the letter case ParseLocale
 * produces, since its comparisons are exact.
 */
#include "engine/device/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace lb {

namespace {

// Empty text must be refused explicitly, because all_of is true for an empty range. The cast to
// unsigned char matters here and below: the character functions are undefined for negative values
// other than EOF.
bool IsLetters(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](char c) { return std::isalpha((unsigned char)c) != 0; });
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](char c) { return std::isdigit((unsigned char)c) != 0; });
}

// Gives the fixed letter case that later comparisons depend on, so "KO_kr" and "ko_KR" parse to
// equal parts.
std::string Cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out)
        c = char(upper ? std::toupper((unsigned char)c) : std::tolower((unsigned char)c));
    return out;
}

// Some languages have two codes, such as "he" and "iw" or "id" and "in", and both lead to the same
// enumerator. Chinese is absent because its code alone can't choose between the two written forms.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 29> kLanguages{{
    {"ar", SystemLanguage::Arabic},     {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"nb", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
}};

}  // namespace

std::optional<LocaleParts> ParseLocale(std::string_view name) {
    // LANGUAGE holds a priority list: "ko:en".
    while (!name.empty() && name.front() == ':')
        name.remove_prefix(1);
    // Leading colons are gone by now; otherwise ":ko" would give an empty first entry. Without a
    // colon, find returns npos and the whole name stays.
    name = name.substr(0, name.find(':'));
    // Drop the modifier and code set: "de_DE.UTF-8@euro".
    name = name.substr(0, name.find('@'));
    name = name.substr(0, name.find('.'));
    // Tested after the cuts, so "C.UTF-8" is recognised too. The country stays empty, which lets
    // LocaleFromEnvironment take it from a later variable.
    if (name == "C" || name == "POSIX")
        return LocaleParts{"en", "", ""};

    LocaleParts out;
    size_t start = 0;
    // Walks the pieces between separators. "zh-Hant-TW" gives "zh", "Hant" and "TW". An empty name
    // still enters once, with an empty first piece, and is refused as having no language.
    for (int index = 0; start <= name.size(); ++index) {
        const size_t end = std::min(name.find_first_of("_-", start), name.size());
        const std::string_view part = name.substr(start, end - start);
        start = end + 1;
        if (index == 0) {
            // The first piece must be a language of two or three letters; a failure here rejects
            // the whole name, while later pieces that fit nothing are skipped.
            if (part.size() < 2 || part.size() > 3 || !IsLetters(part))
                return std::nullopt;
            out.language = Cased(part, false);
        } else if (part.size() == 4 && IsLetters(part) && out.country.empty()) {
            // Four letters before any country make a script: "hANT" becomes "Hant".
            out.script = Cased(part.substr(0, 1), true) + Cased(part.substr(1), false);
        } else if (out.country.empty() && ((part.size() == 2 && IsLetters(part)) ||
                                           (part.size() == 3 && IsDigits(part)))) {
            // The first match wins. Two letters or three digits count, so "es-419" gives the
            // country "419", while "1996" in "de-1996" is ignored.
            out.country = Cased(part, true);
        }
        if (end == name.size())
            break;
    }
    return out;
}

LocaleParts LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    LocaleParts out;
    // Language and country may come from different variables. With LANGUAGE "ko:en" and LANG
    // "en_US.UTF-8" the result is "ko" and "US".
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(var);
        if (!value || !*value)
            continue;
        auto parts = ParseLocale(value);
        if (!parts)
            continue;
        // The script is taken together with the language, so a script from one variable is never
        // joined to a language from another.
        if (out.language.empty()) {
            out.language = parts->language;
            out.script = parts->script;
        }
        if (out.country.empty())
            out.country = parts->country;
        // A parsed name always has a language, so once a country is known nothing is left to look
        // for.
        if (!out.country.empty())
            break;
    }
    if (out.language.empty())
        out.language = "en";
    if (out.country.empty())
        out.country = "US";
    return out;
}

SystemLanguage ToSystemLanguage(const LocaleParts& locale) {
    // An explicit script outranks the country: "zh-Hans-HK" is Simplified although "zh-HK" is
    // Traditional. With neither script nor country, "zh" is Simplified.
    if (locale.language == "zh") {
        if (locale.script == "Hant")
            return SystemLanguage::ChineseTraditional;
        if (locale.script == "Hans")
            return SystemLanguage::ChineseSimplified;
        const std::string& c = locale.country;
        return c == "TW" || c == "HK" || c == "MO" ? SystemLanguage::ChineseTraditional
                                                   : SystemLanguage::ChineseSimplified;
    }
    // Exact match on the lower-case code; one that isn't listed, such as "nn", falls through to
    // Unknown.
    for (const auto& [code, language] : kLanguages)
        if (code == locale.language)
            return language;
    return SystemLanguage::Unknown;
}

std::string_view ToString(SystemLanguage language) {
    // There is no default label, so a compiler that checks switches can report an enumerator
    // without a name. The views refer to string literals and stay valid for the whole run.
    switch (language) {
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::Danish:
            return "Danish";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Finnish:
            return "Finnish";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Hebrew:
            return "Hebrew";
        case SystemLanguage::Hungarian:
            return "Hungarian";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Norwegian:
            return "Norwegian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Romanian:
            return "Romanian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Unknown";
}

}  // namespace lb
