#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Sprite.h"
#include "engine/ui/Selectable.h"

namespace ml {

class Image;
class Label;
class RectTransform;
class SceneObject;

struct DropdownOption {
  std::string _text;
  Sprite _image;
  void Fields(FieldVisitor& f);
};

// A choice among options. The caption shows the chosen option. A click
// opens a list built from the template (an inactive child holding one item:
// a Toggle with the item label), drawn above everything with a transparent
// blocker behind it; picking an item or tapping outside closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  static constexpr int LIST_SORTING_ORDER = 30000;

  const std::vector<DropdownOption>& Options() const { return _options; }
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  int Value() const { return _value; }
  // Clamped to the options; the caption follows.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Shows the chosen option's text (and image) on the caption.
  void RefreshShownValue();

  void SetCaptionText(Label* l);
  void SetCaptionImage(Image* i);
  void SetTemplate(RectTransform* t);
  void SetItemText(Label* l);

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }

  Event<int> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  void Pick(int index);

  std::vector<DropdownOption> _options;
  int _value = 0;
  Ref<Label> _captionText;
  Ref<Image> _captionImage;
  Ref<RectTransform> _template;
  Ref<Label> _itemText;
  Ref<Image> _itemImage;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
};

}  // namespace ml
