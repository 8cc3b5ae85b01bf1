#pragma once
// MapEditor: the editing screen: paints the board, keeps the list of layouts, and drives the
// upload and file popups.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "game/board/BoardTypes.h"
#include "game/board/MapLayout.h"

namespace lb {

class Camera;
class ColorTypeButton;
class GameObject;
class Image;
class InputField;
class MapList;
class RectTransform;
class SavePopup;
class SaveToFilePopup;
class Text;
class Transform;

/// The map editor's screen controller. Content builds the screen and fills the scene fields;
/// the buttons call the operations below.
class MapEditor : public Component {
public:
    /// The board's cell images, index row * 8 + column (row 0 at the bottom).
    std::vector<Ref<Image>> m_cells;
    /// The palette, in order; the first is the eraser (None).
    std::vector<Ref<ColorTypeButton>> m_palette;
    /// Marks the chosen palette button (moved over it).
    Ref<Transform> m_paletteMarker;
    /// The board's root, scaled to the editor camera's zoom, and the panel sized under it.
    Ref<Transform> m_boardRoot;
    Ref<RectTransform> m_boardPanel;
    /// The editor camera (the zoom slider sets its orthographic size).
    Ref<Camera> m_camera;
    /// Canvas units the camera's full orthographic height spans.
    float m_viewHalfHeight = 560;
    /// The area the board is shown in, in canvas units around the board root's parent (zero:
    /// unbounded). A board zoomed larger than it shows the cells that fit whole, and the pan
    /// buttons (left, right, down, up), each shown while the board reaches further that way,
    /// move it a cell at a time.
    Vec2 m_viewSize;
    std::array<Ref<GameObject>, 4> m_panButtons;
    /// Sprites of an empty and a painted cell (tinted by the colour).
    SpriteRef m_emptySprite, m_paintSprite;

    /// The layout name typed on the screen; the list of layouts and its entry maker.
    Ref<InputField> m_nameField;
    Ref<Transform> m_listContent;
    std::function<MapList*(Transform* parent)> m_makeEntry;
    /// Rows of the list shown (later entries are counted, not shown).
    int m_visibleRows = 5;
    float m_rowHeight = 46;
    Ref<Text> m_listCount;
    Ref<Text> m_status;

    /// The popups (each the first child of its container) and the loading panel.
    Ref<GameObject> m_savePopupContainer;
    Ref<SavePopup> m_savePopup;
    Ref<GameObject> m_filePopupContainer;
    Ref<SaveToFilePopup> m_filePopup;
    Ref<GameObject> m_loadingPanel;

    /// Picks the colour painted next.
    void SelectColor(TileColorType type);
    /// Paints a cell with the chosen colour; painting a cell its own colour clears it.
    void Paint(int col, int row);
    /// Empties the board.
    void ClearBoard();
    /// Moves the view over a zoomed board by whole cells (kept within the board).
    void Pan(int columns, int rows);
    /// Where the view's centre is, in cells from the board's centre.
    Vec2 pan() const { return m_pan; }
    /// Adds the board to the list under the typed name.
    void AddToList();
    /// Shows an entry's layout on the board.
    void LoadEntry(MapList* entry);
    /// Removes an entry from the list.
    void DeleteEntry(MapList* entry);
    /// Opens the upload popup for the board; Upload sends it.
    void OpenUpload();
    void Upload();
    void CloseUpload();
    /// Opens the file popup; SaveFile writes the list; LoadBasic reads "basic.txt" into it.
    void OpenSaveFile();
    void SaveFile();
    void CloseSaveFile();
    void LoadBasic();

    const MapLayout& layout() const { return m_layout; }
    TileColorType currentColor() const { return m_current; }
    /// The list's entries, in order.
    std::vector<MapList*> entries() const;
    /// The colour a type is drawn in (the palette's), white when none has it.
    Color ColorOf(TileColorType type) const;
    /// The status line's text.
    std::string status() const;
    bool uploading() const { return m_uploading; }

    void Start() override;
    /// Paints the cells a press drags across, closes a popup on the back key, notices an
    /// upload that ended without an answer, and applies the zoom.
    void Update() override;

private:
    void Redraw(int col, int row);
    /// The cell under a screen point, -1 for none.
    int CellAt(Vec3 screen) const;
    void Stroke();
    void RedrawAll();
    MapList* AddEntry(const std::string& name, const std::string& data);
    void LayoutList();
    void SetStatus(const std::string& text);
    void FinishUpload(bool answered);
    /// Scales the board to the camera's zoom and keeps the view within it.
    void ApplyZoom();

    MapLayout m_layout;
    TileColorType m_current = TileColorType::Type1;
    int m_nextId = 0;
    bool m_uploading = false;
    // A press that started on a cell; once it moves to another cell, every cell it crosses
    // is painted with the chosen colour (a tap alone toggles, through the cell's button).
    int m_strokeStart = -1;
    int m_strokeLast = -1;
    bool m_stroking = false;
    Vec2 m_pan;
};

}  // namespace lb
