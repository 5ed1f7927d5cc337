/*
 * Builds the character tab from the skin catalogue and the save record, and writes the player's
 * choice back. Show clears the old pages, adds enough new ones, fills them with cells and scrolls
 * to the skin worn. Each cell's click comes back to OnClickSkinCell, which moves the selection
 * frame, stores the index and announces the change. Page and cell positions both derive from the
 * skin index and the same page size.
 */
#include "game/skins/KeyboardwSkinTab.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/config/SkinGift.h"
#include "game/core/InGameEvents.h"
#include "game/skins/KeyboardSkinCell.h"
#include "game/skins/SkinPreview.h"

namespace ml {
namespace {
void SetLocalZ(Transform& t, float z) {
  Vec3 p = t.LocalPosition();
  p.z = z;
  t.SetLocalPosition(p);
}
}  // namespace

void KeyboardwSkinTab::Fields(FieldVisitor& f) {
  f("_cellCountPerPage", _cellCountPerPage);
  f("_scrollSnap", _scrollSnap);
  f("_gridPrefab", _gridPrefab);
  f("_cellPrefab", _cellPrefab);
}

void KeyboardwSkinTab::ResetPages() {
  if (_scrollSnap) {
    // The count is read once, before removing starts, and counted down, so the shrinking list does
    // not cut the loop short.
    for (int n = _scrollSnap->PageCount(); n > 0; --n) _scrollSnap->RemoveFrontPage();
  }
  _skinPages.clear();
  _skinCells.clear();
}

void KeyboardwSkinTab::Show() {
  // Done before the checks, so a Show that returns early leaves no old entries in the lists.
  ResetPages();
  const auto skins = GameSetting::Skin();
  if (!_scrollSnap || !skins) return;
  // Content should never hold less than one cell a page; read it so anyway.
  const int32_t perPage = std::max(1, _cellCountPerPage);
  const int32_t n = static_cast<int32_t>(skins->KeyboardSkins().size());
  // Rounds up: 13 skins at 6 a page give 12 / 6 + 1 = 3 pages, and 12 skins give 11 / 6 + 1 = 2.
  const int32_t pageCount = (n - 1) / perPage + 1;
  for (int32_t p = 0; p < pageCount; ++p) {
    _scrollSnap->AddPage(_gridPrefab);
    RectTransform* page = _scrollSnap->GetPage(p);
    if (!page) return;
    _skinPages.push_back(page);
    SetLocalZ(page->GetTransform(), 0);
  }
  // The pages must all exist by now, since MakeCell looks up its parent in _skinPages.
  for (int32_t i = 0; i < n; ++i) {
    if (KeyboardSkinCell* cell = MakeCell(i)) _skinCells.push_back(cell);
  }
  // Open on the page that holds the skin worn.
  if (SaveDataManager* manager = SaveDataManager::Instance()) {
    const int32_t selected = manager->Data().CurrentKeyboardSkinIndex;
    // With 6 a page, skin 7 opens page 1, the second. An index outside the catalogue does not move
    // the scroller.
    if (selected >= 0 && selected < n) _scrollSnap->GoToPage(selected / perPage, false);
  }
}

KeyboardSkinCell* KeyboardwSkinTab::MakeCell(int32_t skinIndex) {
  SceneObject* object = Instantiate(_cellPrefab);
  KeyboardSkinCell* cell = object ? object->GetComponent<KeyboardSkinCell>() : nullptr;
  if (!cell) {
    // A prefab without the cell component is of no use here, so its object is not left behind.
    if (object) Destroy(object);
    return nullptr;
  }
  if (Button* button = cell->GetButton()) {
    // The click may come after the tab or the cell is destroyed; both references are checked when
    // it does.
    Ref<KeyboardwSkinTab> self(this);
    Ref<KeyboardSkinCell> clicked(cell);
    button->onClick.AddListener([self, clicked] {
      if (self && clicked) self->OnClickSkinCell(*clicked);
    });
  }
  // The same lower limit as in Show, so that a cell's page index matches the pages made there.
  const int32_t perPage = std::max(1, _cellCountPerPage);
  cell->PageIndex = skinIndex / perPage;
  cell->SkinIndex = skinIndex;
  if (static_cast<size_t>(cell->PageIndex) < _skinPages.size() && _skinPages[cell->PageIndex]) {
    // The template's own local scale: kept world values would carry the canvas scale over.
    object->GetTransform().SetParent(&_skinPages[cell->PageIndex]->GetTransform(), false);
  }
  SetLocalZ(object->GetTransform(), 0);
  // Without a save manager the cell is judged against a default record.
  static const SaveData NONE;
  SaveDataManager* manager = SaveDataManager::Instance();
  const SaveData& save = manager ? manager->Data() : NONE;
  const auto skins = GameSetting::Skin();
  if (SkinGift::IsUnlocked(save, skinIndex)) {
    // Relies on Show having checked the catalogue and passing only indices below its size.
    cell->Unlock(skins->KeyboardSkins()[static_cast<size_t>(skinIndex)].ShopUnlockedImage(), false);
  } else {
    cell->Lock();
  }
  cell->SetSelected(skinIndex == save.CurrentKeyboardSkinIndex);
  // A skin without a portrait passes null, which hides the cell's picture.
  if (const SkinPreview* preview = SkinPreview::Find()) cell->SetPicture(preview->Portrait(skinIndex));
  return cell;
}

void KeyboardwSkinTab::OnClickSkinCell(KeyboardSkinCell& clickedCell) {
  for (const Ref<KeyboardSkinCell>& cell : _skinCells)
    if (cell) cell->SetSelected(cell->SkinIndex == clickedCell.SkinIndex);
  if (SaveDataManager* manager = SaveDataManager::Instance())
    manager->Data().CurrentKeyboardSkinIndex = clickedCell.SkinIndex;
  Haptics::Haptic(HapticType::LightImpact);
  // Sent after the save holds the new index, so listeners that read it find the new skin.
  InGameEvents::Trigger(GameEventType::SkinChanged);
}

}  // namespace ml
