/*
 * Builds the game's popups as templates: game over, rating, leaving, tutorial, settings, promotion
 * and consent withdrawal. Each function returns a callable that makes a new tree under the given
 * parent: a root, the popup's component, a card and its contents. The builder fills the
 * component's public fields with the parts it has to drive, and handlers that reach the component
 * do so through a Ref they test first. What closing, rating or sharing means is left to the popup
 * classes. Siblings are drawn in the order of creation, so the order of the calls is part of the
 * layout.
 */
#include "content/screens/PopupLayouts.h"

#include "content/draw/Sprites.h"
#include "content/screens/NativeSlot.h"
#include "content/screens/ScreenClips.h"
#include "content/screens/ScreenSprites.h"
#include "content/screens/ScreenWidgets.h"
#include "content/screens/SupporterScreens.h"
#include "content/sound/AudioWiring.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/MainManager.h"
#include "game/app/audio/BgmManager.h"
#include "game/app/consent/WithdrawConsentPopup.h"
#include "game/app/popups/PopupCloseGame.h"
#include "game/app/popups/PopupGameOver.h"
#include "game/app/popups/PopupNewRecord.h"
#include "game/app/popups/PopupPause.h"
#include "game/app/popups/PopupReview.h"
#include "game/app/popups/PopupTarnwell.h"
#include "game/app/popups/PopupTutorial.h"
#include "game/board/GameScript.h"

namespace lb::screens {

namespace {

/// A row that lines its children up, centred, in creation order.
Transform* DigitRow(const char* name, Transform* parent, Vec2 pos, Vec2 size, float spacing) {
    GameObject* row = GameObject::CreateUI(name, parent);
    row->rectTransform()->SetAnchoredPosition(pos);
    row->rectTransform()->SetSizeDelta(size);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Digits keep the size their template gives them and are not spread over the row. Three digits
    // 54 wide with spacing 2 take 166 units and stand at -56, 0 and 56 from the row's centre.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->spacing = spacing;
    return row->transform();
}

// A blank digit: an Image with no sprite, to be given one from the popup's digit list. The size is
// captured by value because the template is run after this call has returned. Touches are off so
// that digits do not catch taps.
PrefabTemplate DigitTemplate(Vec2 size) {
    return [size](Transform* parent) {
        GameObject* go = GameObject::CreateUI("Digit", parent);
        go->rectTransform()->SetSizeDelta(size);
        go->AddComponent<Image>()->raycastTarget = false;
        return go;
    };
}

// Entry d is the picture of digit d, so the list can be indexed by a digit's value; keep the order
// 0 to 9.
std::vector<SpriteRef> Digits(bool gold) {
    std::vector<SpriteRef> out;
    for (int d = 0; d < 10; ++d)
        out.push_back(MakeDigitSprite(d, gold));
    return out;
}

/// The game-over card's centre: raised so that the native-ad slot fits under it.
constexpr float kGameOverCardY = 118;

/// A title line across the top of a card of height `h`.
void CardTitle(Transform* card, float h, const std::string& title, float width = 480) {
    // Long titles step down a size so that they keep clear of the card's edges.
    AddLabel("Title", card, {0, h / 2 - 62}, {width, 56}, title, title.size() > 16 ? 34 : 40, kInk);
}

}  // namespace

// The popup has two stages. The card and the ad slot go into m_afterRecord, the things held back
// while a new record is celebrated, and the celebration is built last so that it covers them. The
// card's buttons depend on the game's state when the template runs, so a tree that is kept and
// shown again would not follow a later change.
PrefabTemplate GameOverPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupGameOver", parent);
        auto* popup = root->AddComponent<PopupGameOver>();
        popup->m_audioClip = PopupOpenSound();
        auto* animator = root->AddComponent<Animator>();
        animator->AddClip(PopupCloseClip());
        animator->AddClip(PopupOpenClip());
        root->AddComponent<AnimatorCallback>();
        Ref<PopupGameOver> self(popup);

        Transform* card = AddCard(root->transform(), {0, kGameOverCardY}, {548, 640})->transform();
        popup->m_afterRecord.push_back(card->gameObject());
        AddLabel("Title", card, {0, 268}, {420, 56}, "GAME OVER", 42, kInk);
        for (float x : {-196.f, 196.f}) {
            Image* star = AddImage("Torch", card, {x, 268}, {40, 40}, MakeIconSprite(Icon::Star),
                                   Color::Hex(kGold));
            popup->m_torchs.push_back(star->gameObject());
        }
        // A new best lights the best row up in gold; the celebration before the popup has said
        // it in words, so the marker needs none (and takes no room of its own).
        GameObject* newBest = GameObject::CreateUI("NewBest", card);
        // Made before the score and best rows, so it is drawn beneath them. Centred at 62 and 92
        // high, it spans 16 to 108, which takes in the crown, the BEST label and the best digits.
        newBest->rectTransform()->SetAnchoredPosition({0, 62});
        newBest->rectTransform()->SetSizeDelta({340, 92});
        // A gold rim round a darker inside with a faint gold wash.
        AddImage("Rim", newBest->transform(), {0, 0}, {344, 96}, MakePillSprite(344, 96, 0xFFFFFF),
                 Color::Hex(kGold, 0.7f));
        // Six units smaller than the rim both ways, which leaves 3 units of gold showing all
        // round. The pills are drawn white and get their colour from the image's tint.
        AddImage("Inside", newBest->transform(), {0, 0}, {338, 90},
                 MakePillSprite(338, 90, 0xFFFFFF), Color::Hex(0x1E2350));
        AddImage("Wash", newBest->transform(), {0, 0}, {338, 90}, MakePillSprite(338, 90, 0xFFFFFF),
                 Color::Hex(kGold, 0.1f));
        // Whether the marker shows is left to PopupGameOver; nothing here switches it.
        popup->m_newBest = newBest;

        AddLabel("ScoreLabel", card, {0, 212}, {300, 30}, "SCORE", 22, kLabel, FontStyle::Normal);
        // Eight digits take 8 * 54 + 7 * 2 = 446 of the row's 500 units; a ninth would bring them
        // to 502.
        popup->m_parentNum = DigitRow("ScoreDigits", card, {0, 158}, {500, 84}, 2);
        popup->m_imageNum = DigitTemplate({54, 76});
        popup->m_spriteNums = Digits(false);

        AddImage("Crown", card, {-46, 84}, {32, 24}, draw::MakeCrownIconSprite());
        AddLabel("BestLabel", card, {14, 82}, {80, 30}, "BEST", 22, kGold, FontStyle::Normal);
        // Smaller digits than the score's: twelve take 12 * 32 + 11 = 395 of the 400 units.
        popup->m_bestParentNum = DigitRow("BestDigits", card, {0, 44}, {400, 50}, 1);
        popup->m_bestImageNum = DigitTemplate({32, 45});
        popup->m_bestSpriteNums = Digits(true);

        // Kept in a variable because the button moves down when CONTINUE is hidden.
        Button* replay =
            AddPillButton("ButtonReplay", card, {0, -62}, {360, 96}, "PLAY AGAIN", true, [self] {
                if (self)
                    self->OnClose("PopupClose");
            });
        popup->m_button = replay;
        // One continue a game: after it, a game over is final.
        Button* keepOn =
            AddPillButton("ButtonContinue", card, {0, -158}, {280, 66}, "CONTINUE", false, [self] {
                if (!self)
                    return;
                PlayClick();
                // The parent is fetched before the script is told to continue, so that hiding it
                // does not depend on the popup still being there after that call. This path skips
                // OnClose, which belongs to PLAY AGAIN.
                GameObject* box = self->gameObject()->parent();
                if (GameScript* script = GameScript::Existing())
                    script->OnUseContinueGame();
                // Hides the object the popup was created under, not just the popup itself.
                if (box)
                    box->SetActive(false);
            });
        // Without it, PLAY AGAIN and the icon row share out its room instead of leaving a gap.
        float iconsY = -240;
        // Once a continue has been used, the button goes, PLAY AGAIN drops from -62 to -82 and the
        // icons rise from -240 to -218. That leaves 50 units between the big button's lower edge
        // at -130 and the icons' upper edge at -180. Without a GameScript the button stays.
        if (GameScript* script = GameScript::Existing(); script && script->m_useCountContinue > 0) {
            keepOn->gameObject()->SetActive(false);
            replay->rectTransform()->SetAnchoredPosition({0, -82});
            iconsY = -218;
        }
        AddIconButton(
            "ButtonShare", card, {-130, iconsY}, 76, Icon::Share,
            [self] {
                if (self)
                    self->OnShareGame();
            },
            "Share");
        AddIconButton(
            "ButtonLeaderboard", card, {0, iconsY}, 76, Icon::Leaderboard,
            [self] {
                if (self)
                    self->OnShowLeaderBoard();
            },
            "Ranks");
        AddIconButton(
            "ButtonRate", card, {130, iconsY}, 76, Icon::Star,
            [self] {
                if (self)
                    self->GoReview();
            },
            "Rate");

        // The native-ad slot under the card.
        popup->m_afterRecord.push_back(AddNativeSlot(root->transform(), {0, kNativeSlotY}));

        // The celebration, before the card: the card shows once it has played.
        GameObject* record = GameObject::CreateUI("NewRecord", root->transform());
        record->rectTransform()->Stretch();
        // Lets touches pass through the celebration, whose shade would otherwise take them for the
        // whole screen.
        record->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        record->AddComponent<Animator>()->AddClip(NewBestScoreClip());
        record->AddComponent<AnimatorCallback>();
        record->AddComponent<PopupNewRecord>();
        // Far larger than the card, so that the screen is darkened to its edges at any shape.
        AddImage("Shade", record->transform(), {0, 0}, {2400, 2400}, nullptr,
                 Color::Hex(0x05060F, 0.86f));
        AddImage("Glow", record->transform(), {0, 60}, {460, 460}, draw::MakeRoundButtonSprite(),
                 Color::Hex(kGold, 0.22f));
        AddImage("Crown", record->transform(), {0, 170}, {128, 96}, draw::MakeCrownIconSprite());
        AddLabel("Title", record->transform(), {0, 60}, {600, 80}, "NEW RECORD!", 64, kGold);
        // Only the row is handed over; this third row has no digit template or sprite list of its
        // own.
        popup->m_bestParentNum2 = DigitRow("Digits", record->transform(), {0, -50}, {560, 84}, 2);
        popup->m_newRecordPopup = record;
        // Starts hidden; PopupGameOver gets it in m_newRecordPopup to show when there is a record.
        record->SetActive(false);
        return root;
    };
}

PrefabTemplate ReviewPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupReview", parent);
        auto* popup = root->AddComponent<PopupReview>();
        popup->m_audioClip = PopupOpenSound();
        Ref<PopupReview> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {520, 500})->transform();
        CardTitle(card, 500, "ENJOYING THE GAME?");
        // Centres the stars on the middle one: i = 0 to 4 gives x = -136, -68, 0, 68 and 136, with
        // 12 units between stars 56 wide.
        for (int i = 0; i < 5; ++i)
            AddImage("Star", card, {float(i - 2) * 68, 104}, {56, 56}, MakeIconSprite(Icon::Star),
                     Color::Hex(kGold));
        AddLabel("Line1", card, {0, 30}, {460, 30}, "A rating helps other players", 24, kLabel,
                 FontStyle::Normal);
        // Finishes the sentence begun in Line1, so reword the two together.
        AddLabel("Line2", card, {0, -2}, {460, 30}, "find Lustre Blocks.", 24, kLabel,
                 FontStyle::Normal);
        AddPillButton("ButtonRate", card, {0, -94}, {320, 96}, "RATE NOW", true, [self] {
            if (self)
                self->GoReview();
        });
        // m_button takes the button that puts the rating off, not the one that accepts.
        popup->m_button =
            AddPillButton("ButtonLater", card, {0, -190}, {220, 64}, "LATER", false, [self] {
                if (self)
                    self->ClosePop();
            });
        return root;
    };
}

PrefabTemplate ExitPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupExit", parent);
        auto* popup = root->AddComponent<PopupCloseGame>();
        popup->m_audioClip = PopupOpenSound();
        Ref<PopupCloseGame> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {520, 400})->transform();
        // Sixteen characters, so CardTitle still uses its full size of 40; a seventeenth would
        // bring it down to 34.
        CardTitle(card, 400, "LEAVING SO SOON?");
        AddLabel("Line", card, {0, 66}, {460, 30}, "Your best score is kept.", 24, kLabel,
                 FontStyle::Normal);
        // Staying is the large button and the one stored in m_button; QUIT and GAMES are smaller
        // and call their own methods.
        popup->m_button = AddPillButton("ButtonKeepPlaying", card, {0, -24}, {350, 96},
                                        "KEEP PLAYING", true, [self] {
                                            if (self)
                                                self->OnClose();
                                        });
        AddPillButton("ButtonQuit", card, {-100, -126}, {180, 64}, "QUIT", false, [self] {
            if (self)
                self->OnCloseGame();
        });
        AddPillButton("ButtonMoreGames", card, {100, -126}, {180, 64}, "GAMES", false, [self] {
            if (self)
                self->OnMoreGames();
        });
        return root;
    };
}

PrefabTemplate TutorialPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupTutorial", parent);
        auto* popup = root->AddComponent<PopupTutorial>();
        popup->m_audioClip = PopupOpenSound();
        Ref<PopupTutorial> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {540, 700})->transform();
        CardTitle(card, 700, "HOW TO PLAY");
        struct Step {
            float y;
            const char* line1;
            const char* line2;
        };
        // One material for all the blocks of the last picture, made outside the loop so that they
        // share it.
        auto grey = std::make_shared<Material>("TutorialGrey");
        grey->SetFloat("_GrayscaleAmount", 1);
        // Rows stand 140 apart and the pictures are 110 high, which leaves 30 between them.
        const Step steps[] = {{170, "Drag a piece", "onto the board."},
                              {30, "Fill a row or a column", "to clear it."},
                              {-110, "No room for any piece?", "The game is over."}};
        // The words come from the table but the picture is chosen by index, so a new step needs a
        // table row, a higher loop bound and a branch of its own.
        for (int i = 0; i < 3; ++i) {
            const Step& s = steps[i];
            GameObject* pic = GameObject::CreateUI("Picture" + std::to_string(i), card);
            pic->rectTransform()->SetAnchoredPosition({-170, s.y});
            pic->rectTransform()->SetSizeDelta({150, 110});
            AddImage("Back", pic->transform(), {0, 0}, {150, 110}, MakeCardSprite(150, 110));
            if (i == 0) {
                // An L of three blocks, 28 apart and 26 wide, so 2 units show between neighbours.
                const Vec2 cells[] = {{-18, 18}, {-18, -10}, {10, -10}};
                for (Vec2 c : cells)
                    AddImage("Block", pic->transform(), c, {26, 26}, draw::MakeBlockSprite(4));
                AddImage("Hand", pic->transform(), {44, -26}, {30, 30}, MakeIconSprite(Icon::Play),
                         Color::Hex(kCyan));
            } else if (i == 1) {
                // Five blocks from x = -52 to 52 in alternating looks, standing for a full line.
                for (int k = 0; k < 5; ++k)
                    AddImage("Block", pic->transform(), {float(k - 2) * 26, 0}, {24, 24},
                             draw::MakeBlockPreviewSprite(k % 2 ? 1 : 6));
            } else {
                // The middle block sits 8 higher than the other two, and the grey material marks
                // the pieces as unplayable.
                for (int k = 0; k < 3; ++k)
                    AddImage("Block", pic->transform(), {float(k - 1) * 30, 8.f * float(k % 2)},
                             {26, 26}, draw::MakeBlockSprite(k + 2))
                        ->SetMaterial(grey);
            }
            // Centred at 96 and 324 wide, the text starts at -66, clear of the picture's right
            // edge at -95. The two lines lie 16 above and below the row's centre.
            AddLabel("Line1", card, {96, s.y + 16}, {324, 30}, s.line1, 22, kInk, FontStyle::Bold,
                     TextAnchor::MiddleLeft);
            AddLabel("Line2", card, {96, s.y - 16}, {324, 30}, s.line2, 22, kLabel,
                     FontStyle::Normal, TextAnchor::MiddleLeft);
        }
        popup->m_button =
            AddPillButton("ButtonGotIt", card, {0, -256}, {300, 96}, "GOT IT", true, [self] {
                if (self)
                    self->Close();
            });
        return root;
    };
}

PrefabTemplate SettingsPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupSettings", parent);
        auto* popup = root->AddComponent<PopupPause>();
        popup->m_audioClip = PopupOpenSound();
        Ref<PopupPause> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {520, 580})->transform();
        CardTitle(card, 580, "SETTINGS", 320);  // between the heart and the close button
        popup->m_button = AddIconButton("ButtonClose", card, {206, 236}, 64, Icon::Close, [self] {
            if (self)
                self->OnClose();
        });
        // The supporters panel opens over everything, on the scene's root canvas.
        AddIconButton(
            "ButtonSupporters", card, {-206, 236}, 64, Icon::Heart,
            [r = Ref<GameObject>(root)] {
                PlayClick();
                Transform* top = r ? r->transform() : nullptr;
                // Climbs from the popup's root to the object with no parent. A panel added there
                // is not a child of this popup and comes after the existing children. If the popup
                // is gone, `top` is null and nothing opens.
                while (top && top->parent())
                    top = top->parent();
                // The first call returns the template, the second builds the panel under `top`.
                if (top)
                    SupporterPanelTemplate()(top);
            },
            "Thanks");
        // These switches mute: on means silent, as the handler below shows by stopping the music
        // when isOn is true.
        Toggle* music = AddMuteToggle("ToggleMusic", card, {-80, 122}, 104, Icon::Music, "Music");
        Toggle* sound = AddMuteToggle("ToggleSound", card, {80, 122}, 104, Icon::Sound, "Sound");
        music->onValueChanged.AddListener([self](bool isOn) {
            if (!self)
                return;
            // The popup is told first, whether or not a BgmManager exists; playback is touched
            // only when there is one.
            self->OnClickBgm(isOn);
            // The music follows the switch at once.
            if (BgmManager* bgm = BgmManager::Existing()) {
                // Turning mute off starts m_bgm1, whichever track was playing before.
                if (isOn)
                    bgm->StopBgm();
                else
                    bgm->PlayBgm(bgm->m_bgm1);
            }
        });
        // Only passes the switch on; unlike the music, no playback is started or stopped here.
        sound->onValueChanged.AddListener([self](bool isOn) {
            if (self)
                self->OnClickFx(isOn);
        });
        popup->m_toggleBgm = music;
        popup->m_toggleFx = sound;
        Button* privacy = AddPillButton("ButtonPrivacy", card, {0, -24}, {380, 70},
                                        "PRIVACY POLICY", false, [self] {
                                            if (self)
                                                self->OnOpenUrl();
                                        });
        Button* consent = AddPillButton("ButtonConsent", card, {0, -110}, {380, 70}, "DATA CONSENT",
                                        false, [self] {
                                            if (self)
                                                self->OnWithdrawConsent();
                                        });
        Button* more = AddPillButton("ButtonMoreGames", card, {0, -196}, {380, 70}, "MORE GAMES",
                                     false, [self] {
                                         if (self)
                                             self->OnTarnwellGames();
                                     });
        // The popup gets the consent row as an object it can switch off, and the rows above and
        // below as rectangles it can move. The three stand 86 apart at -24, -110 and -196, with 16
        // free between buttons 70 high.
        popup->m_buttonConsent = consent->gameObject();
        popup->m_buttonAboveConsent = privacy->rectTransform();
        popup->m_buttonBelowConsent = more->rectTransform();
        return root;
    };
}

PrefabTemplate PromotionPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupTarnwell", parent);
        auto* popup = root->AddComponent<PopupTarnwell>();
        popup->m_audioClip = PopupOpenSound();
        Ref<PopupTarnwell> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {548, 670})->transform();
        CardTitle(card, 670, "MORE GAMES");
        popup->m_button = AddIconButton("ButtonClose", card, {216, 272}, 64, Icon::Close, [self] {
            if (self)
                self->Close();
        });
        // Name, tag and MakeBannerSprite(i) belong together by index. NativeSlot.cpp has its own
        // lists of the same words, so a change of game has to be made in both places.
        static const char* kNames[] = {"Sapphire Drift", "Amethyst Steps", "Emerald Isles"};
        static const char* kTags[] = {"Slide the gems home", "A puzzle a day",
                                      "Grow a jewel garden"};
        for (int i = 0; i < 3; ++i) {
            // Centres fall at 128, -48 and -224; with banners 156 high that leaves 20 between
            // them.
            Image* banner = AddImage("Banner" + std::to_string(i), card, {0, 128 - float(i) * 176},
                                     {468, 156}, MakeBannerSprite(i), Color::White(), true);
            AddLabel("Name", banner->transform(), {-60, 22}, {300, 40}, kNames[i], 32, 0xFFFFFF,
                     FontStyle::Bold, TextAnchor::MiddleLeft);
            AddLabel("Tag", banner->transform(), {-60, -22}, {300, 30}, kTags[i], 20, 0xE4E8FF,
                     FontStyle::Normal, TextAnchor::MiddleLeft);
            auto* button = banner->gameObject()->AddComponent<Button>();
            // The tapped picture itself is passed to OpenUrl, not its index, so the handler needs
            // both the popup and the image to be alive.
            Ref<Image> pic(banner);
            button->onClick.AddListener([self, pic] {
                if (self && pic)
                    self->OpenUrl(pic.get());
            });
        }
        return root;
    };
}

PrefabTemplate WithdrawConsentConfirm() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("WithdrawConsent", parent);
        // No Ref to this component is made, as neither handler below calls it.
        auto* popup = root->AddComponent<WithdrawConsentPopup>();
        Transform* card = AddCard(root->transform(), {0, 0}, {520, 420})->transform();
        CardTitle(card, 420, "WITHDRAW CONSENT?");
        AddLabel("Line1", card, {0, 70}, {460, 30}, "You will be asked again", 24, kLabel,
                 FontStyle::Normal);
        AddLabel("Line2", card, {0, 38}, {460, 30}, "about the use of your data.", 24, kLabel,
                 FontStyle::Normal);
        // The handler is empty because the popup is given the button in m_buttonYES to attach the
        // withdrawal itself.
        popup->m_buttonYES =
            AddPillButton("ButtonWithdraw", card, {0, -50}, {300, 90}, "WITHDRAW", true, [] {});
        // Cancelling changes no consent: it plays the click and switches off the object the popup
        // was created under. The Ref and the parent are both tested, as the root may be gone or
        // have no parent.
        popup->m_button = AddPillButton("ButtonCancel", card, {0, -144}, {220, 64}, "CANCEL", false,
                                        [r = Ref<GameObject>(root)] {
                                            PlayClick();
                                            if (r && r->parent())
                                                r->parent()->SetActive(false);
                                        });
        return root;
    };
}

}  // namespace lb::screens
