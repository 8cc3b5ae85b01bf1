// Fuzzes the map editor's readers: a layout file read back line by line ("basic.txt") and
// the layout text of each entry, zipped or plain.
#include <sstream>
#include <string>

#include "FuzzEngine.h"
#include "game/board/MapLayout.h"
#include "game/tools/LayoutFile.h"

namespace {
void CheckLayout(const std::optional<lb::MapLayout>& layout) {
    if (layout)
        lb::fuzz::Check(lb::MapLayout::FromText(layout->ToText()) == layout);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(lb::fuzz::Text(data, size));
    std::istringstream in(text);
    const nlohmann::ordered_json layouts = lb::ReadBasicLayouts(in);
    lb::fuzz::Check(layouts.is_object());
    for (const auto& [key, value] : layouts.items()) {
        lb::fuzz::Check(key.rfind("basic_", 0) == 0 && value.is_string());
        CheckLayout(lb::MapLayout::Unzip(value.get<std::string>()));
    }
    CheckLayout(lb::MapLayout::FromText(text));
    CheckLayout(lb::MapLayout::Unzip(text));
    return 0;
}
