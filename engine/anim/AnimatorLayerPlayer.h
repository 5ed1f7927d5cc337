#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace ml {

class Animator;

// Runs one layer of a controller for one animator: the current state, the
// cross-fade into the next one, transition checks and state callbacks.
class AnimatorLayerPlayer {
 public:
  AnimatorLayerPlayer(const AnimatorControllerLayer& layer, int layerIndex);

  // `deltaTime` already includes the animator's speed.
  void Update(Animator& animator, float deltaTime);
  // Adds this layer's blended clips to `out` (an empty pose).
  void Sample(const AnimatorBinding& binding, Pose& out) const;
  // False when Sample would add nothing (no state with a clip plays).
  bool HasClipToSample() const;

  // Applied at the start of the next update, like a transition firing.
  // A negative `normalizedTime` keeps a state that already plays as it is.
  void RequestPlay(int state, float normalizedTime);
  void RequestCrossFade(int state, float durationSeconds, float normalizedOffset);

  AnimatorStateInfo CurrentInfo(const Animator& animator) const;
  AnimatorStateInfo NextInfo(const Animator& animator) const;
  bool InTransition() const { return inTransition_; }
  // Blend weight of the next state during a transition, 0..1.
  float TransitionProgress() const;

  float weight = 1;
  const AnimatorControllerLayer& Layer() const { return *layer_; }
  template <class T>
  T* FindBehaviour() const;
  bool HasBehaviours() const {
    for (const auto& list : behaviours_)
      if (!list.empty()) return true;
    return false;
  }
  // Playing one state with nothing under way: no transition, no request,
  // no exit time to reach. Only its own time moves until a parameter does.
  bool Settled() const;

 private:
  struct Playing {
    int state = -1;
    float time = 0;      // normalized
    float previous = 0;  // normalized time before this update's advance
    bool fresh = false;  // entered during this update
  };
  struct Request {
    enum class Kind { None, Play, CrossFade } kind = Kind::None;
    int state = -1;
    float time = 0;
    float duration = 0;
  };

  void Enter(Animator& a, Playing& p, int state, float time);
  void Exit(Animator& a, Playing& p);
  void Advance(Animator& a, Playing& p, float dt) const;
  void ApplyRequest(Animator& a);
  bool TryTransitions(Animator& a);
  bool Fires(Animator& a, const AnimatorTransition& t, bool fromAnyState) const;
  void Fire(Animator& a, const AnimatorTransition& t);
  void StartCrossFade(Animator& a, int state, float offset, float seconds);
  void FinishTransition(Animator& a);
  float StateSpeed(const Animator& a, int state) const;
  bool Samples(const Playing& p, float weight) const;
  AnimatorStateInfo Info(const Animator& a, const Playing& p) const;

  const AnimatorControllerLayer* layer_;
  int index_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
  Playing current_, next_;
  bool started_ = false;
  bool inTransition_ = false;
  float elapsed_ = 0, duration_ = 0;
  Request request_;
};

template <class T>
T* AnimatorLayerPlayer::FindBehaviour() const {
  for (const auto& list : behaviours_)
    for (const auto& b : list)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
  return nullptr;
}

}  // namespace ml
