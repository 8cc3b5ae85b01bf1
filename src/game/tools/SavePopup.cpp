/*
 * Posts the popup's zipped layout and typed name, then keeps the answer for the editor to read.
 */
#include "game/tools/SavePopup.h"

#include <nlohmann/json.hpp>

#include "engine/ui/InputField.h"
#include "game/corelib/KWWWW.h"

namespace lb {

void SavePopup::OnSave(std::function<void()> done) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["map_name"] = m_inputField ? m_inputField->text() : std::string();
    fields["map_data"] = m_saveZipData;
    // The answer arrives later, so the popup is tested again before it is written to; `done` runs
    // even if it has gone.
    Ref<SavePopup> self = this;
    KWWWW::Instance()->POST(
        m_serverUrl + kUploadPath, fields, "map_info",
        [self, done = std::move(done)](std::optional<std::string> answer) {
            if (self)
                self->m_lastAnswer = std::move(answer);
            if (done)
                done();
        },
        10);
}

}  // namespace lb
