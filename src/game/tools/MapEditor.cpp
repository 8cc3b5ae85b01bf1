/*
 * Runs the editing screen around one MapLayout: painting writes a cell into the layout first and
 * then redraws that cell's image from it. The list of layouts is held by the scene itself, as
 * children of the content transform carrying packed data, and is laid out again after entries are
 * added or removed. Each frame handles the drag stroke, then the back key, then the zoom, and last
 * checks whether an upload ended without an answer. Saving, loading and uploading are handed to
 * popups, which report back through callbacks that test their reference to the editor before using
 * it.
 */
#include "game/tools/MapEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/corelib/KWWWW.h"
#include "game/corelib/SafeJson.h"
#include "game/tools/ColorTypeButton.h"
#include "game/tools/MapList.h"
#include "game/tools/SavePopup.h"
#include "game/tools/SaveToFilePopup.h"

namespace lb {

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get())
        g->SetActive(on);
}

/// "1 cell", "2 cells", ...: `n` and the noun, plural unless n is 1.
std::string Count(size_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}
std::string Layouts(size_t n) {
    return Count(n, "layout");
}
}  // namespace

// Cells are drawn from the initial layout and the palette marker is placed before the file popup
// is connected, so loaded entries arrive at a screen already set up.
void MapEditor::Start() {
    RedrawAll();
    SelectColor(m_current);
    LayoutList();
    if (SaveToFilePopup* file = m_filePopup.get()) {
        Ref<MapEditor> self = this;
        file->onLoaded = [self](const nlohmann::ordered_json& layouts) {
            if (!self)
                return;
            // Entries are added first and laid out once afterwards, because AddEntry neither
            // positions a row nor updates the count.
            for (const auto& [name, data] : layouts.items())
                self->AddEntry(name, data.get<std::string>());
            self->LayoutList();
        };
    }
}

void MapEditor::Update() {
    Stroke();
    // The back key closes the open popup (not while an upload is under way).
    if (Engine::Get().input().GetBackKeyDown() && !m_uploading) {
        // One press closes one popup: with both containers active, the file popup goes first and
        // the upload popup waits for the next press.
        if (m_filePopupContainer && m_filePopupContainer->activeSelf())
            CloseSaveFile();
        else if (m_savePopupContainer && m_savePopupContainer->activeSelf())
            CloseUpload();
    }
    ApplyZoom();
    // A transfer error calls nothing back: the upload ended once nothing is pending.
    if (m_uploading && KWWWW::Instance()->pendingCount() == 0)
        FinishUpload(false);
}

void MapEditor::ApplyZoom() {
    if (!m_camera || !m_boardRoot)
        return;
    // The floor of 0.5 keeps the division away from zero. With a half height of 560, size 5 gives
    // k = 112 canvas units per cell and a board 896 wide.
    const float size = std::max(0.5f, m_camera->orthographicSize);
    const float k = m_viewHalfHeight / size;
    m_boardRoot->SetLocalScale({k, k, 1});
    constexpr float kRim = 12;  // the panel's rim around the cells
    const float board = MapLayout::kSize * k;
    // Per axis: the half room for cells, and how far (in cells) the view may move each way.
    const float halfX = m_viewSize.x > 0 ? m_viewSize.x / 2 - kRim : board / 2;
    // A view size of zero makes the half room equal to half the board, so the reach below becomes
    // 0 and no cell is hidden on that axis.
    const float halfY = m_viewSize.y > 0 ? m_viewSize.y / 2 - kRim : board / 2;
    // At k = 112 with a view 600 wide, halfX is 288 and reachX is (448 - 288) / 112, about 1.43
    // cells. A board that fits gives a negative figure, which is raised to 0 so the clamp below
    // gets a valid range.
    const float reachX = std::max(0.f, (board / 2 - halfX) / k);
    const float reachY = std::max(0.f, (board / 2 - halfY) / k);
    // The clamped value is stored back, so zooming out pulls the view towards the centre, and
    // zooming in again does not bring the earlier pan back.
    m_pan = {std::clamp(m_pan.x, -reachX, reachX), std::clamp(m_pan.y, -reachY, reachY)};
    // The board moves opposite to the view: looking one cell to the right shifts the root left by
    // k units.
    m_boardRoot->SetLocalPosition({-m_pan.x * k, -m_pan.y * k, 0});
    if (RectTransform* panel = m_boardPanel.get())
        panel->SetSizeDelta(
            {std::min(board, 2 * halfX) + 2 * kRim, std::min(board, 2 * halfY) + 2 * kRim});
    // Only whole cells inside the view are shown (and take taps): none slides under the
    // controls around the board.
    const float half = 0.47f * k + 0.5f;
    for (int row = 0; row < MapLayout::kSize; ++row)
        for (int col = 0; col < MapLayout::kSize; ++col) {
            Image* cell = m_cells[size_t(row * MapLayout::kSize + col)].get();
            if (!cell)
                continue;
            // Cell centres lie at -3.5 to 3.5 cells from the board's middle. With k = 112, halfX =
            // 288 and no pan, column 2 sits at -168 and reaches 221, so it shows; column 1 sits at
            // -280 and reaches 333, so it is hidden.
            const float x = (col - 3.5f - m_pan.x) * k, y = (row - 3.5f - m_pan.y) * k;
            const bool shown = std::abs(x) + half <= halfX + 1 && std::abs(y) + half <= halfY + 1;
            if (cell->gameObject()->activeSelf() != shown)
                cell->gameObject()->SetActive(shown);
        }
    constexpr float kEps = 0.01f;
    // The order must match m_panButtons: left, right, down, up. The small margin stops a view
    // resting at its limit from counting as having further to go through rounding, and a reach of
    // 0 turns off both buttons of that axis.
    const bool further[4] = {m_pan.x > -reachX + kEps,
                             m_pan.x<reachX - kEps, m_pan.y> - reachY + kEps,
                             m_pan.y < reachY - kEps};
    for (size_t i = 0; i < m_panButtons.size(); ++i)
        if (GameObject* b = m_panButtons[i].get(); b && b->activeSelf() != further[i])
            b->SetActive(further[i]);
}

// Adds the step without checking it and leaves the limit to ApplyZoom, so the last step may be
// shorter than a cell: with a reach of 1.43, two steps right from the centre end at 1, then 1.43.
void MapEditor::Pan(int columns, int rows) {
    m_pan = {m_pan.x + float(columns), m_pan.y + float(rows)};
    ApplyZoom();
}

// Returns the index into m_cells, which is row * 8 + column, by comparing the front raycast hit
// with the cell images. The hit must be the cell's own image, so another graphic lying in front of
// it gives -1.
int MapEditor::CellAt(Vec3 screen) const {
    // Only a cell that is the topmost target counts: panels and popups over the board win.
    const EventSystem* events = EventSystem::current();
    if (!events)
        return -1;
    const std::vector<Graphic*> hits = events->RaycastAll({screen.x, screen.y});
    if (hits.empty())
        return -1;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i] && m_cells[i].get() == hits.front())
            return int(i);
    return -1;
}

// Follows one press over several frames. The press only remembers its cell; painting begins when
// the pointer reaches a second cell, and the first one is then painted too. A press that stays on
// its cell therefore changes nothing here and is left to the cell's button.
void MapEditor::Stroke() {
    const InputSystem& input = Engine::Get().input();
    if (input.GetMouseButtonDown(0)) {
        // A press that begins off the cells stores -1, so dragging it onto the board afterwards
        // paints nothing.
        m_strokeStart = m_strokeLast = CellAt(input.mousePosition());
        m_stroking = false;
        return;
    }
    if (m_strokeStart < 0)
        return;
    if (!input.GetMouseButton(0)) {
        m_strokeStart = m_strokeLast = -1;
        return;
    }
    const int cell = CellAt(input.mousePosition());
    // Leaving the cells keeps m_strokeLast, so the stroke resumes on the next cell reached, while
    // resting on the same cell does no repeated work.
    if (cell < 0 || cell == m_strokeLast)
        return;
    if (!m_stroking) {
        m_stroking = true;
        // Written directly and not through Paint, which would clear a cell that already has the
        // chosen colour; a stroke must only lay colour down.
        m_layout.cells[size_t(m_strokeStart)] = m_current;
        // Turns the index back into column and row: cell 19 is column 3, row 2.
        Redraw(m_strokeStart % MapLayout::kSize, m_strokeStart / MapLayout::kSize);
    }
    m_strokeLast = cell;
    m_layout.cells[size_t(cell)] = m_current;
    Redraw(cell % MapLayout::kSize, cell / MapLayout::kSize);
}

Color MapEditor::ColorOf(TileColorType type) const {
    for (const auto& b : m_palette)
        if (b && b->m_colorType == type)
            return b->m_color;
    return Color::White();
}

// The type is taken even when no palette button carries it; the marker then stays where it was.
void MapEditor::SelectColor(TileColorType type) {
    m_current = type;
    for (const auto& b : m_palette)
        if (b && b->m_colorType == type && m_paletteMarker)
            m_paletteMarker->SetPosition(b->transform()->position());
}

void MapEditor::Paint(int col, int row) {
    if (col < 0 || row < 0 || col >= MapLayout::kSize || row >= MapLayout::kSize)
        return;
    const TileColorType now = m_layout.At(col, row);
    // With None chosen both outcomes are None, so the eraser clears a cell whatever it held.
    m_layout.Set(col, row, now == m_current ? TileColorType::None : m_current);
    Redraw(col, row);
}

void MapEditor::ClearBoard() {
    m_layout = MapLayout{};
    RedrawAll();
    SetStatus("Board cleared.");
}

// Takes the look from m_layout, so callers must store the new type before calling. A missing image
// is skipped, which lets the layout be edited without a full set of cells.
void MapEditor::Redraw(int col, int row) {
    const size_t i = size_t(row * MapLayout::kSize + col);
    if (i >= m_cells.size() || !m_cells[i])
        return;
    Image* cell = m_cells[i].get();
    const TileColorType type = m_layout.At(col, row);
    // The tint is reset to white because the same image may still carry the colour of its earlier
    // paint.
    if (type == TileColorType::None) {
        cell->SetSprite(m_emptySprite);
        cell->SetColor(Color::White());
    } else {
        cell->SetSprite(m_paintSprite);
        cell->SetColor(ColorOf(type));
    }
}

void MapEditor::RedrawAll() {
    for (int row = 0; row < MapLayout::kSize; ++row)
        for (int col = 0; col < MapLayout::kSize; ++col)
            Redraw(col, row);
}

// Rebuilds the list from the content's children on each call, so child order is list order and no
// second list has to be kept in step. Children without a MapList are passed over.
std::vector<MapList*> MapEditor::entries() const {
    std::vector<MapList*> out;
    if (Transform* content = m_listContent.get())
        for (int i = 0; i < content->childCount(); ++i)
            if (auto* e = content->GetChild(i)->gameObject()->GetComponent<MapList>())
                out.push_back(e);
    return out;
}

// Makes the row, fills it and connects its buttons, but does not place it; the caller must run
// LayoutList afterwards. Returns null when there is no entry maker or no content to put it in.
MapList* MapEditor::AddEntry(const std::string& name, const std::string& data) {
    if (!m_makeEntry || !m_listContent)
        return nullptr;
    MapList* entry = m_makeEntry(m_listContent.get());
    // Ids only count up and are not handed out again after a delete, so the button names built
    // from them stay distinct within this editor.
    entry->m_id = m_nextId++;
    entry->m_mapName = name;
    entry->m_mapData = data;
    if (entry->m_textTitle) {
        // Data that does not unpack still gets a row, marked unreadable, and keeps its text
        // unchanged, so saving the list writes it out again; LoadEntry is what refuses it.
        const auto layout = MapLayout::Unzip(data);
        entry->m_textTitle->SetText(
            name + "  <color=#9AA3D9>" +
            (layout ? Count(size_t(layout->PaintedCount()), "cell") : "unreadable") + "</color>");
    }
    Ref<MapEditor> self = this;
    Ref<MapList> ref = entry;
    if (entry->m_btnLoad) {
        entry->m_btnLoad->gameObject()->SetName("BtnLoad_" + std::to_string(entry->m_id));
        // Both references are tested at the click, since the editor or the entry may be gone by
        // then.
        entry->m_btnLoad->onClick.AddListener([self, ref] {
            if (self && ref)
                self->LoadEntry(ref.get());
        });
    }
    if (entry->m_btnDelete) {
        entry->m_btnDelete->gameObject()->SetName("BtnDelete_" + std::to_string(entry->m_id));
        entry->m_btnDelete->onClick.AddListener([self, ref] {
            if (self && ref)
                self->DeleteEntry(ref.get());
        });
    }
    return entry;
}

// Places row i at -i * m_rowHeight, so with the default 46 the third row is at -92, and
// deactivates rows past m_visibleRows. Seven entries with five visible rows read "7 layouts, 2
// below".
void MapEditor::LayoutList() {
    const std::vector<MapList*> all = entries();
    for (size_t i = 0; i < all.size(); ++i) {
        GameObject* go = all[i]->gameObject();
        const bool shown = int(i) < m_visibleRows;
        go->SetActive(shown);
        if (RectTransform* rt = all[i]->rectTransform())
            rt->SetAnchoredPosition({0, -float(i) * m_rowHeight});
    }
    if (Text* count = m_listCount.get()) {
        const int hidden = std::max(0, int(all.size()) - m_visibleRows);
        count->SetText(all.empty() ? "No layouts yet: paint the board and add it."
                       : hidden == 0
                           ? Layouts(all.size())
                           : Layouts(all.size()) + ", " + std::to_string(hidden) + " below");
    }
}

void MapEditor::AddToList() {
    std::string name = m_nameField ? m_nameField->text() : std::string();
    // An empty name falls back to the id AddEntry is about to assign, so the first unnamed layout
    // of a fresh editor is map_0. The name must be built before that call advances m_nextId.
    if (name.empty())
        name = "map_" + std::to_string(m_nextId);
    AddEntry(name, m_layout.Zip());
    LayoutList();
    SetStatus("Added \"" + name + "\" to the list.");
}

void MapEditor::LoadEntry(MapList* entry) {
    if (!entry)
        return;
    // Unpacked before anything is changed, so an unreadable entry leaves the board and the typed
    // name as they were.
    const auto layout = MapLayout::Unzip(entry->m_mapData);
    if (!layout) {
        SetStatus("\"" + entry->m_mapName + "\" is not a layout this editor can read.");
        return;
    }
    m_layout = *layout;
    RedrawAll();
    if (m_nameField)
        m_nameField->SetText(entry->m_mapName);
    SetStatus("Loaded \"" + entry->m_mapName + "\".");
}

void MapEditor::DeleteEntry(MapList* entry) {
    if (!entry)
        return;
    // Copied because the entry is destroyed before the status line needs its name.
    const std::string name = entry->m_mapName;
    // Detached at once, so the list lays out without it.
    Object::Destroy(entry->gameObject());
    LayoutList();
    SetStatus("Deleted \"" + name + "\".");
}

void MapEditor::OpenUpload() {
    SavePopup* popup = m_savePopup.get();
    if (!popup)
        return;
    // The board is packed when the popup opens, and Upload sends that snapshot, not the layout as
    // it stands when the button is pressed.
    popup->m_saveZipData = m_layout.Zip();
    if (popup->m_inputField && m_nameField)
        popup->m_inputField->SetText(m_nameField->text());
    Show(m_savePopupContainer, true);
}

void MapEditor::CloseUpload() {
    Show(m_savePopupContainer, false);
}

void MapEditor::Upload() {
    SavePopup* popup = m_savePopup.get();
    if (!popup || m_uploading)
        return;
    // Set before OnSave starts, because FinishUpload ignores a call made while the flag is down,
    // and a callback run from inside OnSave would otherwise be lost.
    m_uploading = true;
    Show(m_loadingPanel, true);
    Ref<MapEditor> self = this;
    popup->OnSave([self] {
        if (self)
            self->FinishUpload(true);
    });
}

// Reached from the answer callback or from the check in Update; whichever comes first lowers the
// flag and the other then does nothing.
void MapEditor::FinishUpload(bool answered) {
    if (!m_uploading)
        return;
    m_uploading = false;
    Show(m_loadingPanel, false);
    Show(m_savePopupContainer, false);
    if (!answered) {
        SetStatus("The map server could not be reached.");
        return;
    }
    const auto& answer = m_savePopup ? m_savePopup->lastAnswer() : std::nullopt;
    const auto json = answer ? ParseJsonSafe(*answer) : std::nullopt;
    const auto version = json ? JsonInt(*json, "version") : std::nullopt;
    const auto name = json ? JsonString(*json, "map_name") : std::nullopt;
    // Success needs both an integer version and a text map_name. No body, a body that is not JSON,
    // or one lacking either member is reported as a refusal.
    if (version && name)
        SetStatus("Uploaded \"" + *name + "\" (version " + std::to_string(*version) + ").");
    else
        SetStatus("The map server refused the layout.");
}

void MapEditor::OpenSaveFile() {
    Show(m_filePopupContainer, true);
}

void MapEditor::CloseSaveFile() {
    Show(m_filePopupContainer, false);
}

void MapEditor::SaveFile() {
    SaveToFilePopup* popup = m_filePopup.get();
    if (!popup)
        return;
    const std::vector<MapList*> list = entries();
    const std::string file =
        (popup->m_inputField ? popup->m_inputField->text() : std::string()) + ".txt";
    Ref<MapEditor> self = this;
    // The file name and count are captured now, so the message describes what was written even if
    // the field or list changes. The callback runs only after a successful write, so on a refusal
    // the popup stays open with its reason.
    popup->OnSaveToFile(list, [self, file, n = list.size()] {
        if (!self)
            return;
        self->CloseSaveFile();
        self->SetStatus("Wrote " + Layouts(n) + " to " + file + ".");
    });
}

void MapEditor::LoadBasic() {
    SaveToFilePopup* popup = m_filePopup.get();
    if (!popup)
        return;
    // The entries are added through the onLoaded callback during OnLoadFromFile, so the number
    // read is found by counting the list before and after.
    const size_t before = entries().size();
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing, so an unreadable
    // path gets the same message as a missing file.
    if (!std::filesystem::is_regular_file(popup->m_folder / "basic.txt", ec)) {
        SetStatus("There is no basic.txt in the working folder.");
        return;
    }
    popup->OnLoadFromFile();
    // Line n of the file gives only its entry basic_n: say so when lines gave nothing.
    const size_t read = entries().size() - before;
    // A line yields at most one entry, so the difference is the lines that gave nothing, blank
    // ones included: 5 lines and 3 new entries leave 2 skipped.
    const size_t skipped = size_t(popup->linesRead()) - read;
    if (read == 0)
        SetStatus("No entries basic_0, basic_1, ... in basic.txt.");
    else if (skipped > 0)
        SetStatus("Read " + Layouts(read) + " from basic.txt; " + std::to_string(skipped) +
                  " not named basic_n.");
    else
        SetStatus("Read " + Layouts(read) + " from basic.txt.");
}

std::string MapEditor::status() const {
    return m_status ? m_status->text() : std::string();
}

void MapEditor::SetStatus(const std::string& text) {
    if (Text* t = m_status.get())
        t->SetText(text);
}

}  // namespace lb
