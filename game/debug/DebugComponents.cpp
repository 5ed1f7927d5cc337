/*
 * Registers each debug behaviour type under a string spelled like its class, so that the component
 * registry knows the type by that name. The strings are plain literals, not derived from the
 * types: renaming a class leaves its string as it was, and the two have to be kept in step by
 * hand.
 */
#include "game/debug/DebugComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/debug/DebugButtonWindow.h"
#include "game/debug/DebugCameraView.h"
#include "game/debug/DebugColorPreviewButton.h"
#include "game/debug/DebugGeneralView.h"
#include "game/debug/DebugMenuController.h"
#include "game/debug/DebugObjectView.h"
#include "game/debug/DebugSelectLanguageMenu.h"
#include "game/debug/DebugUIView.h"
#include "game/debug/DebugWindow.h"
#include "game/debug/LevelSelectMenuController.h"

namespace ml {

void RegisterDebugComponents() {
  RegisterComponent<DebugWindow>("DebugWindow");
  RegisterComponent<DebugButtonWindow>("DebugButtonWindow");
  RegisterComponent<DebugGeneralView>("DebugGeneralView");
  RegisterComponent<DebugUIView>("DebugUIView");
  RegisterComponent<DebugObjectView>("DebugObjectView");
  RegisterComponent<DebugCameraView>("DebugCameraView");
  RegisterComponent<DebugColorPreviewButton>("DebugColorPreviewButton");
  RegisterComponent<DebugMenuController>("DebugMenuController");
  RegisterComponent<DebugSelectLanguageMenu>("DebugSelectLanguageMenu");
  RegisterComponent<LevelSelectMenuController>("LevelSelectMenuController");
}

}  // namespace ml
