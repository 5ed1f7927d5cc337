/*
 * Gathers quads into flat arrays that refer to each other by index: canvases to ranges of batches,
 * batches to a texture and a range of vertices. Quads for a canvas go between BeginCanvas and
 * EndCanvas.
 */
#include "engine/ui/UiDrawList.h"

namespace ml {

void UiDrawList::Clear() {
  textures_.clear();
  vertices_.clear();
  batches_.clear();
  canvases_.clear();
  open_ = false;
}

void UiDrawList::BeginCanvas(ObjectId canvas, bool worldSpace, const Mat4& localToWorld, int sortingOrder) {
  if (open_) EndCanvas();
  canvases_.push_back({canvas, worldSpace, localToWorld, sortingOrder, static_cast<uint32_t>(batches_.size()), 0});
  open_ = true;
}

void UiDrawList::EndCanvas() {
  if (!open_) return;
  UiCanvasDraw& c = canvases_.back();
  // With 5 batches at BeginCanvas and 8 now, the canvas owns 3, starting at index 5.
  c.batchCount = static_cast<uint32_t>(batches_.size()) - c.firstBatch;
  open_ = false;
}

uint32_t UiDrawList::TextureIndex(const UiTexture& texture) {
  // Few distinct textures per frame: a linear search beats hashing here.
  for (uint32_t i = 0; i < textures_.size(); ++i)
    if (textures_[i] == texture) return i;
  textures_.push_back(texture);
  return static_cast<uint32_t>(textures_.size() - 1);
}

void UiDrawList::AddQuad(const UiTexture& texture, const UiVertex (&quad)[4], const Rect* clip) {
  const uint32_t tex = TextureIndex(texture);
  const bool clipped = clip != nullptr;
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), quad, quad + 4);
  // Only a batch begun by the open canvas may grow; extending an earlier one would put the quad in
  // the previous canvas's range.
  const bool canvasHasBatch = open_ && batches_.size() > canvases_.back().firstBatch;
  if (canvasHasBatch) {
    UiDrawBatch& last = batches_.back();
    if (last.texture == tex && last.clipped == clipped && (!clipped || last.clip == *clip)) {
      last.vertexCount += 4;
      return;
    }
  }
  batches_.push_back({tex, first, 4, clipped, clipped ? *clip : Rect{}});
}

}  // namespace ml
