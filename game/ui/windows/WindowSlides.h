#pragma once

namespace ml {

class RectTransform;

// The slide-ins of the level-end windows. A panel is put out of view by
// setting its anchored y to its own height (the layouts anchor these panels
// to the top edge), and slides back by a share of that.
namespace WindowSlides {

// Anchored y = the rectangle's own height (x unchanged).
void PlaceAboveView(RectTransform& rect);
// Anchored y raised by the rectangle's own height.
void RaiseByHeight(RectTransform& rect);
// Anchored y to `keep` × its current value over 0.4 s, OutBack.
void SlideHeaderIn(RectTransform& rect, float keep);
// Anchored y down by the rectangle's height over 0.4 s, OutBack, after 0.1 s.
void DropByHeight(RectTransform& rect);

}  // namespace WindowSlides
}  // namespace ml
