#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/camera/BlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Ref.h"

namespace ml {

class VirtualCamera;

// A running blend into a camera, from another camera, from a fixed shot, or
// from a blend that was still running when this one began (so a switch
// mid-blend continues from what the screen shows). Each side remembers its
// last shot, so a camera destroyed mid-blend holds its final pose.
class CameraBlend {
 public:
  using ShotOf = std::function<CameraState(const VirtualCamera&)>;
  static constexpr float COMPLETION_SLACK = 1e-5f;

  // From a camera (or, when `from` is null, from the fixed `fromShot`).
  CameraBlend(VirtualCamera* from, const CameraState& fromShot, VirtualCamera* to, BlendDefinition definition);
  // From a running blend, which keeps running underneath this one.
  CameraBlend(std::unique_ptr<CameraBlend> from, VirtualCamera* to, BlendDefinition definition);

  VirtualCamera* From() const { return from_.Get(); }
  const CameraBlend* FromBlend() const { return fromBlend_.get(); }
  VirtualCamera* To() const { return to_.Get(); }
  const BlendDefinition& Definition() const { return definition_; }

  float Elapsed() const { return elapsed_; }
  float Duration() const { return definition_.Duration; }
  // Elapsed over duration, in [0, 1].
  float Progress() const;
  // Weight of the incoming camera (the eased progress).
  float Weight() const { return definition_.Weight(elapsed_); }
  // Done once the elapsed time reaches the duration (within the rounding of
  // summed frame times).
  bool IsComplete() const { return elapsed_ >= definition_.Duration - COMPLETION_SLACK; }

  // Moves this blend and any blend beneath it on by `deltaTime`; a finished
  // blend beneath collapses into its camera.
  void Advance(float deltaTime);
  // The blended shot; `shotOf` gives each live side's shot.
  CameraState Evaluate(const ShotOf& shotOf);
  // True when `camera` is a side of this blend or of one beneath it.
  bool Uses(const VirtualCamera* camera) const;
  // Every camera still alive on either side, nested blends included.
  void CollectCameras(std::vector<VirtualCamera*>& out) const;

 private:
  std::unique_ptr<CameraBlend> fromBlend_;
  Ref<VirtualCamera> from_;
  Ref<VirtualCamera> to_;
  CameraState fromShot_;
  CameraState toShot_;
  BlendDefinition definition_;
  float elapsed_ = 0.f;
};

}  // namespace ml
