#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"
#include "game/skins/ISkinShopTab.h"

namespace ml {

class KeyboardSkinCell;
class RectTransform;
class ScrollSnap;

// The character tab: the catalogue's keyboard skins as cells on swipeable
// pages, rebuilt at every Show(); pressing an unlocked cell selects its skin.
class KeyboardwSkinTab : public Behaviour, public ISkinShopTab {
 public:
  void Show() override;
  void OnClickSkinCell(KeyboardSkinCell& clickedCell);
  // The tab has neither an unlock nor an advert button.
  void RefreshUnlockButtonState() {}
  void RefreshRewardedButtonState() {}

  int CellCountPerPage() const { return _cellCountPerPage; }
  const std::vector<Ref<RectTransform>>& SkinPages() const { return _skinPages; }
  const std::vector<Ref<KeyboardSkinCell>>& SkinCells() const { return _skinCells; }

  void Fields(FieldVisitor& f) override;

 private:
  void ResetPages();
  KeyboardSkinCell* MakeCell(int32_t skinIndex);

  int32_t _cellCountPerPage = 6;
  Ref<ScrollSnap> _scrollSnap;
  Prefab _gridPrefab;
  Prefab _cellPrefab;
  std::vector<Ref<RectTransform>> _skinPages;
  std::vector<Ref<KeyboardSkinCell>> _skinCells;
};

}  // namespace ml
