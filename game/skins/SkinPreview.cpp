/*
 * Sets up the preview rig in Awake: a render texture for the camera, a model for each skin, the
 * turntable's endless turn and a portrait studio for each skin. Skin index, model child index and
 * portrait index are one and the same number, which ShowSkin and Portrait rely on. A window picks
 * a model with ShowSkin and then switches filming and turning on or off together through
 * SetRender.
 */
#include "game/skins/SkinPreview.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "game/config/GameSetting.h"
#include "game/player/SkinWearer.h"
#include "game/skins/SkinPortrait.h"

namespace ml {
namespace {
// Zero without a catalogue, so the loops below make nothing.
int32_t SkinCount() {
  const auto skins = GameSetting::Skin();
  return skins ? static_cast<int32_t>(skins->KeyboardSkins().size()) : 0;
}
}  // namespace

SkinPreview* SkinPreview::Find() {
  SceneObject* rig = SceneObject::FindWithTag(TAG);
  return rig ? rig->GetComponent<SkinPreview>() : nullptr;
}

void SkinPreview::Fields(FieldVisitor& f) {
  f("_models", _models);
  f("_keyboardModels", _keyboardModels);
  f("_renderCamera", _renderCamera);
  f("_modelPrefab", _modelPrefab);
  f("_portraitPrefab", _portraitPrefab);
  f("_portraits", _portraits);
  f("_portraitSpacing", _portraitSpacing);
  f("_confetti", _confetti);
}

void SkinPreview::Awake() {
  renderTexture_ = RenderTexture::Create(TEXTURE_SIZE, TEXTURE_SIZE, 24, RenderTextureFormat::ARGB32);
  renderTexture_->SetName("SkinPreview");
  if (_renderCamera) {
    _renderCamera->SetTargetTexture(renderTexture_);
    // Off until a window calls SetRender(true).
    _renderCamera->SetEnabled(false);
  }
  MakeModels();
  // Follows MakeModels, so that the new models are hidden as well.
  HideAllSkins();
  if (_models) {
    Transform& turntable = *_models;
    // One full turn on top of the starting angles, at even speed and repeated for ever.
    // FastBeyond360 is needed because the end equals the start as an orientation, and a
    // shortest-way rotation would not move.
    _modelRotateTween = TransformTweens::Rotate(turntable, turntable.EulerAngles() + Vec3{0, 360.f, 0}, TURN_SECONDS,
                                                RotateMode::FastBeyond360)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Restart);
    // Holds the turntable at its starting angle; SetRender starts it.
    _modelRotateTween.Rewind();
  }
  TakePortraits();
}

void SkinPreview::MakeModels() {
  if (!_keyboardModels || _modelPrefab.IsNone()) return;
  // Starts after the models already under the parent: with 3 there and 5 skins, only 3 and 4 are
  // made and dressed here.
  for (int32_t i = _keyboardModels->ChildCount(); i < SkinCount(); ++i) {
    SceneObject* model = Instantiate(_modelPrefab, _keyboardModels.Get());
    if (!model) return;
    model->SetName("Skin" + std::to_string(i));
    if (auto* wearer = model->GetComponent<SkinWearer>()) wearer->Wear(i);
  }
}

void SkinPreview::TakePortraits() {
  if (!_portraits || _portraitPrefab.IsNone()) return;
  for (int32_t i = 0; i < SkinCount(); ++i) {
    SceneObject* studio = Instantiate(_portraitPrefab, _portraits.Get());
    auto* portrait = studio ? studio->GetComponent<SkinPortrait>() : nullptr;
    // Stops instead of skipping, since a gap would shift every later portrait to the wrong skin
    // index.
    if (!portrait) return;
    // Side by side, so each camera sees its own model only.
    studio->GetTransform().SetLocalPosition({_portraitSpacing * static_cast<float>(i), 0, 0});
    // The picture exists from here on, though the camera draws it later, so cells can already be
    // given it.
    portrait->Take(i);
    portraits_.push_back(portrait);
  }
}

void SkinPreview::HideAllSkins() {
  if (!_keyboardModels) return;
  for (int i = 0; i < _keyboardModels->ChildCount(); ++i)
    _keyboardModels->GetChild(i)->GetSceneObject().SetActive(false);
}

void SkinPreview::ShowSkin(int32_t skinIndex) {
  // Hiding comes first, so an index without a model leaves the turntable empty.
  HideAllSkins();
  if (!_keyboardModels || skinIndex < 0 || skinIndex >= _keyboardModels->ChildCount()) return;
  _keyboardModels->GetChild(skinIndex)->GetSceneObject().SetActive(true);
}

void SkinPreview::SetRender(bool isEnabled) {
  if (_renderCamera) _renderCamera->SetEnabled(isEnabled);
  // The turntable turns while someone looks at it.
  if (isEnabled) {
    _modelRotateTween.Play();
  } else {
    _modelRotateTween.Pause();
  }
}

bool SkinPreview::IsRendering() const { return _renderCamera && _renderCamera->IsEnabled(); }

std::shared_ptr<RenderTexture> SkinPreview::Portrait(int32_t skinIndex) const {
  // Also covers a studio destroyed since, whose reference is then empty.
  if (skinIndex < 0 || static_cast<size_t>(skinIndex) >= portraits_.size() || !portraits_[skinIndex]) return nullptr;
  return portraits_[static_cast<size_t>(skinIndex)]->Picture();
}

int SkinPreview::ModelCount() const { return _keyboardModels ? _keyboardModels->ChildCount() : 0; }

}  // namespace ml
