#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace ml {

class Collider;

// A scripted component: the frame, physics, contact and application hooks.
class Behaviour : public Component {
 public:
  // "when it first becomes active" / "before its first frame".
  virtual void Start() {}
  // "each frame". A class that keeps one of these three empty hooks is
  // dropped from that hook's list after the first call.
  virtual void Update() { unusedHooks_ |= HOOK_BIT_UPDATE; }
  // "after each frame's updates".
  virtual void LateUpdate() { unusedHooks_ |= HOOK_BIT_LATE_UPDATE; }
  // "each physics step".
  virtual void FixedUpdate() { unusedHooks_ |= HOOK_BIT_FIXED_UPDATE; }
  // Contacts; delivered even while the behaviour is disabled.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  // Timed routines owned by this behaviour: they stop when it is destroyed or
  // its scene object is deactivated (not when it is merely disabled). The
  // routine runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  bool IsStarted() const { return started_; }
  bool IsBehaviour() const final { return true; }

 protected:
  // A behaviour with nothing to do each frame for a while leaves the Update
  // walk until it wakes; its place among the others is kept.
  void SetUpdateResting(bool resting);
  bool UpdateResting() const { return (restingHooks_ & HOOK_BIT_UPDATE) != 0; }

 private:
  friend class World;
  bool started_ = false;
  bool startQueued_ = false;
  size_t listIndex_ = 0;  // slot in the world's behaviour list
  // The world's hook lists, by index; a hook's bit in unusedHooks_ is 1 << index.
  static constexpr int HOOK_FIXED_UPDATE = 0;
  static constexpr int HOOK_UPDATE = 1;
  static constexpr int HOOK_LATE_UPDATE = 2;
  static constexpr int HOOK_COUNT = 3;
  static constexpr unsigned char HOOK_BIT_FIXED_UPDATE = 1u << HOOK_FIXED_UPDATE;
  static constexpr unsigned char HOOK_BIT_UPDATE = 1u << HOOK_UPDATE;
  static constexpr unsigned char HOOK_BIT_LATE_UPDATE = 1u << HOOK_LATE_UPDATE;
  size_t hookIndex_[HOOK_COUNT] = {};  // slots in the world's hook lists
  unsigned char unusedHooks_ = 0;
  unsigned char restingHooks_ = 0;  // same bits, for as long as the behaviour says
};

}  // namespace ml
