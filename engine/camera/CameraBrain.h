#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/camera/BlendDefinition.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ml {

class VirtualCamera;

// Sits on the real camera's object and drives it from the virtual cameras:
// each frame it finds the live camera, blends into it when it changes and
// writes the resulting pose to its transform and the lens to its Camera
// (its vertical view widened on screens narrower than the framed 9:16, and
// shifted so that the kept row of the picture stays where it was framed).
// The very first live camera is cut to; later switches use the blend for
// the pair (a custom one, else the default), and a switch while a blend
// runs starts from the blended shot on screen.
class CameraBrain : public Component, public EnabledRegistry<CameraBrain> {
 public:
  CameraBrain() = default;
  ~CameraBrain() override;

  const BlendDefinition& DefaultBlend() const { return _defaultBlend; }
  void SetDefaultBlend(BlendDefinition blend) { _defaultBlend = blend; }
  std::vector<CustomBlend>& CustomBlends() { return _customBlends; }
  const std::vector<CustomBlend>& CustomBlends() const { return _customBlends; }
  // The blend used from `from` to `to` (cameras named by their objects).
  BlendDefinition BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;
  bool IgnoreTimeScale() const { return _ignoreTimeScale; }
  void SetIgnoreTimeScale(bool on) { _ignoreTimeScale = on; }
  // The row of the framed picture (viewport height, 0 bottom to 1 top) that
  // keeps its place on a screen taller than 9:16; 0.5 by default.
  float KeptRowOnTallScreens() const { return _keptRowOnTallScreens; }
  void SetKeptRowOnTallScreens(float row) { _keptRowOnTallScreens = row; }

  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blend_ != nullptr; }
  // The running blend (null when none).
  const CameraBlend* ActiveBlend() const { return blend_.get(); }
  // Elapsed share of the running blend, 1 when not blending.
  float BlendProgress() const;
  // Weight of the live camera in the output, 1 when not blending.
  float BlendWeight() const;

  // The last shot written to the real camera, with its lens as framed.
  const CameraState& Output() const { return output_; }
  bool HasOutput() const { return hasOutput_; }

  // A new camera went live: (incoming, outgoing or null).
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;

  // One step of the brain: live camera, blends, virtual cameras, output.
  void ManualUpdate(float deltaTime);

  // Enabled brains on active objects.
  static const std::vector<CameraBrain*>& ActiveBrains();
  // Steps every active brain by this frame's time (the camera system).
  static void UpdateBrains();

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SwitchTo(VirtualCamera* next);
  void UpdateCameras(float deltaTime);
  CameraState Evaluate();
  void WriteOutput(const CameraState& shot);

  BlendDefinition _defaultBlend;
  std::vector<CustomBlend> _customBlends;
  bool _ignoreTimeScale = false;
  float _keptRowOnTallScreens = 0.5f;

  Ref<VirtualCamera> live_;
  std::unique_ptr<CameraBlend> blend_;
  CameraState output_;
  bool hasOutput_ = false;
  std::vector<VirtualCamera*> scratch_;
};

}  // namespace ml
