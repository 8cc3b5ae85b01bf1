/*
 * Turns the form text of an upload into a checked name and layout. FormField finds and unescapes
 * the value, and DecodeMapInfo takes it through base64, JSON and the name's length, stopping at
 * the first check that fails. The outcome has either `upload` filled or a status and text from
 * Refuse. No state is shared between calls.
 */
#include "apps/devserver/MapUpload.h"

#include <vector>

#include "engine/text/HexDigit.h"
#include "game/corelib/Base64.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/SafeJson.h"

namespace lb::devserver {

namespace {
UploadDecoding Refuse(std::string error) {
    // `upload` stays unset, which is how callers recognise a refusal.
    UploadDecoding d;
    d.status = 400;
    d.error = std::move(error);
    return d;
}
}  // namespace

namespace {
/// `text` with "+" as a space and "%XX" as that byte; none for a malformed escape.
std::optional<std::string> FormDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it,
            // while "%41" has size 3 and goes on to give 4 * 16 + 1 = 65, "A".
            if (i + 2 >= text.size())
                return std::nullopt;
            const int hi = HexDigitValue(text[i + 1]), lo = HexDigitValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

std::optional<std::string> FormField(std::string_view body, std::string_view name) {
    while (!body.empty()) {
        const size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        // Without the npos case, amp + 1 would wrap to 0 and the last pair would be read again
        // forever.
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        const size_t eq = pair.find('=');
        const auto key = FormDecode(pair.substr(0, eq));
        // A malformed escape in another field's name only skips that pair, and does not spoil the
        // search.
        if (!key || *key != name)
            continue;
        // The first match decides, even if its value is malformed. A name without "=" counts as
        // present with an empty value.
        return FormDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    }
    return std::nullopt;
}

size_t CountCodePoints(std::string_view text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one character.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

UploadDecoding DecodeMapInfo(std::string_view field) {
    if (field.empty())
        return Refuse("map_info is empty");
    std::vector<uint8_t> bytes;
    try {
        bytes = base64::Decode(field);
    } catch (const FormatError&) {
        return Refuse("map_info is not valid base64");
    }
    // This is a view into `bytes`, which must stay alive and unchanged until parsing is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The parser refuses text that is not UTF-8, so the members read below are valid UTF-8.
    const auto json = ParseJsonSafe(text, kMaxBodyBytes, 16);
    if (!json || !json->is_object())
        return Refuse("map_info is not a JSON object");
    const auto name = JsonString(*json, "map_name");
    const auto data = JsonString(*json, "map_data");
    if (!name)
        return Refuse("map_name must be a text");
    if (!data)
        return Refuse("map_data must be a text");
    const size_t chars = CountCodePoints(*name);
    // The limit is on characters, not bytes: 100 Thai letters take 300 bytes and still pass.
    if (chars < 1 || chars > kMaxNameChars)
        return Refuse("map_name must have 1 to 100 characters");
    UploadDecoding d;
    d.upload = MapUpload{*name, *data};
    return d;
}

}  // namespace lb::devserver
