// Fuzzes the per-map record (a map's unlock flag and stage results, stored under the map's
// name). The first byte picks the form: 0, the stored text itself; otherwise JSON that the
// target encodes. The record read must write back and read again to the same values.
#include <string>

#include "FuzzEngine.h"
#include "engine/prefs/Prefs.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/UserMapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    lb::fuzz::SharedEngine();
    const std::string_view input = lb::fuzz::Text(data + 1, size - 1);
    const std::string name = "map";
    lb::Prefs::SetString(
        name, data[0] == 0 ? std::string(input) : lb::KWMisc::EncodeBase64(std::string(input)));
    const lb::UserMapInfo read(name, false);

    lb::Prefs::SetString(name, read.ToStoredText());
    const lb::UserMapInfo again(name, !read.m_isOpen);
    lb::fuzz::Check(again.m_isOpen == read.m_isOpen);
    lb::fuzz::Check(again.m_clearIndex == read.m_clearIndex);
    lb::fuzz::ForgetLog();
    return 0;
}
