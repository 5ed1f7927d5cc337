#pragma once
#include "engine/reflect/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace ml {

enum class ImageType { Simple, Sliced, Filled };

// A sprite, or a plain colour when it has none. Filled images show part of
// themselves by fill amount; the origin depends on the method:
//   Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
//   Radial90 0 lower left, 1 upper left, 2 upper right, 3 lower right;
//   Radial180 0 bottom, 1 left, 2 top, 3 right;
//   Radial360 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(const Sprite& s);
  ImageType Type() const { return _type; }
  void SetType(ImageType t);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on);
  bool FillCenter() const { return _fillCenter; }
  void SetFillCenter(bool on);
  ml::FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(ml::FillMethod m);
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int o);
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool on);
  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float m);

  // The sprite's size in pixels (zero without a sprite or a readable file).
  Vec2 SpriteSize() const;
  // Resizes the rectangle to the sprite's size in UI units.
  void SetNativeSize();

  UiTexture MainTexture() const override;
  void Fields(FieldVisitor& f) override;

 protected:
  void Populate(const Rect& rect, UiMesh& mesh) override;

 private:
  template <class T>
  void Change(T& member, const T& value) {
    member = value;
    SetVerticesDirty();
  }
  UvBox SpriteUv() const;
  Vec2 TextureSize() const;

  Sprite _sprite;
  ImageType _type = ImageType::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  ml::FillMethod _fillMethod = ml::FillMethod::Horizontal;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  float _fillAmount = 1.f;
  float _pixelsPerUnitMultiplier = 1.f;
};

}  // namespace ml
