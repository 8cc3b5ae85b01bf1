#pragma once
// Fetch: one blocking transfer, an HTTP(S) GET or form POST or a local file read.

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace lb {

/// What to fetch. `url` is http://, https:// or file://; a POST sends `form` URL-encoded.
struct FetchRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;
};

/// The client's own limits. They hold for every transfer; callers cannot lift them.
struct FetchLimits {
    int connectSeconds = 5;
    int readSeconds = 10;
    int writeSeconds = 10;
    /// Largest body accepted; a longer one ends the transfer with an error.
    size_t maxBodyBytes = 8u << 20;
};

/// How a transfer ended: `transferred` when a response (or the file) arrived, with its status
/// (200 for a file) and body; otherwise `error` says why.
struct FetchOutcome {
    bool transferred = false;
    int status = 0;
    std::string body;
    std::string error;
    /// A response arrived with a status from 200 to 299.
    bool succeeded() const { return transferred && status >= 200 && status < 300; }
};

/// Performs `request` on the calling thread. https:// verifies the server's certificate
/// against the system's store and its host name; a failed check is a transfer error. No
/// redirects are followed. `cancelled`, when set, ends a transfer in progress early.
FetchOutcome PerformFetch(const FetchRequest& request, const FetchLimits& limits = {},
                          const std::atomic<bool>* cancelled = nullptr);

/// The path of a file:// address ("file:///a/b" -> "/a/b"), or "" for anything else.
std::string FilePathOfUrl(const std::string& url);

}  // namespace lb
