#pragma once

namespace ml {

class UiDrawList;

// Turns the laid-out canvases into the frame's draw list: graphics in
// hierarchy order within each sort group, group alpha applied, quads that
// are fully transparent left out, clipping by RectMask2D.
namespace UiDrawPass {

void Build(UiDrawList& out);

}  // namespace UiDrawPass
}  // namespace ml
