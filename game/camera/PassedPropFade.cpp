/*
 * Turns the runner's lead over the prop along z into an alpha each late update and applies it to
 * the renderers and canvases below the prop. BeginFade swaps in material copies when alpha leaves
 * 1, Apply drives them, and EndFade restores the shared materials when alpha is back at 1. The
 * stored alpha_ is also the state: exactly 1 means that no copies are in place.
 */
#include "game/camera/PassedPropFade.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace ml {
namespace {

constexpr const char* PLAYER_TAG = "Player";
constexpr float SRC_ALPHA = 5.f, ONE_MINUS_SRC_ALPHA = 10.f;

}  // namespace

void PassedPropFade::Fields(FieldVisitor& f) {
  f("_startBehind", _startBehind);
  f("_fadeLength", _fadeLength);
}

// Tried again each frame until a tagged player exists. The first prop to find it fills
// sharedRunner_, and the others copy that.
bool PassedPropFade::FindRunner() {
  if (runner_) return true;
  if (!sharedRunner_) {
    SceneObject* player = SceneObject::FindWithTag(PLAYER_TAG);
    if (!player) return false;
    sharedRunner_ = &player->GetTransform();
  }
  runner_ = sharedRunner_;
  return true;
}

void PassedPropFade::LateUpdate() {
  if (!FindRunner()) return;
  const float behind = runner_->Position().z - GetTransform().Position().z;
  // With the default fields, a runner 0.9 past the prop gives (0.9 - 0.4) / 1.0 = 0.5, so alpha is
  // 0.5; it reaches 0 at 1.4. The lower bound on the length avoids division by zero.
  const float alpha = 1.f - std::clamp((behind - _startBehind) / std::max(_fadeLength, 1e-3f), 0.f, 1.f);
  // Exact comparison works here because the clamp yields exactly 0 or 1 outside the fade range, so
  // a resting prop stops at this line.
  if (alpha == alpha_) return;
  if (alpha_ == 1.f) BeginFade();
  alpha_ = alpha;
  if (alpha_ == 1.f) {
    EndFade();
  } else {
    Apply(alpha_);
  }
}

// Blended copies only while fading: the shared materials keep batching.
void PassedPropFade::BeginFade() {
  faded_.clear();
  for (Renderer* r : GetSceneObject().GetComponentsInChildren<Renderer>()) {
    Faded f{r, r->SharedMaterials(), {}, {}, false};
    for (const std::shared_ptr<Material>& m : f.shared) {
      // An empty slot still gets an entry, keeping shared, instances and baseAlpha aligned by
      // index.
      if (!m) {
        f.instances.push_back(nullptr);
        f.baseAlpha.push_back(1.f);
        continue;
      }
      auto copy = m->Instantiate();
      copy->SetFloat("_SrcBlend", SRC_ALPHA);
      copy->SetFloat("_DstBlend", ONE_MINUS_SRC_ALPHA);
      // Without depth writes, a half-faded surface does not block what is drawn later behind it.
      copy->SetFloat("_ZWrite", 0.f);
      copy->SetRenderQueue(std::max(m->RenderQueue(), RenderQueue::TRANSPARENT));
      f.baseAlpha.push_back(m->Color().a);
      f.instances.push_back(std::move(copy));
    }
    r->SetSharedMaterials(f.instances);
    faded_.push_back(std::move(f));
  }
  boards_.clear();
  for (Canvas* c : GetSceneObject().GetComponentsInChildren<Canvas>()) {
    CanvasGroup* g = c->GetComponent<CanvasGroup>();
    // An added group stays on the object after the fade, so the next fade finds it instead of
    // adding another.
    if (!g) g = c->GetSceneObject().AddComponent<CanvasGroup>();
    boards_.push_back(g);
  }
}

void PassedPropFade::Apply(float alpha) {
  for (Faded& f : faded_) {
    if (!f.renderer) continue;
    for (size_t i = 0; i < f.instances.size(); ++i) {
      if (!f.instances[i]) continue;
      Color c = f.instances[i]->Color();
      // Scales the material's own alpha, so a surface that starts at 0.5 stands at 0.25 halfway
      // through the fade.
      c.a = f.baseAlpha[i] * alpha;
      f.instances[i]->SetColor(c);
    }
    Hide(f, alpha == 0.f);
  }
  for (const Ref<CanvasGroup>& g : boards_)
    if (g) g->SetAlpha(alpha);
}

// Fully faded renderers are switched off; only those this fade switched off
// come back on.
void PassedPropFade::Hide(Faded& f, bool hide) {
  if (hide == f.hidden) return;
  if (hide && !f.renderer->IsEnabled()) return;
  f.renderer->SetEnabled(!hide);
  f.hidden = hide;
}

void PassedPropFade::EndFade() {
  for (Faded& f : faded_) {
    if (!f.renderer) continue;
    f.renderer->SetSharedMaterials(f.shared);
    Hide(f, false);
  }
  for (const Ref<CanvasGroup>& g : boards_)
    if (g) g->SetAlpha(1.f);
  faded_.clear();
}

}  // namespace ml
