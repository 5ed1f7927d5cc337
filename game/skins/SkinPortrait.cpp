#include "game/skins/SkinPortrait.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/player/SkinWearer.h"

namespace ml {

void SkinPortrait::Fields(FieldVisitor& f) {
  f("_wearer", _wearer);
  f("_camera", _camera);
}

const std::shared_ptr<RenderTexture>& SkinPortrait::Take(int32_t skinIndex) {
  picture_ = RenderTexture::Create(SIZE, SIZE, 24, RenderTextureFormat::ARGB32);
  picture_->SetName("SkinPortrait" + std::to_string(skinIndex));
  if (_wearer) {
    _wearer->GetSceneObject().SetActive(true);
    _wearer->Wear(skinIndex);
  }
  framesWaited_ = 0;
  HoldPose(false);
  if (_camera) {
    _camera->SetTargetTexture(picture_);
    _camera->SetEnabled(true);
  }
  return picture_;
}

bool SkinPortrait::IsTaking() const { return _camera && _camera->IsEnabled(); }

void SkinPortrait::LateUpdate() {
  if (!picture_ || !IsTaking()) return;
  // The renderer marks the picture once it has drawn it; headless nothing
  // draws, and the studio stays set up with its model holding still rather
  // than posed every frame for nobody.
  if (!picture_->IsCreated()) {
    if (++framesWaited_ == HOLD_AFTER_FRAMES) HoldPose(true);
    return;
  }
  _camera->SetEnabled(false);
  if (_wearer) _wearer->GetSceneObject().SetActive(false);
}

void SkinPortrait::HoldPose(bool hold) {
  if (!_wearer) return;
  for (Animator* a : _wearer->GetSceneObject().GetComponentsInChildren<Animator>(true)) a->SetQuiet(hold);
}

}  // namespace ml
