#pragma once
// MapList: one entry of the editor's list of layouts.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class Button;
class Text;

/// One stored layout in the editor's list, with its load and delete buttons.
class MapList : public Component {
public:
    Ref<Button> m_btnLoad;
    Ref<Button> m_btnDelete;
    Ref<Text> m_textTitle;
    int m_id = 0;
    std::string m_mapName;
    std::string m_mapData;
};

}  // namespace lb
