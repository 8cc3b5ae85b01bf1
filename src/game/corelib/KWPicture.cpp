/*
 * Turns a web address into a picture on the object's image, through a file cache and a worker that
 * decodes off the frame. SetPicture starts the Load coroutine, or stores it for OnEnable. Load
 * waits for a free place, submits a fetch with DecodeOnWorker as its follow-up, then shows the
 * result and ends in Finish. CancelLoad is the other way out. The static loadingCount is shared by
 * all pictures, and m_isLoading records whether this one holds a place, so a place is given back
 * once.
 */
#include "game/corelib/KWPicture.h"

#include <openssl/evp.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/device/ReplaceFile.h"
#include "engine/log/Log.h"
#include "engine/net/FetchService.h"
#include "engine/render/PictureDecoder.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace lb {

namespace {

constexpr size_t kMaxCacheNameBytes = 200;

/// The SHA-256 of `text` in lower-case hexadecimal (64 characters).
std::string HashName(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::string out;
    constexpr char kDigits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

/// A name that stays a plain file inside the cache folder.
bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxCacheNameBytes)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass as below
        // 0x20; the cast keeps non-ASCII names usable.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == '/' || c == '\\';
    });
}

/// What a fetch worker made of the fetched bytes: the picture, or why there is none.
struct DecodedPicture {
    std::shared_ptr<Sprite> sprite;
    std::string error;
    bool cacheNotWritten = false;
};

/// Decodes the fetched bytes on the fetch worker (a picture never costs a frame) and, when
/// they came from the web and decode, keeps them at `cachePath`. A cached copy that no longer
/// decodes (cut short by a crash, say) is removed, so the next load downloads it again.
FetchFollowUp DecodeOnWorker(std::shared_ptr<DecodedPicture> out, PictureDecoder* decoder,
                             std::filesystem::path cachePath, bool cached) {
    // Everything is captured by value, because the worker may still run this after Load has been
    // stopped.
    return [out, decoder, cachePath, cached](FetchOutcome& fetched,
                                             const std::atomic<bool>& cancelled) {
        if (!fetched.succeeded())
            return;
        if (!decoder) {
            out->error = "no picture decoder";
            return;
        }
        const auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(fetched.body.data()), fetched.body.size());
        out->sprite = decoder->Decode(bytes, cachePath.filename().string(), out->error, &cancelled);
        std::error_code ec;
        // A cancelled decode can also leave no sprite, so the flag is tested before the cached
        // file is judged bad and removed.
        if (!out->sprite && cached && !cancelled)
            std::filesystem::remove(cachePath, ec);
        // Only bytes that decoded reach the cache. A failed write is merely flagged: the picture
        // is still shown and Load logs the warning.
        if (out->sprite && !cached) {
            std::filesystem::create_directories(cachePath.parent_path(), ec);
            out->cacheNotWritten = !ReplaceFile(cachePath, fetched.body);
        }
        // clear() alone would keep the capacity; the encoded bytes are not needed once the sprite
        // exists.
        fetched.body.clear();
        fetched.body.shrink_to_fit();
    };
}

}  // namespace

std::filesystem::path KWPicture::CacheFolder() {
    return Engine::Get().device().persistentDataPath() / "pictures";
}

std::filesystem::path KWPicture::CachePath(const std::filesystem::path& folder,
                                           std::string_view url) {
    // "a/b.png?v=2" gives "b.png?v=2" here and "b.png" after the cut. The fallback hashes the
    // whole address, query included, so addresses without a usable name still get different files.
    std::string_view name = url.substr(url.find_last_of('/') + 1);  // npos + 1 == 0
    name = name.substr(0, name.find('?'));
    return folder / (IsSafeFileName(name) ? std::string(name) : HashName(url));
}

void KWPicture::Awake() {
    maxLoading = MaxLoadingFor(Engine::Get().device().systemMemorySize());
    m_awake = true;
}

void KWPicture::OnEnable() {
    if (_loadFunction) {
        // Moved out before the call, since Finish clears _loadFunction and must not destroy the
        // function while it runs.
        auto load = std::move(_loadFunction);
        _loadFunction = nullptr;
        load();
    }
}

void KWPicture::OnDisable() {
    if (m_isLoading)
        CancelLoad();
}

void KWPicture::SetPicture(ImageType type, const std::string& url, std::function<void()> callback) {
    if (url.empty())
        return;
    // The old coroutine is stopped first. Left running, it would resume with its own job, show the
    // old picture and let Finish release the new load's place.
    if (m_isLoading) {
        StopAllCoroutines();
        CancelLoad();
    }
    _callback = std::move(callback);
    StartIndicator();
    // The address is copied, as a deferred load runs after the caller's string may be gone.
    auto load = [this, type, url] { StartCoroutine(Load(type, url)); };
    // Until its hooks run (an inactive object, or a scene still being built) the load waits.
    if (m_awake && isActiveAndEnabled())
        load();
    else
        _loadFunction = load;
}

void KWPicture::SetPictureWithSprite(ImageType type, SpriteRef sprite) {
    Show(type, std::move(sprite));
}

void KWPicture::CancelLoad() {
    if (m_job)
        m_job->Cancel();
    m_job.reset();
    // The test makes a repeated call harmless: the shared count drops only if this picture holds a
    // place.
    if (m_isLoading) {
        m_isLoading = false;
        --loadingCount;
    }
    DestroyIndicator();
}

void KWPicture::StartIndicator() {
    GameObject* ind = indicator.get();
    if (!ind)
        return;
    ind->SetActive(true);
    // The tween loops endlessly, so the flag prevents a second one from being added to the same
    // indicator.
    if (indicatorType == IndicatorType::Rotate && !m_indicatorSpinning) {
        m_indicatorSpinning = true;
        Tweens::Rotate(ind->transform(), -360.0f, 1.0f)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    }
}

void KWPicture::DestroyIndicator() {
    if (GameObject* ind = indicator.get())
        Object::Destroy(ind);
    // The indicator serves one load: once it is destroyed, StartIndicator finds none and later
    // loads run without it.
    indicator = nullptr;
    m_indicatorSpinning = false;
}

void KWPicture::Show(ImageType type, SpriteRef sprite) {
    Image* image = gameObject()->GetComponent<Image>();
    if (!image)
        image = gameObject()->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    if (type == ImageType::Sprite2D) {
        // A 2D sprite: its own pixel size at one pixel a unit, about its centre.
        if (RectTransform* rt = rectTransform())
            rt->SetPivot({0.5f, 0.5f});
        image->SetNativeSize();
    }
}

Routine KWPicture::Load(ImageType type, std::string url) {
    // The shared limit: wait for a free place, testing again every 0.1 s.
    while (loadingCount >= maxLoading)
        co_await WaitForSecondsRealtime(0.1);
    // Nothing suspends between the limit test and this increment, so two waiting coroutines cannot
    // both take the last place.
    m_isLoading = true;
    ++loadingCount;

    // Taken before the backslashes are erased: a backslash in the last segment, ahead of any "?",
    // therefore leads to a hashed name.
    const std::filesystem::path cachePath = CachePath(CacheFolder(), url);
    std::erase(url, '\\');
    std::error_code ec;
    // With an error code instead of an exception, a missing folder or unreadable entry counts as
    // not cached and the web address is used.
    const bool cached = std::filesystem::is_regular_file(cachePath, ec);
    FetchRequest request;
    request.url = cached ? "file://" + cachePath.string() : url;
    auto decoded = std::make_shared<DecodedPicture>();
    m_job = Engine::Get().fetches().Submit(
        std::move(request),
        DecodeOnWorker(decoded, Engine::Get().pictureDecoder(), cachePath, cached));
    // A local copy keeps the job and its result alive when CancelLoad resets m_job.
    const std::shared_ptr<FetchJob> job = m_job;
    co_await WaitUntil([job] { return job->done(); });

    const std::string address =
        cached ? url + " (cached as " + cachePath.filename().string() + ")" : url;
    const FetchOutcome& result = job->result();
    // A completed transfer is reported by its status, such as "status 404"; otherwise the
    // transfer's own error text is used.
    if (!result.succeeded()) {
        Log::Warning(
            "Picture load failed: " + address + ": " +
            (result.transferred ? "status " + std::to_string(result.status) : result.error));
        Finish();
        co_return;
    }
    if (!decoded->sprite) {
        Log::Warning("unsupported file: " + address + ": " + decoded->error);
        Finish();
        co_return;
    }
    if (decoded->cacheNotWritten)
        Log::Warning("Picture cache not written: " + cachePath.filename().string());
    co_await WaitForEndOfFrame();
    _texture = std::move(decoded->sprite);
    Show(type, _texture);
    Finish();
}

void KWPicture::Finish() {
    m_job.reset();
    DestroyIndicator();
    if (m_isLoading) {
        m_isLoading = false;
        --loadingCount;
    }
    _loadFunction = nullptr;
    // Place, job and stored load are released before this, and _callback is emptied before the
    // call. The callback may thus call SetPicture again without its new load being cancelled or
    // its new callback wiped.
    if (auto callback = std::move(_callback)) {
        _callback = nullptr;
        callback();
    }
}

}  // namespace lb
