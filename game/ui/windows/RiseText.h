#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Label;
class RectTransform;

// A text that pops, rises and fades in one sequence, then deactivates itself.
class RiseText : public Behaviour {
 public:
  void SetText(std::string text);

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  Ref<RectTransform> _rect;
  Ref<Label> _text;
};

}  // namespace ml
