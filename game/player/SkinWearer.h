#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Material;
class MeshRenderer;
class SkinLook;

// Dresses a runner model in a skin of the catalogue: shirt, trousers and
// cap materials, the cap shown or not, and the skin's accessory on the head.
// The player's model follows the save record's selected skin (at creation
// and on every CharSkinLoaded); preview models wear the skin they are given.
// A skin index outside the catalogue gives the model's own look.
class SkinWearer : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  void Wear(int32_t skinIndex);
  int32_t WornSkin() const { return worn_; }
  SceneObject* Accessory() const { return accessory_.Get(); }

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Part {
    Ref<MeshRenderer> renderer;
    std::shared_ptr<Material> own;
  };
  static void Dress(std::vector<Part>& parts, const std::shared_ptr<Material>& material);
  void ShowCap(bool show);
  void PutOn(const SkinLook* look);

  std::vector<Ref<MeshRenderer>> _shirtRenderers;
  std::vector<Ref<MeshRenderer>> _pantsRenderers;
  std::vector<Ref<MeshRenderer>> _capRenderers;
  Ref<Transform> _accessoryMount;
  bool _followSave = false;

  std::vector<Part> shirt_, pants_, cap_;
  Ref<SceneObject> accessory_;
  int32_t worn_ = -1;
};

}  // namespace ml
