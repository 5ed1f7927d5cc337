/*
 * Builds the language picker: once the scene starts, a button is made for each enabled language,
 * and a click on one makes that language current and reloads the main scene.
 */
#include "game/debug/DebugSelectLanguageMenu.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LoadingWindow.h"
#include "game/ui/widgets/ButtonBinding.h"

namespace ml {

void DebugSelectLanguageMenu::Fields(FieldVisitor& f) {
  f("_grid", _grid);
  f("_languageButton", _languageButton);
  f("_backButton", _backButton);
}

void DebugSelectLanguageMenu::Awake() {
  BindClick(_backButton.Get(), *this, &DebugSelectLanguageMenu::OnClickBackButton);
}

void DebugSelectLanguageMenu::Start() {
  if (LoadingWindow* cover = LoadingWindow::Instance()) cover->Hide(0.3f);
  // The loading cover is hidden before this test, so a menu with no grid or template is still
  // uncovered.
  if (!_grid || _languageButton.IsNone()) return;
  // The click listeners hold this reference and test it, so a click that comes after the menu is
  // gone does nothing.
  Ref<DebugSelectLanguageMenu> self(this);
  for (const std::string& name : Localization::Current().EnabledLanguages()) {
    SceneObject* button = Instantiate(_languageButton, &_grid->GetSceneObject().GetTransform());
    if (!button) continue;
    button->SetName(name);
    // The caption is looked for on the template's first child only; without a label there the
    // button still works, but its text is not set.
    Transform* caption = button->GetTransform().ChildCount() > 0 ? button->GetTransform().GetChild(0) : nullptr;
    if (Label* label = caption ? caption->GetSceneObject().GetComponent<Label>() : nullptr) label->SetText(name);
    if (Button* b = button->GetComponent<Button>()) {
      b->onClick.AddListener([self, name] {
        if (self) self->OnClickLevelButton(name);
      });
    }
  }
}

void DebugSelectLanguageMenu::OnClickLevelButton(const std::string& langName) {
  Localization::Current().SetCurrentLanguage(langName);
  GameManager::ReloadMainScene();
}

void DebugSelectLanguageMenu::OnClickBackButton() { World::Current().LoadScene(SceneNames::DEBUG_MENU); }

}  // namespace ml
