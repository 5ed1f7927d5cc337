#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Camera;
class RenderTexture;
class SkinWearer;

// A small photo studio: a runner model and a camera that takes one picture
// of it wearing a skin, for that skin's shop cell. Once the picture is
// drawn the camera and the model are switched off; the picture stays.
class SkinPortrait : public Behaviour {
 public:
  static constexpr int SIZE = 256;

  // Dresses the model and has the camera draw it into a new picture.
  const std::shared_ptr<RenderTexture>& Take(int32_t skinIndex);
  const std::shared_ptr<RenderTexture>& Picture() const { return picture_; }
  bool IsTaking() const;

  void Fields(FieldVisitor& f) override;
  void LateUpdate() override;

 private:
  // A renderer draws the picture in the frame after it is asked for; by
  // this LateUpdate without a picture, nothing is drawing (headless).
  static constexpr int HOLD_AFTER_FRAMES = 2;

  void HoldPose(bool hold);

  Ref<SkinWearer> _wearer;
  Ref<Camera> _camera;
  std::shared_ptr<RenderTexture> picture_;
  int framesWaited_ = 0;
};

}  // namespace ml
