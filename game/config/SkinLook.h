#pragma once
#include <memory>

#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/Prefab.h"

namespace ml {

class Material;

// How a skin dresses the runner: materials of its body parts (none keeps
// the model's own) and an optional hat or accessory worn on the head.
class SkinLook {
 public:
  const std::shared_ptr<Material>& ShirtMat() const { return _shirtMat; }
  const std::shared_ptr<Material>& PantsMat() const { return _pantsMat; }
  const std::shared_ptr<Material>& CapMat() const { return _capMat; }
  // False when the accessory replaces the cap.
  bool ShowCap() const { return _showCap; }
  const ml::Prefab& Accessory() const { return _accessory; }

  void Fields(FieldVisitor& f);

 private:
  std::shared_ptr<Material> _shirtMat;
  std::shared_ptr<Material> _pantsMat;
  std::shared_ptr<Material> _capMat;
  bool _showCap = true;
  ml::Prefab _accessory;
};

}  // namespace ml
