#pragma once
// DriveProcess: the game executable run with --headless --drive behind two pipes.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lb::test {

/// Starts `lustre-blocks --headless --drive` with extra arguments and talks to it one line at
/// a time. Its log (standard error) goes to a file. The process is killed if still running
/// when this object goes away.
class DriveProcess {
public:
    /// The executable built beside the tests, or the one named by LB_DRIVE_BINARY.
    static std::filesystem::path Binary();

    /// Environment variables in `env` are set for the child after the defaults (offscreen
    /// video, the dummy audio driver), so they can replace them.
    /// Without `headless` the game opens its window (set DISPLAY and SDL_VIDEODRIVER in `env`).
    DriveProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                 const std::vector<std::pair<std::string, std::string>>& env = {},
                 bool headless = true);
    ~DriveProcess();
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    /// True when the process started.
    bool running() const { return m_pid > 0; }
    /// Sends one line (a newline is added) and returns the answer line, or none when the
    /// process closed its output or did not answer within `timeoutSeconds`.
    std::optional<std::string> Ask(const std::string& line, int timeoutSeconds = 120);
    /// The answer parsed as JSON (a discarded value when it is not JSON or missing).
    nlohmann::json AskJson(const std::string& line, int timeoutSeconds = 120);
    /// Sends the signal `sig` to the process.
    void Signal(int sig);
    /// Closes the input and waits for the exit; returns the exit code (-1: killed, lost or
    /// still running after `timeoutSeconds`). The limit only ends a hang.
    int Finish(int timeoutSeconds = 600);

private:
    std::optional<std::string> ReadLine(int timeoutSeconds);

    pid_t m_pid = -1;
    int m_in = -1;   // our end of the child's standard input
    int m_out = -1;  // our end of the child's standard output
    std::string m_buffer;
};

}  // namespace lb::test
