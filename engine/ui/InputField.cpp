/*
 * Keeps an editable string and mirrors it into a label, with the placeholder enabled while the
 * string is empty. A click or selection starts an edit; while it runs, typed text goes through
 * Insert, which filters it, and keys go through OnKey. Both build a new string and hand it to Set,
 * which stores it, refreshes the display and raises onValueChanged. An edit ends in
 * DeactivateInputField, which raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEnumNames.h"

namespace ml {

namespace {

size_t CodepointCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Splits UTF-8 into code points with their bytes.
template <class F>
void EachCodepoint(std::string_view s, F&& fn) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; a stray byte counts as one, so the loop still advances.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    const std::string_view bytes = s.substr(i, len);
    // Multi-byte characters arrive as 0x80, so the callback can test ASCII only and must take the
    // rest from `bytes`.
    fn(len == 1 ? char32_t(c) : char32_t(0x80), bytes);
    i += len;
  }
}

}  // namespace

void InputField::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("_text", _text);
  f("_textComponent", _textComponent);
  f("_placeholder", _placeholder);
  f("_characterLimit", _characterLimit);
  f("_contentType", _contentType);
  f("_readOnly", _readOnly);
}

void InputField::Awake() { ShowText(); }

void InputField::SetTextComponent(Label* l) {
  _textComponent = l;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* g) {
  _placeholder = g;
  ShowText();
}

void InputField::ShowText() {
  if (Label* l = _textComponent.Get()) l->SetText(_text);
  if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::Set(std::string text, bool notify) {
  // A limit of 0 or less means none. With a limit of 3, "abcd" becomes "abc"; the cut falls
  // between characters, not inside one.
  if (_characterLimit > 0 && CodepointCount(text) > size_t(_characterLimit)) {
    std::string cut;
    size_t n = 0;
    EachCodepoint(text, [&](char32_t, std::string_view bytes) {
      if (n++ < size_t(_characterLimit)) cut.append(bytes);
    });
    text = std::move(cut);
  }
  // Compared after the cut, so a text that is cut back to the present one raises no event.
  if (text == _text) return;
  _text = std::move(text);
  ShowText();
  if (notify) onValueChanged.Invoke(_text);
}

bool InputField::Accepts(char32_t c, const std::string& current) const {
  const bool digit = c >= U'0' && c <= U'9';
  switch (_contentType) {
    case InputContentType::Standard: return c >= 0x20 || c == 0x80;
    case InputContentType::IntegerNumber: return digit || (c == U'-' && current.empty());
    case InputContentType::DecimalNumber:
      return digit || (c == U'-' && current.empty()) || (c == U'.' && current.find('.') == std::string::npos);
    case InputContentType::Alphanumeric: return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  }
  return false;
}

void InputField::Insert(std::string_view utf8) {
  if (_readOnly) return;
  std::string next = _text;
  EachCodepoint(utf8, [&](char32_t c, std::string_view bytes) {
    // Tested against `next`, so characters accepted earlier in the same call count: "1.2.3" put
    // into an empty DecimalNumber field gives "1.23".
    if (_characterLimit > 0 && CodepointCount(next) >= size_t(_characterLimit)) return;
    if (Accepts(c, next)) next.append(bytes);
  });
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (_readOnly || _text.empty()) return;
  std::string next = _text;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole character goes: "é"
  // loses both C3 and A9.
  size_t cut = next.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
  next.erase(cut);
  SetText(std::move(next));
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  wasCanceled_ = false;
  original_ = _text;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so a deselect that comes back here through SetSelected returns at once.
  focused_ = false;
  onEndEdit.Invoke(_text);
  if (EventSystem* events = EventSystem::CurrentOrNull(); events && events->CurrentSelected() == &GetSceneObject())
    events->SetSelected(nullptr);
}

void InputField::Cancel() {
  if (!focused_) return;
  // Text and flag are set before the edit ends, so onEndEdit listeners get the old text and see
  // WasCanceled().
  SetText(original_);
  wasCanceled_ = true;
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(std::string_view utf8) {
  if (focused_) Insert(utf8);
}

void InputField::OnKey(UiKey key) {
  if (!focused_) return;
  switch (key) {
    case UiKey::Backspace: Backspace(); break;
    case UiKey::Enter: DeactivateInputField(); break;
    case UiKey::Escape: Cancel(); break;
  }
}

}  // namespace ml
