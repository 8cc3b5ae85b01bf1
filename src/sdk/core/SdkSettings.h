#pragma once
// SdkSettings: how the desktop stand-ins behave, read from <data dir>/sdk.json at start-up.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/StandInControl.h"

namespace lb {

/// Settings of the ad stand-ins (both networks).
struct AdStandInSettings {
    StandInControl control;
    /// Seconds of real time an ad takes to load (and the second network to start).
    double loadSeconds = 0.5;
    /// Seconds of real time the mediation SDK takes to start (plus `slowSeconds`).
    double startSeconds = 0.05;
    /// Share of loads that deliver an ad, 0 to 1; the rest fail with "no fill".
    double fill = 1.0;
    /// Showing a ready interstitial fails (the display-failed notification).
    bool failDisplay = false;
    /// Revenue reported for each impression, in US dollars.
    double revenue = 0.0;
    /// "phone" or "tablet" pretends that device; empty: judged by the screen's shape.
    std::string device;
    /// Native ads: the main picture's size in pixels (0: the ad's own picture), and whether
    /// they carry an icon.
    int imageWidth = 0;
    int imageHeight = 0;
    bool icon = true;
};

/// Every stand-in's settings. Members missing from the file keep these defaults.
struct SdkSettings {
    AdStandInSettings ads;
    AdStandInSettings adNetwork;
    StandInControl analytics;
    StandInControl attribution;
    StandInControl social;
    /// The deferred app link the social network answers with (empty: none).
    std::string deferredAppLink;
    StandInControl gameServices;
    /// The name of the local game-services profile.
    std::string playerName = "Player";
    /// The game's listing on the game-services console ("gameservices.json"): each
    /// achievement's id and name in the listing's order, and the leaderboards' names by id.
    std::vector<std::pair<std::string, std::string>> achievements;
    std::map<std::string, std::string> leaderboardNames;
    StandInControl push;
    StandInControl share;
    StandInControl bridge;
    /// Package ids the device bridge reports as installed.
    std::vector<std::string> installedApps;
    StandInControl remote;
    /// Where remote settings come from: a JSON file's path or an http:// address; empty: none.
    std::string remoteSource;
    StandInControl localization;

    /// Settings from a JSON text; a malformed text is logged and gives the defaults, a member
    /// of the wrong type keeps its default.
    static SdkSettings FromJson(std::string_view text);
    /// Settings from "sdk.json" in the engine's config folders (<data dir>/config first);
    /// the defaults without one.
    static SdkSettings LoadConfigured();
    static constexpr const char* kFileName = "sdk.json";
    static constexpr const char* kListingFileName = "gameservices.json";
    /// Reads the console's listing: {"leaderboards":{ID:NAME},"achievements":[{"id":ID,
    /// "name":NAME}]}; malformed entries are skipped (logged).
    void ReadGameServicesListing(std::string_view text);
};

}  // namespace lb
