#pragma once
// UiDrawList: turns the loaded scenes' UI into the frame's DrawList.

namespace lb {

class Engine;
struct DrawList;

/// Fills `out` with the frame's drawing: every layer of the loaded scenes back to front (by
/// sorting order; ties: active scene before the persistent one, then tree order), each layer's
/// graphics in tree order (later siblings on top), with canvas-group alpha multiplied into the
/// colours; fully transparent items are left out. The clear colour is the main camera's
/// background. Reuses `out`'s storage from the previous frame.
void BuildDrawList(Engine& engine, DrawList& out);

}  // namespace lb
