#include "engine/net/Fetch.h"

#include <fstream>

#include <httplib.h>

#include "engine/net/WebAddress.h"

namespace lb {

namespace {

FetchOutcome Failure(std::string error) {
    FetchOutcome r;
    r.error = std::move(error);
    return r;
}

FetchOutcome FetchFile(const std::string& path, const FetchLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Failure("cannot open " + path);
    FetchOutcome r;
    // Asks for one byte more than allowed, to tell a file at the limit from a longer one: with a
    // limit of 10, reading 11 means too large.
    r.body.resize(limits.maxBodyBytes + 1);
    in.read(r.body.data(), std::streamsize(r.body.size()));
    const auto n = size_t(in.gcount());
    if (n > limits.maxBodyBytes)
        return Failure("file too large: " + path);
    // A file shorter than the buffer sets the stream's end and fail flags, so only bad() signals a
    // real read error.
    if (in.bad())
        return Failure("cannot read " + path);
    r.body.resize(n);
    r.transferred = true;
    r.status = 200;
    return r;
}

// Fields keep their order and duplicates: a=1 and b="x y" give "a=1&b=x%20y". An empty form gives
// an empty body.
std::string FormBody(const FetchRequest& request) {
    std::string body;
    for (const auto& [name, value] : request.form) {
        if (!body.empty())
            body += '&';
        body += FormEncode(name) + '=' + FormEncode(value);
    }
    return body;
}

FetchOutcome FetchWeb(const FetchRequest& request, const FetchLimits& limits,
                      const std::atomic<bool>* cancelled) {
    const auto address = ParseWebAddress(request.url);
    if (!address)
        return Failure("not an http:// or https:// address");
    httplib::Client client(address->Origin());
    client.set_connection_timeout(limits.connectSeconds, 0);
    client.set_read_timeout(limits.readSeconds, 0);
    client.set_write_timeout(limits.writeSeconds, 0);
    // A redirect comes back as an ordinary outcome with its 3xx status, for which succeeded() is
    // false.
    client.set_follow_location(false);
    client.enable_server_certificate_verification(true);

    httplib::Request req;
    req.path = address->target;
    if (request.method == FetchRequest::Method::Post) {
        req.method = "POST";
        req.body = FormBody(request);
        req.set_header("Content-Type", "application/x-www-form-urlencoded");
    } else {
        req.method = "GET";
    }
    std::string body;
    bool tooLarge = false;
    // Returning false stops the transfer. The size is tested before appending, so `body` never
    // grows past the limit.
    req.content_receiver = [&](const char* data, size_t len, uint64_t, uint64_t) {
        if (cancelled && cancelled->load())
            return false;
        if (body.size() + len > limits.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, len);
        return true;
    };
    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool sent = client.send(req, res, error);
    // Stopping from the receiver also makes send fail, so these two causes are tested before the
    // general error.
    if (tooLarge)
        return Failure("response larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    if (cancelled && cancelled->load())
        return Failure("cancelled");
    if (!sent) {
        std::string text = httplib::to_string(error);
        if (error == httplib::Error::SSLServerVerification)
            text += " (the server's certificate was not accepted)";
        return Failure("request failed: " + text);
    }
    FetchOutcome r;
    r.transferred = true;
    r.status = res.status;
    r.body = std::move(body);
    return r;
}

}  // namespace

std::string FilePathOfUrl(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    if (url.compare(0, kScheme.size(), kScheme) != 0)
        return {};
    return url.substr(kScheme.size());
}

FetchOutcome PerformFetch(const FetchRequest& request, const FetchLimits& limits,
                          const std::atomic<bool>* cancelled) {
    if (const std::string path = FilePathOfUrl(request.url); !path.empty())
        return FetchFile(path, limits);
    return FetchWeb(request, limits, cancelled);
}

}  // namespace lb
