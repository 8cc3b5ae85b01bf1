#pragma once
// LayoutFile: the editor's text files of layouts, one JSON object a line.

#include <istream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lb {

/// The file the editor reads back: "basic.txt" in the working folder.
inline constexpr const char* kBasicLayoutFile = "basic.txt";

/// One line of a layout file: the compact JSON object {name: data}.
std::string LayoutLine(const std::string& name, const std::string& data);

/// Reads a layout file written with the name "basic": line n (from 0) contributes the text
/// member "basic_n" of its JSON object, under that key; a line without it (or that is not a
/// JSON object, or whose member is not a text) contributes nothing. Keys keep file order.
/// `lines`, when given, receives the number of lines read.
nlohmann::ordered_json ReadBasicLayouts(std::istream& in, int* lines = nullptr);

/// Whether `name` may name a file in the working folder: not empty, ".", "..", and without
/// path separators or control characters. When not, `reason` says why.
bool IsPlainFileName(std::string_view name, std::string& reason);

}  // namespace lb
