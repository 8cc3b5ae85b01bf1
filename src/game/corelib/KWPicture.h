#pragma once
// KWPicture: a picture downloaded from a web address, kept in a file cache and shown on the
// object's image, with an optional spinning indicator and a shared limit on parallel loads.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace lb {

class FetchJob;
class GameObject;
class Image;

/// Where a picture is shown: the object's UI image stretched over its rectangle, or as a 2D
/// sprite at its own pixel size (1 pixel a unit) about its centre.
enum class ImageType { UIImage = 0, Sprite2D = 1 };

/// How the loading indicator moves.
enum class IndicatorType { Rotate = 0 };

/// A picture and the image that shows it.
struct TextureWithImage {
    SpriteRef m_texture;
    Ref<Image> m_image;
    TextureWithImage(SpriteRef texture, Image* image)
        : m_texture(std::move(texture)), m_image(image) {}
};

/// Loads pictures from http://, https:// or file:// addresses. A downloaded picture is kept in
/// the cache folder under its address's last segment (cut at "?"); from then on that file is
/// read instead of the address. A name that could leave the folder or clash with nothing
/// sensible (empty, ".", "..", separators, control characters, over 200 bytes) is replaced
/// by a hash of the address.
class KWPicture : public Component {
public:
    /// The loading indicator, set in the layout (none: no indicator).
    Ref<GameObject> indicator;
    IndicatorType indicatorType = IndicatorType::Rotate;

    /// Loads in progress across all pictures.
    static inline int loadingCount = 0;
    /// The parallel-load limit: 5 on devices with less than 900 MB of memory, else 8.
    int maxLoading = 8;

    /// Loads the picture at `url` and shows it; `callback` runs once when the load ends,
    /// whatever its outcome. An empty url does nothing. On an inactive object the load waits
    /// until the object becomes active. A load still in progress is cancelled first.
    void SetPicture(ImageType type, const std::string& url, std::function<void()> callback = {});
    /// Shows `sprite` at once.
    void SetPictureWithSprite(ImageType type, SpriteRef sprite);
    /// Ends the current load's bookkeeping: the count, the flag, the indicator. Its callback is
    /// not called.
    void CancelLoad();

    bool isLoading() const { return m_isLoading; }
    /// A load is stored until the object becomes active.
    bool hasDeferredLoad() const { return bool(_loadFunction); }
    /// The last picture this component made.
    const SpriteRef& texture() const { return _texture; }

    /// The cache file of `url` in `folder`.
    static std::filesystem::path CachePath(const std::filesystem::path& folder,
                                           std::string_view url);
    /// The cache folder: "pictures" in the persistent data folder.
    static std::filesystem::path CacheFolder();
    /// The parallel-load limit for a device with `memoryMB` of memory.
    static int MaxLoadingFor(int memoryMB) { return memoryMB < 900 ? 5 : 8; }

    /// Sets the limit from the device's memory.
    void Awake() override;
    /// Runs a deferred load.
    void OnEnable() override;
    /// Cancels a load in progress.
    void OnDisable() override;

private:
    Routine Load(ImageType type, std::string url);
    void StartIndicator();
    void DestroyIndicator();
    void Show(ImageType type, SpriteRef sprite);
    void Finish();

    SpriteRef _texture;
    std::function<void()> _callback;
    std::function<void()> _loadFunction;
    bool m_isLoading = false;
    bool m_indicatorSpinning = false;
    bool m_awake = false;
    std::shared_ptr<FetchJob> m_job;
};

}  // namespace lb
