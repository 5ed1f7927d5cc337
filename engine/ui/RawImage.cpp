/*
 * Draws one quad showing part of a texture, which is either a render texture or an image file. The
 * setters mark the vertices dirty; MainTexture names the source and Populate supplies the corners.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/RenderTexture.h"

namespace ml {

void RawImage::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("_texture", _texture);
  f("_uvRect", _uvRect);
}

void RawImage::SetTexture(std::string assetPath) {
  _texture = std::move(assetPath);
  SetVerticesDirty();
}

void RawImage::SetRenderTexture(std::shared_ptr<ml::RenderTexture> rt) {
  renderTexture_ = std::move(rt);
  SetVerticesDirty();
}

void RawImage::SetUvRect(Vec4 r) {
  _uvRect = r;
  SetVerticesDirty();
}

UiTexture RawImage::MainTexture() const {
  UiTexture t;
  if (renderTexture_) {
    t.kind = UiTextureKind::RenderTexture;
    t.renderTexture = renderTexture_;
  } else if (!_texture.empty()) {
    t.kind = UiTextureKind::Image;
    t.path = _texture;
  }
  return t;
}

void RawImage::Populate(const Rect& rect, UiMesh& mesh) {
  // uv rects count v upwards from the bottom of the picture; UiVertex counts
  // rows from the top.
  const Vec2 ll{_uvRect.x, 1.f - _uvRect.y};
  // Example: a _uvRect of (0, 0.25, 1, 0.5) gives a lower left of (0, 0.75) and an upper right of
  // (1, 0.25).
  const Vec2 ur{_uvRect.x + _uvRect.z, 1.f - (_uvRect.y + _uvRect.w)};
  mesh.AddRect(rect, ll, ur, _color);
}

}  // namespace ml
