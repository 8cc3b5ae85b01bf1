// lustre-devserver: the development map server the editor uploads layouts to.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "apps/devserver/DevServer.h"
#include "apps/devserver/MapStore.h"
#include "engine/text/ParseWhole.h"

namespace {

constexpr const char* kUsage =
    "usage: lustre-devserver [--host ADDRESS] [--port N] [--data-dir DIR]\n"
    "  --host ADDRESS   address to listen on (default 127.0.0.1)\n"
    "  --port N         port to listen on, 0 for any free one (default 8787)\n"
    "  --data-dir DIR   where maps.sqlite is kept (default $XDG_DATA_HOME/lustre-devserver)\n";

struct Options {
    std::string host = "127.0.0.1";
    int port = 8787;
    // Empty means the flag was not given; main then fills in the default.
    std::filesystem::path dataDir;
};

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the working directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lustre-devserver";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/lustre-devserver";
    return "lustre-devserver-data";
}

/// Parses the flags; an error text, or "" when they are fine.
std::string Parse(const std::vector<std::string>& args, Options& out, bool& help) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after the help flag, so a bad flag later on the line is still
            // reported as an error.
            help = true;
            continue;
        }
        if (const size_t eq = flag.find('='); eq != std::string::npos) {
            // The value is copied before the flag is cut: "--port=80" gives "80" and then
            // "--port". Only the first "=" splits, so a folder name may contain more of them.
            value = flag.substr(eq + 1);
            flag.resize(eq);
        } else if (flag == "--host" || flag == "--port" || flag == "--data-dir") {
            if (i + 1 >= args.size())
                return flag + " needs a value";
            // Advancing `i` consumes the value, so the loop does not take it for a flag, even if
            // it starts with dashes.
            value = args[++i];
        }
        if (flag == "--host") {
            if (value.empty())
                return "--host needs an address";
            out.host = value;
        } else if (flag == "--port") {
            const auto port = lb::ParseWhole<int>(value);
            if (!port || *port < 0 || *port > 65535)
                return "--port takes a number from 0 to 65535";
            out.port = *port;
        } else if (flag == "--data-dir") {
            if (value.empty())
                return "--data-dir needs a folder";
            out.dataDir = value;
        } else {
            return "unknown flag " + flag;
        }
    }
    return "";
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The "Z" in the format promises UTC, hence gmtime and not local time. The text takes 20
    // characters and a terminator, well within the buffer.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (const std::string error = Parse({argv + 1, argv + argc}, options, help); !error.empty()) {
        std::fprintf(stderr, "lustre-devserver: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.dataDir.empty())
        options.dataDir = DefaultDataDir();
    std::error_code ec;
    // The error code form does not throw. A folder that could not be made shows up just below,
    // when the database fails to open.
    std::filesystem::create_directories(options.dataDir, ec);
    // Declared before the server, which refers to it, so that it is destroyed after the server.
    lb::devserver::MapStore store(options.dataDir / "maps.sqlite");
    if (!store.ok()) {
        std::fprintf(stderr, "lustre-devserver: cannot open %s: %s\n",
                     (options.dataDir / "maps.sqlite").c_str(), store.error().c_str());
        return 1;
    }

    // SIGTERM and SIGINT are taken by sigwait below, never by a handler: every thread the
    // server starts inherits this mask.
    // A shell starting the server in the background may have set SIGINT to be ignored, and an
    // ignored signal never reaches sigwait: take both back to their defaults first.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // From here on a stop signal stays pending until sigtimedwait takes it, so one that arrives
    // during start-up is not lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Requests finish on several threads; the lock keeps their lines whole. Like the store, it is
    // declared before the server that uses it.
    std::mutex logMutex;
    lb::devserver::DevServer server(store, [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        std::fprintf(stderr, "%s %s\n", Timestamp().c_str(), line.c_str());
    });
    // Binding happens on this thread before serving starts, so a port in use ends the program with
    // an error, and the line printed below can show the real port when 0 was asked for.
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "lustre-devserver: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("lustre-devserver: listening on http://%s:%d/ (data in %s)\n", options.host.c_str(),
                port, options.dataDir.c_str());
    // Standard output is buffered in full when it is a pipe or file; flushing lets a program that
    // started this one read the port at once.
    std::fflush(stdout);

    // Written by the serving thread and read here. It also ends the wait for start-up if Serve
    // returns without ever running.
    std::atomic<bool> ended{false};
    std::thread serving([&] {
        server.Serve();
        ended = true;
    });
    // A stop before the accept loop runs would be lost: wait for it first.
    while (!server.running() && !ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Wait for SIGTERM or SIGINT, looking every 200 ms whether the server ended by itself.
    const timespec tick{0, 200'000'000};
    // sigtimedwait gives -1 when the tick runs out, so a negative value means no stop signal yet
    // and the loop checks `ended` again.
    int signal = -1;
    while (signal < 0 && !ended)
        signal = sigtimedwait(&stopSignals, nullptr, &tick);
    if (signal < 0) {
        std::fprintf(stderr, "lustre-devserver: the server stopped unexpectedly\n");
        // The thread must be joined even though Serve has returned, because destroying a joinable
        // std::thread terminates the program.
        serving.join();
        return 1;
    }
    std::fprintf(stderr, "lustre-devserver: stopping (%s)\n",
                 signal == SIGTERM ? "SIGTERM" : "SIGINT");
    // Stop comes before the join: Serve returns only once stopped, so the other order would wait
    // forever.
    server.Stop();
    serving.join();
    return 0;
}
