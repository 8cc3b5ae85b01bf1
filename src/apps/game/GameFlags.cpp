/*
 * Turns the program's arguments into a GameFlags value or one error message, and builds the help
 * and version texts. The parser walks the arguments once, left to right: it settles whether the
 * option takes a value, fetches that value, then checks and stores it, with the small validators
 * at the top judging sizes, languages and countries. The first bad argument ends the walk. An
 * option given twice keeps its last value, because each branch simply assigns.
 */
#include "apps/game/GameFlags.h"

#include <cctype>
#include <cstring>

#include "engine/device/DataDirs.h"
#include "engine/resources/Assets.h"
#include "engine/text/ParseWhole.h"

namespace lb::app {

namespace {

// Splits at the first "x" or "X": "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
// for the height. Both outputs are written before the range check, so they mean something only
// when the result is true.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    const auto pw = ParseWhole<int>(std::string_view(text).substr(0, x));
    const auto ph = ParseWhole<int>(std::string_view(text).substr(x + 1));
    if (!pw || !ph)
        return false;
    w = *pw, h = *ph;
    // Both bounds are inclusive: 64x64 passes, 63x960 does not.
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

/// A language code such as "ko", "pt-BR" or "zh_Hant": letters, then letter or digit parts.
bool ValidLanguage(const std::string& code) {
    // The cast matters: passing a negative char to the <cctype> functions is undefined, and bytes
    // above 127 are negative where char is signed.
    if (code.size() < 2 || code.size() > 16 || !std::isalpha(static_cast<unsigned char>(code[0])))
        return false;
    // Only the characters are checked, not whether such a language exists.
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

bool ValidCountry(const std::string& code) {
    // The length test comes first, so both indexes exist. Either case passes; the parser raises it
    // to capitals.
    return code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
           std::isalpha(static_cast<unsigned char>(code[1]));
}

}  // namespace

// This list is kept by hand beside the parser's option names, so a new option has to be added in
// both.
const char* GameUsage() {
    return "usage: lustre-blocks [options]\n"
           "  --data-dir DIR         where settings, the saved game and the log are kept\n"
           "  --assets DIR           the read-only asset bundle (fonts, configuration, stages)\n"
           "  --seed N               seed of the random sources\n"
           "  --lang CODE            pretend this system language (\"ko\", \"zh-Hant\")\n"
           "  --country CC           pretend this locale country (\"KR\")\n"
           "  --size WxH             window size in points (default 540x960)\n"
           "  --clock UNIXSECONDS    start the game clock at this time\n"
           "  --headless             no window on screen and no sound device (with\n"
           "                         --screenshot or --drive)\n"
           "  --renderer KIND        auto (default), software or gpu\n"
           "  --screenshot FILE      draw the first frames, write them as PNG and exit\n"
           "  --screenshot-at SECS   with --screenshot: run that many seconds first\n"
           "  --drive                read commands from standard input, answer in JSON lines\n"
           "  --editor               open the map editor instead of the game\n"
           "  --stages-url URL       play the puzzle maps of this development map server\n"
           "  --help                 this text\n"
           "  --version              the version\n";
}

// The paths are looked up at each call, so the text shows where this environment leads. A bundle
// that cannot be found is reported in the text instead of failing.
std::string GameHelp() {
    return std::string(GameUsage()) +
           "\nfiles (without --data-dir and --assets):\n"
           "  settings, saved game   $XDG_DATA_HOME/lustre-blocks, now " +
           DefaultDataDir().string() +
           "\n"
           "  log                    $XDG_STATE_HOME/lustre-blocks/log.txt, now " +
           LogFileFor({}).string() +
           "\n"
           "                         (DIR/log.txt with --data-dir DIR)\n"
           "  assets                 share/lustre-blocks under the program's prefix, now " +
           Assets::FindBundle(std::nullopt).value_or("none found").string() + "\n";
}

std::string GameVersion() {
    return std::string("lustre-blocks ") + LB_VERSION + "\n";
}

// On an error the flags set so far come back too, so test ok() before using them. --help and
// --version do not stop the walk: a bad option after them is still an error.
ParsedFlags ParseGameFlags(const std::vector<std::string>& args) {
    ParsedFlags out;
    GameFlags& f = out.flags;
    // Returns a copy of the result with the message in it. The message must not be empty, since
    // ok() looks at nothing else.
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first "=" only, so "--data-dir=a=b" gives the value "a=b". "--seed="
        // yields an empty value, which differs from having none.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Keep this list in step with the branches below. An option with a branch but no entry
        // here is reported as unknown; one listed here without a branch is accepted and ignored.
        const bool takesValue =
            name == "--data-dir" || name == "--assets" || name == "--seed" || name == "--lang" ||
            name == "--country" || name == "--size" || name == "--clock" || name == "--renderer" ||
            name == "--screenshot" || name == "--screenshot-at" || name == "--stages-url";
        if (!takesValue) {
            // Refuses "--headless=1" rather than dropping the "1" unseen.
            if (inlineValue)
                return fail(name + " takes no value");
            if (name == "--headless") {
                f.headless = true;
            } else if (name == "--drive") {
                f.drive = true;
            } else if (name == "--editor") {
                f.editor = true;
            } else if (name == "--help" || name == "-h") {
                f.help = true;
            } else if (name == "--version") {
                f.version = true;
            } else {
                // Words without dashes end here too: there are no positional arguments.
                return fail("unknown option: " + name);
            }
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Advancing i keeps the value from being read as an option on the next round. It is
            // taken whatever it looks like: "--screenshot --drive" names a file "--drive".
            value = args[++i];
        } else {
            return fail(name + " needs a value");
        }
        if (name == "--data-dir") {
            if (value.empty())
                return fail("--data-dir needs a folder");
            f.dataDir = value;
        } else if (name == "--assets") {
            if (value.empty())
                return fail("--assets needs a folder");
            f.assets = value;
        } else if (name == "--seed") {
            const auto seed = ParseWhole<uint64_t>(value);
            // Tests whether a number was parsed, not its value, so seed 0 is accepted.
            if (!seed)
                return fail("--seed needs a whole number, got: " + value);
            f.seed = *seed;
        } else if (name == "--lang") {
            if (!ValidLanguage(value))
                return fail("--lang needs a language code, got: " + value);
            f.language = value;
        } else if (name == "--country") {
            if (!ValidCountry(value))
                return fail("--country needs two letters, got: " + value);
            f.country = value;
            // Changes the stored code in place, so "kr" and "KR" give the same flag.
            for (char& c : f.country)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        } else if (name == "--renderer") {
            if (value != "auto" && value != "software" && value != "gpu")
                return fail("--renderer needs auto, software or gpu, got: " + value);
            f.renderer = value;
        } else if (name == "--size") {
            if (!ParseSize(value, f.width, f.height))
                return fail("--size needs WxH between 64 and 16384, got: " + value);
        } else if (name == "--clock") {
            const auto clock = ParseWhole<int64_t>(value);
            if (!clock || *clock < 0)
                return fail("--clock needs Unix seconds, got: " + value);
            f.clock = *clock;
        } else if (name == "--screenshot-at") {
            const auto seconds = ParseWhole<int>(value);
            if (!seconds || *seconds < 0 || *seconds > 600)
                return fail("--screenshot-at needs whole seconds from 0 to 600, got: " + value);
            f.screenshotAt = *seconds;
        } else if (name == "--stages-url") {
            // rfind at position 0 is a prefix test, and it is case-sensitive. The rest of the
            // address is not examined here.
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
                return fail("--stages-url needs an http:// or https:// address, got: " + value);
            f.stagesUrl = value;
        } else if (name == "--screenshot") {
            if (value.empty())
                return fail("--screenshot needs a file name");
            f.screenshot = value;
        }
    }
    // No arguments at all is a success with the defaults. Combinations of options are not judged
    // here.
    return out;
}

}  // namespace lb::app
