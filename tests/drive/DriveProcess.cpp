/*
 * Starts the game as a child process with its standard input and output on two pipes, then
 * exchanges single lines with it. Ask writes a command and ReadLine collects the reply, carrying
 * bytes that arrive early in m_buffer to the next call. Finish ends the input and reaps the child;
 * the destructor kills and reaps one that is still held. A value of -1 in m_pid, m_in or m_out
 * marks what is not open, and the methods test for it.
 */
#include "drive/DriveProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace lb::test {

std::filesystem::path DriveProcess::Binary() {
    if (const char* other = std::getenv("LB_DRIVE_BINARY"))
        return other;
    return std::filesystem::path(LB_BINARY_DIR) / "src" / "apps" / "lustre-blocks";
}

DriveProcess::DriveProcess(const std::vector<std::string>& args,
                           const std::filesystem::path& logFile,
                           const std::vector<std::pair<std::string, std::string>>& env,
                           bool headless) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0)
        return;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    std::vector<std::string> argv = {Binary().string(), "--drive"};
    // Inserting at begin() + 1 keeps the executable path at index 0, which execv takes as the
    // program to run.
    if (headless)
        argv.insert(argv.begin() + 1, "--headless");
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv)
        cargs.push_back(a.data());
    // execv finds the end of the argument list by this null pointer. The other pointers point into
    // the strings of argv, so argv must not change from here on.
    cargs.push_back(nullptr);
    const std::string log = logFile.string();

    m_pid = fork();
    if (m_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
        // The child must drop its copy of toChild[1]: while any write end stays open, its standard
        // input never reaches end of file, and Finish relies on that.
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        execv(cargs[0], cargs.data());
        // Reached only if execv fails. _exit leaves without running the exit handlers or flushing
        // the stdio buffers copied from the test process.
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
    if (m_pid < 0) {
        close(m_in);
        close(m_out);
        m_in = m_out = -1;
    }
    signal(SIGPIPE, SIG_IGN);  // a child that died must fail the test, not end it
}

DriveProcess::~DriveProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
}

std::optional<std::string> DriveProcess::Ask(const std::string& line, int timeoutSeconds) {
    if (m_in < 0)
        return std::nullopt;
    const std::string data = line + "\n";
    size_t sent = 0;
    // write may take only part of the data, so the loop goes on from the first unsent byte.
    while (sent < data.size()) {
        const ssize_t n = write(m_in, data.data() + sent, data.size() - sent);
        if (n <= 0)
            return std::nullopt;
        sent += size_t(n);
    }
    return ReadLine(timeoutSeconds);
}

nlohmann::json DriveProcess::AskJson(const std::string& line, int timeoutSeconds) {
    const auto answer = Ask(line, timeoutSeconds);
    if (!answer)
        return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(*answer, nullptr, false);
}

std::optional<std::string> DriveProcess::ReadLine(int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // The buffer is searched before the clock is checked, so a complete line already received
        // is returned even when no time is left.
        if (const size_t nl = m_buffer.find('\n'); nl != std::string::npos) {
            std::string line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || m_out < 0)
            return std::nullopt;
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n <= 0)
            return std::nullopt;
        m_buffer.append(chunk, size_t(n));
    }
}

void DriveProcess::Signal(int sig) {
    if (m_pid > 0)
        kill(m_pid, sig);
}

int DriveProcess::Finish(int timeoutSeconds) {
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
    if (m_pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            // Once reaped, the pid may be reused by the system; forgetting it keeps Signal and the
            // destructor from hitting another process.
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

}  // namespace lb::test
