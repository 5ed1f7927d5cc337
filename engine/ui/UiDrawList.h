#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

namespace ml {

class Font;
class RenderTexture;

// What a UI quad samples.
enum class UiTextureKind : uint8_t {
  None,           // plain colour (sample white)
  Image,          // an image file under the assets folder, RGBA
  GlyphAtlas,     // a font's glyph atlas: one coverage byte per pixel
  RenderTexture,  // what a camera rendered
};

struct UiTexture {
  UiTextureKind kind = UiTextureKind::None;
  std::string path;                              // Image: assets-relative file
  const Font* font = nullptr;                    // GlyphAtlas
  std::shared_ptr<RenderTexture> renderTexture;  // RenderTexture

  bool operator==(const UiTexture& o) const {
    return kind == o.kind && path == o.path && font == o.font && renderTexture == o.renderTexture;
  }
};

// uv (0, 0) is the first pixel row in memory (the top of a picture file),
// v grows downwards through the image.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;  // straight (not premultiplied) alpha, groups applied
};

// Consecutive quads with one texture and one clip rectangle. Vertices come
// in fours: lower left, upper left, upper right, lower right (triangles
// 0-1-2 and 2-3-0); some quads repeat a vertex to form a triangle.
struct UiDrawBatch {
  uint32_t texture = 0;  // index into Textures()
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  bool clipped = false;
  Rect clip;  // same space as the vertices
};

// One canvas's part of the list. Screen-space canvases have vertices in
// screen pixels (origin lower left); world-space canvases in the canvas's
// own plane, placed in the scene by `localToWorld`.
struct UiCanvasDraw {
  ObjectId canvas;
  bool worldSpace = false;
  Mat4 localToWorld = Mat4::Identity();
  int sortingOrder = 0;
  uint32_t firstBatch = 0;
  uint32_t batchCount = 0;
};

// The UI of one frame, ready for a renderer: screen-space canvases in draw
// order (each drawn over the previous), then world-space canvases.
class UiDrawList {
 public:
  void Clear();
  void BeginCanvas(ObjectId canvas, bool worldSpace, const Mat4& localToWorld, int sortingOrder);
  void EndCanvas();
  // Appends one quad (four vertices in the order above).
  void AddQuad(const UiTexture& texture, const UiVertex (&quad)[4], const Rect* clip);

  Vec2 screenSize;
  const std::vector<UiTexture>& Textures() const { return textures_; }
  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<UiDrawBatch>& Batches() const { return batches_; }
  const std::vector<UiCanvasDraw>& Canvases() const { return canvases_; }
  size_t QuadCount() const { return vertices_.size() / 4; }

 private:
  uint32_t TextureIndex(const UiTexture& texture);
  std::vector<UiTexture> textures_;
  std::vector<UiVertex> vertices_;
  std::vector<UiDrawBatch> batches_;
  std::vector<UiCanvasDraw> canvases_;
  bool open_ = false;
};

}  // namespace ml
