#pragma once

namespace ml {

class Canvas;
class RectTransform;

// Places every rectangle under the shown root canvases for the current
// screen. Only rectangles whose inputs changed move their Transform, so a
// frame without changes costs a walk and no transform updates.
namespace UiLayoutPass {

void LayoutAll();
void LayoutCanvas(Canvas& root);
// Lays out the children of an already placed rectangle.
void LayoutChildren(RectTransform& parent);

}  // namespace UiLayoutPass
}  // namespace ml
