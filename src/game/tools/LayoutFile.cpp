/*
 * Converts layouts to one-member JSON lines and back, and checks typed file names. The reader
 * looks up a line's member by the line's own position, so written lines come back only when entry
 * n of the list was named basic_n.
 */
#include "game/tools/LayoutFile.h"

#include <algorithm>

#include "game/corelib/SafeJson.h"

namespace lb {

namespace {
/// Longest line read; a longer one is skipped whole.
constexpr size_t kMaxLineBytes = 1 << 20;
}  // namespace

std::string LayoutLine(const std::string& name, const std::string& data) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line[name] = data;
    return DumpJsonSafe(line);
}

nlohmann::ordered_json ReadBasicLayouts(std::istream& in, int* lines) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    std::string line;
    int n = 0;
    for (; std::getline(in, line); ++n) {
        if (line.size() > kMaxLineBytes)
            continue;
        const auto parsed = ParseJsonSafe(line, kMaxLineBytes);
        if (!parsed)
            continue;
        const std::string key = "basic_" + std::to_string(n);
        if (auto value = JsonString(*parsed, key))
            out[key] = std::move(*value);
    }
    if (lines)
        *lines = n;
    return out;
}

bool IsPlainFileName(std::string_view name, std::string& reason) {
    if (name.empty()) {
        reason = "Type a file name first.";
        return false;
    }
    if (name == "." || name == "..") {
        reason = "\"" + std::string(name) + "\" is not a file name.";
        return false;
    }
    if (name.find_first_of("/\\") != std::string_view::npos) {
        reason = "A file name cannot hold / or \\: the file goes in the working folder.";
        return false;
    }
    // The cast keeps bytes of 0x80 and above, as in UTF-8 names, from turning negative and passing
    // for control characters where char is signed.
    if (std::any_of(name.begin(), name.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        })) {
        reason = "A file name cannot hold control characters.";
        return false;
    }
    return true;
}

}  // namespace lb
