#include "game/ui/widgets/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Label.h"

namespace ml {

void LocalizedText::Fields(FieldVisitor& f) {
  f("_term", _term);
  f("_text", _text);
}

void LocalizedText::SetTerm(std::string term) {
  _term = std::move(term);
  Apply();
}

void LocalizedText::OnEnable() {
  if (!_text) _text = GetSceneObject().GetComponent<Label>();
  Apply();
  Ref<LocalizedText> self(this);
  subscribed_ = &Localization::Current();
  listener_ = subscribed_->LanguageChanged.AddListener([self] {
    if (self) self->Apply();
  });
}

void LocalizedText::OnDisable() {
  // The service is made anew when the asset folder changes; the old one
  // took its listeners with it.
  if (subscribed_ == &Localization::Current()) subscribed_->LanguageChanged.RemoveListener(listener_);
  subscribed_ = nullptr;
}

void LocalizedText::Apply() {
  if (_text && !_term.empty()) _text->SetText(Localization::Current().GetTermTranslation(_term));
}

}  // namespace ml
