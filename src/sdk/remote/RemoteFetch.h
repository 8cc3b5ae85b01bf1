#pragma once
// RemoteFetch: reads the remote-settings text from a file or an http:// address.

#include <cstddef>
#include <optional>
#include <string>

namespace lb {

/// The outcome of one fetch: the body, or the error's text.
struct RemoteFetchResult {
    std::optional<std::string> body;
    std::string error;
};

/// Largest body accepted.
inline constexpr size_t kMaxRemoteSettingsBytes = 256 * 1024;

/// Reads `source`: an http:// address (3 s to connect, 5 s to read, no redirects, the body
/// capped) or a file path. Blocking; run it off the main thread.
RemoteFetchResult FetchRemoteText(const std::string& source);

/// Splits an http:// address into host, port and path; false for anything else.
bool SplitHttpUrl(const std::string& url, std::string& host, int& port, std::string& path);

}  // namespace lb
