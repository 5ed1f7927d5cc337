#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"
#include "engine/tween/Tween.h"

namespace ml {

class Camera;
class ParticleSystem;
class RenderTexture;
class SkinPortrait;

// The preview rig (tagged "SkinDisplay"): one runner model per skin on a
// turntable, filmed into a render texture that the skin windows show, and
// one still picture per skin for the shop's cells. The camera films and the
// turntable turns only while a window shows the preview.
class SkinPreview : public Behaviour {
 public:
  static constexpr const char* TAG = "SkinDisplay";
  static constexpr int TEXTURE_SIZE = 512;
  static constexpr float TURN_SECONDS = 4.f;

  static SkinPreview* Find();

  const std::shared_ptr<ml::RenderTexture>& RenderTexture() const { return renderTexture_; }
  void HideAllSkins();
  // Shows the model of one skin (none for an index without a model).
  void ShowSkin(int32_t skinIndex);
  void SetRender(bool isEnabled);
  bool IsRendering() const;
  // The still picture of a skin, or null.
  std::shared_ptr<ml::RenderTexture> Portrait(int32_t skinIndex) const;
  int ModelCount() const;
  // The confetti that rains over the models, filmed with them.
  const std::vector<Ref<ParticleSystem>>& Confetti() const { return _confetti; }
  const Tween& TurntableTween() const { return _modelRotateTween; }

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  void MakeModels();
  void TakePortraits();

  Ref<Transform> _models;
  Ref<Transform> _keyboardModels;
  Ref<Camera> _renderCamera;
  std::shared_ptr<ml::RenderTexture> renderTexture_;
  Tween _modelRotateTween;
  Prefab _modelPrefab;
  Prefab _portraitPrefab;
  Ref<Transform> _portraits;
  float _portraitSpacing = 4.f;
  std::vector<Ref<ParticleSystem>> _confetti;
  std::vector<Ref<SkinPortrait>> portraits_;
};

}  // namespace ml
