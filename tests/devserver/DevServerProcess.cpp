/*
 * Runs child processes for the tests and reads their standard output through a pipe. The map
 * server is started by a constructor, which learns the port from the first line printed, and it
 * lives until Terminate or the destructor stops it. A curl request instead runs to its end inside
 * one call. Both go through Spawn, which hands the read end of the pipe to its caller to close.
 */
#include "devserver/DevServerProcess.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lb::test {

namespace {

/// Spawns `argv` with standard output into a pipe and standard error into `errPath` (none:
/// inherited); returns the pid and the read end of the pipe.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& errPath, int& readEnd) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    if (!errPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or reading would never meet the end of the stream after
    // the child exits.
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    return out;
}

}  // namespace

DevServerProcess::DevServerProcess(const std::filesystem::path& dataDir)
    : m_stderr(dataDir / "devserver-stderr.txt") {
    // The folder has to exist before the spawn, because the child opens its error file there.
    std::filesystem::create_directories(dataDir);
    const std::string exe = std::string(LB_BINARY_DIR) + "/src/apps/lustre-devserver";
    int out = -1;
    // Port 0 lets the system choose a free port.
    m_pid = Spawn({exe, "--port", "0", "--data-dir", dataDir.string()}, m_stderr.string(), out);
    if (m_pid <= 0)
        return;
    // The first line names the bound port: "...listening on http://127.0.0.1:PORT/ ...".
    std::string line;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n')
        line += c;
    close(out);
    const size_t at = line.find("127.0.0.1:");
    // The searched text is 10 characters long, and atoi stops at the slash after the digits.
    if (at != std::string::npos)
        m_port = std::atoi(line.c_str() + at + 10);
    // Without a port the server is of no use, so it is stopped and running() turns false.
    if (m_port <= 0)
        Terminate();
}

DevServerProcess::~DevServerProcess() {
    if (m_pid > 0)
        Terminate();
}

int DevServerProcess::Terminate() {
    if (m_pid <= 0)
        return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Clearing the pid keeps a later call or the destructor from signalling a process already
    // reaped.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DevServerProcess::ErrorOutput() const {
    std::ifstream in(m_stderr);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

CurlAnswer Curl(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/curl", "-s", "-S", "-w", "\n%{http_code}"};
    argv.insert(argv.end(), args.begin(), args.end());
    int out = -1;
    const pid_t pid = Spawn(argv, "", out);
    CurlAnswer answer;
    if (pid <= 0)
        return answer;
    // Read to the end before waiting: a child blocked on a full pipe would never exit.
    std::string text = ReadAll(out);
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    // curl appends a newline and the status, so the last newline is the divider: "a\nb\n200" gives
    // body "a\nb" and status 200.
    const size_t nl = text.rfind('\n');
    if (nl == std::string::npos)
        return answer;
    answer.status = std::atoi(text.c_str() + nl + 1);
    answer.body = text.substr(0, nl);
    return answer;
}

}  // namespace lb::test
