/*
 * Shows the chosen option on a caption and, on a click, builds a temporary list from a template.
 * Show creates a full-screen blocker and a copy of the template, then clones the template's item
 * once per option. Picking an item goes through Set, which clamps the index, refreshes the caption
 * and notifies; Hide then destroys the list and blocker. The Ref to the list doubles as the
 * expanded state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TreeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ml {
namespace {

// "A/B/C" from `root` down to `node` (empty when node is root or outside).
std::string PathBelow(const Transform& root, const Transform& node) {
  std::string path;
  for (const Transform* t = &node; t && t != &root; t = t->Parent()) {
    const std::string& name = t->GetSceneObject().Name();
    path = path.empty() ? name : name + "/" + path;
    // The top was reached without meeting root, so the node lies outside it and the path collected
    // so far is dropped.
    if (!t->Parent()) return {};
  }
  return path;
}

// Finds in a copied tree the counterpart of a node in the source by its path of names. Null means
// the node is outside the source or the copy has no such path.
Transform* Corresponding(Transform& copyRoot, const Transform& sourceRoot, const Transform& node) {
  if (&node == &sourceRoot) return &copyRoot;
  const std::string path = PathBelow(sourceRoot, node);
  return path.empty() ? nullptr : copyRoot.Find(path);
}

}  // namespace

void DropdownOption::Fields(FieldVisitor& f) {
  f("_text", _text);
  f("_image", _image);
}

void Dropdown::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("_options", _options);
  f("_value", _value);
  f("_captionText", _captionText);
  f("_captionImage", _captionImage);
  f("_template", _template);
  f("_itemText", _itemText);
  f("_itemImage", _itemImage);
}

void Dropdown::Awake() {
  if (RectTransform* t = _template.Get()) t->GetSceneObject().SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list and blocker are parented elsewhere, so they have to be removed explicitly when the
  // dropdown is disabled.
  Hide();
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  _options = std::move(options);
  Set(_value, false);
  // Set returns early when the index stays the same, yet the text behind that index may be new, so
  // the caption is refreshed regardless.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) _options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0; with none the value is 0.
  v = _options.empty() ? 0 : std::clamp(v, 0, int(_options.size()) - 1);
  if (v == _value) return;
  _value = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* shown = _value >= 0 && _value < int(_options.size()) ? &_options[_value] : nullptr;
  if (Label* caption = _captionText.Get()) caption->SetText(shown ? shown->_text : std::string());
  if (Image* image = _captionImage.Get()) {
    image->SetSprite(shown ? shown->_image : Sprite{});
    // The image component is switched off when there is no sprite to show, so no empty picture is
    // drawn.
    image->SetEnabled(shown && !shown->_image.IsNone());
  }
}

void Dropdown::SetCaptionText(Label* l) {
  _captionText = l;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
  _captionImage = i;
  RefreshShownValue();
}

void Dropdown::SetTemplate(RectTransform* t) { _template = t; }
void Dropdown::SetItemText(Label* l) { _itemText = l; }

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  RectTransform* tmpl = _template.Get();
  Label* itemText = _itemText.Get();
  if (IsExpanded() || !tmpl || !itemText || _options.empty()) return;
  Toggle* itemToggle = itemText->GetComponentInParent<Toggle>(true);
  // The item has to lie within the template, otherwise it would have no counterpart in the copy
  // made below.
  if (!itemToggle || !itemToggle->GetTransform().IsChildOf(&tmpl->GetTransform())) return;

  Canvas* rootCanvas = nullptr;
  if (Canvas* c = GetComponentInParent<Canvas>()) rootCanvas = c->RootCanvas();
  if (!rootCanvas) return;

  // The blocker covers the screen under the list and closes it on a tap.
  SceneObject* blocker = SceneObject::Create("Blocker", &rootCanvas->GetTransform());
  RectTransform::Require(*blocker).StretchToParent();
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->SetOverrideSorting(true);
  // One below the list, so 29999 against 30000: the blocker stays over the other UI but under the
  // items.
  blockerCanvas->SetSortingOrder(LIST_SORTING_ORDER - 1);
  blocker->AddComponent<Image>()->SetColor(Color::Clear());
  blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
  blocker_ = blocker;

  SceneObject& source = tmpl->GetSceneObject();
  SceneObject* list = CloneTree(source, source.GetTransform().Parent(), false);
  list->SetName("Dropdown List");
  // The list needs a canvas of its own for the sorting override; one already on the template is
  // reused.
  auto* listCanvas = list->GetComponent<Canvas>() ? list->GetComponent<Canvas>() : list->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  listCanvas->SetSortingOrder(LIST_SORTING_ORDER);
  list_ = list;

  Transform* itemCopy = Corresponding(list->GetTransform(), source.GetTransform(), itemToggle->GetTransform());
  if (!itemCopy) return;
  const std::string textPath = PathBelow(itemToggle->GetTransform(), itemText->GetTransform());
  SceneObject& itemTemplate = itemCopy->GetSceneObject();
  RectTransform& itemRect = RectTransform::Require(itemTemplate);
  // Position and height are read once from the template's item, so every row is offset from the
  // same start: at height 40, item 2 sits 80 units lower.
  const Vec2 firstPosition = itemRect.AnchoredPosition();
  const float itemHeight = itemRect.GetRect().height;
  for (int i = 0; i < int(_options.size()); ++i) {
    SceneObject* item = CloneTree(itemTemplate, itemCopy->Parent(), false);
    item->SetName("Item " + std::to_string(i));
    // Items stack downwards from where the template's item sits.
    RectTransform::Require(*item).SetAnchoredPosition(firstPosition - Vec2{0, itemHeight * i});
    // An empty path means the label sits on the toggle object itself.
    Transform* textT = textPath.empty() ? &item->GetTransform() : item->GetTransform().Find(textPath);
    if (Label* label = textT ? textT->GetSceneObject().GetComponent<Label>() : nullptr)
      label->SetText(_options[i]._text);
    if (auto* toggle = item->GetComponent<Toggle>()) {
      // The mark is set before the listener is added and without notifying, so building the list
      // cannot count as a pick.
      toggle->SetIsOnWithoutNotify(i == _value);
      // The toggle's new state is ignored, so tapping the option already chosen also closes the
      // list.
      toggle->onValueChanged.AddListener([this, i](bool) { Pick(i); });
    }
    item->SetActive(true);
  }
  // The copied item served only as the source for the rows and is hidden once they all exist.
  itemTemplate.SetActive(false);
  list->SetActive(true);
}

void Dropdown::Pick(int index) {
  // SetValue raises onValueChanged only if the index differs, and does so while the list is still
  // open.
  SetValue(index);
  Hide();
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.Get()) Destroy(list);
  if (SceneObject* blocker = blocker_.Get()) Destroy(blocker);
  // Clearing the Refs makes IsExpanded false at once, and a second Hide finds nothing to destroy.
  list_ = nullptr;
  blocker_ = nullptr;
}

}  // namespace ml
