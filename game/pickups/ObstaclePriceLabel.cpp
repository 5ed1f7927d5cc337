/*
 * Builds the board text from the prefix and the obstacle's grouped price; with either reference
 * unset, the label keeps its text.
 */
#include "game/pickups/ObstaclePriceLabel.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/NumberFormat.h"

namespace ml {

void ObstaclePriceLabel::Fields(FieldVisitor& f) {
  f("_obstacle", _obstacle);
  f("_label", _label);
  f("_prefix", _prefix);
}

void ObstaclePriceLabel::Refresh() {
  if (_obstacle && _label) _label->SetText(_prefix + NumberFormat::Grouped(_obstacle->PriceValue()));
}

}  // namespace ml
