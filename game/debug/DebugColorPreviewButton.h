#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace ml {

class Image;
class Label;

// A swatch of a colour with its six hex digits, opening the picker for it.
class DebugColorPreviewButton : public Behaviour {
 public:
  // "RRGGBB", upper case, no leading sign.
  static std::string HexText(Color color);

  void SetColor(Color color);

  void Fields(FieldVisitor& f) override;

 private:
  Ref<Image> _buttonImage;
  Ref<Label> _hexLabel;
};

}  // namespace ml
