#pragma once
// WebAddress: an http:// or https:// address split into the parts a client connects with.

#include <optional>
#include <string>
#include <string_view>

namespace lb {

/// The parts of a web address: scheme ("http" or "https", lower case), host, port (the
/// scheme's default when the address names none) and target (path and query, "/" at least).
struct WebAddress {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string target;

    /// "scheme://host:port", what the HTTP client is opened with.
    std::string Origin() const;
};

/// Splits `url`; none for another scheme, user information ("user@"), an empty host or a
/// port that is not a number from 1 to 65535. The fragment ("#...") is dropped.
std::optional<WebAddress> ParseWebAddress(std::string_view url);

/// `text` percent-encoded for a form body: letters, digits and "-._~" stay, every other byte
/// becomes "%XX".
std::string FormEncode(std::string_view text);

}  // namespace lb
