#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"

namespace ml {

class Button;
class GridLayoutGroup;

// The "SelectLanguage" scene: one button per enabled language; a pick
// plays the main scene in that language.
class DebugSelectLanguageMenu : public Behaviour {
 public:
  void OnClickLevelButton(const std::string& langName);
  void OnClickBackButton();

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  Ref<GridLayoutGroup> _grid;
  Prefab _languageButton;
  Ref<Button> _backButton;
};

}  // namespace ml
