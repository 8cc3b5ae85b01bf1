#include "game/corelib/SafeJson.h"

#include <cmath>

namespace lb {

std::optional<nlohmann::json> ParseJsonSafe(std::string_view text, size_t maxBytes, int maxDepth) {
    // The parser takes a NUL byte for the end of the input and would ignore what follows; a
    // NUL is never valid JSON text (inside a string it must be escaped).
    if (text.size() > maxBytes || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    try {
        bool tooDeep = false;
        // The parser itself is iterative; refusing to keep values below maxDepth keeps the
        // built tree shallow, and the flag turns the whole parse into a failure.
        auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= maxDepth) {
                tooDeep = true;
                return false;
            }
            return !tooDeep;
        };
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), callback,
                                                     /*allow_exceptions=*/false);
        if (tooDeep || value.is_discarded())
            return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

namespace {
template <class Json>
std::string DumpCompact(const Json& value) {
    try {
        // An indent of -1 gives one line without spaces, and false leaves non-ASCII characters
        // unescaped.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return "null";
    }
}
}  // namespace

std::string DumpJsonSafe(const nlohmann::json& value) {
    return DumpCompact(value);
}

std::string DumpJsonSafe(const nlohmann::ordered_json& value) {
    return DumpCompact(value);
}

const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    // The pointer leads into the given object, so it must not be used after that object is changed
    // or gone.
    return it == object.end() ? nullptr : &*it;
}

std::optional<int32_t> JsonAsInt(const nlohmann::json& value) {
    // Tested first because is_number_integer is true for unsigned values as well; read as signed,
    // 2^64 - 1 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= uint64_t(INT32_MAX))
            return int32_t(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX)
            return int32_t(v);
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        // 3.0 gives 3 and 3.5 gives nothing. The range is checked before the cast, which is
        // undefined for a double outside it.
        if (std::isfinite(v) && v == std::trunc(v) && v >= INT32_MIN && v <= INT32_MAX)
            return int32_t(v);
    }
    return std::nullopt;
}

std::optional<int32_t> JsonInt(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = JsonMember(object, key);
    return member ? JsonAsInt(*member) : std::nullopt;
}

std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = JsonMember(object, key);
    if (!member || !member->is_boolean())
        return std::nullopt;
    return member->get<bool>();
}

std::optional<std::string> JsonString(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = JsonMember(object, key);
    if (!member || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

}  // namespace lb
