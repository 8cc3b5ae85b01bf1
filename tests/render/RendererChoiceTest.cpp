// Which renderer draws the window: SDL's software renderer where the GL driver rasterises in
// software, the GPU renderer where asked for, and the log saying which and why.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/sdl/SdlVideo.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

TEST(RendererChoiceTest, SoftwareGlDriversAreRecognised) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    for (Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                   Case{"Software Rasterizer", true}, Case{"Mesa X11 swrast", true},
                   Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                   Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"", false}})
        EXPECT_EQ(sdl::IsSoftwareGlDriver(c.glRenderer), c.software) << c.glRenderer;
}

/// A virtual X display for the length of a test, or none when Xvfb is missing.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
            return;
        m_name = ":" + std::to_string(200 + getpid() % 500);
        m_pid = fork();
        if (m_pid == 0) {
            execlp("Xvfb", "Xvfb", m_name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool ok() const { return m_pid > 0; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    pid_t m_pid = -1;
};

/// Runs the game in a window on `display` for a moment, ends it as a signal would, and
/// returns its log.
std::string RunWindowed(const VirtualDisplay& display, const std::filesystem::path& dir,
                        const std::string& flags) {
    const std::string exe = std::string(LB_BINARY_DIR) + "/src/apps/lustre-blocks";
    const std::string log = (dir / "err.txt").string();
    const std::string cmd = "DISPLAY=" + display.name() +
                            " SDL_AUDIODRIVER=dummy timeout -s TERM 2 '" + exe + "' --data-dir '" +
                            dir.string() + "' " + flags + " 2>'" + log + "' >/dev/null";
    // timeout answers 124 when it had to end the game; the game itself quits cleanly.
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 124))
        << cmd;
    std::ifstream in(log);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(RendererChoiceTest, TheWindowTakesTheRendererThatSuitsTheDriverAndSaysWhy) {
    VirtualDisplay display;
    if (!display.ok())
        GTEST_SKIP() << "Xvfb is not installed";
    test::TempDir dir;
    // Xvfb's GL is Mesa's llvmpipe: automatic choice draws in software.
    const std::string autoLog = RunWindowed(display, dir.path(), "");
    EXPECT_NE(autoLog.find("Drawing with the software renderer"), std::string::npos) << autoLog;
    EXPECT_NE(autoLog.find("the GL driver draws in software"), std::string::npos) << autoLog;
    const std::string gpuLog = RunWindowed(display, dir.path(), "--renderer gpu");
    EXPECT_NE(gpuLog.find("Drawing with the opengl"), std::string::npos) << gpuLog;
    const std::string softLog = RunWindowed(display, dir.path(), "--renderer software");
    EXPECT_NE(softLog.find("Drawing with the software renderer"), std::string::npos) << softLog;
}

}  // namespace
}  // namespace lb
