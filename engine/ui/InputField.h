#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace ml {

class Graphic;
class Label;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

// Editable text. A tap selects it and starts editing; typed text arrives
// from the event system. Enter, a tap elsewhere or DeactivateInputField end
// the edit with onEndEdit; Escape (Cancel) restores the text from before the
// edit, then ends it with WasCanceled() true.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit) { _characterLimit = limit; }
  InputContentType ContentType() const { return _contentType; }
  void SetContentType(InputContentType t) { _contentType = t; }
  bool ReadOnly() const { return _readOnly; }
  void SetReadOnly(bool on) { _readOnly = on; }
  void SetTextComponent(Label* l);
  void SetPlaceholder(Graphic* g);

  bool IsFocused() const { return focused_; }
  bool WasCanceled() const { return wasCanceled_; }
  void ActivateInputField();
  void DeactivateInputField();
  void Cancel();
  // Inserts at the end, filtered by the content type and the limit.
  void Insert(std::string_view utf8);
  void Backspace();

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(UiKey key) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  void Set(std::string text, bool notify);
  bool Accepts(char32_t c, const std::string& current) const;
  void ShowText();

  std::string _text;
  Ref<Label> _textComponent;
  Ref<Graphic> _placeholder;
  int _characterLimit = 0;  // 0: none
  InputContentType _contentType = InputContentType::Standard;
  bool _readOnly = false;
  bool focused_ = false;
  bool wasCanceled_ = false;
  std::string original_;
};

}  // namespace ml
