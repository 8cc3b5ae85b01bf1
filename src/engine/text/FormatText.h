#pragma once
// FormatText: numbered placeholders in a text.

#include <string>
#include <string_view>

namespace lb {

/// `format` with each "{0}" replaced by `a` and each "{1}" by `b`.
std::string FormatText(std::string_view format, std::string_view a, std::string_view b = {});

}  // namespace lb
