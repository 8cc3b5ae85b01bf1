/*
 * Holds the translated words of the game's own screens and puts them into the string tables. The
 * data is one constant array, kTexts, whose rows pair an English text with nine translations, told
 * apart by their position alone. Two functions read it and neither changes it: ScreenTexts lends
 * the rows out to be looked at, while AddScreenTexts passes the same rows to AddTexts. Only the
 * second has an effect, so a screen that needs these words depends on AddScreenTexts having run
 * first. The SDK's screens have a table of their own in SdkScreenTexts.cpp.
 */
#include "content/strings/ScreenTexts.h"

#include "game/corelib/StringTable.h"

namespace lb::strings {

namespace {

// Each row: the English text, then French, German, Indonesian, Japanese, Korean, Spanish, Thai,
// Chinese Simplified and Chinese Traditional.
constexpr Translation kTexts[] = {
    // The splash.
    {"place  ·  clear  ·  shine",
     {"placer  ·  effacer  ·  briller", "setzen  ·  räumen  ·  glänzen",
      "taruh  ·  hapus  ·  bersinar", "置く  ·  消す  ·  輝く", "놓고  ·  지우고  ·  빛나고",
      "coloca  ·  limpia  ·  brilla", "วาง  ·  เคลียร์  ·  เปล่งประกาย", "放置  ·  消除  ·  闪耀",
      "放置  ·  消除  ·  閃耀"}},
    {"Loading {0}%",
     {"Chargement {0}%", "Laden {0}%", "Memuat {0}%", "読み込み中 {0}%", "불러오는 중 {0}%",
      "Cargando {0}%", "กำลังโหลด {0}%", "加载中 {0}%", "載入中 {0}%"}},

    // The title.
    {"a calm jewel puzzle",
     {"un puzzle de joyaux apaisant", "ein ruhiges Juwelenpuzzle", "teka-teki permata yang tenang",
      "やすらぎの宝石パズル", "잔잔한 보석 퍼즐", "un tranquilo puzle de joyas", "ปริศนาอัญมณีแสนสงบ",
      "宁静的宝石拼图", "寧靜的寶石拼圖"}},
    {"PLAY", {"JOUER", "SPIELEN", "MAIN", "プレイ", "플레이", "JUGAR", "เล่น", "开始", "開始"}},
    {"BEST  {0}",
     {"RECORD  {0}", "BESTWERT  {0}", "TERBAIK  {0}", "ベスト  {0}", "최고  {0}", "MEJOR  {0}",
      "สูงสุด  {0}", "最佳  {0}", "最佳  {0}"}},
    {"Ranks",
     {"Classement", "Rangliste", "Peringkat", "ランキング", "순위", "Ranking", "อันดับ", "排行",
      "排行"}},
    {"Awards",
     {"Succès", "Erfolge", "Prestasi", "実績", "업적", "Logros", "ความสำเร็จ", "成就", "成就"}},
    {"Share",
     {"Partager", "Teilen", "Bagikan", "シェア", "공유", "Compartir", "แชร์", "分享", "分享"}},
    {"Like",
     {"J'aime", "Gefällt mir", "Suka", "いいね", "좋아요", "Me gusta", "ถูกใจ", "点赞", "按讚"}},
    {"Games", {"Jeux", "Spiele", "Game", "ゲーム", "게임", "Juegos", "เกม", "游戏", "遊戲"}},
    {"Progress can't be saved on this device",
     {"La progression ne peut pas être enregistrée sur cet appareil",
      "Der Fortschritt kann auf diesem Gerät nicht gespeichert werden",
      "Progres tidak dapat disimpan di perangkat ini", "この端末では進行状況を保存できません",
      "이 기기에서는 진행 상황을 저장할 수 없습니다",
      "El progreso no se puede guardar en este dispositivo", "ไม่สามารถบันทึกความคืบหน้าบนอุปกรณ์นี้ได้",
      "无法在此设备上保存进度", "無法在此裝置上儲存進度"}},
    {"Privacy Policy",
     {"Politique de confidentialité", "Datenschutzerklärung", "Kebijakan Privasi",
      "プライバシーポリシー", "개인정보 처리방침", "Política de privacidad", "นโยบายความเป็นส่วนตัว",
      "隐私政策", "隱私權政策"}},
    {"FREE GIFT",
     {"CADEAU", "GESCHENK", "HADIAH", "プレゼント", "무료 선물", "REGALO", "ของขวัญฟรี", "免费礼物",
      "免費禮物"}},
    {"NEXT GIFT",
     {"PROCHAIN CADEAU", "NÄCHSTES GESCHENK", "HADIAH BERIKUTNYA", "次のプレゼント", "다음 선물",
      "PRÓXIMO REGALO", "ของขวัญถัดไป", "下一份礼物", "下一份禮物"}},

    // The play state and the pause panel.
    {"BEST", {"RECORD", "BESTWERT", "TERBAIK", "ベスト", "최고", "MEJOR", "สูงสุด", "最佳", "最佳"}},
    {"COMBO", {"COMBO", "KOMBO", "KOMBO", "コンボ", "콤보", "COMBO", "คอมโบ", "连击", "連擊"}},
    {"PAUSED",
     {"PAUSE", "PAUSE", "JEDA", "一時停止", "일시 정지", "PAUSA", "หยุดชั่วคราว", "已暂停", "已暫停"}},
    {"Music", {"Musique", "Musik", "Musik", "音楽", "음악", "Música", "เพลง", "音乐", "音樂"}},
    {"Sound", {"Sons", "Töne", "Suara", "効果音", "효과음", "Sonido", "เสียง", "音效", "音效"}},
    {"RESUME",
     {"REPRENDRE", "WEITER", "LANJUTKAN", "再開", "계속하기", "CONTINUAR", "เล่นต่อ", "继续",
      "繼續"}},
    {"HOME", {"ACCUEIL", "START", "BERANDA", "ホーム", "홈", "INICIO", "หน้าหลัก", "主页", "主頁"}},

    // The game over and the new record.
    {"GAME OVER",
     {"PARTIE TERMINÉE", "SPIEL VORBEI", "PERMAINAN SELESAI", "ゲームオーバー", "게임 오버",
      "FIN DEL JUEGO", "จบเกม", "游戏结束", "遊戲結束"}},
    {"SCORE", {"SCORE", "PUNKTE", "SKOR", "スコア", "점수", "PUNTOS", "คะแนน", "得分", "得分"}},
    {"PLAY AGAIN",
     {"REJOUER", "NOCHMAL", "MAIN LAGI", "もう一度", "다시 하기", "JUGAR DE NUEVO", "เล่นอีกครั้ง",
      "再玩一次", "再玩一次"}},
    {"CONTINUE",
     {"CONTINUER", "FORTSETZEN", "LANJUTKAN", "コンティニュー", "이어하기", "CONTINUAR", "เล่นต่อ",
      "继续游戏", "繼續遊戲"}},
    {"Rate", {"Noter", "Bewerten", "Nilai", "評価", "평가", "Valorar", "ให้คะแนน", "评分", "評分"}},
    {"NEW RECORD!",
     {"NOUVEAU RECORD !", "NEUER REKORD!", "REKOR BARU!", "新記録！", "신기록!", "¡NUEVO RÉCORD!",
      "สถิติใหม่!", "新纪录！", "新紀錄！"}},

    // The review request.
    {"ENJOYING THE GAME?",
     {"LE JEU VOUS PLAÎT ?", "GEFÄLLT DIR DAS SPIEL?", "SUKA GAME INI?",
      "ゲームを楽しんでいますか？", "게임이 즐거우신가요?", "¿TE GUSTA EL JUEGO?", "สนุกกับเกมไหม?",
      "喜欢这款游戏吗？", "喜歡這款遊戲嗎？"}},
    {"A rating helps other players",
     {"Une note aide d'autres joueurs", "Eine Bewertung hilft anderen,",
      "Penilaian membantu pemain lain", "評価はほかのプレイヤーが", "평가는 다른 플레이어가",
      "Una valoración ayuda a otros", "การให้คะแนนช่วยให้ผู้เล่นคนอื่น", "您的评分能帮助其他玩家",
      "您的評分能幫助其他玩家"}},
    {"find Lustre Blocks.",
     {"à trouver Lustre Blocks.", "Lustre Blocks zu finden.", "menemukan Lustre Blocks.",
      "Lustre Blocksを見つける助けになります。", "Lustre Blocks를 찾는 데 도움이 됩니다.",
      "jugadores a encontrar Lustre Blocks.", "ค้นพบ Lustre Blocks", "发现 Lustre Blocks。",
      "發現 Lustre Blocks。"}},
    {"RATE NOW",
     {"NOTER", "JETZT BEWERTEN", "NILAI SEKARANG", "今すぐ評価", "지금 평가하기", "VALORAR AHORA",
      "ให้คะแนนเลย", "立即评分", "立即評分"}},
    {"LATER",
     {"PLUS TARD", "SPÄTER", "NANTI", "あとで", "나중에", "MÁS TARDE", "ไว้ทีหลัง", "以后再说",
      "以後再說"}},

    // The exit popup.
    {"LEAVING SO SOON?",
     {"DÉJÀ FINI ?", "SCHON GEHEN?", "SUDAH MAU PERGI?", "もう終わりますか？", "벌써 나가시나요?",
      "¿YA TE VAS?", "จะไปแล้วเหรอ?", "这么快就走吗？", "這麼快就走嗎？"}},
    {"Your best score is kept.",
     {"Votre record est conservé.", "Dein Bestwert bleibt erhalten.",
      "Skor terbaikmu tetap tersimpan.", "ベストスコアは保存されます。", "최고 점수는 저장됩니다.",
      "Tu mejor puntuación se guarda.", "คะแนนสูงสุดของคุณจะถูกเก็บไว้", "你的最佳得分会被保留。",
      "你的最佳得分會被保留。"}},
    {"KEEP PLAYING",
     {"CONTINUER À JOUER", "WEITERSPIELEN", "TERUS MAIN", "プレイを続ける", "계속 플레이",
      "SEGUIR JUGANDO", "เล่นต่อ", "继续玩", "繼續玩"}},
    {"QUIT", {"QUITTER", "BEENDEN", "KELUAR", "終了", "종료", "SALIR", "ออก", "退出", "退出"}},
    {"GAMES", {"JEUX", "SPIELE", "GAME", "ゲーム", "게임", "JUEGOS", "เกม", "游戏", "遊戲"}},

    // The tutorial.
    {"HOW TO PLAY",
     {"COMMENT JOUER", "SO WIRD GESPIELT", "CARA BERMAIN", "遊び方", "게임 방법", "CÓMO JUGAR",
      "วิธีเล่น", "玩法", "玩法"}},
    {"Drag a piece",
     {"Faites glisser une pièce", "Zieh ein Teil", "Seret sebuah keping", "ピースをドラッグして",
      "조각을 끌어서", "Arrastra una pieza", "ลากชิ้นส่วน", "拖动一个方块", "拖動一個方塊"}},
    {"onto the board.",
     {"sur le plateau.", "auf das Brett.", "ke papan.", "盤面に置こう。", "판 위에 놓으세요.",
      "hasta el tablero.", "ลงบนกระดาน", "放到棋盘上。", "放到棋盤上。"}},
    {"Fill a row or a column",
     {"Remplissez une ligne ou une colonne", "Füll eine Reihe oder Spalte,",
      "Penuhi satu baris atau kolom", "横か縦の列を埋めると", "가로줄이나 세로줄을 채우면",
      "Llena una fila o una columna", "เติมแถวหรือคอลัมน์ให้เต็ม", "填满一行或一列", "填滿一行或一列"}},
    {"to clear it.",
     {"pour l'effacer.", "um sie zu räumen.", "untuk menghapusnya.", "消えます。", "사라집니다.",
      "para borrarla.", "เพื่อเคลียร์", "即可消除。", "即可消除。"}},
    {"No room for any piece?",
     {"Plus de place pour aucune pièce ?", "Kein Platz mehr für ein Teil?",
      "Tak ada tempat untuk keping?", "どのピースも置けなくなったら",
      "어떤 조각도 놓을 곳이 없으면", "¿No cabe ninguna pieza?", "ไม่มีที่วางชิ้นใดเลย?",
      "没有地方放方块了？", "沒有地方放方塊了？"}},
    {"The game is over.",
     {"La partie est terminée.", "Dann ist das Spiel vorbei.", "Permainan selesai.",
      "ゲームオーバーです。", "게임이 끝납니다.", "Se acaba el juego.", "เกมก็จบลง",
      "游戏就结束了。", "遊戲就結束了。"}},
    {"GOT IT",
     {"COMPRIS", "VERSTANDEN", "MENGERTI", "わかった", "알겠어요", "ENTENDIDO", "เข้าใจแล้ว",
      "知道了", "知道了"}},

    // The settings and the promotion.
    {"SETTINGS",
     {"RÉGLAGES", "EINSTELLUNGEN", "PENGATURAN", "設定", "설정", "AJUSTES", "การตั้งค่า", "设置",
      "設定"}},
    {"Thanks",
     {"Merci", "Danke", "Terima kasih", "感謝", "감사", "Gracias", "ขอบคุณ", "致谢", "致謝"}},
    {"PRIVACY POLICY",
     {"CONFIDENTIALITÉ", "DATENSCHUTZ", "KEBIJAKAN PRIVASI", "プライバシーポリシー",
      "개인정보 처리방침", "PRIVACIDAD", "นโยบายความเป็นส่วนตัว", "隐私政策", "隱私權政策"}},
    {"DATA CONSENT",
     {"CONSENTEMENT", "EINWILLIGUNG", "PERSETUJUAN DATA", "データの同意", "데이터 동의",
      "CONSENTIMIENTO", "ความยินยอมด้านข้อมูล", "数据授权", "資料授權"}},
    {"MORE GAMES",
     {"AUTRES JEUX", "MEHR SPIELE", "GAME LAINNYA", "ほかのゲーム", "더 많은 게임", "MÁS JUEGOS",
      "เกมอื่น ๆ", "更多游戏", "更多遊戲"}},
    {"MORE GAMES FROM OUR STUDIO",
     {"D'AUTRES JEUX DE NOTRE STUDIO", "MEHR SPIELE VON UNSEREM STUDIO",
      "GAME LAIN DARI STUDIO KAMI", "私たちのスタジオのほかのゲーム", "저희 스튜디오의 다른 게임",
      "MÁS JUEGOS DE NUESTRO ESTUDIO", "เกมอื่นจากสตูดิโอของเรา", "本工作室的更多游戏",
      "本工作室的更多遊戲"}},
    {"Slide the gems home",
     {"Ramenez les gemmes", "Schieb die Edelsteine heim", "Geser permata ke rumah",
      "宝石をおうちへ", "보석을 집으로", "Lleva las gemas a casa", "เลื่อนอัญมณีกลับบ้าน", "把宝石滑回家",
      "把寶石滑回家"}},
    {"A puzzle a day",
     {"Un puzzle par jour", "Ein Rätsel am Tag", "Satu teka-teki sehari", "毎日ひとつのパズル",
      "하루 한 퍼즐", "Un puzle al día", "วันละหนึ่งปริศนา", "每天一道谜题", "每天一道謎題"}},
    {"Grow a jewel garden",
     {"Faites pousser un jardin de joyaux", "Lass einen Juwelengarten wachsen",
      "Tumbuhkan taman permata", "宝石の庭を育てよう", "보석 정원을 가꾸세요",
      "Cultiva un jardín de joyas", "ปลูกสวนอัญมณี", "培育宝石花园", "培育寶石花園"}},
    {"AD", {"PUB", "ANZEIGE", "IKLAN", "広告", "광고", "ANUNCIO", "โฆษณา", "广告", "廣告"}},

    // Consent.
    {"YOUR DATA, YOUR CHOICE",
     {"VOS DONNÉES, VOTRE CHOIX", "DEINE DATEN, DEINE WAHL", "DATAMU, PILIHANMU",
      "あなたのデータ、あなたの選択", "당신의 데이터, 당신의 선택", "TUS DATOS, TU DECISIÓN",
      "ข้อมูลของคุณ การตัดสินใจของคุณ", "你的数据，由你做主", "你的資料，由你做主"}},
    {"Lustre Blocks is free because it shows ads. To show them and to keep the game running "
     "well, we and our partners use data from this device, such as its advertising ID and how "
     "you play.",
     {"Lustre Blocks est gratuit grâce à la publicité. Pour l'afficher et garder le jeu en bon "
      "état de marche, nos partenaires et nous utilisons des données de cet appareil, comme son "
      "identifiant publicitaire et votre façon de jouer.",
      "Lustre Blocks ist kostenlos, weil es Werbung zeigt. Um sie zu zeigen und das Spiel gut "
      "laufen zu lassen, nutzen wir und unsere Partner Daten dieses Geräts, etwa seine Werbe-ID "
      "und wie du spielst.",
      "Lustre Blocks gratis karena menampilkan iklan. Untuk menampilkannya dan menjaga game "
      "berjalan baik, kami dan mitra kami memakai data dari perangkat ini, seperti ID iklannya "
      "dan cara kamu bermain.",
      "Lustre Blocksは広告の表示によって無料で遊べます。広告を表示し、ゲームを快適に動かすため"
      "に、当社とパートナーはこの端末の広告IDやプレイの様子などのデータを利用します。",
      "Lustre Blocks는 광고를 보여 주기 때문에 무료입니다. 광고를 보여 주고 게임이 잘 돌아가도록 "
      "저희와 파트너는 광고 ID와 플레이 방식 등 이 기기의 데이터를 사용합니다.",
      "Lustre Blocks es gratis porque muestra anuncios. Para mostrarlos y que el juego funcione "
      "bien, nosotros y nuestros socios usamos datos de este dispositivo, como su ID de "
      "publicidad y tu forma de jugar.",
      "Lustre Blocks เล่นฟรีเพราะมีโฆษณา เพื่อแสดงโฆษณาและให้เกมทำงานได้ดี "
      "เราและพันธมิตรใช้ข้อมูลจากอุปกรณ์นี้ เช่น รหัสโฆษณาและวิธีที่คุณเล่น",
      "Lustre Blocks 因展示广告而免费。为了展示广告并让游戏顺畅运行，我们和合作伙伴会使用此设备的"
      "数据，例如广告标识符和你的游戏方式。",
      "Lustre Blocks 因展示廣告而免費。為了展示廣告並讓遊戲順暢運行，我們和合作夥伴會使用此裝置的"
      "資料，例如廣告識別碼和你的遊戲方式。"}},
    {"You can withdraw your consent at any time in Settings.",
     {"Vous pouvez retirer votre consentement à tout moment dans les Réglages.",
      "Du kannst deine Einwilligung jederzeit in den Einstellungen widerrufen.",
      "Kamu dapat mencabut persetujuan kapan saja di Pengaturan.",
      "同意は設定からいつでも取り消せます。", "동의는 설정에서 언제든지 철회할 수 있습니다.",
      "Puedes retirar tu consentimiento cuando quieras en Ajustes.",
      "คุณถอนความยินยอมได้ทุกเมื่อในการตั้งค่า", "你可以随时在设置中撤回授权。",
      "你可以隨時在設定中撤回授權。"}},
    {"Read our Privacy Policy",
     {"Lire notre politique de confidentialité", "Datenschutzerklärung lesen",
      "Baca Kebijakan Privasi kami", "プライバシーポリシーを読む", "개인정보 처리방침 읽기",
      "Lee nuestra Política de privacidad", "อ่านนโยบายความเป็นส่วนตัว", "阅读隐私政策",
      "閱讀隱私權政策"}},
    {"I ACCEPT",
     {"J'ACCEPTE", "ZUSTIMMEN", "SAYA SETUJU", "同意する", "동의합니다", "ACEPTO", "ฉันยอมรับ",
      "我同意", "我同意"}},
    {"ACCEPTED",
     {"ACCEPTÉ", "ZUGESTIMMT", "DISETUJUI", "同意済み", "동의함", "ACEPTADO", "ยอมรับแล้ว", "已同意",
      "已同意"}},
    {"OK", {"OK", "OK", "OK", "OK", "확인", "OK", "ตกลง", "确定", "確定"}},
    {"WITHDRAW CONSENT?",
     {"RETIRER LE CONSENTEMENT ?", "EINWILLIGUNG WIDERRUFEN?", "CABUT PERSETUJUAN?",
      "同意を取り消しますか？", "동의를 철회할까요?", "¿RETIRAR EL CONSENTIMIENTO?",
      "ถอนความยินยอม?", "撤回授权？", "撤回授權？"}},
    {"You will be asked again",
     {"La question vous sera reposée", "Du wirst erneut gefragt,", "Kamu akan ditanya lagi",
      "データの利用について", "데이터 사용에 대해", "Se te volverá a preguntar", "เราจะถามคุณอีกครั้ง",
      "我们会再次询问你", "我們會再次詢問你"}},
    {"about the use of your data.",
     {"sur l'utilisation de vos données.", "wie deine Daten genutzt werden.",
      "tentang penggunaan datamu.", "改めてお伺いします。", "다시 여쭤보겠습니다.",
      "sobre el uso de tus datos.", "เรื่องการใช้ข้อมูลของคุณ", "关于数据的使用。", "關於資料的使用。"}},
    {"WITHDRAW",
     {"RETIRER", "WIDERRUFEN", "CABUT", "取り消す", "철회", "RETIRAR", "ถอน", "撤回", "撤回"}},
    {"CANCEL",
     {"ANNULER", "ABBRECHEN", "BATAL", "キャンセル", "취소", "CANCELAR", "ยกเลิก", "取消", "取消"}},

    // The gift.
    {"A GIFT FOR YOU",
     {"UN CADEAU POUR VOUS", "EIN GESCHENK FÜR DICH", "HADIAH UNTUKMU", "あなたへのプレゼント",
      "선물이 도착했어요", "UN REGALO PARA TI", "ของขวัญสำหรับคุณ", "送你一份礼物", "送你一份禮物"}},
    {"+1 HINT",
     {"+1 INDICE", "+1 TIPP", "+1 PETUNJUK", "ヒント+1", "힌트 +1", "+1 PISTA", "คำใบ้ +1",
      "提示 +1", "提示 +1"}},
    {"A hint shows where a piece fits.",
     {"Un indice montre où placer une pièce.", "Ein Tipp zeigt, wo ein Teil passt.",
      "Petunjuk menunjukkan tempat keping muat.", "ヒントはピースが置ける場所を示します。",
      "힌트는 조각이 들어갈 곳을 알려 줍니다.", "Una pista muestra dónde cabe una pieza.",
      "คำใบ้จะบอกว่าชิ้นส่วนวางได้ตรงไหน", "提示会显示方块可以放在哪里。",
      "提示會顯示方塊可以放在哪裡。"}},
    {"You have 1 hint",
     {"Vous avez 1 indice", "Du hast 1 Tipp", "Kamu punya 1 petunjuk", "ヒント：1個",
      "힌트 1개 보유", "Tienes 1 pista", "คุณมีคำใบ้ 1 ครั้ง", "你有 1 个提示", "你有 1 個提示"}},
    {"You have {0} hints",
     {"Vous avez {0} indices", "Du hast {0} Tipps", "Kamu punya {0} petunjuk", "ヒント：{0}個",
      "힌트 {0}개 보유", "Tienes {0} pistas", "คุณมีคำใบ้ {0} ครั้ง", "你有 {0} 个提示",
      "你有 {0} 個提示"}},
    {"CLAIM",
     {"RÉCUPÉRER", "ABHOLEN", "AMBIL", "受け取る", "받기", "RECLAMAR", "รับ", "领取", "領取"}},
};

}  // namespace

// The English text of a row is its key, so it has to change together with the code that asks for
// it, down to the double space in "BEST  {0}". Some keys differ only in case and carry different
// words: in French "Privacy Policy" is "Politique de confidentialité", but "PRIVACY POLICY" is the
// shorter "CONFIDENTIALITÉ". A translation can't lead back to its key, since translations repeat:
// "RESUME" and "CONTINUE" are both "CONTINUAR" in Spanish.
std::span<const Translation> ScreenTexts() {
    // The array converts to a span that takes its length from the array type, so a new row is
    // counted without a number to update. Nothing is copied: the span points into kTexts, which
    // has static storage, so a caller may keep it for as long as the program runs. As the array is
    // constexpr, it is filled before any code runs, and even the initialiser of a global in
    // another source file can call this.
    return kTexts;
}

// Some sentences are spread over two rows, one for each line on the screen, and their translations
// only work as a pair. For "A rating helps other players" and "find Lustre Blocks." the Spanish
// moves "jugadores" (players) into the second row. For "You will be asked again" and "about the
// use of your data." the Japanese swaps the halves, naming the data first and the asking second.
// Change, move or reuse such rows together, or some languages end up with a broken sentence.
void AddScreenTexts() {
    // Passes the whole array, so a new row needs no other change here, but its commas matter.
    // Neighbouring string literals join into one, which the long consent text uses to run over
    // several source lines, with the space between words kept inside the quotes. A comma lost
    // between two languages joins them as well: without the one after "JOUER", the French for
    // "PLAY" would be "JOUERSPIELEN", the German "MAIN", and each later language would show its
    // neighbour's word.
    AddTexts(kTexts);
}

}  // namespace lb::strings
