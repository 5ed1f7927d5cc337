#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class CanvasGroup;
class Material;
class Renderer;
class Transform;

// A prop of the course that fades out once the runner has passed it. The
// play camera sits behind and above the runner, so whatever the runner has
// left behind stands between the two and, close to the lens, would fill the
// screen. Only the look changes: colliders and behaviours carry on.
class PassedPropFade final : public Behaviour {
 public:
  float Alpha() const { return alpha_; }

  void Fields(FieldVisitor& f) override;
  void LateUpdate() override;

 private:
  struct Faded {
    Ref<Renderer> renderer;
    std::vector<std::shared_ptr<Material>> shared;     // as the content set them
    std::vector<std::shared_ptr<Material>> instances;  // blended copies
    std::vector<float> baseAlpha;
    bool hidden = false;
  };
  // Metres behind the runner where the fade begins, and its length.
  float _startBehind = 0.4f;
  float _fadeLength = 1.0f;

  bool FindRunner();
  void BeginFade();
  void Apply(float alpha);
  void EndFade();
  static void Hide(Faded& f, bool hide);

  Ref<Transform> runner_;
  // Found once for every fade on the course: a course holds hundreds of
  // them, and each searching the whole scene for the runner cost a level
  // more than all their fading.
  static inline Ref<Transform> sharedRunner_;
  std::vector<Faded> faded_;
  std::vector<Ref<CanvasGroup>> boards_;
  float alpha_ = 1.f;
};

}  // namespace ml
