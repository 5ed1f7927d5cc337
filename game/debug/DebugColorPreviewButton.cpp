/*
 * Paints one colour into the swatch image and its hex caption, skipping either widget when
 * unassigned; substr(1) drops the leading sign that ToHex puts before the digits.
 */
#include "game/debug/DebugColorPreviewButton.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace ml {

void DebugColorPreviewButton::Fields(FieldVisitor& f) {
  f("_buttonImage", _buttonImage);
  f("_hexLabel", _hexLabel);
}

std::string DebugColorPreviewButton::HexText(Color color) { return color.ToHex(false).substr(1); }

void DebugColorPreviewButton::SetColor(Color color) {
  if (_buttonImage) _buttonImage->SetColor(color);
  if (_hexLabel) _hexLabel->SetText(HexText(color));
}

}  // namespace ml
