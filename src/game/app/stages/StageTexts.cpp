/*
 * Holds the puzzle screens' words and hands them out in the current language. AddStageTexts puts
 * the table into the string tables; StageWord then picks a row by its enum value, translates its
 * English text and fills in the placeholders. The texts have to be added before the lookups can
 * find their translations.
 */
#include "game/app/stages/StageTexts.h"

#include "game/corelib/StringTable.h"

namespace lb {

namespace {

// In StageText order. Each row: the English text, then French, German, Indonesian, Japanese,
// Korean, Spanish, Thai, Chinese Simplified and Chinese Traditional.
constexpr Translation kTexts[] = {
    {"PUZZLES",
     {"PUZZLES", "RÄTSEL", "TEKA-TEKI", "パズル", "퍼즐", "PUZZLES", "ปริศนา", "谜题", "謎題"}},
    {"STAGE {0}",
     {"NIVEAU {0}", "LEVEL {0}", "TAHAP {0}", "ステージ {0}", "스테이지 {0}", "NIVEL {0}",
      "ด่าน {0}", "第 {0} 关", "第 {0} 關"}},
    {"BLOCKS LEFT",
     {"BLOCS RESTANTS", "STEINE ÜBRIG", "BLOK TERSISA", "残りブロック", "남은 블록",
      "BLOQUES RESTANTES", "บล็อกที่เหลือ", "剩余方块", "剩餘方塊"}},
    {"MOVES {0}  PAR {1}",
     {"COUPS {0}  PAR {1}", "ZÜGE {0}  PAR {1}", "LANGKAH {0}  PAR {1}", "手数 {0}  目標 {1}",
      "이동 {0}  기준 {1}", "MOVIMIENTOS {0}  PAR {1}", "ตา {0}  พาร์ {1}", "步数 {0}  标准 {1}",
      "步數 {0}  標準 {1}"}},
    {"STAGE CLEAR!",
     {"NIVEAU RÉUSSI !", "GESCHAFFT!", "TAHAP SELESAI!", "ステージクリア！", "스테이지 클리어!",
      "¡NIVEL SUPERADO!", "ผ่านด่านแล้ว!", "过关！", "過關！"}},
    {"NO MORE MOVES",
     {"PLUS DE COUPS", "KEINE ZÜGE MEHR", "TAK ADA LANGKAH", "もう置けません",
      "더 놓을 곳이 없어요", "SIN MOVIMIENTOS", "ไม่มีที่วางแล้ว", "无处可放", "無處可放"}},
    {"NEXT",
     {"SUIVANT", "WEITER", "LANJUT", "次へ", "다음", "SIGUIENTE", "ถัดไป", "下一关", "下一關"}},
    {"MAP", {"CARTE", "KARTE", "PETA", "マップ", "지도", "MAPA", "แผนที่", "地图", "地圖"}},
    {"RETRY",
     {"REJOUER", "NOCHMAL", "ULANGI", "リトライ", "다시", "REINTENTAR", "เล่นอีกครั้ง", "重试",
      "重試"}},
};
// Catches a row added or removed without its enum value. It cannot notice two rows swapped, so the
// order has to be kept by hand.
static_assert(std::size(kTexts) == size_t(StageText::Count));

}  // namespace

void AddStageTexts() {
    AddTexts(kTexts);
}

std::string StageWord(StageText text, const std::string& a, const std::string& b) {
    const size_t i = size_t(text);
    // StageText::Count and anything beyond it give an empty string instead of reading past the
    // table.
    if (i >= std::size(kTexts))
        return {};
    // The English text is the lookup key. Moves with "7" and "5" gives "MOVES 7  PAR 5" in
    // English.
    return FormatText(Tr(kTexts[i].english), a, b);
}

}  // namespace lb
