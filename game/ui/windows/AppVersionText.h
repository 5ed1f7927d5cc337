#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Label;

// Shows the application's version.
class AppVersionText : public Behaviour {
 public:
  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  Ref<Label> _text;
};

}  // namespace ml
