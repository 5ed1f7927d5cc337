/*
 * Takes the loading cover away once the scene has started and loads the debug menu scene when the
 * back button is clicked.
 */
#include "game/debug/LevelSelectMenuController.h"

#include "engine/core/World.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/LoadingWindow.h"
#include "game/ui/widgets/ButtonBinding.h"

namespace ml {

void LevelSelectMenuController::Fields(FieldVisitor& f) {
  f("_levelButton", _levelButton);
  f("_grid", _grid);
  f("_backButton", _backButton);
}

void LevelSelectMenuController::Awake() {
  BindClick(_backButton.Get(), *this, &LevelSelectMenuController::OnClickBackButton);
}

void LevelSelectMenuController::Start() {
  // The loading window may be absent, and then there is no cover to hide.
  if (LoadingWindow* cover = LoadingWindow::Instance()) cover->Hide(0.3f);
}

void LevelSelectMenuController::OnClickBackButton() { World::Current().LoadScene(SceneNames::DEBUG_MENU); }

}  // namespace ml
