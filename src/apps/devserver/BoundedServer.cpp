/*
 * Serves each accepted connection with its waits bounded in time. The library hands a socket to
 * process_and_close_socket, which waits for a request to begin, starts its deadline in a
 * DeadlineStream and lets process_request read and answer through that stream. Waits on the socket
 * go through WaitFor, which also ends them once the server is stopping. The reads of one request
 * share a single deadline, while each write gets a fresh one.
 */
#include "apps/devserver/BoundedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lb::devserver {

namespace {

using Clock = std::chrono::steady_clock;

/// How often a waiting connection looks whether the server is stopping.
constexpr std::chrono::milliseconds kStopCheck{200};

/// Waits until `sock` is ready for `events` or `until` passes (false then), in slices so that
/// a stopping server is noticed.
bool WaitFor(socket_t sock, short events, Clock::time_point until, const BoundedServer& server) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0 || server.stopping())
            return false;
        pollfd p{sock, events, 0};
        // With 5000 ms left this polls for 200 ms and loops; with 120 ms left it polls for 120.
        // The clamp also keeps the count within int.
        const int rc = ::poll(&p, 1, int(std::min(left, kStopCheck).count()));
        // Errors and hang-ups make poll return above zero too; the recv or send that follows
        // reports them.
        if (rc > 0)
            return true;
        if (rc < 0 && errno != EINTR)
            return false;
    }
}

// A family other than IPv4 or IPv6 gives empty text and leaves `port` as it was.
std::string AddressText(const sockaddr_storage& addr, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(addr);
        inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
        port = ntohs(a.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(addr);
        inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
        port = ntohs(a.sin6_port);
    }
    return text;
}

/// One connection's socket, read under the deadline of the request in progress.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, const ConnectionLimits& limits, const BoundedServer& server)
        : m_sock(sock), m_limits(limits), m_server(server) {}

    /// The next request starts now: its header and body must arrive within the limit.
    void StartRequest() { m_deadline = Clock::now() + m_limits.request; }

    bool is_readable() const override { return WaitFor(m_sock, POLLIN, m_deadline, m_server); }
    bool is_writable() const override {
        return WaitFor(m_sock, POLLOUT, Clock::now() + m_limits.write, m_server);
    }
    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable())
            return -1;
        ssize_t n;
        do
            n = ::recv(m_sock, ptr, size, 0);
        while (n < 0 && errno == EINTR);
        return n;
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable())
            return -1;
        ssize_t n;
        // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE,
        // which by default ends the process.
        do
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        ip = ::getpeername(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0
                 ? AddressText(addr, port)
                 : std::string();
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        ip = ::getsockname(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0
                 ? AddressText(addr, port)
                 : std::string();
    }
    socket_t socket() const override { return m_sock; }

private:
    socket_t m_sock;
    const ConnectionLimits& m_limits;
    const BoundedServer& m_server;
    // Already past by the first read, so a read before StartRequest fails instead of waiting.
    Clock::time_point m_deadline = Clock::now();
};

}  // namespace

BoundedServer::BoundedServer(ConnectionLimits limits) : m_limits(limits) {
    new_task_queue = [n = m_limits.connections] { return new httplib::ThreadPool(n); };
}

int BoundedServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    // The socket already listens after the bind; a second listen only changes its queue length.
    if (bound >= 0)
        ::listen(svr_sock_, int(m_limits.connections));
    return bound;
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    DeadlineStream stream(sock, m_limits, *this);
    bool ok = false;
    // By default this counts from 100 down to 1; at 1 the request is processed with
    // close_connection set, so the last answer also ends the connection.
    for (int left = m_limits.requestsPerConnection; left > 0; --left) {
        // A connection that sends nothing for the idle time is closed.
        if (!WaitFor(sock, POLLIN, Clock::now() + m_limits.idle, *this))
            break;
        // The deadline starts only once input is waiting, so idle time is not charged to the
        // request: by default up to 5 s idle, then 5 s to arrive whole.
        stream.StartRequest();
        bool closed = false;
        ok = process_request(stream, /*close_connection=*/left == 1, closed, nullptr);
        if (!ok || closed)
            break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // The outcome of the last request processed; false when none arrived.
    return ok;
}

}  // namespace lb::devserver
