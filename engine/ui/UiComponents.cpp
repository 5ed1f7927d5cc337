/*
 * Fills the component registry with the UI types, one RegisterComponent call for each pairing of a
 * C++ type and a string. Nothing here creates a component. A new UI component needs its header
 * included here and its own line in the function.
 */
#include "engine/ui/UiComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShapedImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiGradient.h"

namespace ml {

// The compiler does not tie the string to the template argument, so a copied line with only one of
// the two changed still builds and pairs a type with another's name. Renaming a class likewise
// leaves its string, and the name content must use, as it was.
void RegisterUiComponents() {
  RegisterComponent<RectTransform>("RectTransform");
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasScaler>("CanvasScaler");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<SafeArea>("SafeArea");
  RegisterComponent<RectMask2D>("RectMask2D");
  RegisterComponent<Image>("Image");
  RegisterComponent<RawImage>("RawImage");
  RegisterComponent<ShapedImage>("ShapedImage");
  RegisterComponent<Label>("Label");
  RegisterComponent<Selectable>("Selectable");
  RegisterComponent<Button>("Button");
  RegisterComponent<EventTrigger>("EventTrigger");
  RegisterComponent<Toggle>("Toggle");
  RegisterComponent<ToggleGroup>("ToggleGroup");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<Dropdown>("Dropdown");
  RegisterComponent<InputField>("InputField");
  RegisterComponent<ColorPicker>("ColorPicker");
  RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterComponent<ScrollSnap>("ScrollSnap");
  RegisterComponent<UiGradient>("UiGradient");
}

}  // namespace ml
