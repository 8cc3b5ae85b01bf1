#pragma once
// RenderBackend: draws the loaded scenes' UI; the engine calls it once per frame.

namespace lb {

class Engine;

/// A drawing backend. The null engine has none; the SDL one draws the canvases.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws the current frame.
    virtual void Render(Engine& engine) = 0;
};

}  // namespace lb
