#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Label;
class RectTransform;

// A damage number that pops at a random spot above its parent and rises.
class DamageValueText : public Behaviour {
 public:
  void SetValue(int value);
  Label* Text() const { return _text.Get(); }

  void Fields(FieldVisitor& f) override;
  void Start() override;

 private:
  Ref<RectTransform> _rectTransform;
  Ref<Label> _text;
};

}  // namespace ml
