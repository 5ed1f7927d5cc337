/*
 * Runs an item from unsold to sold, with Buy as the one path there for both a fresh purchase and
 * an item restored from the save record. Awake prepares the boards and listeners and then
 * restores; Start turns the boards once the end-game camera has had a second chance to be found.
 * Missing references are logged and the steps that need them are skipped.
 */
#include "game/stage/ShoppingItem.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/camera/CameraRigController.h"
#include "game/config/SaveDataManager.h"
#include "game/core/GameSounds.h"
#include "game/core/Logger.h"
#include "game/stage/ShopItemGoods.h"

namespace ml {
namespace {

void SetObjectActive(const Ref<Transform>& t, bool active) {
  if (Transform* transform = t.Get()) transform->GetSceneObject().SetActive(active);
}

// Bought keys live in the save record for the whole run of the application;
// without a save manager (a scene opened on its own) nothing is bought yet.
std::vector<std::string>* BoughtItemKeys() {
  SaveDataManager* save = SaveDataManager::Instance();
  return save ? &save->Data().BoughtItemKeys : nullptr;
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void ShoppingItem::Fields(FieldVisitor& f) {
  f("_itemID", _itemID);
  f("_itemPrice", _itemPrice);
  f("_collider", _collider);
  f("_buyNavEffect", _buyNavEffect);
  f("_priceBoardCanvas", _priceBoardCanvas);
  f("_priceBoardBase", _priceBoardBase);
  f("_priceText", _priceText);
  f("_soldBoardCanvas", _soldBoardCanvas);
  f("_soldBoardBase", _soldBoardBase);
  f("_boughtEffects", _boughtEffects);
  f("OnBought", onBoughtListeners_);
}

void ShoppingItem::Awake() {
  ReportMissingReferences();
  FindEndGameCamera();
  if (Label* price = _priceText.Get()) price->SetText(std::to_string(_itemPrice));
  SetObjectActive(_soldBoardCanvas, false);
  // Hiding the sold board and binding the listeners must both come before the restoring Buy.
  // Otherwise the board it shows would be hidden again, and the goods would miss the event and
  // stay on display.
  BindListeners();
  if (const auto* keys = BoughtItemKeys(); keys && Contains(*keys, _itemID)) Buy();
}

// Both boards face the end-game camera: no yaw of their own, tilted to the
// camera's pitch.
void ShoppingItem::Start() {
  // An item sold at creation stopped its guide effect before the effect
  // woke and started itself.
  if (ParticleSystem* nav = _buyNavEffect.Get(); nav && isSold_) nav->Stop();
  // Second try, for a rig or camera that could not be found yet during Awake.
  if (!endGameCamera_) FindEndGameCamera();
  if (!endGameCamera_)
    Logger::Error("ShoppingItem: no end-game camera (object tagged \"" + std::string(CameraRigController::TAG) +
                  "\" with a CameraRigController) for " + GetSceneObject().Name() + ": its boards keep their tilt");
  OrientBoard(_priceBoardCanvas.Get(), _priceBoardBase.Get());
  OrientBoard(_soldBoardCanvas.Get(), _soldBoardBase.Get());
}

void ShoppingItem::Buy() {
  if (isSold_) return;
  // Set ahead of the effects and listeners, so a Buy called from inside one of them returns at
  // once.
  isSold_ = true;
  // Once per key: an item that comes back sold is not recorded again.
  if (auto* keys = BoughtItemKeys(); keys && !Contains(*keys, _itemID)) keys->push_back(_itemID);
  if (Collider* c = _collider.Get()) c->SetEnabled(false);
  if (ParticleSystem* nav = _buyNavEffect.Get()) nav->Stop();
  ShowSold();
  for (const Ref<ParticleSystem>& effect : _boughtEffects)
    if (ParticleSystem* e = effect.Get()) e->Play();
  // Raised last: listeners find the item sold, its key recorded if there is a save manager, and
  // the boards already switched.
  onBought_.Invoke();
}

void ShoppingItem::PlayNotEnoughMoneyEffect() {
  if (isSold_) return;
  GameSounds::Play(GameSounds::NOT_ENOUGH_MONEY);
  Transform* board = _priceBoardCanvas.Get();
  if (!board) return;
  // Back to the rest scale first, so repeated hits never compound.
  Tweens::RewindTweensOf(*board, true);
  // The rewind needs the old tween alive, so the kill comes second. With a rest scale of 1, a
  // pulse interrupted at 1.1 would otherwise aim for 1.32 instead of 1.2.
  Tweens::KillTweensOf(*board);
  // Four yoyo loops of 0.15 s grow and shrink the board twice in 0.6 s. The count must stay even
  // for the board to end at its rest scale.
  TransformTweens::Scale(*board, board->LocalScale() * PULSE_FACTOR, PULSE_SECONDS)
      .SetLoops(PULSE_LOOPS, LoopType::Yoyo);
}

void ShoppingItem::ReportMissingReferences() const {
  const std::string where = " on " + GetSceneObject().Name();
  if (_itemID.empty()) Logger::Error("ShoppingItem: _itemID is empty" + where);
  if (!_collider) Logger::Error("ShoppingItem: _collider is not set" + where + ": the item stays buyable");
  if (!_priceBoardCanvas) Logger::Error("ShoppingItem: _priceBoardCanvas is not set" + where);
  if (!_priceText) Logger::Error("ShoppingItem: _priceText is not set" + where);
  if (!_soldBoardCanvas) Logger::Error("ShoppingItem: _soldBoardCanvas is not set" + where);
}

void ShoppingItem::FindEndGameCamera() {
  SceneObject* manager = SceneObject::FindWithTag(CameraRigController::TAG);
  auto* rig = manager ? manager->GetComponent<CameraRigController>() : nullptr;
  VirtualCamera* cam = rig ? rig->EndGameCam() : nullptr;
  endGameCamera_ = cam ? &cam->GetTransform() : nullptr;
}

void ShoppingItem::BindListeners() {
  for (const Ref<ShopItemGoods>& listener : onBoughtListeners_) {
    // The lambda keeps its own Ref, so goods that are unset or destroyed by the time of the sale
    // are passed over.
    Ref<ShopItemGoods> goods = listener;
    onBought_.AddListener([goods] {
      if (ShopItemGoods* g = goods.Get()) g->OnBought();
    });
  }
}

void ShoppingItem::ShowSold() {
  SetObjectActive(_priceBoardCanvas, false);
  SetObjectActive(_soldBoardCanvas, true);
  PopSoldBoard();
}

// A small pop into place.
void ShoppingItem::PopSoldBoard() {
  Transform* board = _soldBoardCanvas.Get();
  if (!board) return;
  // Starts at one and a half times the final size, so the board shrinks into place. Any scale
  // given to it by content is overwritten.
  board->SetLocalScale(Vec3{SOLD_POP_FROM, SOLD_POP_FROM, SOLD_POP_FROM});
  TransformTweens::Scale(*board, SOLD_POP_TO, SOLD_POP_SECONDS).SetEase(Ease::OutBounce);
}

// The canvas loses its world yaw, while the base takes the camera's local pitch and keeps its own
// yaw and roll: a base at (10, 180, 0) under a camera pitched 35 becomes (35, 180, 0). Without a
// camera the canvas is still turned.
void ShoppingItem::OrientBoard(Transform* canvas, Transform* base) const {
  if (canvas) {
    const Vec3 e = canvas->EulerAngles();
    canvas->SetRotation(Quat::Euler(e.x, 0.f, e.z));
  }
  const Transform* cam = endGameCamera_.Get();
  if (base && cam) {
    const Vec3 own = base->LocalEulerAngles();
    base->SetLocalRotation(Quat::Euler(cam->LocalEulerAngles().x, own.y, own.z));
  }
}

}  // namespace ml
