#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"

namespace ml {

class Button;
class GridLayoutGroup;

// The "SelectLevel" scene: for now only the way back to the debug menu.
class LevelSelectMenuController : public Behaviour {
 public:
  void OnClickBackButton();

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  Prefab _levelButton;
  Ref<GridLayoutGroup> _grid;
  Ref<Button> _backButton;
};

}  // namespace ml
