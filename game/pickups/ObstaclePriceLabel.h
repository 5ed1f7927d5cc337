#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/pickups/ObstacleMoney.h"

namespace ml {

// Writes an obstacle's price on its board, so the board always shows what
// the obstacle really costs; the coin beside it on the board is the currency.
class ObstaclePriceLabel : public Behaviour {
 public:
  void Refresh();

  void Fields(FieldVisitor& f) override;
  void Awake() override { Refresh(); }

 private:
  Ref<ObstacleMoney> _obstacle;
  Ref<Label> _label;
  std::string _prefix = "-";
};

}  // namespace ml
