#pragma once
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
  void SetAlpha(float a) { _alpha = Mathf::Clamp01(a); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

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

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  float _alpha = 1.f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace ml
