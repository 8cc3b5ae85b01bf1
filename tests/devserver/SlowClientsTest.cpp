// The map server under slow and idle connections: a hundred of them leave it answering
// everybody else, and one that trickles its request is cut at the request deadline.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "devserver/DevServerProcess.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using Clock = std::chrono::steady_clock;

/// A loopback connection to `port`, or -1.
int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

/// Waits up to `ms` for `fd` to be readable; true when it is.
bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

/// Sends `request` on a new connection and reads the answer's first bytes, waiting at most
/// `ms`; "" when nothing came.
std::string AskWithin(int port, const std::string& request, int ms) {
    const int fd = Connect(port);
    if (fd < 0)
        return "";
    std::string answer;
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size()) &&
        Readable(fd, ms)) {
        char buf[256];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0)
            answer.assign(buf, size_t(n));
    }
    ::close(fd);
    return answer;
}

class SlowClientsTest : public test::EngineTest {
protected:
    SlowClientsTest() : m_server(m_dir.path() / "server") {}
    void SetUp() override { ASSERT_TRUE(m_server.running()) << m_server.ErrorOutput(); }
    void TearDown() override {
        for (const int fd : m_slow)
            ::close(fd);
    }
    test::DevServerProcess m_server;
    std::vector<int> m_slow;
};

TEST_F(SlowClientsTest, AHundredSlowConnectionsLeaveOthersAnsweredAndATrickleIsCutAtTheDeadline) {
    const std::string header =
        "GET /maps HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(2000, 'a') + "\r\n\r\n";
    // Fifty connections send their header a byte at a time, fifty send nothing.
    for (int i = 0; i < 100; ++i) {
        const int fd = Connect(m_server.port());
        ASSERT_GE(fd, 0) << i;
        m_slow.push_back(fd);
    }
    const auto start = Clock::now();
    size_t sent = 0;
    auto trickle = [&] {
        for (size_t i = 0; i < 50; ++i)
            ::send(m_slow[i], header.data() + sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        ++sent;
    };
    trickle();
    // While they are held, a normal request is answered (before, every worker waited on them).
    const std::string get = "GET /maps HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    for (int i = 0; i < 3; ++i) {
        trickle();
        EXPECT_EQ(AskWithin(m_server.port(), get, 3000).rfind("HTTP/1.1 200", 0), 0u) << i;
    }
    // A trickling connection gets the whole request's deadline (5 s from its first byte), not
    // one per read: it is closed although a byte arrives every half second.
    bool cut = false;
    while (!cut && Clock::now() - start < std::chrono::seconds(9)) {
        trickle();
        if (Readable(m_slow[0], 500)) {
            char buf[512];
            while (::recv(m_slow[0], buf, sizeof buf, MSG_DONTWAIT) > 0) {
            }
            pollfd p{m_slow[0], POLLIN | POLLRDHUP, 0};
            cut = ::poll(&p, 1, 0) > 0 && ::recv(m_slow[0], buf, 1, MSG_DONTWAIT) == 0;
        }
    }
    EXPECT_TRUE(cut) << "a connection sending a byte every half second was never closed";
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
}

}  // namespace
}  // namespace lb
