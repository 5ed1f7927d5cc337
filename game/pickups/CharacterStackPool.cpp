/*
 * Stacks carried piles under one pool transform, whose children are the actual stack: their number
 * gives the next free slot and their sibling order gives each pile's place. _pooledResources lists
 * the stored piles in the order they came and serves the search by type. Store appends to both and
 * lets the pile fly in; Take removes from both and has Relayout close the gap. Creative mode
 * brings its own capacity and grid counts.
 */
#include "game/pickups/CharacterStackPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"

namespace ml {
namespace {

// Missing general settings count as production mode.
bool IsCreative() {
  const auto general = GameSetting::General();
  return general && general->IsCreative();
}

}  // namespace

void CharacterStackPool::Fields(FieldVisitor& f) {
  f("_maxStackCount", _maxStackCount);
  f("_stackWidthNum", _stackWidthNum);
  f("_stackDepthNum", _stackDepthNum);
  f("_resourcePosIntervalWidth", _resourcePosIntervalWidth);
  f("_resourcePosIntervalHeight", _resourcePosIntervalHeight);
  f("_resourcePosIntervalDepth", _resourcePosIntervalDepth);
  f("_poolTransform", _poolTransform);
  f("_moneyPrefab", _moneyPrefab);
  f("_maxStackCountCreative", _maxStackCountCreative);
  f("_stackWidthNumCreative", _stackWidthNumCreative);
  f("_stackDepthNumCreative", _stackDepthNumCreative);
}

void CharacterStackPool::Awake() {
  InGameEvents::Subscribe(this);
  // Adds to the present position, so it must run only once per pool.
  CentreCreativeGrid();
}

// The pool transform is placed for the production grid; a creative grid of
// other counts grows from the same corner, so it is shifted back by half the
// difference to stay centred on the character.
void CharacterStackPool::CentreCreativeGrid() {
  if (!_poolTransform || !IsCreative()) return;
  const auto extra = [](int32_t mode, int32_t production) {
    // With 2 columns in production and 4 in creative this gives 1: the centre of slots 0 to 3, at
    // 1.5 intervals, moves back to 0.5, the centre of slots 0 and 1.
    return static_cast<float>(std::max(1, mode) - std::max(1, production)) * 0.5f;
  };
  const Vec3 shift{-_resourcePosIntervalWidth * extra(_stackWidthNumCreative, _stackWidthNum), 0.f,
                   -_resourcePosIntervalDepth * extra(_stackDepthNumCreative, _stackDepthNum)};
  _poolTransform->SetLocalPosition(_poolTransform->LocalPosition() + shift);
}
void CharacterStackPool::OnDestroy() { InGameEvents::Dispose(this); }

int CharacterStackPool::MaxStackCount() const { return IsCreative() ? _maxStackCountCreative : _maxStackCount; }

int CharacterStackPool::CurrentStackCount() const { return _poolTransform ? _poolTransform->ChildCount() : 0; }

// Counts below 1 would divide by zero; content is checked to be positive,
// this only keeps a faulty template from crashing the level.
int CharacterStackPool::StackWidth() const {
  return std::max(1, IsCreative() ? _stackWidthNumCreative : _stackWidthNum);
}
int CharacterStackPool::StackDepth() const {
  return std::max(1, IsCreative() ? _stackDepthNumCreative : _stackDepthNum);
}

// The index runs along x first, then z, then y. With width 2 and depth 3, index 9 gives x 9 % 2 =
// 1, layer 9 / 6 = 1 and z (9 / 2) % 3 = 1.
Vec3 CharacterStackPool::SlotPosition(int index) const {
  const int w = StackWidth();
  const int d = StackDepth();
  return {_resourcePosIntervalWidth * static_cast<float>(index % w),
          _resourcePosIntervalHeight * static_cast<float>(index / (w * d)),
          _resourcePosIntervalDepth * static_cast<float>((index / w) % d)};
}

void CharacterStackPool::Store(PickableResource* resource, float animTime) {
  if (!resource || !_poolTransform) return;
  if (CurrentStackCount() >= MaxStackCount()) return;
  // Already carried: storing it twice would count one pile as two.
  if (resource->GetTransform().Parent() == _poolTransform.Get()) return;
  resource->SetPickAreaEnabled(false);
  Transform& pile = resource->GetTransform();
  pile.SetLocalScale(Vec3::One() * CARRIED_SCALE);
  // Read before the pile is parented, while the count is still the index of the first free slot;
  // after SetParent it would be one too high.
  const Vec3 target = SlotPosition(CurrentStackCount());
  resource->StopGlow();
  // Carried in the air, a pile's shadow disc would lie on the pile below it.
  for (Renderer* r : resource->GetSceneObject().GetComponentsInChildren<Renderer>(true)) r->SetCastsBlobShadow(false);
  pile.SetParent(_poolTransform.Get(), true);
  TransformTweens::LocalRotate(pile, Vec3::Zero(), animTime, RotateMode::Fast).SetEase(Ease::Linear);
  // Pile and pool may each be gone before the flight ends, so the callback holds references and
  // tests them.
  Ref<PickableResource> landed(resource);
  Ref<CharacterStackPool> self(this);
  TransformTweens::LocalMove(pile, target, animTime).SetEase(Ease::Linear).OnComplete([landed, self] {
    if (PickableResource* r = landed.Get()) {
      r->PlayStackEffect();
      r->StopAnimate();
      if (CharacterStackPool* pool = self.Get()) pool->CoverPileBelow(r->GetTransform());
    }
  });
  _pooledResources.push_back(landed);
  Haptics::Haptic(HapticType::LightImpact);
}

PickableResource* CharacterStackPool::Take(ResourceType resType) {
  if (CurrentStackCount() == 0) return nullptr;
  // Piles destroyed by someone else are no longer carried.
  std::erase_if(_pooledResources, [](const Ref<PickableResource>& r) { return !r; });
  for (auto it = _pooledResources.rbegin(); it != _pooledResources.rend(); ++it) {
    PickableResource* r = it->Get();
    if (r->ResourceType() != resType) continue;
    r->GetTransform().SetParent(nullptr, true);
    r->SetCovered(false);
    // A reverse iterator's base points one past its element, so it is moved on by one first to
    // erase this very pile.
    _pooledResources.erase(std::next(it).base());
    Relayout();
    return r;
  }
  // Even without a match, piles destroyed elsewhere may have left gaps to close.
  Relayout();
  return nullptr;
}

void CharacterStackPool::Generate(int num) {
  if (num > 0 && !_moneyPrefab) {
    Logger::Error("CharacterStackPool: _moneyPrefab is not set on '" + GetSceneObject().Name() + "'");
    return;
  }
  // The count grows with each stored pile, so it is tested on every pass and no pile is made for a
  // stack that is already full.
  for (int i = 0; i < num && CurrentStackCount() < MaxStackCount(); ++i) {
    SceneObject* pile = Instantiate(_moneyPrefab);
    PickableResource* resource = pile ? pile->GetComponent<PickableResource>() : nullptr;
    if (!resource) {
      Logger::Error("CharacterStackPool: money template '" + _moneyPrefab.Name() +
                    (pile ? "' has no PickableResource" : "' could not be created"));
      if (pile) Destroy(pile);
      return;
    }
    pile->GetTransform().SetLocalScale(Vec3::One() * CARRIED_SCALE);
    Store(resource, 0);
  }
}

void CharacterStackPool::Relayout() {
  if (!_poolTransform) return;
  const int count = _poolTransform->ChildCount();
  const int layer = StackWidth() * StackDepth();
  // A pile is covered when another sits one full layer above it. With 2 by 3 slots in a layer and
  // 8 piles, pile 1 is covered (1 + 6 < 8) and pile 2 is not.
  for (int i = 0; i < count; ++i) {
    Transform* pile = _poolTransform->GetChild(i);
    pile->SetLocalPosition(SlotPosition(i));
    if (auto* r = pile->GetSceneObject().GetComponent<PickableResource>()) r->SetCovered(i + layer < count);
  }
}

void CharacterStackPool::CoverPileBelow(const Transform& landed) {
  // The pile may have been taken during its flight; it then covers nothing here.
  if (!_poolTransform || landed.Parent() != _poolTransform.Get()) return;
  const int below = landed.GetSiblingIndex() - StackWidth() * StackDepth();
  if (below < 0) return;
  if (auto* r = _poolTransform->GetChild(below)->GetSceneObject().GetComponent<PickableResource>()) r->SetCovered(true);
}

// Negating x and z is a half turn about the vertical axis, so position and rotation swing
// together: (0, 1, 0.5) goes to (0, 1, -0.5). The half turn is multiplied on the left so that it
// is made about the parent's axis, not the pool's own.
void CharacterStackPool::CarryOnBack(float seconds) {
  if (!_poolTransform) return;
  Transform& pool = *_poolTransform;
  const Vec3 p = pool.LocalPosition();
  const Quat halfTurn = Quat::Euler(0, 180.f, 0);
  TransformTweens::LocalMove(pool, {-p.x, p.y, -p.z}, seconds);
  TransformTweens::LocalRotateQuaternion(pool, halfTurn * pool.LocalRotation(), seconds);
}

}  // namespace ml
