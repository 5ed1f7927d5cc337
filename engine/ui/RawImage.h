#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec4.h"
#include "engine/ui/Graphic.h"

namespace ml {

class RenderTexture;

// A whole texture: an image file by its assets path, or a render texture
// (the skin preview) set at run time, which wins when both are set.
class RawImage : public Graphic {
 public:
  RawImage() : Graphic(true) {}

  const std::string& Texture() const { return _texture; }
  void SetTexture(std::string assetPath);
  const std::shared_ptr<ml::RenderTexture>& GetRenderTexture() const { return renderTexture_; }
  void SetRenderTexture(std::shared_ptr<ml::RenderTexture> rt);
  // Part of the texture shown (x, y, width, height in uv units).
  Vec4 UvRect() const { return _uvRect; }
  void SetUvRect(Vec4 r);

  UiTexture MainTexture() const override;
  void Fields(FieldVisitor& f) override;

 protected:
  void Populate(const Rect& rect, UiMesh& mesh) override;

 private:
  std::string _texture;
  Vec4 _uvRect{0, 0, 1, 1};
  std::shared_ptr<ml::RenderTexture> renderTexture_;
};

}  // namespace ml
