#pragma once
// SdlPictureDecoder: image files decoded with SDL_image.

#include "engine/render/PictureCheck.h"
#include "engine/render/PictureDecoder.h"

namespace lb::sdl {

/// Decodes PNG and JPEG files into RGBA, up to the size limits of PictureSize.h. Each file's
/// container is checked first (CheckPicture) and refused with the check's reason, then decoded
/// with the reader of the format found, never by SDL_image's guess. Needs no window and may
/// run on any thread.
class SdlPictureDecoder : public PictureDecoder {
public:
    /// The longest a decode may read its input; then it sees the end of the input and fails.
    static constexpr double kMaxDecodeSeconds = 5.0;

    std::shared_ptr<Sprite> Decode(std::span<const uint8_t> bytes, std::string name,
                                   std::string& error,
                                   const std::atomic<bool>* cancelled = nullptr) override;

    /// Decodes `bytes` with the reader of `format` without the container check, through the
    /// same guarded input (reads past the end see zeros and a short count, a cancel or the
    /// time limit ends the input); the result must measure `expected` when it is given.
    static std::shared_ptr<Sprite> DecodeAs(PictureFormat format, std::span<const uint8_t> bytes,
                                            std::string name, std::string& error,
                                            const std::atomic<bool>* cancelled,
                                            PictureSize expected = {});
};

}  // namespace lb::sdl
