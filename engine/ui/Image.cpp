/*
 * Draws a sprite or a plain coloured rectangle, stretched, cut into nine slices or partly filled.
 * Setters mark the cached mesh dirty, and the base class later calls Populate, which works out
 * texture coordinates and passes the shape to ImageGeometry. Sizes come from the sprite's own rect
 * or, failing that, from the UI system's texture store, so they can be zero while no such system
 * exists.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"
#include "engine/ui/UiSystem.h"

namespace ml {

namespace {
// UI units per sprite pixel are pixelsPerUnit / this.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.f;
}  // namespace

void Image::Fields(FieldVisitor& f) {
  // The base call also marks the mesh dirty, which covers the fields visited below.
  Graphic::Fields(f);
  f("_sprite", _sprite);
  f("_type", _type);
  f("_preserveAspect", _preserveAspect);
  f("_fillCenter", _fillCenter);
  f("_fillMethod", _fillMethod);
  f("_fillOrigin", _fillOrigin);
  f("_fillClockwise", _fillClockwise);
  f("_fillAmount", _fillAmount);
  f("_pixelsPerUnitMultiplier", _pixelsPerUnitMultiplier);
}

void Image::SetSprite(const Sprite& s) { Change(_sprite, s); }
void Image::SetType(ImageType t) { Change(_type, t); }
void Image::SetPreserveAspect(bool on) { Change(_preserveAspect, on); }
void Image::SetFillCenter(bool on) { Change(_fillCenter, on); }
void Image::SetFillMethod(ml::FillMethod m) { Change(_fillMethod, m); }
void Image::SetFillOrigin(int o) { Change(_fillOrigin, o); }
void Image::SetFillClockwise(bool on) { Change(_fillClockwise, on); }
void Image::SetPixelsPerUnitMultiplier(float m) { Change(_pixelsPerUnitMultiplier, m); }

void Image::SetFillAmount(float amount) {
  amount = Mathf::Clamp01(amount);
  // An unchanged amount keeps the mesh, so a progress bar may set its value every frame without a
  // rebuild.
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  SetVerticesDirty();
}

UiTexture Image::MainTexture() const {
  if (_sprite.IsNone() || _sprite.texturePath.empty()) return {};
  UiTexture t;
  t.kind = UiTextureKind::Image;
  t.path = _sprite.texturePath;
  return t;
}

Vec2 Image::TextureSize() const {
  if (_sprite.texturePath.empty()) return {};
  UiSystem* ui = UiSystem::CurrentOrNull();
  return ui ? ui->Textures().SizeOf(_sprite.texturePath) : Vec2{};
}

Vec2 Image::SpriteSize() const {
  if (_sprite.IsNone()) return {};
  // The rect holds x, y, width and height; one without an area means the whole texture.
  if (_sprite.rect.z > 0 && _sprite.rect.w > 0) return {_sprite.rect.z, _sprite.rect.w};
  return TextureSize();
}

void Image::SetNativeSize() {
  const Vec2 px = SpriteSize();
  if (px.x <= 0 || px.y <= 0) return;
  const float ppu = _sprite.pixelsPerUnit > 0 ? _sprite.pixelsPerUnit : REFERENCE_PIXELS_PER_UNIT;
  RectTransform& rt = GetRectTransform();
  // The anchors must meet in one point for the size delta to be the full size rather than an
  // addition to the parent's stretch.
  rt.SetAnchorMax(rt.AnchorMin());
  // A 128 pixel sprite at 200 pixels per unit becomes 128 * 100 / 200 = 64 units wide.
  rt.SetSizeDelta(px * (REFERENCE_PIXELS_PER_UNIT / ppu));
}

// Lower means further down the picture, so it has the larger v: rect (0, 32, 64, 32) in a 128 by
// 128 texture gives (0, 0.5) and (0.5, 0.25).
UvBox Image::SpriteUv() const {
  const Vec4 r = _sprite.rect;
  if (r.z <= 0 || r.w <= 0) return {};
  const Vec2 tex = TextureSize();
  if (tex.x <= 0 || tex.y <= 0) return {};
  // Sprite rects count rows from the top of the picture, like uv v.
  return {{r.x / tex.x, (r.y + r.w) / tex.y}, {(r.x + r.z) / tex.x, r.y / tex.y}};
}

void Image::Populate(const Rect& rect, UiMesh& mesh) {
  const UvBox uv = SpriteUv();
  const bool hasSprite = !_sprite.IsNone();
  Rect drawn = rect;
  // Sliced images keep the full rectangle, since their borders already stay undistorted. An
  // unknown sprite size leaves the rectangle as it is.
  if (_preserveAspect && hasSprite && _type != ImageType::Sliced) drawn = ImageGeometry::FitAspect(rect, SpriteSize());
  switch (_type) {
    case ImageType::Simple: mesh.AddRect(drawn, uv.lowerLeft, uv.upperRight, _color); return;
    case ImageType::Sliced: {
      const Vec4 bpx = _sprite.border;
      const Vec2 size = SpriteSize();
      // Without borders or a known size there is nothing to slice, and the divisions by size below
      // need it above zero.
      if (!hasSprite || size.x <= 0 || size.y <= 0 || (bpx.x + bpx.y + bpx.z + bpx.w) <= 0) {
        mesh.AddRect(drawn, uv.lowerLeft, uv.upperRight, _color);
        return;
      }
      const float ppu = _sprite.pixelsPerUnit > 0 ? _sprite.pixelsPerUnit : REFERENCE_PIXELS_PER_UNIT;
      const float mult = _pixelsPerUnitMultiplier > 0 ? _pixelsPerUnitMultiplier : 1.f;
      // A 20 pixel border at 200 pixels per unit and multiplier 2 is drawn 20 * 100 / 200 / 2 = 5
      // units thick.
      const float unitsPerPixel = REFERENCE_PIXELS_PER_UNIT / ppu / mult;
      const Vec4 uvBorder{bpx.x / size.x, bpx.y / size.y, bpx.z / size.x, bpx.w / size.y};
      ImageGeometry::Sliced(drawn, uv, bpx * unitsPerPixel, uvBorder, _fillCenter, _color, mesh);
      return;
    }
    case ImageType::Filled:
      ImageGeometry::Filled(drawn, uv, _fillMethod, _fillOrigin, _fillClockwise, _fillAmount, _color, mesh);
      return;
  }
}

}  // namespace ml
