#pragma once
#include "engine/camera/CameraState.h"
#include "engine/camera/ImpulseDefinition.h"
#include "engine/core/Component.h"

namespace ml {

// Put beside a virtual camera: the brain adds the shake of the impulses this
// listener hears to that camera's shot (never to its transform, so damping
// is not disturbed by the shake).
class ImpulseListener : public Component {
 public:
  static constexpr int ALL_CHANNELS = -1;

  int ChannelMask() const { return _channelMask; }
  void SetChannelMask(int mask) { _channelMask = mask; }
  float Gain() const { return _gain; }
  void SetGain(float gain) { _gain = gain; }

  // The summed shake of every active source heard at this object, now.
  ShakeOffset Sample() const;
  // `shot` moved and turned by the current shake.
  CameraState Apply(const CameraState& shot) const;

  void Fields(FieldVisitor& f) override;

 private:
  int _channelMask = ALL_CHANNELS;
  float _gain = 1.f;
};

}  // namespace ml
