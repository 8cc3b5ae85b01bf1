// Fuzzes the map server's decoding of an upload: the form body's field and the "map_info"
// value (base64 of a JSON object). The first byte picks the layer: 0 a whole form body, 1
// the field's value, 2 a value carried through a form body written the way clients write it.
#include <string>

#include "FuzzEngine.h"
#include "apps/devserver/MapUpload.h"
#include "engine/net/WebAddress.h"

using namespace lb::devserver;

namespace {
void CheckDecoding(std::string_view value) {
    const UploadDecoding d = DecodeMapInfo(value);
    if (d.upload) {
        const size_t chars = CountCodePoints(d.upload->name);
        lb::fuzz::Check(chars >= 1 && chars <= kMaxNameChars);
    } else {
        lb::fuzz::Check(d.status == 400 && !d.error.empty());
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest = lb::fuzz::Text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            if (const auto field = FormField(rest, kUploadField))
                CheckDecoding(*field);
            break;
        case 1:
            CheckDecoding(rest);
            break;
        default: {
            const std::string body =
                "a=1&" + std::string(kUploadField) + "=" + lb::FormEncode(rest) + "&b=%zz";
            const auto field = FormField(body, kUploadField);
            lb::fuzz::Check(field && *field == rest);
            CheckDecoding(*field);
        }
    }
    return 0;
}
