#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace ml {

class SceneObject;

// Fades and gates a whole subtree: alpha multiplies into every graphic
// below, and interactable / blocksRaycasts are and-ed down the hierarchy
// until a group that ignores its parents.
class CanvasGroup final : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float a) { Change(_alpha, Mathf::Clamp01(a)); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { Change(_interactable, on); }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { Change(_blocksRaycasts, on); }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { Change(_ignoreParentGroups, on); }

  // The combined effect of every enabled group on `object` and above it.
  struct State {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Folds one group in; returns false once the chain ends at this group.
    bool Apply(const CanvasGroup& g);
    // The state below `g` for a walk down the hierarchy.
    State Below(const CanvasGroup& g) const;
  };
  static State StateOf(const SceneObject& object);

  // StateOf remembered for one object: looked up again only once a group's
  // values or the object structure (parents, enabled groups) changed.
  // Buttons ask every frame while nothing changes.
  class StateCache {
   public:
    const State& Get(const SceneObject& object);

   private:
    uint64_t groups_ = 0;
    uint64_t structure_ = 0;
    bool known_ = false;
    State state_;
  };
  // Counts changes of any group's values.
  static uint64_t ValuesVersion() { return valuesVersion_; }

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  static void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    ++valuesVersion_;
  }
  static inline uint64_t valuesVersion_ = 1;

  float _alpha = 1.f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace ml
