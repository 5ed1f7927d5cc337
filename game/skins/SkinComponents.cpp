/*
 * Enters the skin windows, tabs, cells and preview parts in the component registry, each class
 * under a string of its own name.
 */
#include "game/skins/SkinComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/player/SkinWearer.h"
#include "game/skins/GuitarSkinTab.h"
#include "game/skins/KeyboardSkinCell.h"
#include "game/skins/KeyboardwSkinTab.h"
#include "game/skins/ProgressionSkinCell.h"
#include "game/skins/SkinPortrait.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/SkinRewardWindow.h"
#include "game/skins/SkinShopWindow.h"

namespace ml {

void RegisterSkinComponents() {
  // The strings are what content refers to, so each must stay as content spells it, the odd
  // "KeyboardwSkinTab" included; renaming a class need not change its string.
  RegisterComponent<SkinShopWindow>("SkinShopWindow");
  RegisterComponent<KeyboardwSkinTab>("KeyboardwSkinTab");
  RegisterComponent<GuitarSkinTab>("GuitarSkinTab");
  RegisterComponent<KeyboardSkinCell>("KeyboardSkinCell");
  RegisterComponent<ProgressionSkinCell>("ProgressionSkinCell");
  RegisterComponent<SkinPreview>("SkinPreview");
  RegisterComponent<SkinPortrait>("SkinPortrait");
  RegisterComponent<SkinRewardWindow>("SkinRewardWindow");
}

}  // namespace ml
