/*
 * Decodes a PNG or JPEG held in memory into an RGBA sprite. Decode checks the container first and
 * passes the format and declared size to DecodeAs, which runs SDL_image on a guarded in-memory
 * input and compares the result's size. The guards act only when the decoder reads, which is where
 * a cancel or the deadline is noticed. Failures return null with the reason in `error`.
 */
#include "engine/platform/sdl/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace lb::sdl {

namespace {

using Clock = std::chrono::steady_clock;

/// One decode's input, read through SDL_RWops with the guards SDL_image's readers need: its
/// PNG reader ignores a short read and would take its last buffer again for ever, so every
/// byte past the end reads as zero (on which the PNG library fails at once); a cancel or the
/// time limit ends the input, so a decode that misbehaves finishes soon.
struct GuardedInput {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    const std::atomic<bool>* cancelled = nullptr;
    Clock::time_point deadline;
    // Once set it stays set, so every later read fails too, and DecodeAs reports it as the error.
    const char* stopped = nullptr;  // why the input ended early
};

GuardedInput& InputOf(SDL_RWops* rw) {
    return *static_cast<GuardedInput*>(rw->hidden.unknown.data1);
}

// Returns whole elements, as SDL expects, though a partial one is still copied and passed: with 10
// bytes left, a read of 3 elements of 4 bytes copies 10, zeroes the last 2 and returns 2.
size_t GuardedRead(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
    GuardedInput& in = InputOf(rw);
    // The division rejects a pair whose product would overflow and make `wanted` too small.
    if (size == 0 || count == 0 || count > SIZE_MAX / size)
        return 0;
    const size_t wanted = size * count;
    // Cleared before the stop checks, so a refused read also leaves zeros rather than old data in
    // the decoder's buffer.
    std::memset(ptr, 0, wanted);
    if (!in.stopped && in.cancelled && in.cancelled->load(std::memory_order_relaxed))
        in.stopped = "cancelled";
    if (!in.stopped && Clock::now() > in.deadline)
        in.stopped = "the decoder took too long";
    if (in.stopped)
        return 0;
    const size_t n = std::min(wanted, in.bytes.size() - in.at);
    std::memcpy(ptr, in.bytes.data() + in.at, n);
    in.at += n;
    return n / size;
}

Sint64 GuardedSize(SDL_RWops* rw) {
    return Sint64(InputOf(rw).bytes.size());
}

Sint64 GuardedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    GuardedInput& in = InputOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Sint64(in.at)
                                                : Sint64(in.bytes.size());
    const Sint64 to = base + offset;
    // Seeking exactly to the end is allowed. Keeping `at` within the size is what stops the
    // subtraction in GuardedRead from wrapping around.
    if (to < 0 || to > Sint64(in.bytes.size()))
        return SDL_SetError("seek outside the picture");
    in.at = size_t(to);
    return to;
}

size_t GuardedWrite(SDL_RWops*, const void*, size_t, size_t) {
    return 0;
}

// Frees only the SDL_RWops; the input it points to is a local of DecodeAs.
int GuardedClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

/// `surface` converted to an RGBA sprite named `name`; frees `surface`.
std::shared_ptr<Sprite> ToSprite(SDL_Surface* surface, std::string name, std::string& error) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is the layout
    // copied into the sprite.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    auto sprite = Sprite::Blank(std::move(name), rgba->w, rgba->h);
    const size_t rowBytes = size_t(rgba->w) * 4;
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row may be padded: a width of 3 needs 12 bytes, while
    // the pitch may be larger.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(sprite->rgba.data() + size_t(y) * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> SdlPictureDecoder::Decode(std::span<const uint8_t> bytes, std::string name,
                                                  std::string& error,
                                                  const std::atomic<bool>* cancelled) {
    if (bytes.empty()) {
        error = "no data";
        return nullptr;
    }
    const PictureCheck check = CheckPicture(bytes);
    if (!check.ok()) {
        error = check.error;
        return nullptr;
    }
    return DecodeAs(check.format, bytes, std::move(name), error, cancelled, check.size);
}

std::shared_ptr<Sprite> SdlPictureDecoder::DecodeAs(PictureFormat format,
                                                    std::span<const uint8_t> bytes,
                                                    std::string name, std::string& error,
                                                    const std::atomic<bool>* cancelled,
                                                    PictureSize expected) {
    if (format == PictureFormat::None) {
        error = "not a PNG or JPEG picture";
        return nullptr;
    }
    GuardedInput input;
    input.bytes = bytes;
    input.cancelled = cancelled;
    input.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(kMaxDecodeSeconds));
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // A pointer to a local is enough, as `rw` is closed before this function returns.
    rw->hidden.unknown.data1 = &input;
    rw->size = GuardedSize;
    rw->seek = GuardedSeek;
    rw->read = GuardedRead;
    rw->write = GuardedWrite;
    rw->close = GuardedClose;
    SDL_Surface* loaded = format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The format-specific loaders leave the source open, so it is closed here whether or not they
    // succeeded.
    SDL_RWclose(rw);
    // Tested before `loaded`, so that a cancel or timeout is reported as such and not as a
    // decoding error; `loaded` may be null here, which SDL_FreeSurface accepts.
    if (input.stopped) {
        // What the decoder made of an input cut short is not the picture.
        SDL_FreeSurface(loaded);
        error = input.stopped;
        return nullptr;
    }
    if (!loaded) {
        const char* why = IMG_GetError();
        error = std::string(format == PictureFormat::Png ? "PNG" : "JPEG") +
                " not decoded: " + (why && *why ? why : "unknown error");
        return nullptr;
    }
    // An expected width of 0 means no size was given and skips the comparison.
    if (expected.width &&
        (uint32_t(loaded->w) != expected.width || uint32_t(loaded->h) != expected.height)) {
        error = "decoded " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) +
                ", not the declared " + std::to_string(expected.width) + " x " +
                std::to_string(expected.height);
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return ToSprite(loaded, std::move(name), error);
}

}  // namespace lb::sdl
