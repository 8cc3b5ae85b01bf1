/*
 * Splits a web address into scheme, host, port and request target, and encodes text for form
 * bodies. Parsing narrows a view step by step, dropping the fragment, then cutting off the target,
 * then the port, so what remains is the host. A part that fails its check makes the whole result
 * empty.
 */
#include "engine/net/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace lb {

std::string WebAddress::Origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::optional<WebAddress> ParseWebAddress(std::string_view url) {
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos)
        return std::nullopt;
    WebAddress out;
    out.scheme = std::string(url.substr(0, sep));
    // Goes through unsigned char because tolower is undefined for negative values.
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (out.scheme != "http" && out.scheme != "https")
        return std::nullopt;
    std::string_view rest = url.substr(sep + 3);
    rest = rest.substr(0, rest.find('#'));
    const size_t slash = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, slash);
    out.target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    // A query straight after the host still needs a path: "?q=1" becomes "/?q=1".
    if (out.target.front() == '?')
        out.target.insert(out.target.begin(), '/');
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    out.port = out.scheme == "https" ? 443 : 80;
    // A bracketed IPv6 literal keeps its colons; a port follows the closing bracket.
    const size_t close = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
        const std::string_view digits = authority.substr(colon + 1);
        // Five digits at most keep stoi from overflowing; 99999 gets this far and then fails the
        // range test, while 00080 passes as 80.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        out.port = std::stoi(std::string(digits));
        if (out.port < 1 || out.port > 65535)
            return std::nullopt;
        authority = authority.substr(0, colon);
    }
    out.host = std::string(authority);
    if (out.host.empty() || out.host.find_first_of(" \t\r\n/\\") != std::string::npos)
        return std::nullopt;
    return out;
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes, and a space becomes
// %20, not a plus sign.
std::string FormEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            constexpr char kDigits[] = "0123456789ABCDEF";
            // High four bits first, then the low four: '/' is 0x2F and gives "%2F".
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    return out;
}

}  // namespace lb
