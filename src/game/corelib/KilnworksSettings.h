#pragma once
// KilnworksSettings: the utility library's settings asset, holding the cipher keys.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lb {

/// The settings object and static access to the running engine's one instance. The asset is
/// a typed resource registered as "KilnworksSettings", or else the JSON text
/// "KilnworksSettings.json" from the resources' config folders; without either an empty
/// object stands in. Its keys are deployment secrets: they are never logged. Main thread only.
class KilnworksSettings {
public:
    /// The resource name the asset is loaded by.
    static constexpr std::string_view SettingsAssetName = "KilnworksSettings";
    /// The asset's folder and extension, for the tools that create it.
    static constexpr std::string_view SettingsPath = "Kilnworks/Resources";
    static constexpr std::string_view SettingsAssetExtension = ".asset";
    /// The text resource read when no typed asset is registered.
    static constexpr std::string_view SettingsJsonName = "KilnworksSettings.json";

    std::string rijndaelKey;             ///< AES key as its UTF-8 bytes: 16, 24 or 32 bytes
    std::string rijndaelIV;              ///< AES IV as its UTF-8 bytes: 16 bytes
    std::string xorKey;                  ///< key of the XOR scrambling, at least one character
    bool iOSEnableModules = false;       ///< iOS build setting
    bool iOSFlagObjC = false;            ///< iOS build setting
    bool iOSFrameworkSqlite3 = false;    ///< iOS build setting
    bool iOSFrameworkLibZ = false;       ///< iOS build setting
    bool iOSBitcodeDisable = false;      ///< iOS build setting
    std::string facebookPictureBaseURL;  ///< base address of the profile-picture service

    /// The settings of a JSON object whose known members (the field names) have the right
    /// types; nullopt for anything else. Unknown members are ignored.
    static std::optional<KilnworksSettings> FromJson(std::string_view text);

    /// The held instance; loads the asset when none is held yet; null when there is none.
    static std::shared_ptr<KilnworksSettings> NullableInstance();
    /// The held instance, an empty one created and held when there is no asset.
    static std::shared_ptr<KilnworksSettings> Instance();

    static std::string RijndaelKey();
    /// Stores the value and calls the change callbacks when it differs from the held one.
    static void SetRijndaelKey(std::string value);
    static std::string RijndaelIV();
    static void SetRijndaelIV(std::string value);
    static std::string XorKey();
    static void SetXorKey(std::string value);
    static bool IOSEnableModules();
    static void SetIOSEnableModules(bool value);
    static bool IOSFlagObjC();
    static void SetIOSFlagObjC(bool value);
    static bool IOSFrameworkSqlite3();
    static void SetIOSFrameworkSqlite3(bool value);
    static bool IOSFrameworkLibZ();
    static void SetIOSFrameworkLibZ(bool value);
    static bool IOSBitCodeDisabled();
    static void SetIOSBitCodeDisabled(bool value);
    static std::string FacebookPictureBaseURL();
    static void SetFacebookPictureBaseURL(std::string value);

    /// A callback called after a property changes.
    using ChangeCallback = std::function<void()>;
    /// Identifies one registration.
    using CallbackId = uint64_t;
    /// Appends `callback`; registering the same function twice makes it run twice.
    static CallbackId RegisterChangeEventCallback(ChangeCallback callback);
    /// Removes that registration (nothing for an unknown id).
    static void UnregisterChangeEventCallback(CallbackId id);
};

}  // namespace lb
