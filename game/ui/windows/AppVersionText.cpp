/*
 * Writes the version into the label once, on Awake; with no label set it does nothing.
 */
#include "game/ui/windows/AppVersionText.h"

#include "engine/loop/Application.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Label.h"

namespace ml {

void AppVersionText::Fields(FieldVisitor& f) { f("_text", _text); }

void AppVersionText::Awake() {
  if (_text) _text->SetText(Application::Version());
}

}  // namespace ml
