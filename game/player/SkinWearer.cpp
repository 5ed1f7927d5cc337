/*
 * Swaps the shared materials of a model's shirt, trouser and cap renderers and mounts an
 * accessory, all chosen by one catalogue index. Awake first records the material each renderer
 * came with, so that a later look can be taken off again. Wear turns the index into a look, or
 * into null for the model's own, and PutOn applies either. A wearer that follows the save also
 * dresses itself in Awake and again on each CharSkinLoaded.
 */
#include "game/player/SkinWearer.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/SceneObjectExtensions.h"

namespace ml {
namespace {

// Null without a catalogue, for a negative index and from the size upward: with 5 skins, 4 is the
// last that gives a look.
const SkinLook* LookOf(int32_t skinIndex) {
  const auto skins = GameSetting::Skin();
  if (!skins || skinIndex < 0 || static_cast<size_t>(skinIndex) >= skins->KeyboardSkins().size()) return nullptr;
  return &skins->KeyboardSkins()[static_cast<size_t>(skinIndex)].Look();
}

int32_t SelectedSkin() {
  SaveDataManager* manager = SaveDataManager::Instance();
  return manager ? manager->Data().CurrentKeyboardSkinIndex : 0;
}

}  // namespace

void SkinWearer::Fields(FieldVisitor& f) {
  f("_shirtRenderers", _shirtRenderers);
  f("_pantsRenderers", _pantsRenderers);
  f("_capRenderers", _capRenderers);
  f("_accessoryMount", _accessoryMount);
  f("_followSave", _followSave);
}

void SkinWearer::Awake() {
  auto remember = [](const std::vector<Ref<MeshRenderer>>& from, std::vector<Part>& to) {
    for (const Ref<MeshRenderer>& r : from)
      if (r) to.push_back({r, r->SharedMaterial()});
  };
  remember(_shirtRenderers, shirt_);
  remember(_pantsRenderers, pants_);
  remember(_capRenderers, cap_);
  // Comes after the remembering: Wear dresses only the recorded parts, so earlier it would change
  // no material.
  if (_followSave) {
    InGameEvents::Subscribe(this);
    Wear(SelectedSkin());
  }
}

void SkinWearer::OnDestroy() {
  if (_followSave) InGameEvents::Dispose(this);
}

void SkinWearer::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::CharSkinLoaded) Wear(SelectedSkin());
}

void SkinWearer::Wear(int32_t skinIndex) {
  const SkinLook* look = LookOf(skinIndex);
  // -1 stands for the model's own look, whatever invalid index was asked for.
  worn_ = look ? skinIndex : -1;
  PutOn(look);
}

// A null material puts each renderer's own one back.
void SkinWearer::Dress(std::vector<Part>& parts, const std::shared_ptr<Material>& material) {
  for (Part& p : parts)
    if (p.renderer) p.renderer->SetSharedMaterial(material ? material : p.own);
}

void SkinWearer::ShowCap(bool show) {
  for (Part& p : cap_)
    if (p.renderer) p.renderer->GetSceneObject().SetActive(show);
}

void SkinWearer::PutOn(const SkinLook* look) {
  static const std::shared_ptr<Material> OWN;
  Dress(shirt_, look ? look->ShirtMat() : OWN);
  Dress(pants_, look ? look->PantsMat() : OWN);
  Dress(cap_, look ? look->CapMat() : OWN);
  ShowCap(!look || look->ShowCap());
  if (SceneObject* old = accessory_.Get()) {
    old->SetActive(false);  // gone from this frame on; destroyed at its end
    Destroy(old);
  }
  // Cleared before the early returns below, so Accessory() does not go on reporting the old one.
  accessory_ = {};
  if (!look || look->Accessory().IsNone() || !_accessoryMount) return;
  SceneObject* worn = Instantiate(look->Accessory(), _accessoryMount.Get());
  if (!worn) return;
  // Drawn by the cameras that draw the model: the preview sees only its layer.
  SceneObjectExtensions::SetLayerRecursively(*worn, _accessoryMount->GetSceneObject().Layer());
  accessory_ = worn;
}

}  // namespace ml
