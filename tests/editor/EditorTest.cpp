// The map editor scene played through pointer taps: painting, the palette, the zoom slider,
// the list of layouts, the file popup with its checks and "basic.txt"; and its pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "content/editor/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/MapLayout.h"
#include "game/tools/LayoutFile.h"
#include "game/tools/MapEditor.h"
#include "game/tools/MapList.h"
#include "game/tools/SaveToFilePopup.h"
#include "game/tools/SideBar.h"
#include "support/EngineFixture.h"
#include "support/SoftwareVideo.h"

namespace lb {
namespace {

// Reads in binary so that newline bytes come back exactly as written. A file that cannot be opened
// gives an empty string, which fails a comparison with expected text instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Tests reach the scene's objects by name and turn their world positions into pointer events, so a
// tap passes through the input system as a player's would. A few checks go straight to the
// editor's fields where no tap could show the value.
class EditorTest : public test::EngineTest {
protected:
    void SetUp() override {
        m_engine->scenes().RegisterScene(editor::kSceneName, [](Scene& scene) {
            // The server address is on the loopback interface with no server started here, so a
            // test cannot reach a real one.
            editor::BuildEditorScene(scene, "http://127.0.0.1:9");
        });
        ASSERT_TRUE(m_engine->scenes().LoadScene(editor::kSceneName));
        m_engine->StepFrames(2);
        m_editor = FindObjectOfType<MapEditor>();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // m_editor without checking it.
        ASSERT_NE(m_editor, nullptr);
        // The working folder sits one level below the temporary folder, so a name such as "../up"
        // that escaped it would land in m_dir, where a test can look for it.
        m_work = m_dir.path() / "work";
        std::filesystem::create_directories(m_work);
        m_editor->m_filePopup->m_folder = m_work;
    }

    // A missing object is recorded as a failure but still returned as null. At() turns that into a
    // default position; Type() needs the field to exist.
    GameObject* Find(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    Vec2 At(const std::string& name) {
        GameObject* go = Find(name);
        return go ? go->transform()->position().xy() : Vec2{};
    }
    // Press and release are queued in separate frames, so the scene sees the pointer held for one
    // frame before it goes up.
    void TapWorld(Vec2 world) {
        m_engine->input().QueuePointerDown(Viewport{}.WorldToScreen(world));
        m_engine->StepFrames(1);
        m_engine->input().QueuePointerUp();
        m_engine->StepFrames(1);
    }
    void Tap(const std::string& name) { TapWorld(At(name)); }
    void PaintCell(int col, int row) {
        Tap("Cell_" + std::to_string(col) + "_" + std::to_string(row));
    }
    // Replaces the whole text in one call instead of sending key events.
    void Type(const std::string& field, const std::string& text) {
        Find(field)->GetComponent<InputField>()->SetText(text);
    }

    // Owned by the loaded scene, so it must not be used once m_engine is reset.
    MapEditor* m_editor = nullptr;
    std::filesystem::path m_work;  // the editor's working folder
};

TEST_F(EditorTest, TappingCellsPaintsThePickedColourAndTheListKeepsLoadsAndDeletes) {
    Tap("Color_5");
    EXPECT_EQ(m_editor->currentColor(), TileColorType::Type5);
    PaintCell(0, 0);
    PaintCell(7, 7);
    Tap("Color_12");
    PaintCell(3, 4);
    EXPECT_EQ(m_editor->layout().At(0, 0), TileColorType::Type5);
    EXPECT_EQ(m_editor->layout().At(7, 7), TileColorType::Type5);
    EXPECT_EQ(m_editor->layout().At(3, 4), TileColorType::Type12);
    EXPECT_EQ(m_editor->layout().PaintedCount(), 3);
    PaintCell(3, 4);  // the same colour again clears the cell
    EXPECT_EQ(m_editor->layout().At(3, 4), TileColorType::None);
    Tap("Color_0");  // the eraser
    PaintCell(7, 7);
    // Of the three painted cells, (3, 4) was cleared by its second tap and (7, 7) by the eraser,
    // which leaves (0, 0).
    EXPECT_EQ(m_editor->layout().PaintedCount(), 1);

    Type("LayoutName", "corner");
    Tap("BtnAddToList");
    // A copy, so that clearing the board below cannot change what the loaded layout is compared
    // with.
    const MapLayout saved = m_editor->layout();
    ASSERT_EQ(m_editor->entries().size(), 1u);
    EXPECT_EQ(m_editor->entries()[0]->m_mapName, "corner");
    EXPECT_EQ(MapLayout::Unzip(m_editor->entries()[0]->m_mapData), saved);

    Tap("BtnClear");
    EXPECT_EQ(m_editor->layout().PaintedCount(), 0);
    Tap("BtnLoad_0");
    EXPECT_EQ(m_editor->layout(), saved);
    EXPECT_NE(m_editor->status().find("Loaded"), std::string::npos);
    Tap("BtnDelete_0");
    EXPECT_TRUE(m_editor->entries().empty());
}

TEST_F(EditorTest, ADragPaintsEveryCellItCrosses) {
    Tap("Color_6");
    PaintCell(2, 2);  // already that colour: the drag paints over it, never clears it
    m_engine->input().QueuePointerDown(Viewport{}.WorldToScreen(At("Cell_2_2")));
    m_engine->StepFrames(1);
    // The first move stays on the pressed cell (2, 2), which must not toggle it either; each later
    // move enters one new cell per frame.
    for (int col = 2; col <= 6; ++col) {
        m_engine->input().QueuePointerMove(
            Viewport{}.WorldToScreen(At("Cell_" + std::to_string(col) + "_2")));
        m_engine->StepFrames(1);
    }
    m_engine->input().QueuePointerUp();
    m_engine->StepFrames(2);
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(m_editor->layout().At(col, 2),
                  col >= 2 && col <= 6 ? TileColorType::Type6 : TileColorType::None)
            << col;
    // The loop above looks at row 2 only; the total of 5 rules out paint in any other row.
    EXPECT_EQ(m_editor->layout().PaintedCount(), 5);
}

TEST_F(EditorTest, TheZoomSliderSetsTheEditorCameraAndScalesTheBoard) {
    auto* bar = FindObjectOfType<SideBar>();
    ASSERT_NE(bar, nullptr);
    Camera* camera = bar->m_camera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9);  // the slider starts at 0.5
    // The three pairs lie on 13 - 8 * value, so a higher value means a smaller view. The last pair
    // puts the camera back to 9, the starting point for the tap below.
    for (const auto& [value, size] : {std::pair{0.0f, 13.0f}, {1.0f, 5.0f}, {0.5f, 9.0f}}) {
        bar->OnValueChange(value);
        EXPECT_FLOAT_EQ(camera->orthographicSize, size) << value;
    }
    // A tap near the slider's right end zooms in: bigger cells.
    const float before = m_editor->m_boardRoot->localScale().x;
    const Vec2 slider = At("ZoomSlider");
    TapWorld({slider.x + 190, slider.y});
    m_engine->StepFrames(1);
    // On that same line, a size below 6 needs a slider value above 0.875.
    EXPECT_LT(camera->orthographicSize, 6);
    EXPECT_GT(m_editor->m_boardRoot->localScale().x, before * 1.4f);
    // Zoomed in, no shown cell reaches the zoom slider or the name field.
    const float sliderTop = slider.y + 22, fieldBottom = At("LayoutName").y - 29;
    int shown = 0;
    for (const auto& cell : m_editor->m_cells) {
        if (!cell->gameObject()->activeInHierarchy())
            continue;
        ++shown;
        Vec2 c[4];
        cell->rectTransform()->GetWorldCorners(c);
        // Corners 0 and 2 are diagonally opposite, so their min and max give the cell's vertical
        // extent whichever of them is the lower.
        EXPECT_GT(std::min(c[0].y, c[2].y), sliderTop) << cell->gameObject()->name();
        EXPECT_LT(std::max(c[0].y, c[2].y), fieldBottom) << cell->gameObject()->name();
    }
    // With no cell shown, the loop above would pass without checking anything; with all 64 shown,
    // the zoom would have hidden none.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 64);
}

TEST_F(EditorTest, TheListIsWrittenOneLinePerEntryAndBasicTxtIsReadBack) {
    Tap("Color_3");
    PaintCell(1, 1);
    for (int i = 0; i < 2; ++i) {
        Type("LayoutName", "twin");  // two entries with one name: two lines
        Tap("BtnAddToList");
    }
    Tap("BtnSaveFile");
    EXPECT_TRUE(m_editor->m_filePopupContainer->activeSelf());
    Type("FileName", "pair");
    Tap("BtnSaveToFile");
    EXPECT_FALSE(m_editor->m_filePopupContainer->activeSelf());
    // Both entries were added from the same board, so one zip stands for both lines.
    const std::string zip = m_editor->entries()[0]->m_mapData;
    EXPECT_EQ(ReadFile(m_work / "pair.txt"),
              "{\"twin\":\"" + zip + "\"}\n{\"twin\":\"" + zip + "\"}\n");

    // basic.txt: its line 1 holds basic_0 instead of basic_1 and gives nothing.
    std::ofstream(m_work / "basic.txt") << LayoutLine("basic_0", zip) << "\n"
                                        << LayoutLine("basic_0", "misplaced") << "\n"
                                        << "not json\n"
                                        << LayoutLine("basic_3", zip) << "\n";
    Tap("BtnLoadBasic");
    const auto list = m_editor->entries();
    // The two entries read are appended after the two twins, so they start at index 2.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2]->m_mapName, "basic_0");
    EXPECT_EQ(list[3]->m_mapName, "basic_3");
    EXPECT_EQ(list[3]->m_mapData, zip);
    EXPECT_EQ(m_editor->status(), "Read 2 layouts from basic.txt; 2 not named basic_n.");
    EXPECT_EQ(Find("Count")->GetComponent<Text>()->text(), "4 layouts");

    // A list saved under another name gives nothing: the status says how entries are named.
    Tap("BtnDelete_3"), Tap("BtnDelete_2"), Tap("BtnDelete_1");
    // The deletions went from the highest index down, so none of them could shift an entry that a
    // later one names.
    EXPECT_EQ(Find("Count")->GetComponent<Text>()->text(), "1 layout");
    // basic.txt already exists from the step above, and copy_file would throw without
    // overwrite_existing. Both copied lines are named "twin", so neither matches its line number.
    std::filesystem::copy_file(m_work / "pair.txt", m_work / "basic.txt",
                               std::filesystem::copy_options::overwrite_existing);
    Tap("BtnLoadBasic");
    EXPECT_EQ(m_editor->entries().size(), 1u);
    EXPECT_NE(m_editor->status().find("basic_0, basic_1"), std::string::npos) << m_editor->status();
}

TEST_F(EditorTest, FileNamesOutsideTheWorkingFolderAreRefusedAndNothingIsWritten) {
    Tap("BtnSaveFile");
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../up", "a/b", "a\\b", "/tmp/x"}) {
        Type("FileName", name);
        Tap("BtnSaveToFile");
        // A refused name leaves the popup open with a reason, whereas a successful save closes it.
        EXPECT_TRUE(m_editor->m_filePopupContainer->activeSelf()) << name;
        EXPECT_FALSE(m_editor->m_filePopup->m_message->text().empty()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_work));
    // The popup adds ".txt" to the name, so "../up" would have become this file beside the working
    // folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "up.txt"));
    // The refusal follows the name: another bad name gives its reason, a mended one clears it
    // (before the save is tried again), and the field's losing focus keeps it cleared.
    const Text* message = m_editor->m_filePopup->m_message.get();
    Type("FileName", "a/b");
    // Copied, because the message text changes with the next name.
    const std::string separator = message->text();
    Type("FileName", "..");
    EXPECT_NE(message->text(), separator);
    Type("FileName", "mended");
    EXPECT_EQ(message->text(), "");
    Find("FileName")->GetComponent<InputField>()->DeactivateInputField();
    m_engine->StepFrames(1);
    EXPECT_EQ(message->text(), "");
    // "mended" is an acceptable name, but the save button was not tapped after it, so there is
    // still no file.
    EXPECT_TRUE(std::filesystem::is_empty(m_work));
    // The entry field drops control characters as they are typed; the check refuses them too.
    std::string reason;
    EXPECT_FALSE(IsPlainFileName("a\nb", reason));
    // The explicit length 3 keeps the null character and the "b" after it; built from the literal
    // alone, the string would end at "a" and test nothing.
    EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3), reason));
    EXPECT_TRUE(IsPlainFileName("basic", reason));
}

TEST_F(EditorTest, SavingAnEmptyListWritesAnEmptyFileAndStillCallsDone) {
    SaveToFilePopup* popup = m_editor->m_filePopup.get();
    popup->m_inputField->SetText("empty");
    bool done = false;
    // The popup is called directly, without being opened. The callback has to run before
    // OnSaveToFile returns, since done is checked straight afterwards.
    EXPECT_TRUE(popup->OnSaveToFile({}, [&] { done = true; }));
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::filesystem::exists(m_work / "empty.txt"));
    EXPECT_EQ(std::filesystem::file_size(m_work / "empty.txt"), 0u);
    // Without basic.txt nothing is read.
    EXPECT_TRUE(popup->OnLoadFromFile().empty());
}

TEST(MapLayoutText, RoundTripsAndRefusesAnythingElse) {
    MapLayout layout;
    layout.Set(0, 0, TileColorType::Type1);
    layout.Set(7, 7, TileColorType::Type20);
    EXPECT_EQ(MapLayout::FromText(layout.ToText()), layout);
    EXPECT_EQ(MapLayout::Unzip(layout.Zip()), layout);
    const std::string ok = layout.ToText();
    // Among the bad texts are an empty one, a header without cells, one value too many (",0"
    // appended), the final "20" cut off to leave a trailing comma, and a negative first cell.
    for (const std::string& bad :
         {std::string(), std::string("8x8:"), ok + ",0", ok.substr(0, ok.size() - 2),
          "8x8:" + ok.substr(4, 2) + "21" + ok.substr(5), std::string("8x8:-1") + ok.substr(5)}) {
        EXPECT_FALSE(MapLayout::FromText(bad)) << bad;
    }
    // Bad input gives an empty result, not an exception.
    EXPECT_FALSE(MapLayout::Unzip("not a zip"));
}

// Pictures of the editor with a painted layout, at the window's default size (540 x 960),
// written to $LB_SCREENSHOT_DIR when it is set.
TEST_F(EditorTest, PicturesOfAPaintedLayout) {
    auto video = test::OpenSoftwareVideo(540, 960);
    ASSERT_TRUE(video);
    // The backend is swapped before the first capture, so both the blank reference and the later
    // pictures come from the software renderer.
    m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(video));
    m_engine->StepFrames(1);
    auto blank = ScreenCapture::CaptureFrame();
    ASSERT_TRUE(blank);
    // Brightness of the cell before painting, the baseline for the "painted" picture.
    const int emptyCell = test::BrightnessAt(*blank, At("Cell_0_0"));
    const int ring[8] = {1, 2, 3, 4, 5, 6, 9, 8};
    // Paints four nested square rings from the outside in. Ring d takes colour ring[d * 2], giving
    // 1, 3, 5 and 9.
    for (int d = 0; d < 4; ++d) {
        Tap("Color_" + std::to_string(ring[d * 2]));
        for (int i = d; i < 8 - d; ++i) {
            PaintCell(i, d), PaintCell(i, 7 - d);
            // The rows have already painted the ring's corners, and a second tap with the same
            // colour would clear them. For d = 1 the rows cover columns 1 to 6, and the sides add
            // only rows 2 to 5.
            if (i != d && i != 7 - d)
                PaintCell(d, i), PaintCell(7 - d, i);
        }
    }
    Type("LayoutName", "rings");
    Tap("BtnAddToList");
    Type("LayoutName", "rings (copy)");
    Tap("BtnAddToList");
    Tap("Color_9");
    // An ASSERT in here leaves only the lambda, so a failed capture is reported and the test goes
    // on to the next picture.
    auto shot = [&](const std::string& name) {
        m_engine->StepFrames(30);
        auto img = ScreenCapture::CaptureFrame();
        ASSERT_TRUE(img);
        // Only this picture is compared with the blank board; the other two are taken with a popup
        // open.
        if (name == "painted")
            EXPECT_GT(test::BrightnessAt(*img, At("Cell_0_0")), emptyCell + 30);
        if (const char* dir = std::getenv("LB_SCREENSHOT_DIR"))
            ScreenCapture::CaptureToPng(std::filesystem::path(dir) / ("editor-" + name + ".png"));
    };
    shot("painted");
    Tap("BtnUpload");
    shot("upload");
    Tap("BtnCancelUpload");
    Tap("BtnSaveFile");
    // A refused name keeps the popup open, so the next picture shows it with its message.
    Type("FileName", "../outside");
    Tap("BtnSaveToFile");
    shot("file-refused");
    m_engine->input().QueueBackKey();  // the back key closes the popup
    m_engine->StepFrames(2);
    EXPECT_FALSE(m_editor->m_filePopupContainer->activeSelf());
    // Destroys the engine, and with it the backend that draws into video, while this function
    // still holds video. Nothing may touch m_editor after this.
    m_engine.reset();
}

}  // namespace
}  // namespace lb
