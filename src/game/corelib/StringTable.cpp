/*
 * Looks up player-facing texts by their English form in per-language maps held by the running
 * engine's resources. AddTexts fills the maps, and Tr reads the one chosen by the caller or by the
 * device's system language. Both reach the shared maps through TablesOfEngine, so an engine must
 * exist first, and a text looked up before it is added comes back in English.
 */
#include "game/corelib/StringTable.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/resources/ResourceRegistry.h"

namespace lb {

namespace {

/// The tables of one engine (kept in its resources, so every engine and test starts empty):
/// English text -> its form, one map per language.
struct Tables {
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::array<std::map<std::string, std::string, std::less<>>, kTextLanguages> byLanguage;
};

constexpr std::string_view kTablesPath = "StringTables#state";

Tables& TablesOfEngine() {
    ResourceRegistry& resources = Engine::Get().resources();
    // Registers on first use only, so a lookup made before any AddTexts meets empty maps.
    if (!resources.Has<Tables>(kTablesPath))
        resources.Register<Tables>(std::string(kTablesPath),
                                   [] { return std::make_shared<Tables>(); });
    return *resources.Load<Tables>(kTablesPath);
}

}  // namespace

TextLanguage TextLanguageOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::French:
            return TextLanguage::French;
        case SystemLanguage::German:
            return TextLanguage::German;
        case SystemLanguage::Indonesian:
            return TextLanguage::Indonesian;
        case SystemLanguage::Japanese:
            return TextLanguage::Japanese;
        case SystemLanguage::Korean:
            return TextLanguage::Korean;
        case SystemLanguage::Spanish:
            return TextLanguage::Spanish;
        case SystemLanguage::Thai:
            return TextLanguage::Thai;
        case SystemLanguage::ChineseSimplified:
            return TextLanguage::ChineseSimplified;
        case SystemLanguage::ChineseTraditional:
            return TextLanguage::ChineseTraditional;
        default:
            return TextLanguage::English;
    }
}

TextLanguage CurrentTextLanguage() {
    return TextLanguageOf(Application::systemLanguage());
}

void AddTexts(std::span<const Translation> texts) {
    Tables& tables = TablesOfEngine();
    auto& english = tables.byLanguage[size_t(TextLanguage::English)];
    for (const Translation& t : texts) {
        english.insert_or_assign(std::string(t.english), std::string(t.english));
        // Position i doubles as the TextLanguage value: other[3] goes to Japanese. English is
        // last, at 9, so this loop never reaches it.
        for (size_t i = 0; i < t.other.size(); ++i)
            tables.byLanguage[i].insert_or_assign(std::string(t.english), std::string(t.other[i]));
    }
}

std::string Tr(std::string_view english, TextLanguage language) {
    const auto& table = TablesOfEngine().byLanguage[size_t(language)];
    const auto it = table.find(english);
    // An empty translation counts as missing, so the player sees English instead of a blank.
    if (it == table.end() || it->second.empty())
        return std::string(english);
    return it->second;
}

std::string Tr(std::string_view english) {
    return Tr(english, CurrentTextLanguage());
}

bool HasText(std::string_view english) {
    const auto& table = TablesOfEngine().byLanguage[size_t(TextLanguage::English)];
    // The English map alone is enough, since AddTexts enters each text there.
    return table.find(english) != table.end();
}

}  // namespace lb
