#include "sdk/core/SdkSettings.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceRegistry.h"
#include "sdk/core/CappedJson.h"

namespace lb {

namespace {
using nlohmann::json;

void Read(const json& o, const char* key, bool& out) {
    // The presence test must come first: indexing a const json object with a missing key is
    // undefined.
    if (o.contains(key) && o[key].is_boolean())
        out = o[key].get<bool>();
}
void Read(const json& o, const char* key, double& out) {
    if (o.contains(key) && o[key].is_number())
        out = o[key].get<double>();
}
void Read(const json& o, const char* key, std::string& out) {
    if (o.contains(key) && o[key].is_string())
        out = o[key].get<std::string>();
}

// Longest wait a file may ask for: longer ones (up to 1e308 s) would overflow the clocks that
// sleep or schedule them.
constexpr double kMaxWaitSeconds = 24 * 3600;

// Gives a wait from 0 to 86400 seconds: -5 becomes 0 and 100000 becomes 86400.
double ClampWait(double seconds) {
    return seconds < 0 ? 0 : seconds > kMaxWaitSeconds ? kMaxWaitSeconds : seconds;
}

void ReadControl(const json& o, StandInControl& c) {
    Read(o, "fail", c.fail);
    Read(o, "decline", c.decline);
    Read(o, "slowSeconds", c.slowSeconds);
    c.slowSeconds = ClampWait(c.slowSeconds);
}

// The result points into `root`, so it is usable only while the parsed document lives. Null covers
// both a missing section and one that is not an object.
const json* Section(const json& root, const char* key) {
    return root.contains(key) && root[key].is_object() ? &root[key] : nullptr;
}

void ReadAds(const json& root, const char* key, AdStandInSettings& a) {
    const json* s = Section(root, key);
    if (!s)
        return;
    ReadControl(*s, a.control);
    Read(*s, "loadSeconds", a.loadSeconds);
    Read(*s, "fill", a.fill);
    Read(*s, "failDisplay", a.failDisplay);
    Read(*s, "revenue", a.revenue);
    Read(*s, "startSeconds", a.startSeconds);
    Read(*s, "device", a.device);
    Read(*s, "icon", a.icon);
    // Zero stands for a missing side, so a file with only an imageWidth of 512 keeps the default
    // for both sides. The values stay doubles until the range check, because converting one too
    // large for an int is undefined.
    double w = 0, h = 0;
    Read(*s, "imageWidth", w);
    Read(*s, "imageHeight", h);
    // A picture from 1 to 4096 pixels a side; anything else keeps the default.
    if (w >= 1 && w <= 4096 && h >= 1 && h <= 4096)
        a.imageWidth = int(w), a.imageHeight = int(h);
    a.loadSeconds = ClampWait(a.loadSeconds);
    a.startSeconds = ClampWait(a.startSeconds);
    // The fill rate is held between 0 and 1, so 1.5 counts as 1.
    a.fill = a.fill < 0 ? 0 : a.fill > 1 ? 1 : a.fill;
}
}  // namespace

SdkSettings SdkSettings::LoadConfigured() {
    auto text = Engine::Get().resources().LoadText(kFileName);
    // A missing settings file is no error and gives the defaults. The listing is read second
    // because it adds to the object made here.
    SdkSettings s = text ? FromJson(*text) : SdkSettings{};
    if (auto listing = Engine::Get().resources().LoadText(kListingFileName))
        s.ReadGameServicesListing(*listing);
    return s;
}

// Adds to what the object already holds: a leaderboard id read again takes the newer name, while
// achievements are appended in file order, repeats included.
void SdkSettings::ReadGameServicesListing(std::string_view text) {
    auto parsed = ParseCappedJson(text, 256 * 1024, 8);
    if (!parsed || !parsed->is_object()) {
        Log::Error("Game-services listing is malformed; achievements and boards show their ids");
        return;
    }
    const json& root = *parsed;
    // Leaderboards map an id to its name, and entries whose name is not a text are passed over.
    // They are read before achievements because a missing achievements list ends the method.
    if (root.contains("leaderboards") && root["leaderboards"].is_object())
        for (const auto& [id, name] : root["leaderboards"].items())
            if (name.is_string())
                leaderboardNames[id] = name.get<std::string>();
    if (!root.contains("achievements") || !root["achievements"].is_array())
        return;
    for (const json& a : root["achievements"]) {
        // The object test comes before the key lookups, and each lookup before its type test, so
        // an odd entry is skipped and the rest are still read.
        if (!a.is_object() || !a.contains("id") || !a["id"].is_string() || !a.contains("name") ||
            !a["name"].is_string()) {
            Log::Warning("Game-services listing: an achievement without an id and a name skipped");
            continue;
        }
        achievements.emplace_back(a["id"].get<std::string>(), a["name"].get<std::string>());
    }
}

SdkSettings SdkSettings::FromJson(std::string_view text) {
    SdkSettings s;
    // A text over 262144 bytes or nested deeper than 16 levels is refused like a malformed one.
    auto parsed = ParseCappedJson(text, 256 * 1024, 16);
    if (!parsed || !parsed->is_object()) {
        Log::Error("SDK settings file is malformed; using defaults");
        return s;
    }
    const json& root = *parsed;
    ReadAds(root, "ads", s.ads);
    ReadAds(root, "adNetwork", s.adNetwork);
    // Pairs each section with its control in `s`, so a new plain section needs only a row here.
    // The two ad sections are absent because ReadAds reads their controls itself.
    const std::pair<const char*, StandInControl*> plain[] = {{"analytics", &s.analytics},
                                                             {"attribution", &s.attribution},
                                                             {"social", &s.social},
                                                             {"gameServices", &s.gameServices},
                                                             {"push", &s.push},
                                                             {"share", &s.share},
                                                             {"bridge", &s.bridge},
                                                             {"remote", &s.remote},
                                                             {"localization", &s.localization}};
    for (auto [key, control] : plain)
        if (const json* sec = Section(root, key))
            ReadControl(*sec, *control);
    // These sections carry a field beyond the common control, so they are looked up a second time.
    if (const json* sec = Section(root, "social"))
        Read(*sec, "deferredAppLink", s.deferredAppLink);
    if (const json* sec = Section(root, "gameServices"))
        Read(*sec, "playerName", s.playerName);
    if (const json* sec = Section(root, "remote"))
        Read(*sec, "source", s.remoteSource);
    // The null test has to come first, as the other two conditions go through `sec`. Entries that
    // are not texts are dropped; the others keep their order.
    if (const json* sec = Section(root, "bridge");
        sec && sec->contains("installedApps") && (*sec)["installedApps"].is_array())
        for (const json& id : (*sec)["installedApps"])
            if (id.is_string())
                s.installedApps.push_back(id.get<std::string>());
    return s;
}

}  // namespace lb
