#pragma once
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/Prefab.h"
#include "game/config/ExtraKeyCap.h"

namespace ml {

// A set of extra key caps and the template that carries it.
class ExtraKeyCapInfo {
 public:
  ExtraKeyCap SkinType() const { return _skinType; }
  const ml::Prefab& Prefab() const { return _prefab; }

  void Fields(FieldVisitor& f);

 private:
  ExtraKeyCap _skinType = ExtraKeyCap::None;
  ml::Prefab _prefab;
};

}  // namespace ml
