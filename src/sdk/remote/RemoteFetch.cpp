/*
 * Reads one text of limited size, over HTTP when the source contains "://" and from the file
 * system otherwise. Both ways return either a body or an error, and refuse anything above
 * kMaxRemoteSettingsBytes rather than cutting it short.
 */
#include "sdk/remote/RemoteFetch.h"

#include <fstream>

#include <httplib.h>

namespace lb {

// After the scheme, host:8080/a.json gives host, 8080 and /a.json; a bare host gives port 80 and
// the path "/". The out-parameters may already have changed when it returns false.
bool SplitHttpUrl(const std::string& url, std::string& host, int& port, std::string& path) {
    constexpr std::string_view kScheme = "http://";
    if (url.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    const std::string rest = url.substr(kScheme.size());
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (authority.empty() || authority.find('@') != std::string::npos)
        return false;
    port = 80;
    if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
        const std::string digits = authority.substr(colon + 1);
        // At most five digits keeps stoi in range; 70000 passes here and is refused by the port
        // test below.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        port = std::stoi(digits);
        if (port < 1 || port > 65535)
            return false;
        authority.resize(colon);
    }
    host = authority;
    return !host.empty();
}

namespace {
RemoteFetchResult FetchHttp(const std::string& url) {
    std::string host, path;
    int port = 0;
    if (!SplitHttpUrl(url, host, port, path))
        return {std::nullopt, "not an http:// address"};
    httplib::Client client(host, port);
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(5, 0);
    client.set_write_timeout(3, 0);
    client.set_follow_location(false);
    std::string body;
    bool tooLarge = false;
    auto res = client.Get(path, [&](const char* data, size_t len) {
        if (body.size() + len > kMaxRemoteSettingsBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, len);
        return true;
    });
    // Tested before the result, because stopping the receiver also makes the request count as
    // failed, which would hide the real reason.
    if (tooLarge)
        return {std::nullopt, "response too large"};
    if (!res)
        return {std::nullopt, "request failed: " + httplib::to_string(res.error())};
    if (res->status != 200)
        return {std::nullopt, "status " + std::to_string(res->status)};
    return {std::move(body), ""};
}

RemoteFetchResult FetchFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt, "cannot open " + path};
    // One byte of room above the cap shows whether the file goes past it. A shorter file fails the
    // read, yet gcount still tells how many bytes came, so the count decides and not the stream
    // state.
    std::string body(kMaxRemoteSettingsBytes + 1, '\0');
    in.read(body.data(), std::streamsize(body.size()));
    const auto n = size_t(in.gcount());
    if (n > kMaxRemoteSettingsBytes)
        return {std::nullopt, "file too large"};
    body.resize(n);
    return {std::move(body), ""};
}
}  // namespace

RemoteFetchResult FetchRemoteText(const std::string& source) {
    if (source.find("://") != std::string::npos)
        return FetchHttp(source);
    return FetchFile(source);
}

}  // namespace lb
