#pragma once
// Define: the game's fixed texts and its deployment configuration (links and identifiers).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

/// Texts fixed in the game, and the addresses, identifiers and keys of the outside services,
/// which come from the deployment's configuration file "define.json" (see README) with safe
/// placeholder defaults.
struct Define {
    /// The configuration file read at start-up, from the config folders.
    static constexpr const char* kConfigFile = "define.json";

    static constexpr std::string_view GameTitle = "Lustre Blocks";
    static constexpr std::string_view EMAIL_TITLE = "Support Mail";
    static constexpr std::string_view EMAIL_TEXT = "Descript Issue(Lustre Blocks) :";
    static constexpr std::string_view SHARE_TEXT = "Play Lustre Blocks!!!! \nDownLoad : ";
    static constexpr std::string_view SHARE_GAMEOVER_TEXT = "My Score {0}!!!!! \nDownLoad : ";
    /// Completion counts paired by position with the three achievement lists.
    static constexpr std::array<int, 6> CompleteAchieveCount = {1, 3, 5, 10, 50, 100};

    // Deployment values (the defaults are placeholders of the right form).
    std::string FACEBOOK_LIKE_URL = "https://example.com/lustre-blocks/social";
    std::string TermsOfService = "https://example.com/lustre-blocks/terms";
    std::string PrivacyPolicy = "https://example.com/lustre-blocks/privacy";
    std::string ONE_LINK = "https://example.com/lustre-blocks/get";
    std::string EMAIL_URL = "support@example.com";
    /// The social network's own Android app, looked for among the installed packages.
    std::string FACEBOOK_PACKAGE_ID = "com.facebook.katana";
    /// Push service application id: a UUID.
    std::string ONE_SIGNAL_ID = "00000000-0000-0000-0000-000000000000";
    /// Push sender's project number: 12 digits.
    std::string GOOGLE_PROJECT_ID = "000000000000";
    /// Leaderboard id: 18 characters.
    std::string LEADERBOARD_ID = "CgkIplaceholderL01";
    std::string AdMobAppId = "ca-app-pub-0000000000000000~0000000000";
    std::string AdMobSmallBannerKey = "ca-app-pub-0000000000000000/0000000001";
    std::string AdMobNativeKey = "ca-app-pub-0000000000000000/0000000002";
    /// Mediation SDK key: 86 characters of letters, digits, '_' and '-'.
    std::string ApplovinSdkKey =
        "placeholder-applovin-sdk-key-000000000000000000000000000000000000000000000000000000000";
    /// Mediation unit ids: 16 hexadecimal digits.
    std::string ApplovinBannerKey = "0000000000000001";
    std::string ApplovinIntVideoKey = "0000000000000002";
    std::string ApplovinIntLightKey = "0000000000000003";
    std::string ReviewUrl = "market://details?id=com.example.lustreblocks";
    std::string MOREGAME_URL = "https://example.com/store/apps/dev?id=0000000000000000000";
    /// The mediation platform's name in the paid-impression event.
    std::string AdPlatformName = "AppLovin";
    /// Store pages of the maker's other games, in the order of the cross-promotion pictures.
    std::vector<std::string> CrossBannerUrls = {
        "https://example.com/store/apps/details?id=com.example.sapphiredrift",
        "https://example.com/store/apps/details?id=com.example.amethyststeps",
        "https://example.com/store/apps/details?id=com.example.emeraldisles"};
    /// Addresses of pictures that replace the drawn ones when they load: the cross-promotion
    /// banner's, by the same index as CrossBannerUrls, and the supporters' portraits, in card
    /// order. An empty or missing entry keeps the drawn picture.
    std::vector<std::string> CrossBannerPictureUrls;
    std::vector<std::string> SupporterPictureUrls;
    /// The development map server the editor uploads layouts to (scheme, host and port).
    std::string MAP_SERVER_URL = "http://127.0.0.1:8787";
    /// A development map server whose maps the game plays instead of the shipped ones ("":
    /// the shipped maps only; --stages-url overrides it).
    std::string STAGES_URL;
    /// Achievement ids (18 characters each), in order of rising count.
    std::array<std::string, 6> AchieveGamePlay = {"CgkIplaceholderG01", "CgkIplaceholderG02",
                                                  "CgkIplaceholderG03", "CgkIplaceholderG04",
                                                  "CgkIplaceholderG05", "CgkIplaceholderG06"};
    std::array<std::string, 6> AchieveQuest = {"CgkIplaceholderQ01", "CgkIplaceholderQ02",
                                               "CgkIplaceholderQ03", "CgkIplaceholderQ04",
                                               "CgkIplaceholderQ05", "CgkIplaceholderQ06"};
    std::array<std::string, 6> AchieveNewRecord = {"CgkIplaceholderR01", "CgkIplaceholderR02",
                                                   "CgkIplaceholderR03", "CgkIplaceholderR04",
                                                   "CgkIplaceholderR05", "CgkIplaceholderR06"};
    /// The play achievements the game reports, in this order: the first clear, the first
    /// combo, three lines at once, and scores of 1,000, 10,000 and 50,000.
    std::array<std::string, 6> AchieveMilestone = {"CgkIplaceholderM01", "CgkIplaceholderM02",
                                                   "CgkIplaceholderM03", "CgkIplaceholderM04",
                                                   "CgkIplaceholderM05", "CgkIplaceholderM06"};

    /// The defaults overridden by the members of a JSON object text. A member of the wrong
    /// type is logged and keeps its default; text that is not a JSON object is logged and
    /// gives the defaults.
    static Define FromJson(std::string_view text);
    /// FromJson of the configuration file; the defaults (and a warning) when it is absent.
    static Define Load();
    /// The live values (held by the ConfigManager instance); the built-in placeholders once
    /// the app is quitting and no instance is left.
    static const Define& Get();

    /// The main screen's share message: SHARE_TEXT followed by ONE_LINK.
    std::string ShareText() const;
    /// The game-over share message: ONE_LINK appended, then {0} replaced by `score`.
    std::string GameOverShareText(int score) const;
};

}  // namespace lb
