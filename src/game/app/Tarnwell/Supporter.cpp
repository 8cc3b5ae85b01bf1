/*
 * Fills a card's origin and languages lines when it wakes, by putting names into sentence formats
 * chosen by the system language. Text fields that are not set are skipped.
 */
#include "game/app/Tarnwell/Supporter.h"

#include "engine/device/Application.h"
#include "engine/ui/Text.h"
#include "game/app/Tarnwell/SupporterTexts.h"

namespace lb::Tarnwell {

std::string Supporter::GetLanguageName(int code) {
    return std::string(LanguageName(code, Application::systemLanguage()));
}

std::string Supporter::JoinedLanguageNames() const {
    // The order must match the language codes, because the index is passed to GetLanguageName:
    // flags[3], chinese, is code 3.
    const bool flags[] = {english, filipino, spanish,  chinese, malay,
                          thai,    french,   japanese, german};
    std::string joined;
    for (int code = 0; code < 9; ++code) {
        if (!flags[code])
            continue;
        if (!joined.empty())
            joined += ",";
        joined += GetLanguageName(code);
    }
    return joined;
}

void Supporter::Awake() {
    const std::string names = JoinedLanguageNames();
    // The Korean sentence also takes the supporter's name, before the languages, and uses the
    // `male` format whatever `isFemale` says.
    if (Application::systemLanguage() == SystemLanguage::Korean) {
        const CardFormats korean = KoreanCardFormats();
        if (txtFrom)
            txtFrom->SetText(FormatText(korean.from, strFrom));
        if (txtLanguage)
            txtLanguage->SetText(FormatText(korean.male, txtName ? txtName->text() : "", names));
        return;
    }
    const CardFormats formats = CardFormatsFor(Application::systemLanguage());
    if (txtFrom)
        txtFrom->SetText(FormatText(formats.from, strFrom));
    if (txtLanguage)
        txtLanguage->SetText(FormatText(isFemale ? formats.female : formats.male, names));
}

}  // namespace lb::Tarnwell
