#include "engine/render/UiDrawList.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayers.h"

namespace lb {

void BuildDrawList(Engine& engine, DrawList& out) {
    out.viewSize = {640, 1136};
    if (const Camera* cam = Camera::main())
        out.clearColor = cam->backgroundColor;
    std::vector<UiLayer> layers;
    CollectUiLayers(engine, layers);
    if (!layers.empty())
        out.viewSize = layers.front().reference;
    // The canvases fill the screen: the world shown is the reference grown to its shape.
    out.viewSize = Canvas::ScreenSize(out.viewSize);

    // Slots of the previous frame are overwritten in place, so their strings keep capacity.
    std::vector<DrawCommand>& cmds = out.commands;
    size_t used = 0;
    for (const UiLayer& layer : layers) {
        ForEachLayerGraphic(layer, [&](Graphic& g, float alpha, bool, GraphicRaycaster*,
                                       const Affine2& world, const Rect& rect) {
            if (used == cmds.size())
                cmds.emplace_back();
            if (g.BuildDrawCommand(cmds[used], alpha, world, rect))
                ++used;
        });
    }
    cmds.resize(used);
}

}  // namespace lb
