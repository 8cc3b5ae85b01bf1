#pragma once
// PngEncoder: RGB pixels as PNG bytes, quickly: screenshots are taken while the game runs.

#include <cstdint>
#include <optional>
#include <vector>

namespace lb::sdl {

/// The `width` x `height` RGB24 picture at `rgb` (rows from the top, `width * 3` bytes each)
/// as a PNG file's bytes; none when compression fails. Fast compression (zlib level 1, no
/// row filter: the game's flat colours and gradients lose nothing by it), a large picture in
/// bands of rows on a few threads.
std::optional<std::vector<uint8_t>> EncodeRgbPng(const uint8_t* rgb, int width, int height);

}  // namespace lb::sdl
