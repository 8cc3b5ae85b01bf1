/*
 * Builds the map editor's screen in code and wires it to a single MapEditor component.
 * BuildEditorScene creates the canvas, a camera that holds the zoom, and the editor; the helper
 * builders then add their part of the screen and store what the editor needs in its fields, so the
 * editor must exist before they run. Control flows back through button listeners, which hold a Ref
 * to the editor and test it before calling. Positions are in canvas units around the centre of the
 * 640 x 1136 reference canvas, and neighbouring parts are fitted to each other by hand, so moving
 * one means checking the next.
 */
#include "content/editor/EditorScene.h"

#include <array>

#include "content/common/SceneBase.h"
#include "content/common/UiElements.h"
#include "content/draw/Sprites.h"
#include "content/screens/ScreenWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/config/Define.h"
#include "game/tools/ColorTypeButton.h"
#include "game/tools/LoadingPanel.h"
#include "game/tools/MapEditor.h"
#include "game/tools/MapList.h"
#include "game/tools/SavePopup.h"
#include "game/tools/SaveToFilePopup.h"
#include "game/tools/SideBar.h"

namespace lb::editor {

namespace {

using content::AddImage;
using content::AddLabel;
using content::AddText;
using screens::AddPillButton;
using screens::kInk;
using screens::kLabel;
using screens::kRuby;

/// The colours of the twenty tile colour types: the board's ten jewel hues, then ten more.
constexpr std::array<uint32_t, 20> kTypeColors = {0xE8435A, 0xF29B38, 0x9AD43A, 0x2FBF71, 0x3C7CE8,
                                                  0x9B5DE5, 0xF27BB6, 0xF2CF3A, 0x4FD6E0, 0x3AA88C,
                                                  0xB03A2E, 0xC46A1E, 0x5E8C31, 0x1E6B52, 0x2A4A9E,
                                                  0x5B3A8C, 0xC9A27A, 0xE0E0E8, 0x8A8FA8, 0x4A4E68};

constexpr float kCell = 1;  // board units: one per cell; the zoom scales the board root

/// A one-line text entry on a dark field, with a hint shown while it is empty.
InputField* AddInputField(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                          const std::string& hint, int limit) {
    // The background is the ray-cast target and also carries the InputField; the two labels on it
    // take no rays, so presses land on the field's own object. The labels are 36 units narrower
    // than the field and centred, which leaves 18 units of margin at each end.
    Image* back =
        AddImage(name, parent, pos, size,
                 screens::MakePillSprite(int(size.x), int(size.y), 0x151936), Color::White(), true);
    Text* text = AddLabel("Text", back->transform(), {0, 0}, {size.x - 36, size.y}, "", 24, kInk,
                          FontStyle::Normal, TextAnchor::MiddleLeft);
    Text* placeholder = AddLabel("Placeholder", back->transform(), {0, 0}, {size.x - 36, size.y},
                                 hint, 22, 0x5D6598, FontStyle::Normal, TextAnchor::MiddleLeft);
    auto* field = back->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = placeholder;
    field->characterLimit = limit;
    return field;
}

/// A dim card that takes every press behind it, as a container holding one popup.
GameObject* AddPopupContainer(const std::string& name, Transform* canvas, int order) {
    // Callers fill the container with a card and switch the whole container on and off, so the
    // backdrop comes and goes with its popup.
    GameObject* container = GameObject::CreateUI(name, canvas);
    container->rectTransform()->Stretch();
    screens::AddLayer(container, order);
    screens::AddBackdrop(container->transform());
    return container;
}

// Builds the board view: the panel, the grid of paintable cells and the four pan arrows. Cells
// hang under a root of their own, in units of one per cell, so scaling that root zooms them
// without touching the panel or the arrows.
void BuildBoard(Transform* canvas, MapEditor* editor) {
    GameObject* view = GameObject::CreateUI("BoardView", canvas);
    view->rectTransform()->SetAnchoredPosition({0, 160});
    // The panel stays in canvas units (its rounded rim crisp at every zoom); the editor sizes
    // it to the zoomed board.
    Image* panel =
        AddImage("Panel", view->transform(), {0, 0}, {500, 500}, draw::MakeBoardPanelSprite());
    panel->SetType(Image::Type::Sliced);
    editor->m_boardPanel = panel->rectTransform();
    GameObject* root = GameObject::CreateUI("BoardRoot", view->transform());
    editor->m_boardRoot = root->transform();
    // Sized before the loops because each cell is stored by index, row by row: column 2 of row 1
    // goes to kSize + 2. Code that reads m_cells has to use the same formula.
    editor->m_cells.resize(size_t(MapLayout::kSize * MapLayout::kSize));
    for (int row = 0; row < MapLayout::kSize; ++row) {
        for (int col = 0; col < MapLayout::kSize; ++col) {
            // The 3.5 centres a grid of eight: columns 0 and 7 sit at -3.5 and 3.5. Since y points
            // up, row 0 is the bottom row. The constant doesn't follow kSize, so another board
            // size needs another offset.
            const Vec2 at{(col - 3.5f) * kCell, (row - 3.5f) * kCell};
            // A side of 0.94 in a pitch of 1 leaves a gap of 0.06 between cells. The image takes
            // rays because the cell's Button depends on it for presses.
            Image* cell = AddImage("Cell_" + std::to_string(col) + "_" + std::to_string(row),
                                   root->transform(), at, {kCell * 0.94f, kCell * 0.94f},
                                   draw::MakeEmptyCellSprite(), Color::White(), true);
            // The listener keeps its own copies of the Ref, column and row, since the loop
            // variables have moved on by the time a cell is pressed.
            Ref<MapEditor> ed = editor;
            cell->gameObject()->AddComponent<Button>()->onClick.AddListener([ed, col, row] {
                if (ed)
                    ed->Paint(col, row);
            });
            editor->m_cells[size_t(row * MapLayout::kSize + col)] = cell;
        }
    }
    // Between the name field and the zoom slider; a board zoomed larger pans with the arrows
    // at the view's edges.
    editor->m_viewSize = {620, 490};
    struct Arrow {
        const char* name;
        const char* label;
        Vec2 at;
        int columns, rows;
    };
    // Arrows are 56 units square and end 6 units inside the view: 276 + 28 = 304 of 310 across,
    // 211 + 28 = 239 of 245 up. The last two numbers are the column and row steps handed to Pan.
    const Arrow arrows[4] = {{"BtnPanLeft", "◀", {-276, 0}, -1, 0},
                             {"BtnPanRight", "▶", {276, 0}, 1, 0},
                             {"BtnPanDown", "▼", {0, -211}, 0, -1},
                             {"BtnPanUp", "▲", {0, 211}, 0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const Arrow& a = arrows[i];
        Ref<MapEditor> ed = editor;
        // The arrow is captured by value because the array is gone once this function returns; its
        // strings are literals and outlive it.
        Button* b =
            AddPillButton(a.name, view->transform(), a.at, {56, 56}, a.label, false, [ed, a] {
                screens::PlayClick();
                if (ed)
                    ed->Pan(a.columns, a.rows);
            });
        // Arrows start hidden, and the editor gets them in the array's order: left, right, down,
        // up. Reordering the array changes what each index of m_panButtons means.
        b->gameObject()->SetActive(false);
        editor->m_panButtons[i] = b->gameObject();
    }
}

// Lays out 21 swatches, the eraser and twenty colours, in rows of eleven. Indices 0 to 10 fill the
// first row from x -270 to 270 at y 28; 11 to 20 start again at x -270 at y -30, leaving the last
// slot empty.
void BuildPalette(Transform* canvas, MapEditor* editor) {
    GameObject* panel = screens::AddCard(canvas, {0, -195}, {620, 130}, false);
    panel->SetName("Palette");
    constexpr int kPerRow = 11;
    constexpr float kStep = 54;
    // A gold rounded square behind the chosen swatch.
    Image* marker = AddImage("Chosen", panel->transform(), {0, 0}, {60, 60},
                             draw::MakeTintBlockSprite(), Color::Hex(0xFFD166));
    editor->m_paletteMarker = marker->transform();
    for (int i = 0; i <= 20; ++i) {
        const int row = i / kPerRow, col = i % kPerRow;
        const Vec2 at{(col - (kPerRow - 1) / 2.0f) * kStep, 28 - row * 58.0f};
        const auto type = TileColorType(i);
        // Type 0 is the eraser and has no entry in kTypeColors, so type i reads entry i - 1: type
        // 1 the first, type 20 the last. White leaves the empty-cell sprite in its own colours.
        const Color colour = i == 0 ? Color::White() : Color::Hex(kTypeColors[size_t(i - 1)]);
        Image* swatch = AddImage("Color_" + std::to_string(i), panel->transform(), at, {46, 46},
                                 i == 0 ? draw::MakeEmptyCellSprite() : draw::MakeTintBlockSprite(),
                                 colour, true);
        if (i == 0)
            AddLabel("Eraser", swatch->transform(), {0, 0}, {46, 46}, "×", 30, kLabel);
        auto* ctb = swatch->gameObject()->AddComponent<ColorTypeButton>();
        ctb->m_colorType = type;
        ctb->m_color = colour;
        // Pushed in type order, so the index in m_palette equals the colour type's number.
        editor->m_palette.push_back(ctb);
        Ref<MapEditor> ed = editor;
        swatch->gameObject()->AddComponent<Button>()->onClick.AddListener([ed, type] {
            screens::PlayClick();
            if (ed)
                ed->SelectColor(type);
        });
    }
}

// Builds the zoom slider. A change goes from the Slider through its listener to the SideBar, which
// works on the editor camera; MapEditor is given the same camera, so the two share the zoom
// through it.
void BuildZoom(Transform* canvas, MapEditor* editor, Camera* editorCamera) {
    AddLabel("ZoomLabel", canvas, {-250, -105}, {100, 30}, "Zoom", 22, kLabel, FontStyle::Bold,
             TextAnchor::MiddleLeft);
    Image* track = AddImage("ZoomSlider", canvas, {40, -105}, {420, 36},
                            screens::MakePillSprite(420, 36, 0x151936), Color::White(), true);
    Image* fill = AddImage("Fill", track->transform(), {0, 0}, {420, 36},
                           screens::MakePillSprite(420, 36, 0x3C7CE8));
    fill->SetType(Image::Type::Filled);
    Image* handle =
        AddImage("Handle", track->transform(), {0, 0}, {44, 44}, draw::MakeRoundButtonSprite());
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->handleRect = handle->rectTransform();
    slider->fillImage = fill;
    auto* sideBar = track->gameObject()->AddComponent<SideBar>();
    sideBar->m_camera = editorCamera;
    Ref<SideBar> bar = sideBar;
    slider->onValueChanged.AddListener([bar](float v) {
        if (bar)
            bar->OnValueChange(v);
    });
    // The starting value is set after the camera and the listener are in place, so a change raised
    // here finds both ready.
    slider->SetValue(0.5f);
    editor->m_camera = editorCamera;
}

// Makes one row of the layout list. The title ends at x 100, Load spans 118 to 222 and delete 228
// to 292, all within the 600-unit back. Both buttons are created with empty handlers; the MapList
// entry holds them, so their real actions have to be attached through it.
MapList* MakeEntry(Transform* parent) {
    GameObject* row = GameObject::CreateUI("MapListEntry", parent);
    row->rectTransform()->SetSizeDelta({600, 42});
    auto* entry = row->AddComponent<MapList>();
    AddImage("Back", row->transform(), {0, 0}, {600, 42},
             screens::MakePillSprite(600, 42, 0x232A57));
    entry->m_textTitle = AddLabel("Title", row->transform(), {-90, 0}, {380, 42}, "", 21, kInk,
                                  FontStyle::Normal, TextAnchor::MiddleLeft);
    entry->m_btnLoad =
        AddPillButton("BtnLoad", row->transform(), {170, 0}, {104, 38}, "Load", true, [] {});
    entry->m_btnDelete =
        AddPillButton("BtnDelete", row->transform(), {260, 0}, {64, 38}, "×", false, [] {});
    // Row buttons are short; their labels stay readable.
    for (Button* b : {entry->m_btnLoad.get(), entry->m_btnDelete.get()})
        if (Transform* label = b->transform()->Find("Label"))
            label->gameObject()->GetComponent<Text>()->fontSize =
                b == entry->m_btnLoad.get() ? 19 : 24;
    return entry;
}

void BuildList(Transform* canvas, MapEditor* editor) {
    GameObject* panel = screens::AddCard(canvas, {0, -385}, {620, 230}, false);
    panel->SetName("LayoutList");
    AddLabel("Heading", panel->transform(), {-180, 92}, {220, 34}, "Layouts", 26, kInk,
             FontStyle::Bold, TextAnchor::MiddleLeft);
    editor->m_listCount = AddLabel("Count", panel->transform(), {110, 92}, {360, 30}, "", 19,
                                   kLabel, FontStyle::Normal, TextAnchor::MiddleRight);
    GameObject* content = GameObject::CreateUI("Entries", panel->transform());
    content->rectTransform()->SetAnchoredPosition({0, 50});
    editor->m_listContent = content->transform();
    // The editor gets the row factory as a callback, so the look of a row stays here while the
    // editor decides when to make one.
    editor->m_makeEntry = MakeEntry;
    // Four rows at a step of 44 leave 2 units between the 42-unit rows. Counted down from y 50,
    // the fourth is centred at -82 and ends at -103, inside the card's lower edge at -115; more or
    // taller rows need a larger card.
    editor->m_visibleRows = 4;
    editor->m_rowHeight = 44;
}

// Builds the upload dialog. Its buttons call the MapEditor, not the popup, so the editor decides
// what happens; the popup component holds the address, the name field and the buttons.
void BuildSavePopup(Transform* canvas, MapEditor* editor, const std::string& serverUrl) {
    GameObject* container = AddPopupContainer("SavePopupContainer", canvas, 10);
    GameObject* card = screens::AddCard(container->transform(), {0, 60}, {560, 380});
    card->SetName("SavePopup");
    auto* popup = card->AddComponent<SavePopup>();
    popup->m_serverUrl = serverUrl;
    AddLabel("Title", card->transform(), {0, 140}, {500, 44}, "Upload layout", 34, kInk);
    // AddText looks up the whole string, address included, so a translation of "to" alone has no
    // effect here.
    AddText("Where", card->transform(), {0, 92}, {500, 40}, "to " + serverUrl, 20, kLabel);
    popup->m_inputField =
        AddInputField("SaveName", card->transform(), {0, 20}, {480, 64}, "Layout name", 100);
    Ref<MapEditor> ed = editor;
    popup->m_btnSave = AddPillButton("BtnSaveUpload", card->transform(), {110, -110}, {200, 72},
                                     "Upload", true, [ed] {
                                         screens::PlayClick();
                                         if (ed)
                                             ed->Upload();
                                     });
    popup->m_btnCancel = AddPillButton("BtnCancelUpload", card->transform(), {-110, -110},
                                       {200, 72}, "Cancel", false, [ed] {
                                           screens::PlayClick();
                                           if (ed)
                                               ed->CloseUpload();
                                       });
    editor->m_savePopupContainer = container;
    editor->m_savePopup = popup;
    // Hidden once complete. The container is what gets switched, so the editor keeps it as well as
    // the popup.
    container->SetActive(false);
}

// Builds the save-to-file dialog along the same lines as the upload one, with an extra message
// line that starts empty and is kept by the popup for later text.
void BuildFilePopup(Transform* canvas, MapEditor* editor) {
    GameObject* container = AddPopupContainer("FilePopupContainer", canvas, 10);
    GameObject* card = screens::AddCard(container->transform(), {0, 60}, {560, 400});
    card->SetName("SaveToFilePopup");
    auto* popup = card->AddComponent<SaveToFilePopup>();
    AddLabel("Title", card->transform(), {0, 150}, {500, 44}, "Save layouts to a file", 32, kInk);
    AddText("Where", card->transform(), {0, 102}, {500, 40},
            "One line per layout, in the working folder (.txt is added)", 19, kLabel);
    popup->m_inputField =
        AddInputField("FileName", card->transform(), {0, 34}, {480, 64}, "File name", 120);
    popup->m_message = AddText("Message", card->transform(), {0, -30}, {500, 50}, "", 19, kRuby);
    Ref<MapEditor> ed = editor;
    popup->m_btnSaveToFile = AddPillButton("BtnSaveToFile", card->transform(), {110, -120},
                                           {200, 72}, "Save", true, [ed] {
                                               screens::PlayClick();
                                               if (ed)
                                                   ed->SaveFile();
                                           });
    popup->m_btnClose = AddPillButton("BtnCloseFile", card->transform(), {-110, -120}, {200, 72},
                                      "Close", false, [ed] {
                                          screens::PlayClick();
                                          if (ed)
                                              ed->CloseSaveFile();
                                      });
    editor->m_filePopupContainer = container;
    editor->m_filePopup = popup;
    container->SetActive(false);
}

// Builds the panel shown during an upload. It has no button, so the user can't dismiss it and the
// editor has to hide it again. Its order of 12 is above the 10 that both dialogs use.
void BuildLoadingPanel(Transform* canvas, MapEditor* editor) {
    GameObject* container = AddPopupContainer("LoadingPanel", canvas, 12);
    container->AddComponent<LoadingPanel>();
    GameObject* card = screens::AddCard(container->transform(), {0, 0}, {360, 140}, false);
    AddLabel("Text", card->transform(), {0, 0}, {320, 60}, "Uploading…", 30, kInk);
    editor->m_loadingPanel = container;
    container->SetActive(false);
}

}  // namespace

void BuildEditorScene(Scene& scene, const std::string& serverUrl) {
    (void)scene;
    content::SceneLook look;
    look.background = draw::MakeBackgroundSprite();
    look.takesPresses = true;
    // The base supplies the canvas that everything below is parented to, so it comes first.
    const content::SceneBase base = content::AddSceneBase(look);
    Transform* canvas = base.canvas;

    // The editor camera frames the board only; the slider sets its size.
    Camera* editorCamera = GameObject::Create("EditorCamera")->AddComponent<Camera>();
    editorCamera->SetEnabled(false);  // never the main camera: it only holds the zoom
    editorCamera->orthographicSize = 9;

    // Created before the builders run, because each of them writes into its fields or captures it
    // in listeners.
    auto* editor = GameObject::Create("MapEditor")->AddComponent<MapEditor>();
    editor->m_emptySprite = draw::MakeEmptyCellSprite();
    editor->m_paintSprite = draw::MakeTintBlockSprite();
    editor->m_viewHalfHeight = 520;

    BuildBoard(canvas, editor);

    GameObject* top = GameObject::CreateUI("TopBar", canvas);
    // Pinned while still at the centre, so children keep using centre-based positions. On a canvas
    // 100 units taller the bar's origin rises by 50, and the title at y 530 stays 38 units below
    // the top edge.
    content::Pin(top, {0.5f, 1});
    AddLabel("Title", top->transform(), {-150, 530}, {300, 50}, "Map editor", 38, kInk,
             FontStyle::Bold, TextAnchor::MiddleLeft);
    editor->m_status =
        AddText("Status", top->transform(), {0, 488}, {600, 32},
                "Pick a colour, then tap or drag across cells to paint.", 20, kLabel);
    // The field spans x -300 to 116 and the button beside it 126 to 310, both 58 units high, so
    // they read as one row.
    editor->m_nameField =
        AddInputField("LayoutName", top->transform(), {-92, 436}, {416, 58}, "Layout name", 100);
    Ref<MapEditor> ed = editor;
    AddPillButton("BtnAddToList", top->transform(), {218, 436}, {184, 58}, "Add to list", true,
                  [ed] {
                      screens::PlayClick();
                      if (ed)
                          ed->AddToList();
                  });
    AddPillButton("BtnClear", top->transform(), {218, 530}, {184, 50}, "Clear", false, [ed] {
        screens::PlayClick();
        if (ed)
            ed->ClearBoard();
    });

    BuildZoom(canvas, editor, editorCamera);
    BuildPalette(canvas, editor);
    BuildList(canvas, editor);

    GameObject* bottom = GameObject::CreateUI("BottomBar", canvas);
    // The same pinning at the bottom edge: buttons at y -532 stay 36 units above it. At the
    // reference height their tops, at -502, come 2 units below the layout list, which ends at
    // -500.
    content::Pin(bottom, {0.5f, 0});
    const std::array<std::pair<const char*, const char*>, 3> actions = {
        {{"BtnUpload", "Upload"},
         {"BtnSaveFile", "Save file"},
         {"BtnLoadBasic", "Load basic.txt"}}};
    for (size_t i = 0; i < actions.size(); ++i) {
        const std::string id = actions[i].first;
        // Centres at -208, 0 and 208 with a width of 196 leave gaps of 12. The id is copied into
        // the listener, which picks its action by comparing it.
        AddPillButton(id, bottom->transform(), {-208 + float(i) * 208, -532}, {196, 60},
                      actions[i].second, i == 0, [ed, id] {
                          screens::PlayClick();
                          if (!ed)
                              return;
                          // The final branch takes whatever id is left, so a new entry in the
                          // actions array needs its own test here or it would load basic.txt.
                          if (id == "BtnUpload")
                              ed->OpenUpload();
                          else if (id == "BtnSaveFile")
                              ed->OpenSaveFile();
                          else
                              ed->LoadBasic();
                      });
    }

    // The overlays are built after the rest of the screen, and each one hides itself at the end of
    // its builder, so the scene opens with the board free to use.
    BuildSavePopup(canvas, editor, serverUrl);
    BuildFilePopup(canvas, editor);
    BuildLoadingPanel(canvas, editor);
}

void RegisterEditorScene(SceneManager& scenes) {
    // Define is loaded inside the callback, so the server address is read when the scene is built
    // and not when it is registered.
    scenes.RegisterScene(
        kSceneName, [](Scene& scene) { BuildEditorScene(scene, Define::Load().MAP_SERVER_URL); });
}

}  // namespace lb::editor
