#pragma once
// The real lustre-devserver, started on a free loopback port for one test.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace lb::test {

/// Runs build/.../lustre-devserver --port 0 --data-dir DIR and reads the port it announces.
class DevServerProcess {
public:
    explicit DevServerProcess(const std::filesystem::path& dataDir);
    /// Stops the server with SIGTERM if it still runs.
    ~DevServerProcess();

    bool running() const { return m_pid > 0; }
    int port() const { return m_port; }
    /// "http://127.0.0.1:PORT".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    /// Sends SIGTERM and waits; the exit status (-1 when it did not exit normally).
    int Terminate();
    /// What the server wrote to standard error so far.
    std::string ErrorOutput() const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::filesystem::path m_stderr;
};

/// An HTTP answer read by curl.
struct CurlAnswer {
    int status = 0;
    std::string body;
};

/// Runs curl with `args` (each one argument, no shell) and returns the status and body.
CurlAnswer Curl(const std::vector<std::string>& args);

}  // namespace lb::test
