#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Label;
class RectTransform;
class Sequence;

// A label that shows one amount or message and animates itself once: the
// base of the floating value and message texts, which add their motion and
// their wording. Fields, as content lists them: the text's own rectangle (if
// it has one), then the label.
class FloatingText : public Behaviour {
 public:
  void SetText(std::string text);
  Label* Text() const { return _text.Get(); }

  void Fields(FieldVisitor& f) override;

 protected:
  // The name content gives the text's own rectangle: "_rectTransform" for
  // the value texts, "_rect" for the others; none for a text without one.
  explicit FloatingText(const char* rectField = nullptr) : rectField_(rectField) {}

  // The sequence dies with the text, and deactivates its object at the end.
  void DeactivateWhenDone(Sequence seq);

  Ref<RectTransform> _rect;
  Ref<Label> _text;

 private:
  const char* rectField_;
};

}  // namespace ml
