#pragma once
// SaveToFilePopup: writes the editor's list of layouts to a text file and reads "basic.txt".

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class Button;
class InputField;
class MapList;
class Text;

/// The file popup of the map editor. Files live in `m_folder`, the working folder.
class SaveToFilePopup : public Component {
public:
    Ref<InputField> m_inputField;  ///< the file name without ".txt"
    Ref<Button> m_btnSaveToFile;
    Ref<Button> m_btnClose;
    /// Where refusals and errors are shown (may be none).
    Ref<Text> m_message;
    /// The folder files are written to and read from.
    std::filesystem::path m_folder = std::filesystem::current_path();

    /// Writes one line per entry, in list order, each {m_mapName: m_mapData}, to the typed
    /// name + ".txt" (created or replaced), then runs `done`. A name that is empty, "." or "..",
    /// or holds a separator or a control character is refused with a message, as is a file
    /// that cannot be written: nothing is written then and `done` does not run. True when
    /// written.
    bool OnSaveToFile(const std::vector<MapList*>& mapDatas, std::function<void()> done);
    /// Reads "basic.txt" back: the text members basic_0, basic_1, ... of its lines, in file
    /// order, handed to `onLoaded` and returned. Empty when there is no such file.
    nlohmann::ordered_json OnLoadFromFile();

    /// Receives what OnLoadFromFile collected (the editor fills its list with it).
    std::function<void(const nlohmann::ordered_json&)> onLoaded;
    /// The number of lines the last OnLoadFromFile read (0 without a file).
    int linesRead() const { return m_linesRead; }

    /// A shown refusal follows the name as it is edited: gone once the name is one the save
    /// takes, the new reason while it is not.
    void Start() override;

private:
    int m_linesRead = 0;
    void ShowMessage(const std::string& text);
};

}  // namespace lb
