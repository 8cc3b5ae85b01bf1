#pragma once
// SavePopup: uploads one layout, under the name typed in it, to the development map server.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class Button;
class InputField;

/// The upload popup of the map editor.
class SavePopup : public Component {
public:
    /// The path of the server's upload on its host.
    static constexpr const char* kUploadPath = "/pitchfolk/save_new_puzzle_map";

    Ref<InputField> m_inputField;  ///< the layout's name
    Ref<Button> m_btnSave;
    Ref<Button> m_btnCancel;
    /// The layout to upload, filled by the editing screen; sent unchanged.
    std::string m_saveZipData;
    /// The server's address (scheme, host, port): the deployment's MAP_SERVER_URL.
    std::string m_serverUrl;

    /// Posts {"map_name": the typed name, "map_data": m_saveZipData} as base64 JSON in the
    /// form field "map_info"; `done` runs when the answer arrives, whatever it is.
    void OnSave(std::function<void()> done);

    /// The body of the last answer, none when the server refused (for the editor's status).
    const std::optional<std::string>& lastAnswer() const { return m_lastAnswer; }

private:
    std::optional<std::string> m_lastAnswer;
};

}  // namespace lb
