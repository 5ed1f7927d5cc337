/*
 * Mixes an outgoing shot into an incoming one, where the outgoing side is a camera, a stored shot
 * or another blend that this one owns. Advance moves the clocks; Evaluate refreshes the remembered
 * shots of the sides still alive and mixes them by weight. Nested blends are handled by recursion.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Mathf.h"

namespace ml {

CameraBlend::CameraBlend(VirtualCamera* from, const CameraState& fromShot, VirtualCamera* to,
                         BlendDefinition definition)
    : from_(from), to_(to), fromShot_(fromShot), definition_(definition) {
  // Gives the incoming side a shot to hold even if its camera is gone before the first Evaluate.
  if (to) toShot_ = to->State();
}

CameraBlend::CameraBlend(std::unique_ptr<CameraBlend> from, VirtualCamera* to, BlendDefinition definition)
    : fromBlend_(std::move(from)), to_(to), definition_(definition) {
  if (to) toShot_ = to->State();
}

float CameraBlend::Progress() const {
  return definition_.Duration > 0.f ? Mathf::Clamp01(elapsed_ / definition_.Duration) : 1.f;
}

void CameraBlend::Advance(float deltaTime) {
  elapsed_ += deltaTime;
  if (!fromBlend_) return;
  fromBlend_->Advance(deltaTime);
  if (fromBlend_->IsComplete()) {
    // The camera and its last shot are copied out before the reset destroys the blend that holds
    // them.
    from_ = fromBlend_->to_;
    fromShot_ = fromBlend_->toShot_;
    fromBlend_.reset();
  }
}

CameraState CameraBlend::Evaluate(const ShotOf& shotOf) {
  if (fromBlend_) {
    fromShot_ = fromBlend_->Evaluate(shotOf);
  } else if (const VirtualCamera* from = from_.Get()) {
    fromShot_ = shotOf(*from);
  }
  if (const VirtualCamera* to = to_.Get()) toShot_ = shotOf(*to);
  return CameraState::Blend(fromShot_, toShot_, Weight());
}

bool CameraBlend::Uses(const VirtualCamera* camera) const {
  if (!camera) return false;
  if (to_.Get() == camera || from_.Get() == camera) return true;
  return fromBlend_ && fromBlend_->Uses(camera);
}

void CameraBlend::CollectCameras(std::vector<VirtualCamera*>& out) const {
  auto add = [&out](VirtualCamera* c) {
    // Switching from A to B and back to A puts A on two sides; listing it once lets a caller
    // update it once.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  add(to_.Get());
  add(from_.Get());
  if (fromBlend_) fromBlend_->CollectCameras(out);
}

}  // namespace ml
