#pragma once
#include "engine/core/Ref.h"
#include "game/ui/widgets/FloatingText.h"

namespace ml {

class CanvasGroup;

// One short message: fades and pops in, stays two seconds, fades out and
// deactivates itself (2.6 s in all).
class SystemMessageText : public FloatingText {
 public:
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  Ref<CanvasGroup> _canvasGroup;
};

}  // namespace ml
