#pragma once
// BoundedServer: an HTTP server whose connections each have deadlines, so that slow or idle
// clients cannot take the workers away from the others.

#include <chrono>
#include <cstddef>
#include <string>

#include <httplib.h>

namespace lb::devserver {

/// How long a connection may take, and how many of them are served at once.
struct ConnectionLimits {
    /// A whole request, header and body, from its first byte.
    std::chrono::milliseconds request{5000};
    /// The wait for the next request on a kept-alive connection (and for the first one).
    std::chrono::milliseconds idle{5000};
    /// Writing one piece of an answer.
    std::chrono::milliseconds write{10000};
    /// Requests answered on one connection before it is closed.
    int requestsPerConnection = 100;
    /// Connections served at once (one thread each); more wait for a free one.
    size_t connections = 256;
};

/// cpp-httplib's server with its connection handling replaced: TCP_NODELAY on every accepted
/// socket (an answer goes out as two sends, which Nagle's algorithm would hold back for the
/// client's delayed acknowledgement on a kept-alive connection), one deadline for each whole
/// request rather than one per read (a client sending a byte a second keeps a per-read limit
/// waiting for ever), limits on kept-alive connections, and a pool large enough that a
/// hundred slow connections leave threads for everybody else. Routes, parsing and answers
/// stay the library's.
class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(ConnectionLimits limits = {});
    /// Binds like the library's bind_to_port / bind_to_any_port (0 picks a free port), with a
    /// listen queue for `ConnectionLimits::connections` (the library's holds 5, and a burst
    /// of connections beyond it waits for the client's retransmission); the port, or -1.
    int Bind(const std::string& host, int port);
    /// True once stop() has closed the listening socket: connections end at once.
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits m_limits;
};

}  // namespace lb::devserver
