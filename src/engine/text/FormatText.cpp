#include "engine/text/FormatText.h"

namespace lb {

std::string FormatText(std::string_view format, std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(format.size() + a.size() + b.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += a;
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out += b;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace lb
