/*
 * Turns the engine's scenes into frames on the SDL renderer and reads frames back as pixels. Each
 * run of Render builds a draw list into m_list and compares it with m_shown, the list last drawn;
 * the outcome is a skipped, partial or whole draw, after which the two lists swap. m_shownValid
 * guards that comparison: code that changes the render target or drops the drawer's caches outside
 * Render clears it. Captures reuse the same drawer, either on the window's target or on one made
 * for the picture. The drawing scale is shared with the text measurer, so measured and drawn text
 * agree.
 */
#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/DrawListRenderer.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/GpuPainter.h"
#include "engine/platform/sdl/PngEncoder.h"
#include "engine/platform/sdl/SdlTextMeasurer.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/UiDrawList.h"

namespace lb::sdl {

// The painter takes a reference to *m_fonts, so m_fonts has to be declared, and thereby
// constructed, before m_drawer. The scale lives behind a shared pointer because the measurer
// outlives no fixed owner: both sides hold it, and a write after a draw reaches the next
// measurement.
SdlRenderBackend::SdlRenderBackend(std::shared_ptr<SdlVideo> video, std::string_view language,
                                   const Assets* assets)
    : m_video(std::move(video)),
      m_fonts(std::make_shared<FontLibrary>(language, assets)),
      m_drawer(std::make_unique<DrawListRenderer>(MakePainter(*m_video, *m_fonts))),
      m_pixelsPerUnit(std::make_shared<float>(Viewport{m_video->OutputSize()}.scale())),
      m_textureGeneration(m_video->textureGeneration()) {
    auto measurer = std::make_unique<SdlTextMeasurer>(m_fonts, m_pixelsPerUnit);
    // Ownership moves to TextMeasurer on the next line; this raw pointer is kept only so that the
    // destructor can recognise its own measurer.
    m_measurer = measurer.get();
    TextMeasurer::Install(std::move(measurer));
}

SdlRenderBackend::~SdlRenderBackend() {
    // Another measurer may have been installed since, for example by a later backend; that one
    // must stay.
    if (&TextMeasurer::Current() == m_measurer)
        TextMeasurer::Install(nullptr);
}

const Viewport& SdlRenderBackend::viewport() const {
    return m_drawer->viewport();
}

void SdlRenderBackend::UseGpuPainter() {
    m_drawer = std::make_unique<DrawListRenderer>(
        std::make_unique<GpuPainter>(m_video->renderer(), *m_fonts));
    // The new drawer has drawn nothing yet, so the next Render must not skip or draw partially on
    // the strength of the old one's frame.
    m_shownValid = false;
}

// Drops the drawer's caches once per loss of textures. Drawing paths call it before they draw,
// since cached textures from an older generation no longer hold their pictures.
void SdlRenderBackend::SyncTextures() {
    if (m_video->textureGeneration() == m_textureGeneration)
        return;
    m_textureGeneration = m_video->textureGeneration();
    m_drawer->ClearCaches();
}

size_t SdlRenderBackend::ReleaseCaches() {
    m_shownValid = false;
    return m_drawer->ReleaseCaches();
}

void SdlRenderBackend::BuildFrame(Engine& engine) {
    BuildDrawList(engine, m_list);
    m_shapes.Mark(m_list, Time::frameCount());
}

void SdlRenderBackend::Render(Engine& engine) {
    BuildFrame(engine);
    const Vec2 size = m_video->OutputSize();
    // Taking the request also clears it, so it is read once into a local: both conditions below
    // need the same answer.
    const bool redraw = m_video->TakeRedrawRequest();
    // A frame that would draw what the window already shows is neither drawn nor shown.
    if (m_shownValid && !redraw && size == m_shownSize &&
        m_video->textureGeneration() == m_textureGeneration && m_list == m_shown) {
        m_lastFrameDrawn = false;
        m_lastFramePartial = false;
        return;
    }
    SyncTextures();
    // Where the window keeps what it shows (the software renderer's surface), only what
    // changed is drawn and shown again; DrawChanges draws the whole frame itself when that
    // is not possible or not cheaper.
    bool partial = false;
    if (m_shownValid && !redraw && size == m_shownSize &&
        m_video->textureGeneration() == m_textureGeneration) {
        partial = m_drawer->DrawChanges(m_list, m_shown, size, m_dirty);
    } else {
        m_drawer->Draw(m_list, size);
    }
    *m_pixelsPerUnit = m_drawer->viewport().scale();
    // The scale stored just above comes from the viewport that this draw set up, so text measured
    // for the next frame uses it.
    m_drawer->EndFrame();
    if (m_present) {
        if (partial)
            m_video->PresentRects(m_dirty);
        else
            m_video->Present();
    }
    m_lastFrameDrawn = true;
    m_lastFramePartial = partial;
    // The shown list is kept; the older one's storage is reused by the next build.
    std::swap(m_list, m_shown);
    m_shownSize = size;
    m_shownValid = true;
}

void SdlRenderBackend::DrawFrame(const DrawList& list) {
    SyncTextures();
    m_drawer->Draw(list, m_video->OutputSize());
    *m_pixelsPerUnit = m_drawer->viewport().scale();
    // The target no longer holds what was last shown.
    m_shownValid = false;
}

std::optional<CapturedImage> SdlRenderBackend::ReadPixels() {
    const Vec2 size = m_video->OutputSize();
    CapturedImage image;
    image.width = int(size.x);
    image.height = int(size.y);
    // A size query that failed without a memory surface gives 0 x 0 and ends here too.
    if (image.width <= 0 || image.height <= 0)
        return std::nullopt;
    // Three bytes per pixel and no row padding, matching the pitch of width * 3 below: 540 x 960
    // needs 1,555,200 bytes. The casts keep the product out of int range limits.
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    if (SDL_RenderReadPixels(m_video->renderer(), nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(),
                             image.width * 3) != 0) {
        Log::Error(std::string("Screen capture failed: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

// SDL does not promise the target's contents after a present, so the frame is drawn again before
// it is read. Without an engine the target is read as it stands. DrawFrame clears m_shownValid,
// which makes the next Render draw the whole frame.
std::optional<CapturedImage> SdlRenderBackend::CaptureFrame() {
    if (Engine::Exists()) {
        BuildFrame(Engine::Get());
        DrawFrame(m_list);
    }
    return ReadPixels();
}

// Leaves m_pixelsPerUnit and m_shownValid alone: text is still measured at the window's scale, and
// the window's last frame still counts as shown.
std::shared_ptr<Sprite> SdlRenderBackend::RenderToPicture(const DrawList& list, int width,
                                                          int height) {
    // Bounds the memory as well as the arithmetic: at 8192 x 8192 the four-byte pixels take
    // 268,435,456 bytes, and width * 4 stays well within an int.
    constexpr int kLargest = 8192;
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) {
        Log::Error("Off-screen render: the size is out of range");
        return nullptr;
    }
    // A painter that draws onto surfaces draws onto one of its own, else a texture target.
    if (SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        std::shared_ptr<Sprite> picture;
        // A false answer means the painter cannot use a surface; picture then stays null and the
        // texture path below takes over.
        if (m_drawer->painter().DrawOnto(surface)) {
            SyncTextures();
            m_drawer->Draw(list, {float(width), float(height)});
            // The painter must let go of the surface before it is freed below.
            m_drawer->painter().DrawOnto(nullptr);
            picture = Sprite::Blank("Capture", width, height);
            // Reorders the channels into R, G, B, A bytes. The source uses the surface's own
            // pitch, which may include padding, while the sprite's rows are tightly packed.
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_RGBA32, picture->rgba.data(),
                              width * 4);
        }
        SDL_FreeSurface(surface);
        if (picture)
            return picture;
    }
    SDL_Renderer* renderer = m_video->renderer();
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        Log::Error(std::string("Off-screen render: no render target: ") + SDL_GetError());
        return nullptr;
    }
    // Remembered so that the window's target, or whichever one was set, is put back before the
    // texture is destroyed.
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    std::shared_ptr<Sprite> picture;
    if (SDL_SetRenderTarget(renderer, target) == 0) {
        SyncTextures();
        m_drawer->Draw(list, {float(width), float(height)});
        picture = Sprite::Blank("Capture", width, height);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->rgba.data(),
                                 width * 4) != 0) {
            Log::Error(std::string("Off-screen render: reading failed: ") + SDL_GetError());
            // A failed read returns null instead of a blank picture that looks like a result.
            picture.reset();
        }
    } else {
        Log::Error(std::string("Off-screen render: the target is refused: ") + SDL_GetError());
    }
    SDL_SetRenderTarget(renderer, screen);
    SDL_DestroyTexture(target);
    return picture;
}

std::optional<std::vector<uint8_t>> SdlRenderBackend::EncodePng(const CapturedImage& image) {
    // The encoder gets only a pointer and the size, so a buffer shorter than width * height * 3 is
    // turned away here; a longer one is accepted and its tail ignored.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() < size_t(image.width) * size_t(image.height) * 3)
        return std::nullopt;
    auto bytes = EncodeRgbPng(image.rgb.data(), image.width, image.height);
    if (!bytes)
        Log::Error("PNG encoding failed");
    return bytes;
}

}  // namespace lb::sdl
