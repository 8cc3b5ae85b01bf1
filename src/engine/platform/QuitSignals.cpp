#include "engine/platform/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace lb::QuitSignals {

namespace {
volatile std::sig_atomic_t g_received = 0;
int g_inputFd = -1;
int g_nullFd = -1;  // opened at install time: open() in the handler could race other opens

void OnSignal(int) {
    g_received = 1;
    // dup2 is async-signal-safe; the input now reads as ended, also for a read just started.
    if (g_inputFd >= 0 && g_nullFd >= 0)
        dup2(g_nullFd, g_inputFd);
}
}  // namespace

void Install(int inputFd) {
    if (inputFd >= 0 && g_nullFd < 0)
        g_nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    g_inputFd = inputFd;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the loop looks again
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool Received() {
    return g_received != 0;
}

}  // namespace lb::QuitSignals
