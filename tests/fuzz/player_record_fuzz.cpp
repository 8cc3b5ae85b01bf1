// Fuzzes the reading of the player record "UserData" at start-up. The first byte picks the
// form of the rest: 0, the stored text itself (base64 of UTF-8 JSON); otherwise the record's
// JSON, which the target encodes as the game would. Whatever is read must write back as a
// record that reads again to the same fields.
#include <string>

#include "FuzzEngine.h"
#include "engine/prefs/Prefs.h"
#include "game/corelib/KWMisc.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/data/UserInfo.h"

namespace {

bool Same(const lb::UserInfo& a, const lb::UserInfo& b) {
    return a.ToJson() == b.ToJson();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    lb::fuzz::SharedEngine();
    const std::string_view input = lb::fuzz::Text(data + 1, size - 1);
    const std::string stored =
        data[0] == 0 ? std::string(input) : lb::KWMisc::EncodeBase64(std::string(input));

    lb::Static::s_userInfo() = lb::UserInfo{};
    lb::Prefs::SetString(lb::StoredKeys::UserData, stored);
    lb::Static::LoadUserData();

    // The record as read saves and loads back unchanged.
    const lb::UserInfo read = lb::Static::s_userInfo();
    lb::UserInfo again;
    lb::fuzz::Check(again.FromJson(read.ToJson()));
    lb::fuzz::Check(Same(read, again));
    lb::fuzz::ForgetLog();
    return 0;
}
