/*
 * Serves the panel's wording from constant tables. VariantOf turns a system language into an
 * index, and the public functions use it to pick an entry, returning views of string literals that
 * stay valid for the whole run. The enumeration, the rows of the title and card tables and the
 * columns of the name table must all keep one order. Korean cards have their own accessor because
 * their sentence takes two arguments.
 */
#include "game/app/Tarnwell/SupporterTexts.h"

namespace lb::Tarnwell {

namespace {

/// The ten written variants, in the order of the tables below.
enum Variant {
    kFrench,
    kGerman,
    kIndonesian,
    kJapanese,
    kKorean,
    kSpanish,
    kThai,
    kChineseS,
    kChineseT,
    kOther,
    // Not a language but the count, 10, which sizes the tables below.
    kVariants
};

// The variants are in the order of the game's written languages.
static_assert(kVariants == kTextLanguages);

// The plain cast needs both language lists in the same order; the assertion above compares only
// their lengths.
Variant VariantOf(SystemLanguage language) {
    return Variant(TextLanguageOf(language));
}

// One row per variant, four titles in each. The color tags are markup inside the text and must
// stay paired. A row left out would still compile and yield empty titles for the last variant.
constexpr std::string_view kTitles[kVariants][4] = {
    {"LES EMPLOYES DE TARNWELL", "TARNWELL <color=RED>♥</color> nos supporters", "MERCI",
     "Présentez les employés de TARNWELL."},
    {"TARNWELL-MENSCHEN", "TARNWELL <color=RED>♥</color> unsere Unterstützer", "DANKE",
     "Vorstellung der Menschen von TARNWELL"},
    {"KOMUNITAS TARNWELL", "TARNWELL <color=RED>♥</color> pendukung kami", "TERIMA KASIH",
     "Perkenalkan komunitas TARNWELL."},
    {"TARNWELLの人々", "TARNWELL <color=RED>♥</color> 当社のサポーターの皆様",
     "ありがとうございます", "TARNWELLの人々をご紹介します。"},
    {"도움주신 분들", "TARNWELL <color=RED>♥</color>", "감사합니다.",
     "타른웰의 친구들을 소개합니다."},
    {"PERSONAS TARNWELL", "TARNWELL <color=RED>♥</color> nuestros partidarios", "GRACIAS",
     "Presenta a las personas de TARNWELL"},
    {"TARNWELL PEOPLE", "TARNWELL <color=RED>♥</color> ผู้สนับสนุนเราทุกท่าน", "ขอขอบคุณ",
     "เปิดตัวผู้คนของ TARNWELL"},
    {"TARNWELL 人物", "TARNWELL <color=RED>♥</color> 我们的支持者", "谢谢您",
     "介绍 TARNWELL 的人物。"},
    {"TARNWELL 人", "TARNWELL <color=RED>♥</color> 我們的支持者", "多謝", "介紹 TARNWELL 的人。"},
    {"TARNWELL PEOPLE", "TARNWELL <color=RED>♥</color> our supporters", "THANK YOU",
     "Introduce TARNWELL’s people."},
};

// Each row holds the origin, male and female formats. In the Korean row {0} of the sentence is the
// supporter and {1} the languages, and both sentences are the same; in the other rows {0} is the
// languages.
constexpr CardFormats kCards[kVariants] = {
    {"De : {0}", "Il nous soutient \n<color='ORANGE'>{0}</color>",
     "Elle nous soutient \n<color='ORANGE'>{0}</color>"},
    {"Von : {0}", "Er unterstützt uns \n<color='ORANGE'>{0}</color>",
     "Sie unterstützt uns \n<color='ORANGE'>{0}</color>"},
    {"Dari : {0}", "Dia mendukung kami \n<color='ORANGE'>{0}</color>",
     "Ia mendukung kami \n<color='ORANGE'>{0}</color>"},
    {"送信者 : {0}", "彼は私たちを支援してくれる \n<color='ORANGE'>{0}</color>",
     "彼女は私たちをサポートしています \n<color='ORANGE'>{0}</color>"},
    {"출신 : {0}", "{0}는\n<color='ORANGE'>{1}</color>를 지원합니다.",
     "{0}는\n<color='ORANGE'>{1}</color>를 지원합니다."},
    {"De : {0}", "Él nos apoya \n<color='ORANGE'>{0}</color>",
     "Ella nos apoya \n<color='ORANGE'>{0}</color>"},
    {"จาก : {0}", "เขาสนับสนุนเรา \n<color='ORANGE'>{0}</color>",
     "เธอสนับสนุนเรา \n<color='ORANGE'>{0}</color>"},
    {"来自 : {0}", "他支持我们 \n<color='ORANGE'>{0}</color>",
     "她支持我们 \n<color='ORANGE'>{0}</color>"},
    {"從 : {0}", "他支持我們 \n<color='ORANGE'>{0}</color>",
     "她支持我們 \n<color='ORANGE'>{0}</color>"},
    {"From : {0}", "He supports us \n<color='ORANGE'>{0}</color>",
     "She supports us \n<color='ORANGE'>{0}</color>"},
};

// Indexed the other way round from the tables above: language code first, variant second. For
// example [4][1] is Malay written in German, "Malaiisch".
constexpr std::string_view kLanguageNames[9][kVariants] = {
    {"anglais", "Englisch", "Inggris", "英語", "영어", "Inglés", "อังกฤษ", "英语", "英文",
     "English"},
    {"filipino", "Filipino", "Filipina", "フィリピン語", "따갈로그어", "Filipino", "ฟิลิปปินส์",
     "菲律宾语", "菲律賓文", "Filipino"},
    {"espagnol", "Spanisch", "Spanyol", "スペイン語", "스페인어", "Español", "สเปน", "西班牙语",
     "西班牙文", "Spanish"},
    {"chinois", "Chinesisch", "Tiongkok", "中国語", "중국어", "Chino", "จีน", "中文", "中文",
     "Chinese"},
    {"malais", "Malaiisch", "Malaysia", "マレー語", "말레어", "Malayo", "มาเลเซีย", "马来语",
     "馬來西亞文", "Malay"},
    {"thaï", "Thai", "Thailand", "タイ語", "태국어", "Tailandés", "ไทย", "泰语", "泰文", "Thai"},
    {"français", "Französisch", "Prancis", "フランス語", "불어", "Francés", "ฝรั่งเศส", "法语",
     "法文", "French"},
    {"japonais", "Japanisch", "Jepang", "日本語", "일어", "Japonés", "ญี่ปุ่น", "日语", "日文",
     "Japanese"},
    {"allemand", "Deutsch", "Jerman", "ドイツ語", "독어", "Alemán", "เยอรมัน", "德语", "德文",
     "German"},
};

}  // namespace

std::array<std::string_view, 4> PanelTitles(SystemLanguage language) {
    const auto& t = kTitles[VariantOf(language)];
    return {t[0], t[1], t[2], t[3]};
}

CardFormats CardFormatsFor(SystemLanguage language) {
    const Variant v = VariantOf(language);
    // Korean gets the English row here: a caller filling only {0} with language names would put
    // them in the supporter's place and leave {1} unfilled.
    return kCards[v == kKorean ? kOther : v];
}

CardFormats KoreanCardFormats() {
    return kCards[kKorean];
}

std::string_view LanguageName(int code, SystemLanguage language) {
    // The table has nine rows, so 8 is the last valid code; -1 or 9 gives an empty view instead of
    // a read outside it.
    if (code < 0 || code > 8)
        return {};
    return kLanguageNames[code][VariantOf(language)];
}

}  // namespace lb::Tarnwell
