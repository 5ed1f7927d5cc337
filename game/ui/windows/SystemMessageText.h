#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class CanvasGroup;
class Label;

// One short message: fades and pops in, stays two seconds, fades out and
// deactivates itself (2.6 s in all).
class SystemMessageText : public Behaviour {
 public:
  void SetText(std::string text);

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  Ref<CanvasGroup> _canvasGroup;
  Ref<Label> _text;
};

}  // namespace ml
