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
  // "each frame".
  virtual void Update() {}
  // "after each frame's updates".
  virtual void LateUpdate() {}
  // "each physics step".
  virtual void FixedUpdate() {}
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

 protected:
  bool IsBehaviour() const final { return true; }

 private:
  friend class World;
  bool started_ = false;
  bool startQueued_ = false;
  size_t listIndex_ = 0;  // slot in the world's behaviour list
};

}  // namespace ml
