// KWPicture against a local web server: PNG and JPEG pictures, a text posing as a picture, a
// missing address; the file cache, the deferred load, the limit and the indicator.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include <httplib.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/ui/Image.h"
#include "game/corelib/KWPicture.h"
#include "picture/HostilePictures.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

/// A `w` x `h` picture encoded as PNG or JPEG through SDL_image.
std::string EncodePicture(int w, int h, bool jpeg) {
    // RGBA32 lays the bytes out as R, G, B, A on either byte order. The red value 200 set by the
    // fill below is what the PNG test looks for in the first decoded byte; it can ask for the
    // exact value because PNG is lossless.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 90, 255));
    std::string out;
    // The encoded bytes pass through a temporary file. The process id in its name keeps test
    // processes running side by side from overwriting each other's picture.
    const std::string path = std::filesystem::temp_directory_path() /
                             ("lb-pic-" + std::to_string(::getpid()) + (jpeg ? ".jpg" : ".png"));
    if (jpeg)
        IMG_SaveJPG(s, path.c_str(), 90);
    else
        IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    // If the save failed there is no file to open, the result is empty, and the checks in SetUp
    // stop the test there.
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(path);
    return out;
}

/// A decoder that waits, off the frame thread, until released or cancelled (or 5 s pass, so
/// that a decode on the frame thread fails the test instead of hanging it).
class BlockingDecoder : public PictureDecoder {
public:
    // Runs on the thread that decodes, while the test steers it from the frame thread through the
    // atomics; the mutex guards the thread id alone. Release and timeout both end in a picture,
    // cancelling in null with an error text.
    std::shared_ptr<Sprite> Decode(std::span<const uint8_t>, std::string name, std::string& error,
                                   const std::atomic<bool>* cancelled) override {
        {
            std::lock_guard lock(mutex);
            thread = std::this_thread::get_id();
        }
        // Raised after the thread id is stored, so a test that has seen the count go up can read
        // decodingThread() and get this decode's thread.
        ++started;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release && std::chrono::steady_clock::now() < end) {
            // The flag is an optional pointer, so it is tested for null before it is read.
            if (cancelled && *cancelled) {
                sawCancel = true;
                error = "cancelled";
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // 3 x 2 matches neither served picture (24 x 16 and 30 x 20), so a width of 3 on screen
        // proves that the sprite came from this decoder.
        return Sprite::Blank(std::move(name), 3, 2, 255);
    }
    std::thread::id decodingThread() {
        std::lock_guard lock(mutex);
        return thread;
    }
    // The release flag stays set once raised: a test that wants to hold a second decode must clear
    // it before starting that load.
    std::atomic<bool> release{false}, sawCancel{false};
    std::atomic<int> started{0};
    std::mutex mutex;
    std::thread::id thread;
};

// Runs a real HTTP server on its own thread while the test thread steps the engine. Handlers count
// requests per path, which lets a test tell a download from a read of the cache, and loads that
// were held back from loads that were made.
class KWPictureTest : public test::EngineTest {
protected:
    void SetUp() override {
        m_engine->SetPictureDecoder(std::make_unique<sdl::SdlPictureDecoder>());
        m_png = EncodePicture(24, 16, false);
        m_jpeg = EncodePicture(30, 20, true);
        ASSERT_FALSE(m_png.empty());
        ASSERT_FALSE(m_jpeg.empty());
        Serve("/art/pic.png", m_png, "image/png");
        Serve("/art/photo.jpg", m_jpeg, "image/jpeg");
        Serve("/art/fake.png", "this is only text", "image/png");
        m_server.Get("/art/missing.png",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Count(req.path);
                         res.status = 404;
                     });
        // The system picks a free port. Binding here, before the thread starts, means m_port is
        // set before any address is built from it; listening blocks, so it gets the thread.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_serving = std::thread([this] { m_server.listen_after_bind(); });
        // Waits until the server runs, so that neither a test's first request nor the stop in
        // TearDown comes too early.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    void TearDown() override {
        // Stopping makes the listening call return; without it the join would wait for ever.
        m_server.stop();
        m_serving.join();
        // The count is static and outlives the test. Each load must have given its place back by
        // now; the reset keeps one failing test from taking places away from the next.
        EXPECT_EQ(KWPicture::loadingCount, 0);
        KWPicture::loadingCount = 0;
    }

    void Serve(const std::string& path, std::string body, const char* type) {
        // The body is captured by value, so the handler owns its copy for as long as the server
        // keeps the route.
        m_server.Get(path, [this, body, type](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            res.set_content(body, type);
        });
    }
    // Called on the server's threads while Hits reads on the test thread, hence the lock. The path
    // comes without its query, so a request for /art/pic.png?v=2 counts under /art/pic.png.
    void Count(const std::string& path) {
        std::lock_guard lock(m_mutex);
        ++m_hits[path];
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(m_mutex);
        // A path that was not requested reads as 0, since the map adds a zero entry for it.
        return m_hits[path];
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    KWPicture* MakePicture(const std::string& name = "picture") {
        return GameObject::CreateUI(name)->AddComponent<KWPicture>();
    }
    /// Loads `url` on a new picture and waits for its callback; the picture.
    KWPicture* LoadOnce(const std::string& url, ImageType type = ImageType::UIImage) {
        KWPicture* p = MakePicture();
        int calls = 0;
        p->SetPicture(type, url, [&] { ++calls; });
        EXPECT_TRUE(StepUntil([&] { return calls > 0; })) << url;
        // Two more frames give a wrongly repeated callback the chance to show before the count is
        // checked. The callback refers to the local counter, so it must not run after this method
        // returns.
        m_engine->StepFrames(2);
        EXPECT_EQ(calls, 1) << url;
        return p;
    }
    // Null when the object has no Image or the Image has no sprite. The pointer is borrowed from
    // the Image and is good only while the sprite is alive.
    const Sprite* Shown(KWPicture* p) {
        Image* image = p->gameObject()->GetComponent<Image>();
        return image ? image->sprite().get() : nullptr;
    }

    std::string m_png, m_jpeg;
    httplib::Server m_server;
    std::thread m_serving;
    int m_port = 0;
    std::mutex m_mutex;
    std::map<std::string, int> m_hits;
};

TEST_F(KWPictureTest, PngAndJpegAreShownAndCachedUnderTheLastSegmentBeforeTheQuery) {
    KWPicture* png = LoadOnce(Url("/art/pic.png?v=2"));
    ASSERT_NE(Shown(png), nullptr);
    EXPECT_EQ(Shown(png)->width, 24);
    EXPECT_EQ(Shown(png)->height, 16);
    EXPECT_EQ(Shown(png)->rgba[0], 200);  // red channel of the first pixel
    // Compares addresses: the picture and its Image share one sprite, not two equal copies.
    EXPECT_EQ(png->texture().get(), Shown(png));
    EXPECT_FALSE(png->isLoading());
    const auto cached = KWPicture::CacheFolder() / "pic.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(cached));
    // The size equals the served file's, as the cache keeps the downloaded bytes and not a
    // re-encoded picture.
    EXPECT_EQ(std::filesystem::file_size(cached), m_png.size());

    // A 2D sprite keeps its pixel size about its centre.
    KWPicture* jpeg = LoadOnce(Url("/art/photo.jpg"), ImageType::Sprite2D);
    ASSERT_NE(Shown(jpeg), nullptr);
    EXPECT_EQ(Shown(jpeg)->width, 30);
    EXPECT_EQ(jpeg->rectTransform()->sizeDelta(), (Vec2{30, 20}));
    EXPECT_EQ(jpeg->rectTransform()->pivot(), (Vec2{0.5f, 0.5f}));

    // The second load of the address reads the cached file: no request is made.
    KWPicture* again = LoadOnce(Url("/art/pic.png?v=2"));
    ASSERT_NE(Shown(again), nullptr);
    EXPECT_EQ(Shown(again)->width, 24);
    EXPECT_EQ(Hits("/art/pic.png"), 1);
    EXPECT_EQ(Hits("/art/photo.jpg"), 1);
}

TEST_F(KWPictureTest, ATextPosingAsAPictureAndAMissingAddressShowNothingButStillCallBack) {
    // The server sends this text with status 200 and type image/png, so the refusal has to come
    // from the bytes themselves.
    KWPicture* fake = LoadOnce(Url("/art/fake.png"));
    EXPECT_EQ(Shown(fake), nullptr);
    EXPECT_TRUE(m_engine->log().Contains("unsupported file"));
    KWPicture* missing = LoadOnce(Url("/art/missing.png"));
    EXPECT_EQ(Shown(missing), nullptr);
    EXPECT_TRUE(m_engine->log().Contains("status 404"));
    // Port 1 normally has no listener, so this load fails while connecting, without any HTTP
    // status, and must still call back once.
    KWPicture* refused = LoadOnce("http://127.0.0.1:1/none.png");
    EXPECT_EQ(Shown(refused), nullptr);
    // Nothing is cached, so a later load asks the server again.
    EXPECT_FALSE(std::filesystem::exists(KWPicture::CacheFolder() / "fake.png"));
    EXPECT_FALSE(std::filesystem::exists(KWPicture::CacheFolder() / "missing.png"));
    LoadOnce(Url("/art/fake.png"));
    EXPECT_EQ(Hits("/art/fake.png"), 2);
}

TEST_F(KWPictureTest, PicturesThatOnceHungTheDecoderAreRefusedWithTheirAddressAndReasonOnce) {
    // The bytes are copied by range because they contain zeros, at which a C string would end.
    for (const auto& [name, bytes] : test::HostilePictures())
        Serve("/bad/" + name + ".png", std::string(bytes.begin(), bytes.end()), "image/png");
    for (const auto& [name, bytes] : test::HostilePictures()) {
        // Emptied for each picture, so that the count below covers this load alone.
        m_engine->log().ClearEntries();
        KWPicture* p = LoadOnce(Url("/bad/" + name + ".png"));
        EXPECT_EQ(Shown(p), nullptr) << name;
        int refusals = 0;
        // Each match adds 1. The prefix has the colon right after the address, so it matches the
        // refusal of a download but not that of a cached copy, which puts "(cached as ...)" in
        // between.
        for (const LogEntry& e : m_engine->log().Entries())
            refusals +=
                e.text.starts_with("unsupported file: " + Url("/bad/" + name + ".png") + ": ");
        EXPECT_EQ(refusals, 1) << name;
        EXPECT_FALSE(std::filesystem::exists(KWPicture::CacheFolder() / (name + ".png"))) << name;
    }
}

TEST_F(KWPictureTest, ACachedCopyThatNoLongerDecodesIsRemovedAndDownloadedAgain) {
    std::filesystem::create_directories(KWPicture::CacheFolder());
    // Plants a broken cache file: 8 bytes of signature and 25 of IHDR make 33, and the next 8 are
    // the length and type of a chunk whose data is missing.
    std::ofstream(KWPicture::CacheFolder() / "pic.png", std::ios::binary) << m_png.substr(0, 41);
    KWPicture* stale = LoadOnce(Url("/art/pic.png"));
    EXPECT_EQ(Shown(stale), nullptr);
    EXPECT_TRUE(m_engine->log().Contains("unsupported file: " + Url("/art/pic.png") +
                                         " (cached as pic.png): PNG cut short"));
    EXPECT_FALSE(std::filesystem::exists(KWPicture::CacheFolder() / "pic.png"));
    // The load that finds the bad copy removes it and ends without a picture; it does not go on to
    // download. The next load of the address makes the request.
    EXPECT_EQ(Hits("/art/pic.png"), 0);
    KWPicture* fresh = LoadOnce(Url("/art/pic.png"));
    ASSERT_NE(Shown(fresh), nullptr);
    EXPECT_EQ(Shown(fresh)->width, 24);
    EXPECT_EQ(Hits("/art/pic.png"), 1);
}

TEST_F(KWPictureTest, DecodingRunsOffTheFrameThreadAndCancellingTheLoadCancelsIt) {
    auto owned = std::make_unique<BlockingDecoder>();
    // The engine takes ownership in the next line, so the test keeps a reference to go on steering
    // the decoder.
    BlockingDecoder& decoder = *owned;
    m_engine->SetPictureDecoder(std::move(owned));
    KWPicture* p = MakePicture();
    int calls = 0;
    p->SetPicture(ImageType::UIImage, Url("/art/pic.png"), [&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return decoder.started == 1; }));
    // The decode is held; frames go on meanwhile.
    m_engine->StepFrames(30);
    EXPECT_FALSE(decoder.release);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(decoder.decodingThread(), std::this_thread::get_id());
    decoder.release = true;
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    m_engine->StepFrames(2);
    ASSERT_NE(Shown(p), nullptr);
    EXPECT_EQ(Shown(p)->width, 3);

    // Must come before the second load, or that decode would return at once and leave nothing to
    // cancel.
    decoder.release = false;
    KWPicture* q = MakePicture();
    q->SetPicture(ImageType::UIImage, Url("/art/photo.jpg"));
    ASSERT_TRUE(StepUntil([&] { return decoder.started == 2; }));
    q->gameObject()->SetActive(false);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Sleeps without stepping the engine, so the cancel has to reach the worker without the help
    // of further frames.
    while (!decoder.sawCancel && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(decoder.sawCancel);
    // The decoder stays until the engine goes: its worker may still be returning.
}

TEST_F(KWPictureTest, AnEmptyAddressDoesNothing) {
    KWPicture* p = MakePicture();
    GameObject* spinner = GameObject::CreateUI("spinner", p->transform());
    spinner->SetActive(false);
    p->indicator = spinner;
    bool called = false;
    // An empty address gives no callback at all, unlike a failed download, which does call back.
    p->SetPicture(ImageType::UIImage, "", [&] { called = true; });
    m_engine->StepFrames(10);
    EXPECT_FALSE(called);
    EXPECT_FALSE(p->isLoading());
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_EQ(KWPicture::loadingCount, 0);
}

TEST_F(KWPictureTest, AnInactiveObjectLoadsOnceWhenItBecomesActive) {
    KWPicture* p = MakePicture();
    p->gameObject()->SetActive(false);
    int calls = 0;
    p->SetPicture(ImageType::UIImage, Url("/art/photo.jpg"), [&] { ++calls; });
    EXPECT_TRUE(p->hasDeferredLoad());
    m_engine->StepFrames(20);
    // Frames can pass faster than a request travels, so real time is allowed for one that should
    // not have been made.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Hits("/art/photo.jpg"), 0);
    p->gameObject()->SetActive(true);
    EXPECT_FALSE(p->hasDeferredLoad());
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // Switching off and on again must not repeat the load: the deferred request was used up by the
    // first activation.
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    m_engine->StepFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Hits("/art/photo.jpg"), 1);
    EXPECT_NE(Shown(p), nullptr);
}

TEST_F(KWPictureTest, DeactivatingCancelsTheLoadWithoutItsCallback) {
    KWPicture* p = MakePicture();
    bool called = false;
    p->SetPicture(ImageType::UIImage, Url("/art/pic.png"), [&] { called = true; });
    // The load takes its place in the count during SetPicture, before any frame has run, and gives
    // it back just as directly when the object is switched off.
    EXPECT_TRUE(p->isLoading());
    EXPECT_EQ(KWPicture::loadingCount, 1);
    p->gameObject()->SetActive(false);
    EXPECT_FALSE(p->isLoading());
    EXPECT_EQ(KWPicture::loadingCount, 0);
    m_engine->StepFrames(30);
    EXPECT_FALSE(called);
}

TEST_F(KWPictureTest, TheLimitFollowsTheDevicesMemoryAndHoldsLoadsBack) {
    // 899 and 900 are the two sides of the threshold: 5 loads at once below it, 8 from it on. The
    // size is set before each picture is made.
    m_engine->device().SetSystemMemorySize(899);
    EXPECT_EQ(MakePicture()->maxLoading, 5);
    m_engine->device().SetSystemMemorySize(900);
    KWPicture* p = MakePicture();
    EXPECT_EQ(p->maxLoading, 8);

    KWPicture::loadingCount = 8;  // eight loads elsewhere take every place
    int calls = 0;
    p->SetPicture(ImageType::UIImage, Url("/art/pic.png"), [&] { ++calls; });
    m_engine->StepSeconds(0.5f);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_engine->StepFrames(2);
    // A load waiting for a place does not count as loading, and the count stays as the test set
    // it.
    EXPECT_FALSE(p->isLoading());
    EXPECT_EQ(Hits("/art/pic.png"), 0);
    KWPicture::loadingCount = 7;  // one of them ends
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(Hits("/art/pic.png"), 1);
    // The load raised the count from 7 to 8 and back, so the other seven places are untouched.
    // They are cleared by hand because TearDown expects 0.
    EXPECT_EQ(KWPicture::loadingCount, 7);
    KWPicture::loadingCount = 0;
}

TEST_F(KWPictureTest, TheIndicatorSpinsWhileLoadingAndIsDestroyedAfter) {
    KWPicture* p = MakePicture();
    GameObject* spinner = GameObject::CreateUI("spinner", p->transform());
    spinner->SetActive(false);
    p->indicator = spinner;
    // A Ref reads as null once its object is gone, so it can be tested after the destruction, when
    // the raw pointer would dangle.
    const Ref<GameObject> spinnerRef = spinner;
    KWPicture::loadingCount = 8;  // hold the load back so the spin can be watched
    p->SetPicture(ImageType::UIImage, Url("/art/pic.png"));
    EXPECT_TRUE(spinner->activeSelf());
    m_engine->StepSeconds(0.25f);
    const float z = spinner->transform()->rotationZ();
    // The angle may be given as -90 or as 270; the two bounds accept either form and leave room
    // for frame rounding.
    EXPECT_TRUE(z < -60 || z > 200) << z;  // a quarter turn clockwise
    KWPicture::loadingCount = 0;
    ASSERT_TRUE(StepUntil([&] { return !p->indicator; }));
    // Destroyed objects are freed as frames run, so one more is stepped before the Ref is tested.
    m_engine->StepFrames(1);
    EXPECT_FALSE(spinnerRef);
}

TEST_F(KWPictureTest, UnsafeCacheNamesBecomeAHashInsideTheFolder) {
    const std::filesystem::path folder = "/cache";
    // Last segments that cannot serve as file names: empty, dots alone, empty before a query,
    // backslashes, a control character, 201 characters, and a zero byte, which the explicit length
    // keeps in the string.
    for (const std::string& url : std::vector<std::string>{
             "http://h/", "http://h/.", "http://h/..", "http://h/?x=1", "http://h/a\\..\\..\\b.png",
             std::string("http://h/a\tb.png"), "http://h/" + std::string(201, 'n'),
             std::string("http://h/a\0b", 11)}) {
        const auto path = KWPicture::CachePath(folder, url);
        EXPECT_EQ(path.parent_path(), folder) << url;
        const std::string name = path.filename().string();
        // The parent check alone would let ".." through, as /cache/.. also has /cache for its
        // parent. Requiring 64 hex digits, the length of a 256-bit hash, rules it out.
        EXPECT_EQ(name.size(), 64u) << url;
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos) << url;
    }
    EXPECT_EQ(KWPicture::CachePath(folder, "http://h/a?x").filename(), "a");
    // Both last segments are empty, so the hash has to take in more of the address than that
    // segment, or the two would share a cache file.
    EXPECT_NE(KWPicture::CachePath(folder, "http://h/"), KWPicture::CachePath(folder, "http://g/"));
    // 200 characters is the longest name kept as it is; the 201 in the list above is the first to
    // be hashed.
    EXPECT_EQ(KWPicture::CachePath(folder, "http://h/" + std::string(200, 'n')).filename(),
              std::string(200, 'n'));
    EXPECT_EQ(KWPicture::CachePath(folder, "file:///x/y/z.jpg?q").filename(), "z.jpg");
}

}  // namespace
}  // namespace lb
