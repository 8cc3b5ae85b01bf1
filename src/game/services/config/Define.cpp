/*
 * Builds the configuration from a JSON text, starting from the struct's defaults and overwriting
 * only the members that pass their type check. ConfigManager calls Load in its Awake and keeps the
 * result; Get then hands out that kept object, so lookups do not read the file again. The three
 * readers, for a single text, a list of six and a list of free length, share one rule: the output
 * stays untouched unless the whole value is valid.
 */
#include "game/services/config/Define.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/corelib/SafeJson.h"
#include "game/services/config/ConfigManager.h"

namespace lb {

namespace {

// A null member returns without a log, so leaving a key out is a normal way to keep its default;
// only a wrong type is reported.
void ReadText(const nlohmann::json& root, const char* key, std::string& out) {
    const nlohmann::json* v = JsonMember(root, key);
    if (!v)
        return;
    if (v->is_string())
        out = v->get<std::string>();
    else
        Log::Error(std::string("define.json: not a text: ") + key);
}

void ReadList(const nlohmann::json& root, const char* key, std::array<std::string, 6>& out) {
    const nlohmann::json* v = JsonMember(root, key);
    if (!v)
        return;
    // Entries are used by position, so a list of five or seven is refused as a whole rather than
    // padded or cut.
    if (!v->is_array() || v->size() != out.size()) {
        Log::Error(std::string("define.json: not a list of 6 texts: ") + key);
        return;
    }
    // Filled aside and moved out only after the sixth entry passes: a number at index 3 leaves all
    // six defaults, not three new ids followed by three old ones.
    std::array<std::string, 6> read;
    for (size_t i = 0; i < out.size(); ++i) {
        if (!(*v)[i].is_string()) {
            Log::Error(std::string("define.json: not a list of 6 texts: ") + key);
            return;
        }
        read[i] = (*v)[i].get<std::string>();
    }
    out = std::move(read);
}

void ReadTexts(const nlohmann::json& root, const char* key, std::vector<std::string>& out) {
    const nlohmann::json* v = JsonMember(root, key);
    if (!v)
        return;
    std::vector<std::string> read;
    for (size_t i = 0; v->is_array() && i < v->size(); ++i)
        if ((*v)[i].is_string())
            read.push_back((*v)[i].get<std::string>());
    // The loop skips entries that are not texts, so a size mismatch reveals them: ["a", 5] reads 1
    // of 2 and is refused. An empty array is refused too, which keeps the default list.
    if (!v->is_array() || read.size() != v->size() || read.empty()) {
        Log::Error(std::string("define.json: not a list of texts: ") + key);
        return;
    }
    out = std::move(read);
}

}  // namespace

Define Define::FromJson(std::string_view text) {
    Define d;
    auto parsed = ParseJsonSafe(text);
    if (!parsed || !parsed->is_object()) {
        Log::Error("define.json: not a JSON object; using the built-in placeholders");
        return d;
    }
    const nlohmann::json& j = *parsed;
    ReadText(j, "FACEBOOK_LIKE_URL", d.FACEBOOK_LIKE_URL);
    ReadText(j, "TermsOfService", d.TermsOfService);
    ReadText(j, "PrivacyPolicy", d.PrivacyPolicy);
    ReadText(j, "ONE_LINK", d.ONE_LINK);
    ReadText(j, "EMAIL_URL", d.EMAIL_URL);
    ReadText(j, "FACEBOOK_PACKAGE_ID", d.FACEBOOK_PACKAGE_ID);
    ReadText(j, "ONE_SIGNAL_ID", d.ONE_SIGNAL_ID);
    ReadText(j, "GOOGLE_PROJECT_ID", d.GOOGLE_PROJECT_ID);
    ReadText(j, "LEADERBOARD_ID", d.LEADERBOARD_ID);
    ReadText(j, "AdMobAppId", d.AdMobAppId);
    ReadText(j, "AdMobSmallBannerKey", d.AdMobSmallBannerKey);
    ReadText(j, "AdMobNativeKey", d.AdMobNativeKey);
    ReadText(j, "ApplovinSdkKey", d.ApplovinSdkKey);
    ReadText(j, "ApplovinBannerKey", d.ApplovinBannerKey);
    ReadText(j, "ApplovinIntVideoKey", d.ApplovinIntVideoKey);
    ReadText(j, "ApplovinIntLightKey", d.ApplovinIntLightKey);
    ReadText(j, "ReviewUrl", d.ReviewUrl);
    ReadText(j, "MOREGAME_URL", d.MOREGAME_URL);
    ReadText(j, "MAP_SERVER_URL", d.MAP_SERVER_URL);
    ReadText(j, "STAGES_URL", d.STAGES_URL);
    ReadText(j, "AdPlatformName", d.AdPlatformName);
    ReadTexts(j, "CrossBannerUrls", d.CrossBannerUrls);
    ReadTexts(j, "CrossBannerPictureUrls", d.CrossBannerPictureUrls);
    ReadTexts(j, "SupporterPictureUrls", d.SupporterPictureUrls);
    ReadList(j, "AchieveGamePlay", d.AchieveGamePlay);
    ReadList(j, "AchieveQuest", d.AchieveQuest);
    ReadList(j, "AchieveNewRecord", d.AchieveNewRecord);
    ReadList(j, "AchieveMilestone", d.AchieveMilestone);
    return d;
}

Define Define::Load() {
    auto text = Resources::LoadText(kConfigFile);
    if (!text) {
        Log::Warning("define.json not found; using the built-in placeholders");
        return Define{};
    }
    return FromJson(*text);
}

const Define& Define::Get() {
    // While the app quits no manager is created any more: the built-in placeholders answer.
    static const Define placeholders;
    // The result refers to the manager's own member, so it must not be kept beyond the manager's
    // life; copy a value that has to last longer.
    const ConfigManager* config = ConfigManager::Instance();
    return config ? config->define() : placeholders;
}

std::string Define::ShareText() const {
    return std::string(SHARE_TEXT) + ONE_LINK;
}

std::string Define::GameOverShareText(int score) const {
    std::string text = std::string(SHARE_GAMEOVER_TEXT) + ONE_LINK;
    // Only the first "{0}" is replaced, and 3 is its length: a score of 1200 turns "My Score
    // {0}!!!!!" into "My Score 1200!!!!!". The fixed text comes first, so its marker is found
    // before anything in the link.
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(score));
    return text;
}

}  // namespace lb
