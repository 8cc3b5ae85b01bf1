// Fuzzes what comes back over HTTP: a loopback server answers every request with the input,
// taken as a whole raw response (status line, headers, body), and the remote-settings fetch
// reads it as it would a download, then parses the body as the settings' JSON.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>

#include "FuzzEngine.h"
#include "sdk/core/CappedJson.h"
#include "sdk/remote/RemoteFetch.h"

namespace {

/// Answers each connection with the current response: reads the request head, writes the
/// bytes, closes its side and waits for the client to close.
class RawServer {
public:
    RawServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        const int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        lb::fuzz::Check(::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
        lb::fuzz::Check(::listen(m_listen, 16) == 0);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    int port() const { return m_port; }
    void SetResponse(std::string bytes) {
        std::lock_guard lock(m_mutex);
        m_response = std::move(bytes);
    }

private:
    void Serve() {
        for (;;) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            timeval tv{2, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            std::string head;
            char buf[4096];
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0)
                    break;
                head.append(buf, size_t(n));
            }
            std::string response;
            {
                std::lock_guard lock(m_mutex);
                response = m_response;
            }
            for (size_t sent = 0; sent < response.size();) {
                const ssize_t n =
                    ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
            }
            ::shutdown(fd, SHUT_WR);
            while (::read(fd, buf, sizeof buf) > 0) {
            }
            ::close(fd);
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::string m_response;
};

RawServer& Server() {
    static RawServer server;  // its thread serves until the process ends
    return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RawServer& server = Server();
    server.SetResponse(std::string(lb::fuzz::Text(data, size)));
    const lb::RemoteFetchResult r =
        lb::FetchRemoteText("http://127.0.0.1:" + std::to_string(server.port()) + "/remote.json");
    if (r.body) {
        lb::fuzz::Check(r.body->size() <= lb::kMaxRemoteSettingsBytes);
        lb::ParseCappedJson(*r.body, lb::kMaxRemoteSettingsBytes, 8);
    }
    return 0;
}
