/*
 * Gives the SDK's own screens their translated words. The rows sit in a constant array of the same
 * shape as the one in ScreenTexts.cpp, and SdkScreenTexts lends them out unchanged.
 * LocalizeSdkScreens does the work in two steps: it adds the rows to the string tables, then gives
 * the SDK a function that looks a text up there. From then on control runs the other way, with the
 * SDK passing in English and getting back what Tr finds. The full Sdk type is included here
 * because the header only declares it, and SetTexts is called on it.
 */
#include "content/strings/SdkScreenTexts.h"

#include "sdk/Sdk.h"

namespace lb::strings {

namespace {

// Each row: the English text, then French, German, Indonesian, Japanese, Korean, Spanish, Thai,
// Chinese Simplified and Chinese Traditional.
constexpr Translation kTexts[] = {
    // The game services: sign-in, leaderboard, achievements.
    {"Game Services",
     {"Services de jeux", "Spieldienste", "Layanan Game", "ゲームサービス", "게임 서비스",
      "Servicios de juegos", "บริการเกม", "游戏服务", "遊戲服務"}},
    {"Sign in to keep your scores and achievements",
     {"Connectez-vous pour garder vos scores et vos succès",
      "Melde dich an, um deine Punkte und Erfolge zu behalten",
      "Masuk untuk menyimpan skor dan pencapaianmu", "ログインしてスコアと実績を残そう",
      "로그인하고 점수와 업적을 보관하세요", "Inicia sesión para guardar tus puntuaciones y logros",
      "ลงชื่อเข้าใช้เพื่อเก็บคะแนนและความสำเร็จของคุณ", "登录以保存你的分数和成就",
      "登入以保存你的分數和成就"}},
    {"Sign in",
     {"Se connecter", "Anmelden", "Masuk", "ログイン", "로그인", "Iniciar sesión", "ลงชื่อเข้าใช้",
      "登录", "登入"}},
    {"Cancel",
     {"Annuler", "Abbrechen", "Batal", "キャンセル", "취소", "Cancelar", "ยกเลิก", "取消", "取消"}},
    {"Close", {"Fermer", "Schließen", "Tutup", "閉じる", "닫기", "Cerrar", "ปิด", "关闭", "關閉"}},
    {"Leaderboard",
     {"Classement", "Bestenliste", "Papan Peringkat", "リーダーボード", "리더보드", "Clasificación",
      "ลีดเดอร์บอร์ด", "排行榜", "排行榜"}},
    {"All time",
     {"Depuis toujours", "Gesamt", "Sepanjang waktu", "全期間", "전체 기간", "Desde siempre",
      "ตลอดกาล", "全部时间", "全部時間"}},
    {"No scores yet. Play a game!",
     {"Pas encore de score. Jouez une partie !", "Noch keine Punkte. Spiel eine Runde!",
      "Belum ada skor. Ayo main!", "まだスコアがありません。プレイしてみよう！",
      "아직 점수가 없습니다. 게임을 해 보세요!", "Aún no hay puntuaciones. ¡Juega una partida!",
      "ยังไม่มีคะแนน มาเล่นกันเลย!", "还没有分数。来玩一局吧！", "還沒有分數。來玩一局吧！"}},
    {"Achievements",
     {"Succès", "Erfolge", "Pencapaian", "実績", "업적", "Logros", "ความสำเร็จ", "成就", "成就"}},
    {"{0} of {1} unlocked",
     {"{0} sur {1} débloqués", "{0} von {1} freigeschaltet", "{0} dari {1} terbuka",
      "{1}件中{0}件を解除", "{1}개 중 {0}개 달성", "{0} de {1} desbloqueados",
      "ปลดล็อกแล้ว {0} จาก {1}", "已解锁 {0}/{1}", "已解鎖 {0}/{1}"}},
    {"No achievements yet",
     {"Pas encore de succès", "Noch keine Erfolge", "Belum ada pencapaian", "まだ実績はありません",
      "아직 업적이 없습니다", "Aún no hay logros", "ยังไม่มีความสำเร็จ", "还没有成就", "還沒有成就"}},
    // The names the shipped game-services listing gives its board and achievements.
    {"Best scores",
     {"Meilleurs scores", "Bestwerte", "Skor terbaik", "ハイスコア", "최고 점수",
      "Mejores puntuaciones", "คะแนนสูงสุด", "最高分", "最高分"}},
    {"First clear",
     {"Première ligne", "Erste Reihe", "Baris pertama", "はじめての消去", "첫 번째 지우기",
      "Primera línea", "เคลียร์ครั้งแรก", "首次消除", "首次消除"}},
    {"First combo",
     {"Premier combo", "Erste Kombo", "Kombo pertama", "はじめてのコンボ", "첫 번째 콤보",
      "Primer combo", "คอมโบแรก", "首次连击", "首次連擊"}},
    {"Three lines at once",
     {"Trois lignes d'un coup", "Drei Reihen auf einmal", "Tiga baris sekaligus", "一度に3ライン",
      "한 번에 세 줄", "Tres líneas a la vez", "สามแถวในครั้งเดียว", "一次消除三行", "一次消除三行"}},
    {"1,000 points",
     {"1 000 points", "1.000 Punkte", "1.000 poin", "1,000ポイント", "1,000점", "1.000 puntos",
      "1,000 คะแนน", "1,000 分", "1,000 分"}},
    {"10,000 points",
     {"10 000 points", "10.000 Punkte", "10.000 poin", "10,000ポイント", "10,000점",
      "10.000 puntos", "10,000 คะแนน", "10,000 分", "10,000 分"}},
    {"50,000 points",
     {"50 000 points", "50.000 Punkte", "50.000 poin", "50,000ポイント", "50,000점",
      "50.000 puntos", "50,000 คะแนน", "50,000 分", "50,000 分"}},

    // The share sheet.
    {"SHARE",
     {"PARTAGER", "TEILEN", "BAGIKAN", "共有", "공유", "COMPARTIR", "แชร์", "分享", "分享"}},
    {"MAIL", {"E-MAIL", "E-MAIL", "EMAIL", "メール", "메일", "CORREO", "อีเมล", "邮件", "郵件"}},
    {"Done", {"OK", "Fertig", "Selesai", "完了", "완료", "Listo", "เสร็จ", "完成", "完成"}},
    {"Copied to the clipboard",
     {"Copié dans le presse-papiers", "In die Zwischenablage kopiert", "Disalin ke papan klip",
      "クリップボードにコピーしました", "클립보드에 복사했습니다", "Copiado al portapapeles",
      "คัดลอกไปยังคลิปบอร์ดแล้ว", "已复制到剪贴板", "已複製到剪貼簿"}},
    {"Your screenshot is saved as {0} in the game's data folder.",
     {"Votre capture est enregistrée sous {0} dans le dossier de données du jeu.",
      "Dein Bildschirmfoto ist als {0} im Datenordner des Spiels gespeichert.",
      "Tangkapan layarmu disimpan sebagai {0} di folder data game.",
      "スクリーンショットはゲームのデータフォルダに{0}として保存されました。",
      "스크린샷이 게임 데이터 폴더에 {0}(으)로 저장되었습니다.",
      "Tu captura se ha guardado como {0} en la carpeta de datos del juego.",
      "ภาพหน้าจอของคุณถูกบันทึกเป็น {0} ในโฟลเดอร์ข้อมูลของเกม", "截图已保存为游戏数据文件夹中的 {0}。",
      "截圖已儲存為遊戲資料夾中的 {0}。"}},
    {"Paste it wherever you like to share it.",
     {"Collez-le où vous voulez pour le partager.", "Füge es ein, wo du es teilen möchtest.",
      "Tempel di mana saja untuk membagikannya.", "好きな場所に貼り付けて共有しましょう。",
      "원하는 곳에 붙여 넣어 공유하세요.", "Pégalo donde quieras para compartirlo.",
      "วางที่ใดก็ได้เพื่อแชร์", "粘贴到任意位置即可分享。", "貼到任何地方即可分享。"}},
    {"Opened your mail app",
     {"Votre messagerie est ouverte", "Dein Mailprogramm ist geöffnet", "Aplikasi email dibuka",
      "メールアプリを開きました", "메일 앱을 열었습니다", "Se abrió tu app de correo",
      "เปิดแอปอีเมลแล้ว", "已打开你的邮件应用", "已開啟你的郵件應用程式"}},
    {"To: {0}",
     {"À : {0}", "An: {0}", "Kepada: {0}", "宛先: {0}", "받는 사람: {0}", "Para: {0}", "ถึง: {0}",
      "收件人：{0}", "收件人：{0}"}},

    // The house ads the ad stand-ins serve (their names stay as they are).
    {"Grow a tiny planet, one seed at a time.",
     {"Faites pousser une petite planète, graine après graine.",
      "Lass einen kleinen Planeten wachsen, Samen für Samen.",
      "Tumbuhkan planet mungil, satu benih demi satu benih.",
      "種をひとつずつまいて、小さな惑星を育てよう。", "씨앗 하나하나로 작은 행성을 키워 보세요.",
      "Haz crecer un pequeño planeta, semilla a semilla.", "ปลูกดาวดวงน้อยทีละเมล็ด",
      "一颗一颗地播种，培育小小星球。", "一顆一顆地播種，培育小小星球。"}},
    {"Play free",
     {"Jouer gratuitement", "Gratis spielen", "Main gratis", "無料でプレイ", "무료로 플레이",
      "Juega gratis", "เล่นฟรี", "免费玩", "免費玩"}},
    {"Guide the lantern through a quiet city of puzzles.",
     {"Guidez la lanterne dans une ville paisible d'énigmes.",
      "Führe die Laterne durch eine stille Stadt voller Rätsel.",
      "Pandu lentera melewati kota teka-teki yang tenang.", "静かなパズルの街でランタンを導こう。",
      "조용한 퍼즐 도시에서 등불을 이끌어 주세요.",
      "Guía el farol por una tranquila ciudad de puzles.", "นำทางโคมไฟผ่านเมืองปริศนาอันเงียบสงบ",
      "引导灯笼穿过宁静的谜题之城。", "引導燈籠穿過寧靜的謎題之城。"}},
    {"Install",
     {"Installer", "Installieren", "Pasang", "インストール", "설치", "Instalar", "ติดตั้ง", "安装",
      "安裝"}},
    {"Match the waves before the tide comes in.",
     {"Assemblez les vagues avant la marée.", "Verbinde die Wellen, bevor die Flut kommt.",
      "Cocokkan ombak sebelum air pasang datang.", "潮が満ちる前に波をそろえよう。",
      "밀물이 들어오기 전에 파도를 맞춰 보세요.", "Une las olas antes de que suba la marea.",
      "จับคู่คลื่นก่อนน้ำขึ้น", "在涨潮之前配对海浪。", "在漲潮之前配對海浪。"}},
    {"Get it",
     {"Obtenir", "Holen", "Dapatkan", "入手", "받기", "Obtener", "รับเลย", "获取", "取得"}},
};

}  // namespace

// Placeholders are numbered so that a translation can change their order. "{0} of {1} unlocked" is
// "{1}件中{0}件を解除" in Japanese, so 3 of 12 reads "12件中3件を解除", with the total first. A new
// translation has to keep the numbers' meaning, not their order. The points rows have no
// placeholder: "1,000 points" is a fixed text, and each language writes its own separator, such as
// "1.000 Punkte" in German, so another amount needs a row of its own.
std::span<const Translation> SdkScreenTexts() {
    // This kTexts is a different array from the one of the same name in ScreenTexts.cpp. Both
    // stand in unnamed namespaces, so each source file sees its own and the two don't clash at
    // link time. The span stays valid for the whole run, as the array has static storage.
    return kTexts;
}

// Works on the one `sdk` it is given and keeps no reference to it, so a second Sdk object needs
// its own call, while the rows go into tables that both would share. It adds this file's rows
// only. "AD" has its row in ScreenTexts.cpp, so the ads' label also needs AddScreenTexts to have
// run.
void LocalizeSdkScreens(Sdk& sdk) {
    // The rows go in before the SDK gets its lookup, so that they are already there the first time
    // it asks for a text. They join the game's own texts, where some keys differ from these only
    // in case: "SHARE" here is "共有" in Japanese, while the title's "Share" is "シェア". Keep the case
    // of a key exactly as the screen that uses it writes it.
    AddTexts(kTexts);
    // The lambda calls Tr each time the SDK asks, not once here, so rows added later are found
    // too. It captures nothing, so it can outlive this call without holding on to anything that is
    // gone. It receives the English text alone, with no values to fill in, so a text has to arrive
    // with its placeholder still in it: "To: {0}" has a row, but the same text with a name already
    // in place has none. The values go in after the lookup, outside this lambda.
    sdk.SetTexts([](std::string_view english) { return Tr(english); });
}

}  // namespace lb::strings
