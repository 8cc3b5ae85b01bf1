/*
 * Builds the puzzle stages' interface and keeps it in step with the managers that hold the state.
 * BuildStageScreens makes the stage map inactive, then the StageManager that keeps hold of it,
 * then the title's pill and the top bar's line; the two popup functions return builders to be run
 * later. State is pulled: StageMapView reads StageManager when it is enabled or the maps change,
 * and StageHud polls GameManager's current stage in Update. Presses go the other way, from button
 * callbacks into StageManager, and have no effect beyond the click sound when no manager exists.
 */
#include "content/screens/StageScreens.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "content/draw/Sprites.h"
#include "content/game/GameLayout.h"
#include "content/screens/ScreenClips.h"
#include "content/screens/ScreenSprites.h"
#include "content/screens/ScreenWidgets.h"
#include "content/screens/StageGrid.h"
#include "content/sound/AudioWiring.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/BackManager.h"
#include "game/app/MainManager.h"
#include "game/app/stages/StageManager.h"
#include "game/app/stages/StagePopups.h"
#include "game/app/stages/StageTexts.h"
#include "game/board/GameManager.h"

namespace lb::screens {

namespace {

// The buttons made: the most stages a map holds.
constexpr int kMostStages = 90;
// Smaller than the grid's 66 x 82 pitch, which leaves gaps of 6 across and 10 down at scale 1.
// StageGrid knows only the pitch, so a larger tile here would make neighbours overlap unless the
// pitch grows too.
constexpr Vec2 kTileSize{60, 72};
// The colour of a star not earned, on the map's buttons and in the win popup's slots.
constexpr uint32_t kStarOff = 0x2B3266;

/// The map's name as a title: upper case.
std::string MapTitle(const std::string& name) {
    std::string out = name;
    // The cast matters: toupper is undefined for negative values, which a plain char can hold for
    // bytes above 127. The change is made byte by byte, so in the C locale only a to z are altered
    // and multi-byte characters keep their bytes.
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

/// One stage's button and what it shows.
struct StageTile {
    Ref<Button> button;
    // The tile's root: the button component sits on this image's object, and the number and stars
    // are its children, so moving, scaling or hiding it takes the whole tile along.
    Ref<Image> back;
    Ref<Text> number;
    // Left to right; the index is compared with the number of stars earned.
    std::vector<Ref<Image>> stars;
};

/// The stage map: redraws its 90 buttons from the map's record each time it is shown, and
/// when the maps change; lays the map's own out in the room under the header whenever the
/// count or the screen's shape changes.
class StageMapView : public Component {
public:
    Ref<Text> m_title;
    Ref<Text> m_starsTotal;
    Ref<GameObject> m_grid;
    // Indexed by the stage's number from 0; filled once by BuildStageMap and reused for whichever
    // map is shown.
    std::vector<StageTile> m_tiles;

    // Catches a change of the screen's size while the map is open; LayOut returns early when
    // nothing has changed.
    void Update() override { LayOut(); }

    /// Places the first `m_count` buttons as StageGridFor says, in the screen's room below
    /// the header.
    void LayOut() {
        RectTransform* screen = gameObject()->rectTransform();
        GameObject* grid = m_grid.get();
        if (!screen || !grid)
            return;
        const Vec2 size = screen->size();
        // Both values must match for the work to be skipped: a new map can change the count at the
        // same size, and a turned screen the size at the same count.
        if (size == m_laidOutSize && m_count == m_laidOutCount)
            return;
        m_laidOutSize = size, m_laidOutCount = m_count;
        // Measured from the screen's centre with y upwards. For a screen of 640 x 1136, top is 568
        // - 150 = 418 and bottom is -568 + 40 = -528, so the room is 600 x 946 and its middle lies
        // at y = -55. With 90 stages that gives 9 columns by 10 rows at a scale of about 1.01.
        const float top = size.y / 2 - kStageMapHeader, bottom = -size.y / 2 + kStageMapFoot;
        const Vec2 room{size.x - 2 * kStageMapSide, top - bottom};
        const StageGrid g = StageGridFor(m_count, room);
        grid->rectTransform()->SetAnchoredPosition({0, (top + bottom) / 2});
        grid->rectTransform()->SetSizeDelta(g.size());
        // Tiles from m_count on keep their old place; Refresh hides them, and a later map with
        // more stages changes m_count and so brings them through here.
        for (int n = 0; n < int(m_tiles.size()) && n < m_count; ++n) {
            Image* back = m_tiles[size_t(n)].back.get();
            if (!back)
                continue;
            back->rectTransform()->SetAnchoredPosition(g.Centre(n));
            // Scales the tile instead of resizing it, so that the number and stars inside keep
            // their proportions.
            back->transform()->SetLocalScale({g.scale, g.scale, 1});
        }
    }

    void OnEnable() override {
        // Redraws before subscribing, since changes made while the screen was disabled did not
        // reach it.
        Refresh();
        if (StageManager* sm = StageManager::Existing()) {
            // The callback holds a Ref and tests it, as well as the object's active state, so a
            // notice that arrives after the view is gone or hidden does nothing.
            Ref<StageMapView> self(this);
            m_changed = sm->m_mapsChanged.Subscribe([self] {
                if (self && self->gameObject()->activeInHierarchy())
                    self->Refresh();
            });
        }
    }
    // Replacing the subscription with an empty one drops it; OnEnable makes a new one at the next
    // showing.
    void OnDisable() override { m_changed = {}; }

    void Refresh() {
        const StageManager* sm = StageManager::Existing();
        // Must come before the clamp below: with no maps its upper bound would be -1, under the
        // lower bound, which std::clamp does not allow. The tiles then stay as they were.
        if (!sm || sm->m_maps.empty())
            return;
        // The list of maps can change under a stored index, so the index is brought into range
        // before use.
        const int index = std::clamp(sm->m_mapIndex, 0, int(sm->m_maps.size()) - 1);
        const StageManager::Map& map = sm->m_maps[size_t(index)];
        const UserMapInfo record = sm->Record(index);
        if (m_title)
            m_title->SetText(MapTitle(map.pack.name));
        int total = 0;
        const int count = int(map.pack.stages.size());
        // Has to be set before LayOut, which reads it. The cap keeps the grid from reserving
        // places for stages that have no button.
        m_count = std::min(count, int(m_tiles.size()));
        LayOut();
        for (int n = 0; n < int(m_tiles.size()); ++n) {
            StageTile& t = m_tiles[size_t(n)];
            // A map of fewer stages shows only its own: a button past its end would never open.
            if (t.back)
                t.back->gameObject()->SetActive(n < count);
            const bool open = sm->IsStageOpen(index, n);
            // The test on n comes first so that the record is not read past the map's stages. A
            // negative entry counts as no stars, which keeps it from lowering the total.
            const int stars = n < count ? std::max(0, record.m_clearIndex[size_t(n)]) : 0;
            total += stars;
            // The stages still to be played: open with no star yet, or left in progress even if
            // cleared before. They get the cyan number, cleared ones the ink colour and closed
            // ones the dimmed label colour.
            const bool frontier = open && (stars == 0 || sm->IsInProgress(index, n));
            if (t.button)
                t.button->interactable = open;
            if (t.back)
                t.back->SetColor(Color::Hex(0xFFFFFF, open ? 1.0f : 0.4f));
            if (t.number)
                t.number->SetColor(Color::Hex(!open      ? kLabel
                                              : frontier ? kCyan
                                                         : kInk,
                                              open ? 1.0f : 0.6f));
            for (int s = 0; s < int(t.stars.size()); ++s)
                if (Image* star = t.stars[size_t(s)].get()) {
                    // A closed stage shows no stars at all, not three dark ones. On an open stage
                    // with 2 stars, s = 0 and 1 turn gold and s = 2 stays dark.
                    star->gameObject()->SetActive(open);
                    star->SetColor(s < stars ? Color::Hex(kGold) : Color::Hex(kStarOff));
                }
        }
        // Earned stars against three for each stage: 7 stars on a map of 20 stages reads "7 / 60".
        if (m_starsTotal)
            m_starsTotal->SetText(std::to_string(total) + " / " + std::to_string(3 * count));
    }

private:
    Subscription m_changed;
    int m_count = kMostStages;
    int m_laidOutCount = -1;
    Vec2 m_laidOutSize{-1, -1};
};

/// The stage's line in the top bar: the stage number with its moves against par in the
/// middle, the layout blocks left at the left; the endless game's score and best score are
/// hidden meanwhile. Its back-key entry leads to the stage map.
class StageHud : public Component {
public:
    // A child of this component's object and not the object itself, so hiding it leaves the holder
    // active and Update can show it again when a stage starts.
    Ref<GameObject> m_content;
    Ref<Text> m_stage;
    Ref<Text> m_moves;
    Ref<Text> m_blocks;
    /// Beside the count: a block of the layout's colour, the one of a layout block still on
    /// the board (the layout's first in row order), so that it names the blocks counted.
    Ref<Image> m_jewel;
    // The endless game's score objects found in the bar; their active state is kept opposite to
    // m_content's.
    std::vector<Ref<GameObject>> m_endless;

    void Update() override {
        const GameManager* gm = GameManager::Existing();
        // A null stage means that the endless game is being played, or that there is no game yet;
        // both hide the stage's line.
        const StageProgress* stage = gm ? gm->stage() : nullptr;
        const bool on = stage != nullptr;
        if (m_content && m_content->activeSelf() != on)
            m_content->SetActive(on);
        for (const auto& go : m_endless)
            if (go && go->activeSelf() == on)
                go->SetActive(!on);
        if (!on)
            return;
        // The stage's number counts from 0 and is shown from 1, as on the map's buttons.
        Set(m_stage.get(), StageWord(StageText::Stage, std::to_string(stage->number + 1)));
        Set(m_moves.get(),
            StageWord(StageText::Moves, std::to_string(stage->moves), std::to_string(stage->par)));
        Set(m_blocks.get(), std::to_string(stage->BlocksLeft()));
        // With no bit set, countr_zero returns the type's full width, which is no cell of the
        // goal, so an empty goal keeps the last jewel.
        if (stage->goal != 0 && m_jewel) {
            // The lowest set bit is the first goal cell in row order: bits run along a row, then
            // on to the next, so the remainder is the column and the quotient the row. Bit kSize +
            // 2, for example, is column 2 of row 1.
            const int bit = std::countr_zero(stage->goal);
            const int family =
                gm->game()->board().at({bit % Board::kSize, bit / Board::kSize}).blockIndex;
            // A negative index has no block sprite to show. Comparing with the family last shown
            // avoids making a new sprite at each Update.
            if (family >= 0 && family != m_jewelFamily) {
                m_jewel->SetSprite(draw::MakeBlockSprite(family));
                m_jewelFamily = family;
            }
        }
    }

private:
    // Starts at 0 to match the sprite BuildHud gives the jewel; change one and the other must
    // follow, or the first family may not be drawn.
    int m_jewelFamily = 0;
    // Writes only when the value differs, because Update calls this each time while a stage is on.
    // A null text is skipped.
    static void Set(Text* text, const std::string& value) {
        if (text && text->text() != value)
            text->SetText(value);
    }
};

Button* MapButton(Transform* card, Vec2 pos, BackManager* popup) {
    Button* map = AddPillButton("ButtonStageMap", card, pos, {240, 70},
                                std::string(StageWord(StageText::Map)), false, [] {
                                    PlayClick();
                                    if (StageManager* sm = StageManager::Existing())
                                        sm->OnMap();
                                });
    // Makes the popup's back key act as the map pill, so both ways out go through
    // StageManager::OnMap.
    popup->m_button = map;
    return map;
}

void BuildStageMap(GameObject* screen, StageMapView* view) {
    Transform* t = screen->transform();
    AddImage("Background", t, {0, 0}, {640, 1136}, draw::MakeBackgroundSprite(), Color::White(),
             true)
        ->rectTransform()
        ->Stretch();
    Button* back = AddIconButton(kStageMapBack, t, {-252, 500}, 72, Icon::Home, [] {
        PlayClick();
        if (StageManager* sm = StageManager::Existing())
            sm->CloseStageMap();
    });
    // Ties the button to the screen's top left corner, so it stays there when the screen's shape
    // differs from the 640 x 1136 the positions are written for.
    content::Pin(back->gameObject(), {0, 1});
    auto* backKey = screen->AddComponent<BackManager>();
    backKey->m_isCanvas = true;
    backKey->m_button = back;

    GameObject* header = GameObject::CreateUI("Header", t);
    header->rectTransform()->SetSizeDelta({400, 120});
    content::Pin(header, {0.5f, 1});
    view->m_title = AddLabel("TextMapName", header->transform(), {0, 508}, {400, 56}, "", 46, kInk);
    AddImage("Star", header->transform(), {-54, 458}, {26, 26}, MakeIconSprite(Icon::Star),
             Color::Hex(kGold));
    view->m_starsTotal = AddLabel("TextStars", header->transform(), {24, 458}, {120, 30}, "", 24,
                                  kGold, FontStyle::Bold, TextAnchor::MiddleLeft);

    GameObject* grid = GameObject::CreateUI("Grid", t);
    view->m_grid = grid;
    const SpriteRef tileSprite = draw::MakeEmptyCellSprite();
    const SpriteRef star = MakeIconSprite(Icon::Star);
    // Made once at the full number and left at the origin; StageMapView then places, shows and
    // colours those the current map needs.
    for (int n = 0; n < kMostStages; ++n) {
        Image* back = AddImage(StageButtonName(n), grid->transform(), {0, 0}, kTileSize, tileSprite,
                               Color::White(), true);
        StageTile tile;
        tile.back = back;
        tile.number = AddLabel("Number", back->transform(), {0, 10}, {56, 34},
                               std::to_string(n + 1), 26, kInk);
        // s = 0, 1, 2 gives x = -16, 0, 16, with the middle star 2 units lower than its
        // neighbours.
        for (int s = 0; s < 3; ++s)
            tile.stars.push_back(AddImage("Star", back->transform(),
                                          {float(s - 1) * 16, s == 1 ? -18.f : -16.f}, {15, 15},
                                          star, Color::Hex(kStarOff)));
        auto* button = back->gameObject()->AddComponent<Button>();
        // Captures only the stage's number. The map is looked up when pressed, with the same clamp
        // as in Refresh, so the stage started belongs to the map on display.
        button->onClick.AddListener([n] {
            PlayClick();
            StageManager* sm = StageManager::Existing();
            if (sm && !sm->m_maps.empty())
                sm->StartStage(
                    sm->m_maps[size_t(std::clamp(sm->m_mapIndex, 0, int(sm->m_maps.size()) - 1))]
                        .pack.name,
                    n, true);
        });
        tile.button = button;
        view->m_tiles.push_back(std::move(tile));
    }
}

void BuildHud(Transform* bar, GameObject* holder) {
    auto* hud = holder->AddComponent<StageHud>();
    // Carries the name that the drive protocol presses, since the button that leaves the stage is
    // added to this object further down.
    GameObject* content = GameObject::CreateUI(kStageBack, holder->transform());
    content->rectTransform()->Stretch();
    hud->m_content = content;
    Transform* c = content->transform();
    // Takes the bar's own height off the layout's positions, because these objects are placed
    // relative to the bar.
    const Vec2 inBar{0, -game::kTopBarY};
    hud->m_stage =
        AddLabel("TextStage", c, game::kScorePos + inBar + Vec2{0, 20}, {300, 48}, "", 40, kInk);
    hud->m_moves = AddLabel("TextMoves", c, game::kScorePos + inBar + Vec2{0, -18}, {300, 26}, "",
                            20, kLabel, FontStyle::Normal);
    GameObject* left = GameObject::CreateUI("BlocksLeft", c);
    left->rectTransform()->SetAnchoredPosition(game::kBestPos + inBar);
    left->rectTransform()->SetSizeDelta({200, 80});
    content::Pin(left, {0, 0.5f}, game::kTopBarSize);
    hud->m_jewel =
        AddImage("Jewel", left->transform(), {-40, 0}, {34, 34}, draw::MakeBlockSprite(0));
    hud->m_blocks = AddLabel("TextBlocksLeft", left->transform(), {36, 0}, {110, 44}, "", 34, kInk,
                             FontStyle::Bold, TextAnchor::MiddleLeft);
    AddLabel("LabelBlocksLeft", left->transform(), {56, -30}, {170, 22},
             std::string(StageWord(StageText::BlocksLeft)), 16, kLabel, FontStyle::Normal,
             TextAnchor::MiddleLeft);
    // Looked up by name, so renaming one of these in the top bar would leave it visible during a
    // stage; a name not found is passed over.
    for (const char* name : {"TextScore", "TextBestScore", "LabelBest", "Crown"})
        if (Transform* endless = bar->Find(name))
            hud->m_endless.push_back(endless->gameObject());
    // The back key during a stage leads to the stage map.
    auto* backKey = content->AddComponent<BackManager>();
    backKey->m_isCanvas = true;
    auto* back = content->AddComponent<Button>();
    back->onClick.AddListener([] {
        // Over the pause panel the back key opens the exit popup, as it does in the endless
        // game, rather than leaving the stage with the panel still open.
        if (MainManager* main = MainManager::Existing(); main && main->isOn) {
            main->OpenExitPopup();
            return;
        }
        PlayClick();
        if (StageManager* sm = StageManager::Existing())
            sm->OpenStageMap(sm->m_mapIndex);
    });
    backKey->m_button = back;
    // Starts hidden; StageHud::Update turns it on once a stage is running.
    content->SetActive(false);
}

}  // namespace

// Counts from 0, while the label on the button counts from 1: "ButtonStage0" shows 1.
std::string StageButtonName(int number) {
    return "ButtonStage" + std::to_string(number);
}

PrefabTemplate StageClearPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupStageClear", parent);
        auto* popup = root->AddComponent<PopupStageClear>();
        // The component's fields are filled while the popup is built. The title and moves are
        // created empty here, as they depend on the stage just played.
        popup->m_audioClip = PopupOpenSound();
        popup->m_starSound = StarSound();
        Transform* card = AddCard(root->transform(), {0, 40}, {540, 600})->transform();
        popup->m_textTitle = AddLabel("Title", card, {0, 236}, {460, 56}, "", 42, kInk);
        AddLabel("Subtitle", card, {0, 186}, {460, 40}, std::string(StageWord(StageText::Clear)),
                 30, kGold);
        const float xs[3] = {-132, 0, 132};
        const float ys[3] = {66, 88, 66};
        const float sizes[3] = {104, 124, 104};
        for (int i = 0; i < 3; ++i) {
            // The dark slot is added before the gold star of the same place and size, so the star
            // covers it and the slot shows where no gold star does.
            AddImage("StarSlot", card, {xs[i], ys[i]}, {sizes[i], sizes[i]},
                     MakeIconSprite(Icon::Star), Color::Hex(kStarOff));
            // Pushed from left to right, so the order in m_stars is the order on the card.
            popup->m_stars.push_back(AddImage("Star" + std::to_string(i + 1), card, {xs[i], ys[i]},
                                              {sizes[i], sizes[i]}, MakeIconSprite(Icon::Star),
                                              Color::Hex(kGold)));
        }
        popup->m_textMoves =
            AddLabel("TextMoves", card, {0, -28}, {460, 34}, "", 26, kLabel, FontStyle::Normal);
        AddPillButton("ButtonStageNext", card, {0, -124}, {320, 96},
                      std::string(StageWord(StageText::Next)), true, [] {
                          PlayClick();
                          if (StageManager* sm = StageManager::Existing())
                              sm->OnNext();
                      });
        MapButton(card, {0, -228}, popup);
        return root;
    };
}

PrefabTemplate StageFailPopup() {
    return [](Transform* parent) {
        GameObject* root = PopupRoot("PopupStageFail", parent);
        auto* popup = root->AddComponent<PopupStageFail>();
        popup->m_audioClip = PopupOpenSound();
        Transform* card = AddCard(root->transform(), {0, 40}, {540, 500})->transform();
        popup->m_textTitle = AddLabel("Title", card, {0, 186}, {460, 56}, "", 42, kInk);
        AddLabel("Subtitle", card, {0, 132}, {460, 40}, std::string(StageWord(StageText::Failed)),
                 30, kRuby);
        // Created empty and handed to the popup, like the title, since the text depends on how the
        // stage ended.
        popup->m_textBlocks =
            AddLabel("TextBlocks", card, {0, 60}, {460, 34}, "", 26, kLabel, FontStyle::Normal);
        AddPillButton("ButtonStageRetry", card, {0, -46}, {320, 96},
                      std::string(StageWord(StageText::Retry)), true, [] {
                          PlayClick();
                          if (StageManager* sm = StageManager::Existing())
                              sm->OnRetry();
                      });
        MapButton(card, {0, -150}, popup);
        return root;
    };
}

StageManager* BuildStageScreens(Transform* canvas, GameObject* title, Transform* bar,
                                GameObject* clear, GameObject* fail, const std::string& serverUrl) {
    // Comes before the builders below, which fix their labels through StageWord as they run.
    AddStageTexts();
    GameObject* screen = GameObject::CreateUI("StageMap", canvas);
    screen->rectTransform()->Stretch();
    AddLayer(screen, kTitleLayer);
    auto* view = screen->AddComponent<StageMapView>();
    BuildStageMap(screen, view);
    // Hidden only after it is fully built; the manager receives it below and shows it when the map
    // is opened.
    screen->SetActive(false);

    auto* manager = GameObject::Create("StageManager")->AddComponent<StageManager>();
    manager->m_serverUrl = serverUrl;
    manager->m_title = title;
    manager->m_stageMap = screen;
    manager->m_popupClear = clear;
    manager->m_popupFail = fail;

    // The title and the bar are each optional: without one, its pill or line is left out and the
    // manager still works with the rest.
    if (title) {
        Ref<StageManager> sm(manager);
        AddPillButton(kPuzzlesButton, title->transform(), {0, -194}, {250, 66},
                      std::string(StageWord(StageText::Puzzles)), false, [sm] {
                          PlayClick();
                          if (sm)
                              sm->OpenStageMap(sm->m_mapIndex);
                      });
    }
    if (bar) {
        // A separate holder that stays active carries the StageHud, since the content below it is
        // switched on and off.
        GameObject* holder = GameObject::CreateUI("StageHud", bar);
        holder->rectTransform()->Stretch();
        BuildHud(bar, holder);
    }
    return manager;
}

}  // namespace lb::screens
