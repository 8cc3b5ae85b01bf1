#pragma once
// RenderBackend: draws the loaded scenes' UI; the engine calls it once per frame.

#include <cstddef>

namespace lb {

class Engine;

/// A drawing backend. The null engine has none; the SDL one draws the canvases.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws the current frame.
    virtual void Render(Engine& engine) = 0;
    /// Frees every picture it keeps between frames (made again as they are drawn) and
    /// answers how many bytes they held.
    virtual size_t ReleaseCaches() { return 0; }
};

}  // namespace lb
