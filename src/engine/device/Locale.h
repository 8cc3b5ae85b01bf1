#pragma once
// Locale: parsing POSIX and BCP 47 locale names into a language, a script and a country.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lb {

/// The parts of a locale name such as "ko_KR.UTF-8" or "zh-Hant-TW".
struct LocaleParts {
    /// Lower-case ISO 639 code: "ko".
    std::string language;
    /// Title-case ISO 15924 script, or empty: "Hant".
    std::string script;
    /// Upper-case ISO 3166 code (or a UN M.49 number), or empty: "KR".
    std::string country;
    bool operator==(const LocaleParts&) const = default;
};

/// Parses one locale name. A colon list (the LANGUAGE variable) gives its first entry; the
/// code set and modifier are dropped; "C" and "POSIX" mean English. None when it names no
/// language.
std::optional<LocaleParts> ParseLocale(std::string_view name);

/// The device language and country from the environment: the first of LANGUAGE, LC_ALL,
/// LC_MESSAGES and LANG that parses gives the language, the first that names a country gives
/// the country; "en" and "US" when none does. `getenv` is the lookup (tests pass a table).
LocaleParts LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv);

/// Languages the game tells apart, as the platform's system language enumeration names them.
enum class SystemLanguage {
    Unknown,
    Arabic,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

/// The system language of a locale: Chinese is Traditional for the Hant script or Taiwan,
/// Hong Kong and Macao, Simplified otherwise; unknown codes give Unknown.
SystemLanguage ToSystemLanguage(const LocaleParts& locale);
/// The enumerator's name: "Korean", "ChineseSimplified".
std::string_view ToString(SystemLanguage language);

}  // namespace lb
