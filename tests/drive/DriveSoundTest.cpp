// The game's sound as the executable plays it: SDL's disk audio driver writes the mixed output
// to a file, and the samples written while each step of play runs are measured.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

/// Loudness of a stretch of the recording, in dBFS (-200 for digital silence).
struct Levels {
    double peakDb = -200;
    double rmsDb = -200;
};

double ToDb(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}

/// The file the disk driver writes, read as the format the game's log says it opened.
class Recording {
public:
    explicit Recording(std::filesystem::path file) : m_file(std::move(file)) {}

    /// Reads "Sound: disk driver, RATE Hz, N channels, FORMAT" from the game's log; false
    /// (with the reason in `error`) when sound did not open or is not 32-bit float.
    bool ReadFormat(const std::filesystem::path& log, std::string& error) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        std::smatch m;
        const std::string all = text.str();
        if (!std::regex_search(
                all, m, std::regex(R"(Sound: disk driver, (\d+) Hz, (\d+) channels, (\w+))"))) {
            error = "the game did not open the disk audio driver; its log:\n" + all;
            return false;
        }
        m_rate = std::stoi(m[1]);
        m_channels = std::stoi(m[2]);
        if (m[3] != "f32le" || m_channels < 1) {
            error = "unexpected sample format: " + m[0].str();
            return false;
        }
        return true;
    }

    /// Sample frames written so far.
    size_t Mark() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(m_file, ec);
        return ec ? 0 : size_t(bytes) / (sizeof(float) * size_t(m_channels));
    }

    /// The samples of frames [from, to), channels interleaved.
    std::vector<float> Read(size_t from, size_t to) const {
        std::ifstream in(m_file, std::ios::binary);
        const size_t frameBytes = sizeof(float) * size_t(m_channels);
        in.seekg(std::streamoff(from * frameBytes));
        std::vector<float> samples((to > from ? to - from : 0) * size_t(m_channels));
        in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 4));
        samples.resize(size_t(in.gcount()) / sizeof(float));
        return samples;
    }

    /// The levels of frames [from, to), all channels together.
    Levels Measure(size_t from, size_t to) const {
        const std::vector<float> samples = Read(from, to);
        double peak = 0, sum = 0;
        for (float s : samples) {
            peak = std::max(peak, double(std::abs(s)));
            sum += double(s) * s;
        }
        Levels l;
        l.peakDb = ToDb(peak);
        if (!samples.empty())
            l.rmsDb = 10 * std::log10(std::max(sum / double(samples.size()), 1e-20));
        return l;
    }

    /// The sharpest break in frames [from, to) of the first channel: the jump between two
    /// neighbouring samples that is largest against the largest jump within 2 ms around it
    /// (two samples apart). Music and effects change smoothly at that scale and stay under
    /// twice their surroundings; a voice broken off while it sounds is a click several times
    /// over. Jumps under 0.01 (-40 dBFS) are too quiet to count.
    struct Break {
        double ratio = 0;
        double jump = 0;
        double seconds = 0;  // from the start of the recording
    };
    Break SharpestBreak(size_t from, size_t to) const {
        const std::vector<float> samples = Read(from, to);
        const size_t channels = size_t(m_channels);
        std::vector<float> jumps;
        for (size_t i = channels; i < samples.size(); i += channels)
            jumps.push_back(std::abs(samples[i] - samples[i - channels]));
        const size_t span = size_t(m_rate) / 500;
        Break sharpest;
        for (size_t i = span; i + span < jumps.size(); ++i) {
            if (jumps[i] < 0.01f)
                continue;
            float around = 1e-4f;
            for (size_t j = i - span; j <= i + span; ++j)
                if (j + 2 < i || j > i + 2)
                    around = std::max(around, jumps[j]);
            if (jumps[i] / around > sharpest.ratio)
                sharpest = {jumps[i] / around, jumps[i], double(from + i + 1) / m_rate};
        }
        return sharpest;
    }

    int rate() const { return m_rate; }

private:
    std::filesystem::path m_file;
    int m_rate = 0;
    int m_channels = 2;
};

std::string Describe(const Levels& l) {
    std::ostringstream s;
    s << "peak " << l.peakDb << " dBFS, RMS " << l.rmsDb << " dBFS";
    return s.str();
}

class DriveSoundTest : public DriveTest {
protected:
    void SetUp() override {
        // No advertisement covers the board: every drop lands, and only the game is heard.
        std::filesystem::create_directories(m_dir.path() / "config");
        std::ofstream(m_dir.path() / "config" / "sdk.json")
            << R"({"ads":{"fill":0},"adNetwork":{"fill":0}})";
        m_out = m_dir.path() / "out.raw";
        Start({}, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", m_out.string()}});
        ExpectOk("frames 1");
        m_recording = Recording(m_out);
        std::string error;
        ASSERT_TRUE(m_recording.ReadFormat(m_dir.path() / "drive.log", error)) << error;
    }

    /// The levels of what the game plays while `run` does its commands.
    template <class F>
    Levels While(F&& run) {
        const size_t from = m_recording.Mark();
        run();
        return m_recording.Measure(from, m_recording.Mark());
    }

    /// Drops the bot's choice of piece; false when nothing fits.
    bool DropAPiece() {
        const Move m = ChooseMove(Ask("state"));
        if (m.slot < 0)
            return false;
        const json drop = Ask("drop " + std::to_string(m.slot) + " " + std::to_string(m.col) + " " +
                              std::to_string(m.row));
        return drop.value("placed", false);
    }

    /// Opens the panel behind `opener`, taps the switch `toggle` and checks that it stored 0
    /// under `key` at once.
    void SwitchOff(const std::string& opener, const std::string& toggle, const std::string& key) {
        ExpectOk("click " + opener);
        ExpectOk("step 0.6");
        ExpectOk("click " + toggle);
        EXPECT_EQ(json(0), Ask("pref " + key)["value"]) << toggle;
    }

    void DropTwoPieces() {
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(DropAPiece()) << "drop " << i;
            ExpectOk("step 0.4");
        }
    }

    std::filesystem::path m_out;
    Recording m_recording{""};
};

// Digital silence is what the mixer writes with no voice playing or every voice at volume 0;
// anything played is far above this.
constexpr double kSilentDb = -90;
// The quietest stretch of music or effects is well above this.
constexpr double kHeardRmsDb = -50;
// A sample jump this many times the jumps around it is a click (the game's sounds stay under 2).
constexpr double kClickRatio = 4;

TEST_F(DriveSoundTest, MusicAndEffectsAreHeardWithoutClicksAndTheirSwitchesSilenceThem) {
    ASSERT_EQ("GameScene", WaitForGameScene().value("scene", ""));

    // The title state after the intro: the music plays.
    ExpectOk("step 1");
    const Levels title = While([&] { ExpectOk("step 2"); });
    EXPECT_GT(title.rmsDb, kHeardRmsDb) << "no music on the title: " << Describe(title);

    // The music switch in the settings silences it at once (after its 0.3 s fade).
    SwitchOff("ButtonSettings", "ToggleMusic", "IsBgmOn");
    ExpectOk("step 0.8");
    const Levels musicOff = While([&] { ExpectOk("step 1.5"); });
    EXPECT_LT(musicOff.peakDb, kSilentDb) << "music switched off: " << Describe(musicOff);
    ExpectOk("click ButtonClose");
    ExpectOk("step 0.5");

    // Starting a game and dropping pieces are heard (the music is off: effects only).
    const Levels start = While([&] {
        ExpectOk("click ButtonPlay");
        ExpectOk("step 1.5");
    });
    EXPECT_GT(start.peakDb, -30) << "the game start: " << Describe(start);
    for (int i = 0; i < 10 && Ask("buttons").dump().find("ButtonGotIt") == std::string::npos; ++i)
        ExpectOk("step 0.3");
    ExpectOk("click ButtonGotIt");
    ExpectOk("step 1");
    const Levels drops = While([&] { DropTwoPieces(); });
    EXPECT_GT(drops.peakDb, -30) << "dropping pieces: " << Describe(drops);
    EXPECT_GT(drops.rmsDb, kHeardRmsDb) << "dropping pieces: " << Describe(drops);

    // The sound switch in the pause panel silences the effects.
    SwitchOff("ButtonPause", "ToggleSound", "IsFxOn");
    ExpectOk("step 0.3");
    ExpectOk("click ButtonResume");
    ExpectOk("step 1");
    const Levels silentDrops = While([&] { DropTwoPieces(); });
    EXPECT_LT(silentDrops.peakDb, kSilentDb) << "effects switched off: " << Describe(silentDrops);

    // No voice breaks off while it sounds: the splash's intro stopped at the handover to the
    // game scene, the music switched off, the effects over each other.
    const auto click = m_recording.SharpestBreak(0, m_recording.Mark());
    EXPECT_LT(click.ratio, kClickRatio) << "a click of " << click.jump << " at " << click.seconds
                                        << " s, " << click.ratio << " times its surroundings";
    QuitAndExpectExit0();
}

TEST_F(DriveSoundTest, AWonStagesStarsAreHeardOneByOne) {
    ASSERT_EQ("GameScene", WaitForGameScene().value("scene", ""));
    SwitchOff("ButtonSettings", "ToggleMusic", "IsBgmOn");
    ExpectOk("click ButtonClose");
    ExpectOk("step 0.5");
    // Stage 1 won with the hint solver's moves: in par, three stars.
    ExpectOk("stage basic 0");
    for (int move = 0; move < 20 && Ask("state")["stage"]["won"] != json(true); ++move) {
        const json hint = Ask("hint");
        ASSERT_TRUE(hint["slot"].is_number());
        Ask("drop " + std::to_string(hint["slot"].get<int>()) + " " +
            std::to_string(hint["col"].get<int>()) + " " + std::to_string(hint["row"].get<int>()));
    }
    auto popupOpen = [&] {
        return Ask("state")["popups"].dump().find("PopupStageClear") != std::string::npos;
    };
    for (int i = 0; i < 30 && !popupOpen(); ++i)
        ExpectOk("step 0.1");
    ASSERT_TRUE(popupOpen());
    // The stars fill 0.35 s after the popup opens and then every 0.4 s, each with its chime.
    ExpectOk("step 0.3");
    for (int star = 1; star <= 3; ++star) {
        const Levels l = While([&] { ExpectOk("step 0.4"); });
        EXPECT_GT(l.peakDb, -30) << "star " << star << ": " << Describe(l);
    }
    QuitAndExpectExit0();
}

// A sound device that does not open (no such ALSA card) is said once, in the game's log;
// alsa-lib's own "ALSA lib ..." lines stay off standard error.
TEST_F(DriveTest, AMissingSoundCardIsSaidOnceWithoutAlsaLines) {
    Start({}, {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:99"}});
    ExpectOk("frames 1");
    QuitAndExpectExit0();
    std::ifstream in(m_dir.path() / "drive.log");
    std::string line;
    int unavailable = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        unavailable += line.find("Sound device unavailable") != std::string::npos;
    }
    EXPECT_EQ(unavailable, 1);
}

}  // namespace
}  // namespace lb::test
