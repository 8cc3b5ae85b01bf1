/*
 * Moves the editor's layouts between its list and text files in one folder. Saving checks the
 * typed name, builds the whole text in memory and replaces the file in one call; loading parses
 * basic.txt and passes the result to onLoaded before returning it. Refusals stay in the message
 * text until the name is edited or a save succeeds.
 */
#include "game/tools/SaveToFilePopup.h"

#include <fstream>

#include "engine/device/ReplaceFile.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/tools/LayoutFile.h"
#include "game/tools/MapList.h"

namespace lb {

void SaveToFilePopup::ShowMessage(const std::string& text) {
    if (Text* t = m_message.get())
        t->SetText(text);
}

void SaveToFilePopup::Start() {
    InputField* field = m_inputField.get();
    if (!field)
        return;
    Ref<SaveToFilePopup> self = this;
    // Does nothing while no message is shown, so typing a first name raises no complaints. Editing
    // to an acceptable name also removes a message about a failed write.
    field->onValueChanged.AddListener([self](const std::string& name) {
        if (!self || !self->m_message || self->m_message->text().empty())
            return;
        std::string reason;
        self->ShowMessage(IsPlainFileName(name, reason) ? std::string() : reason);
    });
}

bool SaveToFilePopup::OnSaveToFile(const std::vector<MapList*>& mapDatas,
                                   std::function<void()> done) {
    const std::string name = m_inputField ? m_inputField->text() : std::string();
    std::string reason;
    if (!IsPlainFileName(name, reason)) {
        ShowMessage(reason);
        return false;
    }
    const std::filesystem::path path = m_folder / (name + ".txt");
    std::string lines;
    for (const MapList* entry : mapDatas)
        if (entry)
            lines += LayoutLine(entry->m_mapName, entry->m_mapData) + '\n';
    if (!ReplaceFile(path, lines)) {
        Log::Error("Layout file not written: " + path.string());
        ShowMessage("The file could not be written.");
        return false;
    }
    ShowMessage("");
    if (done)
        done();
    return true;
}

nlohmann::ordered_json SaveToFilePopup::OnLoadFromFile() {
    // Reset before opening, so a missing file reports 0 lines and not the count of an earlier
    // load. In that case onLoaded is not called, whereas a file without usable lines passes it an
    // empty object.
    m_linesRead = 0;
    std::ifstream in(m_folder / kBasicLayoutFile, std::ios::binary);
    if (!in)
        return nlohmann::ordered_json::object();
    nlohmann::ordered_json layouts = ReadBasicLayouts(in, &m_linesRead);
    if (onLoaded)
        onLoaded(layouts);
    return layouts;
}

}  // namespace lb
