#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Label;
class RectTransform;

// A score ("+" and the value) that pops and rises, then stays transparent.
class ScoreValueText : public Behaviour {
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
