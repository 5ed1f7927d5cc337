#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ml {

class Collider;
class Label;
class ParticleSystem;
class ShopItemGoods;
class Transform;

// One buyable item of the shopping floor. Unsold it shows its price board
// and a guide effect; bought it shows its sold board, switches its contact
// collider off and tells its listeners (which hide the goods). The bought
// state is kept by key in the live save record, so an item bought in an
// earlier level of the same run comes back sold.
class ShoppingItem final : public Behaviour {
 public:
  static constexpr float SOLD_POP_FROM = 0.006f;
  static constexpr float SOLD_POP_TO = 0.004f;
  static constexpr float SOLD_POP_SECONDS = 0.5f;
  static constexpr float PULSE_FACTOR = 1.2f;
  static constexpr float PULSE_SECONDS = 0.15f;
  static constexpr int PULSE_LOOPS = 4;

  // Marks the item sold and records its key; a sold item stays sold.
  void Buy();
  // Pulses the price board; a pulse under way restarts from the rest scale.
  void PlayNotEnoughMoneyEffect();

  bool IsSold() const { return isSold_; }
  int32_t ItemPrice() const { return _itemPrice; }
  const std::string& ItemID() const { return _itemID; }
  Collider* GetCollider() const { return _collider.Get(); }
  Event<>& OnBought() { return onBought_; }
  Transform* EndGameCamera() const { return endGameCamera_.Get(); }

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  void ReportMissingReferences() const;
  void FindEndGameCamera();
  void BindListeners();
  void ShowSold();
  void PopSoldBoard();
  void OrientBoard(Transform* canvas, Transform* base) const;

  std::string _itemID;
  int32_t _itemPrice = 0;
  Ref<Collider> _collider;
  Ref<ParticleSystem> _buyNavEffect;
  Ref<Transform> _priceBoardCanvas;
  Ref<Transform> _priceBoardBase;
  Ref<Label> _priceText;
  Ref<Transform> _soldBoardCanvas;
  Ref<Transform> _soldBoardBase;
  std::vector<Ref<ParticleSystem>> _boughtEffects;
  // The scene's listeners of OnBought.
  std::vector<Ref<ShopItemGoods>> onBoughtListeners_;

  Event<> onBought_;
  bool isSold_ = false;
  Ref<Transform> endGameCamera_;
};

}  // namespace ml
