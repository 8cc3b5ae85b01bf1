#include "content/game/GameScene.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "content/common/SceneBase.h"
#include "content/common/UiElements.h"
#include "content/draw/Canvas.h"
#include "content/draw/Shapes.h"
#include "content/draw/Sprites.h"
#include "content/game/GameEffects.h"
#include "content/game/GameLayout.h"
#include "content/game/PieceShapes.h"
#include "content/game/PlayAreaLayout.h"
#include "content/game/TopBarFit.h"
#include "content/screens/Screens.h"
#include "content/sound/AudioWiring.h"
#include "content/strings/ScreenTexts.h"
#include "content/strings/SdkScreenTexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AchievementReporter.h"
#include "game/app/ScoreRecorder.h"
#include "game/app/audio/BoardSounds.h"
#include "game/board/BlockSelector.h"
#include "game/board/EventSystemDragModifier.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"
#include "game/board/PopupCombo.h"
#include "game/board/PrefabManager.h"
#include "game/board/ScorePrefab.h"
#include "game/board/Tile.h"
#include "sdk/Sdk.h"

namespace lb::game {

namespace {

constexpr uint32_t kTextColor = 0xF4F6FF;
constexpr uint32_t kLabelColor = 0x9AA3D9;
constexpr uint32_t kGold = 0xFFD166;
constexpr uint32_t kCyan = 0x6EE7FF;

Color ToColor(draw::Paint p) {
    return {p.r, p.g, p.b, p.a};
}

/// The combo popup's card: a deep rounded panel with a cyan rim and a soft glow, drawn at
/// one pixel per unit and stretched (no slicing seams).
SpriteRef ComboCardSprite() {
    static const SpriteRef sprite = [] {
        constexpr int w = 340, h = 220;
        draw::Canvas c(w, h);
        c.FillColor(draw::RoundRect{10, 10, w - 10.0f, h - 10.0f, 40}, draw::Hex(0x6EE7FF, 0.35f),
                    10);
        c.FillColor(draw::RoundRect{12, 12, w - 12.0f, h - 12.0f, 38}, draw::Hex(0x6EE7FF, 0.9f));
        c.Fill(draw::RoundRect{15, 15, w - 15.0f, h - 15.0f, 35}, [](float, float y) {
            return draw::Mix(draw::Hex(0x222A5C, 0.96f), draw::Hex(0x10132B, 0.96f), y / h);
        });
        return c.ToSprite("combo-card");
    }();
    return sprite;
}

/// A fully transparent sprite: the look of a cell's top image while it shows no shadow.
SpriteRef ClearSprite() {
    static const SpriteRef sprite = [] {
        auto s = std::make_shared<Sprite>();
        s->name = "clear";
        s->width = s->height = 2;
        s->rgba.assign(16, 0);
        return SpriteRef(s);
    }();
    return sprite;
}

using content::AddImage;
using content::AddLabel;

/// A nested canvas that draws its subtree as a layer above the board.
void AddLayer(GameObject* go, int order) {
    auto* c = go->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = order;
}

/// A hidden popup container with its popup as first child.
GameObject* AddPopupContainer(const char* name, Transform* parent) {
    GameObject* container = GameObject::CreateUI(name, parent);
    container->rectTransform()->Stretch();
    AddLayer(container, kPopupLayer);
    GameObject::CreateUI("Popup", container->transform())->rectTransform()->Stretch();
    container->SetActive(false);
    return container;
}

/// A row of the board (`r` from the bottom) under `parent`.
GameObject* BuildRow(int r, Transform* parent) {
    GameObject* row = GameObject::CreateUI("Row" + std::to_string(r), parent);
    row->rectTransform()->SetAnchoredPosition(
        {0, (float(r) - (kBoardSize - 1) / 2.0f) * kCellPitch});
    row->rectTransform()->SetSizeDelta({kBoardSize * kCellPitch, kCellPitch});
    return row;
}

/// The tile in column `col` of `row`; its empty cell goes into `cellRow`, the same row of the
/// board's cells, which are all drawn before any tile's blocks, shadows and hints.
Tile* BuildTile(int col, Transform* row, Transform* cellRow) {
    const Vec2 pos{(float(col) - (kBoardSize - 1) / 2.0f) * kCellPitch, 0};
    GameObject* go = GameObject::CreateUI("Tile" + std::to_string(col), row);
    go->SetTag("Tile");
    RectTransform* rt = go->rectTransform();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta({kCellSize, kCellSize});
    auto* tile = go->AddComponent<Tile>();
    Image* cell = AddImage("Cell" + std::to_string(col), cellRow, pos, {kCellSize, kCellSize},
                           draw::MakeEmptyCellSprite());
    // The shadow of a fitting piece shows the piece's own block, translucent.
    Image* top = AddImage("Top", go->transform(), {0, 0}, {kCellSize, kCellSize}, ClearSprite(),
                          Color::White().WithAlpha(0.5f));
    GameObject* blocks = GameObject::CreateUI("Blocks", go->transform());
    blocks->rectTransform()->SetSizeDelta({kCellSize, kCellSize});
    // A hinted placement's outline, in the piece's colour; free cells only, so over nothing.
    Image* hint = AddImage("Hint", go->transform(), {0, 0}, {kCellSize, kCellSize},
                           draw::MakeHintOutlineSprite(), Color::White().WithAlpha(0));
    hint->gameObject()->SetActive(false);

    GameObject* score = GameObject::CreateUI("Score", go->transform());
    AddLayer(score, kScoreLabelLayer);
    Text* label = AddLabel("Label", score->transform(), {0, 0}, {300, 60}, "", 42, kGold);
    auto* prefab = label->gameObject()->AddComponent<ScorePrefab>();
    prefab->m_textScore = label;
    prefab->m_delayTime = 0.8f;
    label->gameObject()->AddComponent<FloatUp>()->seconds = 0.8f;
    score->SetActive(false);

    tile->m_childParent = blocks->transform();
    tile->m_imageTop = top;
    tile->m_imageHint = hint;
    tile->m_imageTarget = cell;
    tile->m_scoreParent = score;
    return tile;
}

/// Starts a game at the scene's first frame (until the main screen's play control does).
class PlayOnStart : public Component {
public:
    Ref<GameManager> m_gameManager;
    void Update() override {
        if (GameManager* gm = m_gameManager.get())
            gm->StartGame();
        SetEnabled(false);
    }
};

void BuildScene(bool startPlaying, bool withScreens = false, const std::string& stagesUrl = "") {
    strings::AddScreenTexts();
    strings::LocalizeSdkScreens(Sdk::Get());
    // The pictures a clear's bursts use are drawn now, with the scene, rather than in the
    // frame of the first clear (or at start-up, before the splash's first frame).
    DrawBurstPictures();
    const auto& families = PieceFamilies();

    const content::SceneBase base =
        content::AddSceneBase({.background = draw::MakeBackgroundSprite(), .takesPresses = true});
    base.events->gameObject()->AddComponent<EventSystemDragModifier>();
    Camera* camera = base.camera;
    GraphicRaycaster* raycaster = base.raycaster;
    Transform* canvas = base.canvas;

    // The sound managers outlive the scene; the first game scene gives them their clips and
    // starts the music.
    SetUpAudioManagers();

    // Controllers first, so that the board finds them at its first run.
    GameObject* scriptGo = GameObject::Create("GameScript");
    auto* script = scriptGo->AddComponent<GameScript>();
    auto* prefabs = GameObject::Create("PrefabManager")->AddComponent<PrefabManager>();

    // Top bar, as wide as the screen: the score in the middle, the best score with its crown
    // at the left edge.
    GameObject* topBar = GameObject::CreateUI(kTopBarName, canvas);
    topBar->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    topBar->rectTransform()->SetSizeDelta({0, kTopBarSize.y});
    topBar->rectTransform()->SetAnchoredPosition({0, kTopBarY});
    Transform* bar = topBar->transform();
    const Vec2 inBar{0, -kTopBarY};
    Text* score = AddLabel("TextScore", bar, kScorePos + inBar, {420, 90}, "0", 68, kTextColor);
    Image* crown = AddImage("Crown", bar, kBestPos + inBar + Vec2{-46, 0}, {32, 24},
                            draw::MakeCrownIconSprite());
    Text* best = AddLabel("TextBestScore", bar, kBestPos + inBar + Vec2{56, 0}, {160, 44}, "0", 30,
                          kGold, FontStyle::Bold, TextAnchor::MiddleLeft);
    Text* bestLabel = AddLabel("LabelBest", bar, kBestPos + inBar + Vec2{56, -30}, {160, 24},
                               "BEST", 16, kLabelColor, FontStyle::Normal, TextAnchor::MiddleLeft);
    for (Component* c : std::initializer_list<Component*>{crown, best, bestLabel})
        content::Pin(c->gameObject(), {0, 0.5f}, kTopBarSize);
    // The numbers keep apart however long they grow (the screens add the pause button).
    auto* fit = topBar->AddComponent<TopBarFit>();
    fit->m_score = score;
    fit->m_best = best;
    fit->m_bestLabel = bestLabel;

    // The board.
    GameObject* control = GameObject::CreateUI("ControlPanel", canvas);
    control->rectTransform()->SetAnchoredPosition(kBoardCentre);
    control->rectTransform()->SetSizeDelta({kBoardPanelSize, kBoardPanelSize});
    control->AddComponent<CanvasGroup>();
    Image* panel = AddImage("BoardPanel", control->transform(), {0, 0},
                            {kBoardPanelSize, kBoardPanelSize}, draw::MakeBoardPanelSprite());
    panel->SetType(Image::Type::Sliced);
    // The empty cells under everything the tiles show: the board's picture that stands
    // still while blocks come and go over it.
    GameObject* cells = GameObject::CreateUI("Cells", control->transform());
    GameObject* tileParents = GameObject::CreateUI("TileParents", control->transform());
    for (GameObject* board : {cells, tileParents})
        board->rectTransform()->SetSizeDelta({kBoardSize * kCellPitch, kBoardSize * kCellPitch});
    for (int r = 0; r < kBoardSize; ++r) {
        Transform* cellRow = BuildRow(r, cells->transform())->transform();
        Transform* row = BuildRow(r, tileParents->transform())->transform();
        for (int c = 0; c < kBoardSize; ++c)
            BuildTile(c, row, cellRow);
    }
    GameObject* removed = GameObject::CreateUI("RemoveBlocks", control->transform());
    AddLayer(removed, kRemovedLayer);

    // The drag holder and the slots.
    GameObject* holder = GameObject::CreateUI("MovePanel", canvas);
    holder->SetTag("MovePanel");
    holder->rectTransform()->SetAnchoredPosition(kHolderParked);
    holder->rectTransform()->SetSizeDelta(kSlotSize);
    AddLayer(holder, kHolderLayer);
    holder->AddComponent<BoxCollider2D>()->size = kSlotSize;
    auto* movePanel = holder->AddComponent<MovePanel>();
    movePanel->m_tilePanel = tileParents;
    prefabs->m_movePanel = movePanel;
    for (int i = 0; i < int(families.size()); ++i) {
        movePanel->m_sprites.push_back(draw::MakeBlockSprite(i));
        movePanel->m_colors.push_back(ToColor(draw::BlockFamilyColor(i)));
        movePanel->m_blockTypeCount.push_back(int(families[size_t(i)].variants.size()));
        movePanel->m_blockRatio.push_back(families[size_t(i)].weight);
    }

    auto slotGrey = std::make_shared<Material>("SlotGrey");
    slotGrey->SetFloat("_GrayscaleAmount", 1);
    // The piece area holds the slots; it grows with the board.
    GameObject* pieceArea = GameObject::CreateUI(kPieceAreaName, canvas);
    pieceArea->rectTransform()->SetAnchoredPosition({0, kSlotY});
    pieceArea->rectTransform()->SetSizeDelta({content::kReferenceCanvas.x, kSlotSize.y});
    std::vector<BlockSelector*> selectors;
    for (int k = 0; k < 3; ++k) {
        GameObject* slot = GameObject::CreateUI("Slot" + std::to_string(k), pieceArea->transform());
        slot->SetTag("BlockSelector");
        slot->rectTransform()->SetAnchoredPosition({kSlotX[k], 0});
        slot->rectTransform()->SetSizeDelta(kSlotSize);
        slot->AddComponent<BoxCollider2D>()->size = kSlotSize;
        auto* sel = slot->AddComponent<BlockSelector>();
        sel->m_movePanel = holder;
        sel->m_initBlockScale = kSlotPieceScale;
        sel->m_blockMaterial = slotGrey;
        selectors.push_back(sel);
    }
    // The holder draws above the slots it lifts from.
    holder->transform()->SetAsLastSibling();
    holder->SetActive(false);

    // Popup containers.
    GameObject* combo = GameObject::CreateUI("PopupCombo", canvas);
    combo->rectTransform()->Stretch();
    AddLayer(combo, kComboLayer);
    GameObject* comboPopup = GameObject::CreateUI("Combo", combo->transform());
    comboPopup->rectTransform()->SetAnchoredPosition({0, 0});
    comboPopup->rectTransform()->SetSizeDelta({320, 200});
    AddImage("Back", comboPopup->transform(), {0, kBoardCentre.y}, {340, 220}, ComboCardSprite());
    AddLabel("Title", comboPopup->transform(), {0, kBoardCentre.y + 56}, {300, 44}, "COMBO", 36,
             kCyan);
    // "x" then the count, which grows to the right of it.
    AddLabel("Times", comboPopup->transform(), {-40, kBoardCentre.y - 10}, {60, 60}, "x", 48, kCyan,
             FontStyle::Bold, TextAnchor::MiddleRight);
    Text* comboCount = AddLabel("TextCombo", comboPopup->transform(), {107, kBoardCentre.y - 4},
                                {230, 90}, "", 84, kCyan, FontStyle::Bold, TextAnchor::MiddleLeft);
    Text* comboScore = AddLabel("TextScore", comboPopup->transform(), {0, kBoardCentre.y - 66},
                                {300, 40}, "", 30, kTextColor);
    auto* popupCombo = comboPopup->AddComponent<PopupCombo>();
    popupCombo->m_textCombo = comboCount;
    popupCombo->m_textScore = comboScore;
    comboPopup->AddComponent<PopIn>()->hideAfter = 1.0f;
    combo->SetActive(false);

    script->m_popupCombo = combo;
    script->m_popupGameOver = AddPopupContainer("PopupGameOver", canvas);
    script->m_popupTutorial = AddPopupContainer("PopupTutorial", canvas);
    script->m_popupReview = AddPopupContainer("PopupReview", canvas);
    script->m_popupExit = AddPopupContainer("PopupExit", canvas);
    script->m_popupStipulation = AddPopupContainer("PopupStipulation", canvas);
    script->m_popupStipulationEU = AddPopupContainer("PopupStipulationEU", canvas);
    script->m_popupPause = AddPopupContainer("PopupPause", canvas);
    // After the settings popup, so that the confirmation it opens is drawn above it.
    script->m_popupWithdrawConsent = AddPopupContainer("PopupWithdrawConsent", canvas);
    script->m_textScore = score;
    script->m_textBestScore = best;
    script->m_movePanel = movePanel;
    for (int i = 0; i < int(families.size()); ++i) {
        script->m_breakParticles.push_back("Prefab/Effects/Break" + std::to_string(i));
        script->m_breakParName.push_back(families[size_t(i)].name);
    }

    auto* gm = control->AddComponent<GameManager>();
    gm->m_gameScript = script;
    gm->m_prefabManager = prefabs;
    script->m_gameManager = gm;
    // The board's events heard: after the board, so that it hears the board's first run.
    control->AddComponent<BoardSounds>();
    control->AddComponent<AchievementReporter>();
    control->AddComponent<ScoreRecorder>();
    gm->m_graphicRayCaster = raycaster;
    gm->m_tileParents = tileParents->transform();
    gm->m_controlPanel = control->transform();
    gm->m_removeBlocks = removed->transform();
    gm->m_mainCamera = camera;
    gm->m_blockSelectors = selectors;
    for (int i = 0; i < int(families.size()); ++i) {
        auto m = std::make_shared<Material>("BlockGrey" + std::to_string(i));
        m->SetFloat("_GrayscaleAmount", 0);
        gm->m_blockMaterials.push_back(m);
    }

    // The main screen: on the title state, or straight in play when a game starts at once.
    if (withScreens)
        screens::BuildScreens(canvas, *script, !startPlaying, stagesUrl);
    if (startPlaying)
        GameObject::Create("PlayOnStart")->AddComponent<PlayOnStart>()->m_gameManager = gm;

    // Fitted to the screen's shape, and again whenever it changes.
    auto* layout = GameObject::Create("PlayAreaLayout")->AddComponent<PlayAreaLayout>();
    layout->m_canvas = canvas->gameObject()->rectTransform();
    layout->m_topBar = topBar->rectTransform();
    layout->m_board = control->rectTransform();
    layout->m_pieceArea = pieceArea->rectTransform();
    layout->m_combo = comboPopup->rectTransform();
    layout->m_gameManager = gm;
}

}  // namespace

void BuildGameScene(Scene& /*scene*/) {
    BuildScene(false);
}

void RegisterGameScene(SceneManager& scenes, bool startPlaying, std::string stagesUrl) {
    if (Engine::Exists())
        RegisterGamePrefabs(Engine::Get().resources());
    scenes.RegisterScene(kGameSceneName, [startPlaying, stagesUrl](Scene&) {
        BuildScene(startPlaying, true, stagesUrl);
    });
}

}  // namespace lb::game
