#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/pickups/PickableResource.h"

namespace ml {

// The piles carried on the character's back, laid out in a grid under the
// pool transform: rows along local x, rows after rows along local z, then
// layers up along y. The money balance is not kept here; the player core
// asks the pool to add or remove piles to match it.
class CharacterStackPool : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  int MaxStackCount() const;
  // The number of children of the pool transform.
  int CurrentStackCount() const;

  // Puts the pile into the next slot, flying there in `animTime` seconds.
  // A full stack leaves it untouched where it lies.
  void Store(PickableResource* resource, float animTime);
  // Detaches the most recently stored pile of that type (still active) and
  // lays the rest out again; none when there is no such pile.
  PickableResource* Take(ResourceType resType);
  // Creates `num` piles from the money template and stores each at once;
  // stops when the stack is full.
  void Generate(int num);
  // Swings the stack from the front of the character onto its back (a half
  // turn about the character's up axis), so a camera in front sees the face.
  void CarryOnBack(float seconds);

  // Local position of slot `index` in the pool transform's grid.
  Vec3 SlotPosition(int index) const;
  const std::vector<Ref<PickableResource>>& PooledResources() const { return _pooledResources; }

  void OnTriggerEvent(GameEventType) override {}
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  static constexpr float CARRIED_SCALE = 0.6f;

 private:
  int StackWidth() const;
  int StackDepth() const;
  void Relayout();
  // A pile that lands covers the one a layer below it.
  void CoverPileBelow(const Transform& landed);
  void CentreCreativeGrid();

  int32_t _maxStackCount = 0;
  int32_t _stackWidthNum = 1;
  int32_t _stackDepthNum = 1;
  float _resourcePosIntervalWidth = 0;
  float _resourcePosIntervalHeight = 0;
  float _resourcePosIntervalDepth = 0;
  Ref<Transform> _poolTransform;
  Prefab _moneyPrefab;
  int32_t _maxStackCountCreative = 0;
  int32_t _stackWidthNumCreative = 1;
  int32_t _stackDepthNumCreative = 1;
  std::vector<Ref<PickableResource>> _pooledResources;
};

}  // namespace ml
