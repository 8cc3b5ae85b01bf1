/*
 * Assembles the whole interface on a canvas that already holds the board, the top bar and the
 * piece area. BuildScreens gathers those into groups that can fade, creates the MainManager that
 * most button callbacks call, and then adds the pause panel, the popups, the title, the stage
 * screens and the gift. A popup is an inactive container with a loader, and activating the
 * container opens it. Callbacks hold Refs and test them before use, since a button may outlive its
 * target. The building order matters, because later steps take objects that earlier ones made.
 */
#include "content/screens/Screens.h"

#include <string>
#include <vector>

#include "content/draw/Sprites.h"
#include "content/game/GameLayout.h"
#include "content/game/TopBarFit.h"
#include "content/screens/BannerRoom.h"
#include "content/screens/ConsentLayouts.h"
#include "content/screens/GiftScreens.h"
#include "content/screens/NativeSlot.h"
#include "content/screens/PopupLayouts.h"
#include "content/screens/ScreenClips.h"
#include "content/screens/ScreenNotice.h"
#include "content/screens/ScreenSprites.h"
#include "content/screens/ScreenWidgets.h"
#include "content/screens/StageScreens.h"
#include "content/sound/AudioWiring.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/HintButton.h"
#include "game/app/MainManager.h"
#include "game/app/PauseChecker.h"
#include "game/app/ReadOnlyNotice.h"
#include "game/app/popups/PopupGameOver.h"
#include "game/board/GameScript.h"
#include "game/corelib/KWAutoLoader.h"
#include "game/corelib/StringTable.h"
#include "game/data/Static.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterController.h"
#include "game/services/gamecenter/GameCenterManager.h"

namespace lb::screens {

namespace {

/// Shows the recorded best score each time the title appears, with its crown just before the
/// text: the two are centred as one row, so the crown keeps its distance however long the
/// number and the language's word are.
class BestScoreLabel : public Component {
public:
    Ref<Text> text;
    Ref<RectTransform> crown;
    /// Between the crown and the text, in world units.
    float gap = 10;

    // Runs at each showing, so a record set during play is there when the title returns. Without a
    // crown the text is still updated and stays where it is.
    void OnEnable() override {
        Text* t = text.get();
        if (!t)
            return;
        t->SetText(FormatText(Tr("BEST  {0}"), std::to_string(Static::s_userInfo().m_bestScore)));
        RectTransform* c = crown.get();
        if (!c)
            return;
        // The text is centred in its box: the box's centre sits half the crown's room to the
        // right of the row's centre, and the crown just before the text's left end.
        const float width = TextMeasurer::Current()
                                .Measure(t->text(), t->drawnFontSize(),
                                         t->fontStyle == FontStyle::Bold, t->richText, 0)
                                .x;
        // With a crown 32 wide and a gap of 10, room is 42 and the shift 21. For a text 120 wide
        // and a row centred on 0, the text spans -39 to 81 and the crown, centred on -65, spans
        // -81 to -49. The row then runs from -81 to 81 with the gap of 10 kept.
        const float room = c->sizeDelta().x + gap;
        // Takes off the shift of the previous showing to get back the row's true centre. This has
        // to come before m_shift is overwritten, or the row would creep to the right each time the
        // title appears.
        const float centre = t->rectTransform()->anchoredPosition().x - m_shift;
        m_shift = room / 2;
        t->rectTransform()->SetAnchoredPosition(
            {centre + m_shift, t->rectTransform()->anchoredPosition().y});
        c->SetAnchoredPosition(
            {centre + m_shift - width / 2 - room + c->sizeDelta().x / 2, c->anchoredPosition().y});
    }

private:
    float m_shift = 0;  // how far the text's box was moved right of the row's centre
};

/// A full-screen group that the play state's parts are gathered into.
CanvasGroup* Group(const char* name, Transform* canvas) {
    GameObject* go = GameObject::CreateUI(name, canvas);
    go->rectTransform()->Stretch();
    auto* group = go->AddComponent<CanvasGroup>();
    // Starts invisible: the play state is faded in later, or set to 1 at the end of BuildScreens
    // when there is no title.
    group->SetAlpha(0);
    return group;
}

// Moves a direct part of the canvas under `group` and keeps its place on the screen. A name that
// is not found is skipped.
void MoveInto(Transform* canvas, const char* name, Transform* group) {
    if (Transform* t = canvas->Find(name))
        t->SetParent(group, true);
}

/// Replaces a container's placeholder popup by a loader that creates `popup` at each opening.
void FillContainer(GameObject* container, PrefabTemplate popup) {
    if (!container)
        return;
    Transform* t = container->transform();
    // The loop relies on Destroy taking the child out of its parent at once, since the count is
    // read afresh in each round.
    while (t->childCount() > 0)
        Object::Destroy(t->GetChild(0)->gameObject());
    container->AddComponent<KWAutoLoader>()->prefabForLoad = std::move(popup);
}

// Makes a popup container for popups that have no slot in GameScript. It is switched off before
// the loader is added, because the loader creates its popup when the container becomes active; the
// popup must not appear while the screens are still being built.
GameObject* NewContainer(const char* name, Transform* canvas, PrefabTemplate popup) {
    GameObject* container = GameObject::CreateUI(name, canvas);
    container->rectTransform()->Stretch();
    AddLayer(container, kPopupLayer);
    container->SetActive(false);
    FillContainer(container, std::move(popup));
    return container;
}

// Opens a popup by activating its container, which sets off the loader. The click sounds even if
// the container is gone.
void Open(const Ref<GameObject>& container) {
    PlayClick();
    if (container)
        container->SetActive(true);
}

// Builds the title under the main screen. The names "Title" and "Logo" are paths in StartGameClip
// and MainDoorCloseClip, so renaming an object here means changing the clips too. The two
// containers are taken as Refs because the buttons open them much later.
GameObject* BuildTitle(Transform* mainScreen, MainManager* main, const Ref<GameObject>& settings,
                       const Ref<GameObject>& promotion) {
    Ref<MainManager> m(main);
    GameObject* title = GameObject::CreateUI("Title", mainScreen);
    title->rectTransform()->Stretch();
    // Carries the alpha that the start and return clips animate for the whole title.
    title->AddComponent<CanvasGroup>();
    AddLayer(title, kTitleLayer);
    // Covers the board, so that nothing under the title takes a press.
    AddImage("Background", title->transform(), {0, 0}, {640, 1136}, draw::MakeBackgroundSprite(),
             Color::White(), true)
        ->rectTransform()
        ->Stretch();

    GameObject* logo = GameObject::CreateUI("Logo", title->transform());
    logo->rectTransform()->SetAnchoredPosition({0, kLogoY});
    logo->rectTransform()->SetSizeDelta({600, 300});
    GameObject* jewels = GameObject::CreateUI("Jewels", logo->transform());
    jewels->rectTransform()->SetAnchoredPosition({0, 150});
    const int families[] = {3, 7, draw::kTitleJewelFamily, 4, 0};  // ruby, amber, ..., emerald
    // x runs -124, -62, 0, 62, 124 around the centre, and every second jewel sits 16 units lower,
    // which gives a gentle zigzag.
    for (int i = 0; i < 5; ++i)
        AddImage("Jewel", jewels->transform(), {float(i - 2) * 62, i % 2 ? -8.f : 8.f}, {54, 54},
                 draw::MakeBlockSprite(families[i]));
    main->m_torchs.push_back(jewels);
    AddLabel("Lustre", logo->transform(), {0, 46}, {600, 110}, "LUSTRE", 104, kInk);
    AddLabel("Blocks", logo->transform(), {0, -50}, {600, 100}, "BLOCKS", 76, kGold);
    AddLabel("Tagline", logo->transform(), {0, -118}, {600, 34}, "a calm jewel puzzle", 26, kLabel,
             FontStyle::Normal);

    // StartGameClip scales "Title/ButtonPlay", so kPlayButton has to be that name.
    AddPillButton(kPlayButton, title->transform(), {0, -20}, {320, 116}, "PLAY", true, [m] {
        PlayClick();
        if (m)
            m->OnClickPlay();
    });

    // The label starts empty and the crown's x of -96 is only a starting value: BestScoreLabel
    // writes the text and places both.
    Text* best = AddLabel("Best", title->transform(), {0, -118}, {300, 34}, "", 26, kGold);
    Image* crown =
        AddImage("Crown", title->transform(), {-96, -118}, {32, 24}, draw::MakeCrownIconSprite());
    auto* bestRow = best->gameObject()->AddComponent<BestScoreLabel>();
    bestRow->text = best;
    bestRow->crown = crown->rectTransform();

    struct Entry {
        const char* name;
        Icon icon;
        const char* caption;
        std::function<void()> onClick;
    };
    // The row from left to right. The "Games" entry needs no click sound of its own, since Open
    // plays it.
    const Entry row[] = {
        {"ButtonLeaderboard", Icon::Leaderboard, "Ranks",
         [] {
             PlayClick();
             if (GameCenterManager* gc = GameCenterManager::Instance())
                 gc->ShowLeaderBoard();
         }},
        {"ButtonAchievements", Icon::Trophy, "Awards",
         [m] {
             PlayClick();
             if (m)
                 m->OnAchievement();
         }},
        {"ButtonShare", Icon::Share, "Share",
         [m] {
             if (m)
                 m->OnShareGame();
         }},
        {"ButtonLike", Icon::Heart, "Like",
         [m] {
             PlayClick();
             if (m)
                 m->OnFaceBookLike();
         }},
        {"ButtonMoreGames", Icon::Games, "Games", [promotion] { Open(promotion); }},
    };
    // Centres lie 116 apart, from -232 to 232. With discs of 88 that leaves 28 between neighbours
    // and keeps the row within -276 to 276. The loop bound has to follow the number of entries in
    // the table.
    for (int i = 0; i < 5; ++i)
        AddIconButton(row[i].name, title->transform(), {float(i - 2) * 116, -300}, 88, row[i].icon,
                      row[i].onClick, row[i].caption);

    // Said once when the stored settings can only be read.
    GameObject* notice = GameObject::CreateUI("ReadOnlyNotice", title->transform());
    notice->rectTransform()->SetAnchoredPosition({0, -388});
    notice->rectTransform()->SetSizeDelta({560, 64});
    auto* noticeGroup = notice->AddComponent<CanvasGroup>();
    // The message is only to be read, so presses pass through it.
    noticeGroup->blocksRaycasts = false;
    Text* noticeText =
        AddLabel("Text", notice->transform(), {0, 0}, {560, 64},
                 "Progress can't be saved on this device", 24, kGold, FontStyle::Normal);
    noticeText->bestFit = true;  // the longer languages step down
    notice->AddComponent<ReadOnlyNotice>()->group = noticeGroup;

    // The settings button stays in the top right corner, the privacy link at the bottom.
    Button* gear = AddIconButton("ButtonSettings", title->transform(), {252, 500}, 72, Icon::Gear,
                                 [settings] { Open(settings); });
    content::Pin(gear->gameObject(), {1, 1});
    Text* privacy = AddLabel("ButtonPrivacy", title->transform(), {0, -470}, {300, 40},
                             "Privacy Policy", 22, kLabel, FontStyle::Normal);
    content::Pin(privacy->gameObject(), {0.5f, 0});
    // This button has no background image, so the text itself has to take the press.
    privacy->raycastTarget = true;
    privacy->gameObject()->AddComponent<Button>()->onClick.AddListener([m] {
        PlayClick();
        if (m)
            m->OpenPrivacyPolicy();
    });
    return title;
}

/// The pause panel; returns its card.
Transform* BuildPause(Transform* canvas, MainManager* main) {
    Ref<MainManager> m(main);
    GameObject* holder = GameObject::CreateUI("Pause", canvas);
    holder->rectTransform()->Stretch();
    AddLayer(holder, kPauseLayer);
    // The Animator sits on the holder, which stays active, while the clips switch the "Panel"
    // child on and off. On the panel itself it would be inactive just when the opening clip has to
    // start.
    auto* animator = holder->AddComponent<Animator>();
    animator->AddClip(ClickPauseClip());
    animator->AddClip(ClosePauseClip());
    main->m_animatorPause = animator;

    GameObject* panel = GameObject::CreateUI("Panel", holder->transform());
    panel->rectTransform()->Stretch();
    AddBackdrop(panel->transform());
    // No PopIn here: ClickPauseClip already bounces this card.
    Transform* card = AddCard(panel->transform(), {0, 40}, {480, 520}, false)->transform();
    AddLabel("Title", card, {0, 202}, {400, 56}, "PAUSED", 44, kInk);
    Toggle* music = AddMuteToggle("ToggleMusic", card, {-80, 92}, 104, Icon::Music, "Music");
    Toggle* sound = AddMuteToggle("ToggleSound", card, {80, 92}, 104, Icon::Sound, "Sound");
    // isOn means muted, as AddMuteToggle shows its slash while on.
    music->onValueChanged.AddListener([m](bool isOn) {
        if (m)
            m->OnClickBgm(isOn);
    });
    sound->onValueChanged.AddListener([m](bool isOn) {
        if (m)
            m->OnClickFx(isOn);
    });
    main->m_toggleBgm = music;
    main->m_toggleFx = sound;
    // Calls the same OnShowPause as the pause button in the top bar, so that method serves both to
    // open and to resume.
    AddPillButton("ButtonResume", card, {0, -60}, {320, 100}, "RESUME", true, [m] {
        if (m)
            m->OnShowPause();
    });
    // Set 40 to the right, so the pill spans -80 to 160 and leaves the left of the row to the gift
    // timer that BuildScreens puts at x = -172.
    AddPillButton("ButtonHome", card, {40, -168}, {240, 70}, "HOME", false, [m] {
        PlayClick();
        if (!m)
            return;
        m->ClosePause();
        m->OnMain();
    });
    AddNativeSlot(panel->transform(), {0, kNativeSlotY});
    // Hidden until ClickPauseClip activates it; the holder stays on.
    panel->SetActive(false);
    return card;
}

/// The hint button at the bottom right, under the pieces (the top bar makes room for the
/// banner), with the hint count in gold on a small badge.
void AddHintButton(Transform* bottom, ScreenNotice* notice) {
    // The click listener is empty on purpose of the wiring below: HintButton receives the button,
    // its count, group and sound, and acts for it.
    Button* button = AddIconButton(kHintButton, bottom, game::kHintButtonPos, game::kHintButtonSize,
                                   Icon::Bulb, [] {});
    // In the bottom right corner on every screen shape, clear of the grown piece area.
    content::Pin(button->gameObject(), {1, 0});
    button->gameObject()->AddComponent<CanvasGroup>();
    // AddIconButton tints its icon with kInk; the bulb is recoloured gold afterwards.
    if (Transform* icon = button->transform()->Find("Icon"))
        icon->gameObject()->GetComponent<Image>()->SetColor(Color::Hex(kGold));
    Image* badge =
        AddImage("Badge", button->transform(), {25, 23}, {32, 32}, draw::MakeRoundButtonSprite());
    Text* count = AddLabel("TextHintCount", badge->transform(), {0, 1}, {32, 24}, "0", 18, kGold,
                           FontStyle::Bold);
    auto* hint = button->gameObject()->AddComponent<HintButton>();
    hint->m_button = button;
    hint->m_textCount = count;
    hint->m_group = button->gameObject()->GetComponent<CanvasGroup>();
    hint->m_sound = HintSound();
    // At 0 hints a tap says where hints come from.
    hint->m_onEmpty = [n = Ref<ScreenNotice>(notice)] {
        if (n)
            n->Show(Tr("No hints left. The free gift on the title screen brings one."));
    };
}

}  // namespace

// Expects the canvas to hold the board's parts under their usual names; parts that are missing are
// skipped. With `showTitle` false the play state is visible at once. A non-empty `stagesUrl` takes
// the place of the configured STAGES_URL.
void BuildScreens(Transform* canvas, GameScript& script, bool showTitle,
                  const std::string& stagesUrl) {
    // The play state: the top bar, the board and the piece area fade as three groups.
    CanvasGroup* top = Group("GameTop", canvas);
    // From here on the bar is a child of this group, so the later search for it starts at `top`
    // and not at the canvas.
    MoveInto(canvas, game::kTopBarName, top->transform());
    top->gameObject()->AddComponent<BannerRoom>();
    CanvasGroup* bottom = Group("GameBottom", canvas);
    MoveInto(canvas, game::kPieceAreaName, bottom->transform());
    CanvasGroup* board = nullptr;
    // The board already has a panel with a group of its own, so no new one is made. `board` stays
    // null if either is missing, and later uses allow for that.
    if (Transform* control = canvas->Find("ControlPanel"))
        board = control->gameObject()->GetComponent<CanvasGroup>();
    if (board)
        board->SetAlpha(0);
    // The new groups were appended after this panel and would be drawn over it, so it is moved
    // behind them in the child order. What is created from here on still comes after it.
    if (Transform* holder = canvas->Find("MovePanel"))
        holder->SetAsLastSibling();

    // The main screen and its controller.
    GameObject* mainScreen = GameObject::CreateUI("MainScreen", canvas);
    mainScreen->rectTransform()->Stretch();
    // MainManager and the Animator have to share one object, because the clip events look for
    // MainManager on the Animator's own object.
    auto* main = mainScreen->AddComponent<MainManager>();
    auto* animator = mainScreen->AddComponent<Animator>();
    animator->AddClip(StartGameClip());
    animator->AddClip(MainDoorCloseClip());
    mainScreen->AddComponent<AnimatorCallback>();
    main->m_animatorMain = animator;
    main->m_gameTop = top;
    main->m_gameBottom = bottom;
    main->m_gameBoard = board;
    for (int i = 0; i < 3; ++i)
        main->m_banners.push_back(MakeBannerSprite(i));
    main->m_bannerUrlAND = Define::Get().CrossBannerUrls;
    main->m_gameCenterController =
        GameObject::Create("GameCenterController")->AddComponent<GameCenterController>();
    // The focus watcher: a light interstitial when the player comes back after 10 s or more.
    GameObject::Create("PauseChecker")->AddComponent<PauseChecker>()->hooks = DefaultFocusHooks();

    Ref<MainManager> m(main);
    // The pause button at the top bar's right end.
    Transform* bar = top->transform()->Find(game::kTopBarName);
    // 512 is a height on the canvas. When the button goes inside the bar, the bar's own y is taken
    // off to make it a position within the bar; without a bar the group is the parent and 512
    // holds as it is.
    Button* pause = AddIconButton(kPauseButton, bar ? bar : top->transform(),
                                  Vec2{252, 512 - (bar ? game::kTopBarY : 0)}, 76, Icon::Play, [m] {
                                      if (m)
                                          m->OnShowPause();
                                  });
    if (bar) {
        content::Pin(pause->gameObject(), {1, 0.5f}, game::kTopBarSize);
        // The bar's fitting is told about the button, which did not exist when the bar was built.
        if (auto* fit = bar->gameObject()->GetComponent<game::TopBarFit>())
            fit->m_pause = pause->rectTransform();
    }
    // Icon has no pause picture, so the button was made with Play and gets its real sprite here.
    if (Transform* icon = pause->transform()->Find("Icon"))
        icon->gameObject()->GetComponent<Image>()->SetSprite(draw::MakePauseIconSprite());

    // Made before the hint button, which keeps a Ref to it for its message at 0 hints.
    ScreenNotice* notice = AddScreenNotice(canvas);
    AddHintButton(bottom->transform(), notice);

    // The card is kept for the gift timer, which is added to it near the end.
    Transform* pauseCard = BuildPause(canvas, main);

    // Popups, each created afresh when its container opens.
    FillContainer(script.m_popupGameOver.get(), GameOverPopup());
    FillContainer(script.m_popupReview.get(), ReviewPopup());
    FillContainer(script.m_popupExit.get(), ExitPopup());
    FillContainer(script.m_popupTutorial.get(), TutorialPopup());
    // In spite of its name, this slot holds the settings, which the title's gear opens. The pause
    // panel is the one from BuildPause and is no loaded popup.
    FillContainer(script.m_popupPause.get(), SettingsPopup());
    FillContainer(script.m_popupWithdrawConsent.get(), WithdrawConsentConfirm());
    FillContainer(script.m_popupStipulation.get(), StipulationTermsPopup());
    FillContainer(script.m_popupStipulationEU.get(), StipulationEUPopup());
    GameObject* promotion = NewContainer("PopupTarnwell", canvas, PromotionPopup());
    ConnectGameOverPopups(script);

    // Comes after the settings and promotion containers, since its buttons take Refs to both.
    GameObject* title = BuildTitle(mainScreen->transform(), main, script.m_popupPause, promotion);
    // The puzzle stages: their map screen above the title, their popups above the board.
    GameObject* stageClear = NewContainer("PopupStageClear", canvas, StageClearPopup());
    GameObject* stageFail = NewContainer("PopupStageFail", canvas, StageFailPopup());
    // `bar` can be null here if the canvas has no top bar.
    BuildStageScreens(canvas, title, bar, stageClear, stageFail,
                      stagesUrl.empty() ? Define::Get().STAGES_URL : stagesUrl);
    GameObject* gift = NewContainer("PopupGift", canvas, GiftPopup());
    // The gift timer gets two places: on the title at the upper left, across from the gear, and on
    // the pause card, left of the HOME button.
    AddGiftTimer(canvas, gift, title->transform(), {-236, 500}, pauseCard, {-172, -168});
    // Starts straight in play. Only the title is switched off: the main screen stays active, as it
    // carries MainManager and the Animator that brings the title back. No start clip runs in this
    // case, so the three groups are raised from 0 to full alpha by hand.
    if (!showTitle) {
        title->SetActive(false);
        for (CanvasGroup* group : {top, bottom, board})
            if (group)
                group->SetAlpha(1);
    }
}

}  // namespace lb::screens
