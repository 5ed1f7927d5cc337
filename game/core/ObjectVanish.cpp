/*
 * Waits, switches the materials under the object to a blending mode, then tweens each one's alpha
 * to zero. Vanish only starts the routine; VanishObject does the work. The tweens outlast the
 * routine, so their callbacks hold weak handles instead of relying on its local variables.
 */
#include "game/core/ObjectVanish.h"

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/MaterialExtensions.h"

namespace ml {
namespace {

// The renderers' own instances, skinned renderers first, each group in
// hierarchy order over the object and its active descendants.
template <class R>
void CollectMaterials(SceneObject& root, std::vector<std::shared_ptr<Material>>& out) {
  for (R* renderer : root.GetComponentsInChildren<R>()) {
    for (const auto& m : renderer->Materials())
      if (m) out.push_back(m);
  }
}

}  // namespace

void ObjectVanish::Vanish(float duration, float delay, bool destroy) {
  StartRoutine(VanishObject(duration, delay, destroy));
}

Routine ObjectVanish::VanishObject(float duration, float delay, bool destroy) {
  co_await WaitSeconds{delay};
  // Collected after the wait, so the fade works on the materials the renderers have at that
  // moment.
  std::vector<std::shared_ptr<Material>> materials;
  CollectMaterials<SkinnedMeshRenderer>(GetSceneObject(), materials);
  CollectMaterials<MeshRenderer>(GetSceneObject(), materials);
  const Ref<SceneObject> self(&GetSceneObject());
  for (const auto& material : materials) {
    // Must come before the tween: in Opaque mode the blend factors ignore alpha, so lowering it
    // would not let the background through.
    MaterialExtensions::ChangeRenderMode(*material, MaterialExtensions::RenderMode::Fade);
    // The tween does not keep the material alive; once it is gone, the getter yields 0 and the
    // setter does nothing.
    std::weak_ptr<Material> weak = material;
    Tweens::To<float>(
        [weak] {
          auto m = weak.lock();
          return m ? m->Color().a : 0.f;
        },
        [weak](float a) {
          if (auto m = weak.lock()) {
            // The colour is read again at each step, so changes made to red, green or blue
            // meanwhile are kept.
            Color c = m->Color();
            c.a = a;
            m->SetColor(c);
          }
        },
        0.f, duration)
        .SetEase(Ease::Linear)
        .OnComplete([self, destroy] {
          if (destroy) ml::Destroy(self.Get());
        });
  }
}

}  // namespace ml
