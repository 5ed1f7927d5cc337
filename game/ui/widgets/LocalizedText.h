#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Label;
class Localization;

// Fills a label with the current language's text of a term, and again
// whenever the language changes.
class LocalizedText : public Behaviour {
 public:
  const std::string& Term() const { return _term; }
  void SetTerm(std::string term);

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  std::string _term;
  Ref<Label> _text;
  uint32_t listener_ = 0;
  Localization* subscribed_ = nullptr;
};

}  // namespace ml
