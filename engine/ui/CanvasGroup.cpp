/*
 * Combines the alpha and input flags of nested groups, either by walking up from one object or by
 * carrying a state down the hierarchy. Both directions fold groups in with the same Apply step. A
 * shared counter of value changes, together with the world's structure version, tells each cache
 * when to walk again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace ml {

void CanvasGroup::Fields(FieldVisitor& f) {
  // Readers and writers alike come here (loading, the inspector, clones).
  ++valuesVersion_;
  f("_alpha", _alpha);
  f("_interactable", _interactable);
  f("_blocksRaycasts", _blocksRaycasts);
  f("_ignoreParentGroups", _ignoreParentGroups);
}

void CanvasGroup::Awake() { RectTransform::BindPart(*this); }
void CanvasGroup::OnDestroy() { RectTransform::UnbindPart(*this); }

bool CanvasGroup::State::Apply(const CanvasGroup& g) {
  // A disabled group changes nothing and does not end the chain, even if it is set to ignore its
  // parents.
  if (!g.IsEnabled()) return true;
  // Nested alphas multiply: 0.5 under 0.5 gives 0.25.
  alpha *= g._alpha;
  interactable = interactable && g._interactable;
  blocksRaycasts = blocksRaycasts && g._blocksRaycasts;
  return !g._ignoreParentGroups;
}

CanvasGroup::State CanvasGroup::State::Below(const CanvasGroup& g) const {
  // A group that ignores its parents starts from a fresh state, which matches the upward walk
  // stopping there.
  State s = g.IsEnabled() && g._ignoreParentGroups ? State{} : *this;
  s.Apply(g);
  return s;
}

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object) {
  State s;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const auto* g = ExactComponent<CanvasGroup>(t->GetSceneObject());
    if (g && !s.Apply(*g)) break;
  }
  return s;
}

}  // namespace ml

namespace ml {

const CanvasGroup::State& CanvasGroup::StateCache::Get(const SceneObject& object) {
  const uint64_t structure = object.GetWorld().StructureVersion();
  // The object itself is not compared, so one cache must serve one object.
  if (!known_ || groups_ != valuesVersion_ || structure_ != structure) {
    state_ = StateOf(object);
    groups_ = valuesVersion_;
    structure_ = structure;
    known_ = true;
  }
  return state_;
}

}  // namespace ml
