/*
 * Plays one layer by moving normalized time forward, firing transitions and calling state
 * behaviours. Update enters the default state on its first run, applies a pending request,
 * advances time, then either continues the cross-fade or looks for a transition, and last calls
 * OnStateUpdate. During a cross-fade `current_` is the state being left and `next_` the one coming
 * in; FinishTransition moves the second into the first. Sample reads the same two slots and blends
 * their clips by the transition's progress.
 */
#include "engine/anim/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"

namespace ml {

// Keeps a pointer to the layer, which must outlive the player and keep its list of states
// unchanged.
AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorControllerLayer& layer, int layerIndex)
    : weight(layer.defaultWeight), layer_(&layer), index_(layerIndex) {
  // One list per state, even an empty one, so `behaviours_[state]` is valid for any state index.
  behaviours_.resize(layer.states.size());
  for (size_t i = 0; i < layer.states.size(); ++i)
    for (const auto& make : layer.states[i].behaviours)
      if (auto b = make()) behaviours_[i].push_back(std::move(b));
}

float AnimatorLayerPlayer::StateSpeed(const Animator& a, int state) const {
  const AnimatorState& s = layer_->states[state];
  const float multiplier = s.speedParameterHash ? a.GetFloat(s.speedParameterHash) : 1.f;
  return s.speed * multiplier;
}

AnimatorStateInfo AnimatorLayerPlayer::Info(const Animator& a, const Playing& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const AnimatorState& s = layer_->states[p.state];
  info.nameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = p.time;
  info.length = s.Length();
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameterHash ? a.GetFloat(s.speedParameterHash) : 1.f;
  info.loop = s.Loops();
  return info;
}

AnimatorStateInfo AnimatorLayerPlayer::CurrentInfo(const Animator& a) const { return Info(a, current_); }

AnimatorStateInfo AnimatorLayerPlayer::NextInfo(const Animator& a) const {
  return inTransition_ ? Info(a, next_) : AnimatorStateInfo{};
}

// Linear from 0 to 1: 0.05 s into a 0.2 s fade gives 0.25.
float AnimatorLayerPlayer::TransitionProgress() const {
  if (!inTransition_) return 0;
  return duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
}

void AnimatorLayerPlayer::Enter(Animator& a, Playing& p, int state, float time) {
  p.state = state;
  // Equal times mean that an exit time exactly at the entry point does not count as reached.
  p.time = p.previous = time;
  p.fresh = true;
  a.NoteStateEvent(AnimatorEventType::StateEnter, index_, layer_->states[state].name);
  const AnimatorStateInfo info = Info(a, p);
  for (auto& b : behaviours_[state]) b->OnStateEnter(a, info, index_);
}

// Leaves the slot filled; the caller overwrites or clears it afterwards.
void AnimatorLayerPlayer::Exit(Animator& a, Playing& p) {
  if (p.state < 0) return;
  const int state = p.state;
  a.NoteStateEvent(AnimatorEventType::StateExit, index_, layer_->states[state].name);
  const AnimatorStateInfo info = Info(a, p);
  for (auto& b : behaviours_[state]) b->OnStateExit(a, info, index_);
}

void AnimatorLayerPlayer::Advance(Animator& a, Playing& p, float dt) const {
  if (p.state < 0) return;
  p.previous = p.time;
  // Turns seconds into normalized time: 0.1 s at speed 2 in a 0.5 s state adds 0.4. Time is not
  // wrapped, so 2.4 means the third cycle.
  p.time += dt * StateSpeed(a, p.state) / layer_->states[p.state].Length();
}

// There is one request slot, so a later call before the next update replaces the earlier one.
// `state` must be below the layer's state count; a negative one is ignored.
void AnimatorLayerPlayer::RequestPlay(int state, float normalizedTime) {
  request_ = {Request::Kind::Play, state, normalizedTime, 0};
}

void AnimatorLayerPlayer::RequestCrossFade(int state, float durationSeconds, float normalizedOffset) {
  request_ = {Request::Kind::CrossFade, state, normalizedOffset, durationSeconds};
}

void AnimatorLayerPlayer::ApplyRequest(Animator& a) {
  // Copied and cleared before any callback runs, so a request made from OnStateEnter or
  // OnStateExit survives until the next update.
  const Request r = request_;
  request_ = {};
  if (r.kind == Request::Kind::None || r.state < 0) return;
  if (r.kind == Request::Kind::CrossFade && r.duration > 0) {
    // Only two slots exist, so the running fade is completed at once and its target becomes the
    // state to fade from.
    if (inTransition_) FinishTransition(a);
    StartCrossFade(a, r.state, std::max(0.f, r.time), r.duration);
    return;
  }
  if (r.time < 0 && r.state == current_.state && !inTransition_) return;
  // A hard switch leaves both states of a fade, the incoming one first, so each gets its
  // OnStateExit.
  if (inTransition_) {
    Exit(a, next_);
    inTransition_ = false;
    next_ = {};
  }
  Exit(a, current_);
  Enter(a, current_, r.state, std::max(0.f, r.time));
}

void AnimatorLayerPlayer::StartCrossFade(Animator& a, int state, float offset, float seconds) {
  inTransition_ = true;
  elapsed_ = 0;
  duration_ = seconds;
  Enter(a, next_, state, offset);
}

// No Enter here: the incoming state was entered when the fade began and keeps its time. In a fade
// from a state to itself, the same behaviours therefore get OnStateEnter before OnStateExit.
void AnimatorLayerPlayer::FinishTransition(Animator& a) {
  Exit(a, current_);
  current_ = next_;
  next_ = {};
  inTransition_ = false;
}

namespace {

// One parameter lookup per condition: bool modes read the flag, the others
// the number.
bool Holds(const Animator& a, const AnimatorCondition& c) {
  const int id = c.parameterHash;
  switch (c.mode) {
    case AnimatorConditionMode::If: return a.GetBool(id);
    case AnimatorConditionMode::IfNot: return !a.GetBool(id);
    default: break;
  }
  const float value =
      c.parameterType == AnimatorParameterType::Int ? static_cast<float>(a.GetInteger(id)) : a.GetFloat(id);
  switch (c.mode) {
    case AnimatorConditionMode::Greater: return value > c.threshold;
    case AnimatorConditionMode::Less: return value < c.threshold;
    case AnimatorConditionMode::Equals: return value == c.threshold;
    case AnimatorConditionMode::NotEqual: return value != c.threshold;
    default: return false;
  }
}

}  // namespace

bool AnimatorLayerPlayer::Fires(Animator& a, const AnimatorTransition& t, bool fromAnyState) const {
  if (fromAnyState && !t.canTransitionToSelf && t.destinationIndex == current_.state) return false;
  if (t.hasExitTime) {
    // The point in the current cycle (or the one point, for exit times of a
    // cycle or more) must have been reached during this update.
    const float e = t.exitTime;
    float point = e;
    // Finds the latest cycle's exit point: with e = 0.25 and time moving from 1.2 to 1.3,
    // floor(1.05) + 0.25 = 1.25, which lies in between, so it fires.
    if (e < 1) point = std::floor(current_.time - e) + e;
    if (!(point > current_.previous && point <= current_.time)) return false;
  }
  for (const auto& c : t.conditions) {
    if (!Holds(a, c)) return false;
  }
  return true;
}

void AnimatorLayerPlayer::Fire(Animator& a, const AnimatorTransition& t) {
  // Triggers are used up only by the transition that fires; checking one in Fires leaves it set.
  for (const auto& c : t.conditions)
    if (c.parameterType == AnimatorParameterType::Trigger) a.ResetTrigger(c.parameterHash);
  // A relative duration of 0.25 on a 2 s state gives 0.5 s.
  const float seconds = t.fixedDuration ? t.duration : t.duration * layer_->states[current_.state].Length();
  if (seconds > 0) {
    StartCrossFade(a, t.destinationIndex, t.offset, seconds);
    return;
  }
  Exit(a, current_);
  Enter(a, current_, t.destinationIndex, t.offset);
}

// Any-state transitions take precedence, then list order decides. It stops after the first one
// fired, because Fire may already have replaced `current_`.
bool AnimatorLayerPlayer::TryTransitions(Animator& a) {
  for (const auto& t : layer_->anyStateTransitions) {
    if (Fires(a, t, true)) {
      Fire(a, t);
      return true;
    }
  }
  for (const auto& t : layer_->states[current_.state].transitions) {
    if (Fires(a, t, false)) {
      Fire(a, t);
      return true;
    }
  }
  return false;
}

void AnimatorLayerPlayer::Update(Animator& a, float dt) {
  if (layer_->states.empty()) return;
  current_.fresh = next_.fresh = false;
  if (!started_) {
    started_ = true;
    const int s = layer_->defaultStateIndex;
    Enter(a, current_, s, layer_->states[s].cycleOffset);
  }
  ApplyRequest(a);
  // Must precede the transition check, which compares the times before and after this step.
  Advance(a, current_, dt);
  if (inTransition_) {
    Advance(a, next_, dt);
    elapsed_ += dt;
    // No transition is looked for in the update that ends a fade; the next update is the earliest.
    if (elapsed_ >= duration_) FinishTransition(a);
  } else {
    TryTransitions(a);
  }
  for (Playing* p : {&current_, &next_}) {
    // A state entered during this update is skipped, so its first OnStateUpdate comes one update
    // after OnStateEnter.
    if (p->state < 0 || p->fresh || (p == &next_ && !inTransition_) || behaviours_[p->state].empty()) continue;
    const AnimatorStateInfo info = Info(a, *p);
    for (auto& b : behaviours_[p->state]) b->OnStateUpdate(a, info, index_);
  }
}

bool AnimatorLayerPlayer::Samples(const Playing& p, float weight) const {
  return p.state >= 0 && weight > 0 && layer_->states[p.state].clip;
}

// Uses the same test and weights as Sample, and the two must stay in step.
bool AnimatorLayerPlayer::HasClipToSample() const {
  if (!inTransition_) return Samples(current_, 1);
  const float w = TransitionProgress();
  return Samples(current_, 1 - w) || Samples(next_, w);
}

void AnimatorLayerPlayer::Sample(const AnimatorBinding& binding, Pose& out) const {
  auto add = [&](const Playing& p, float w) {
    if (!Samples(p, w)) return;
    const AnimationClip& clip = *layer_->states[p.state].clip;
    AccumulateClip(out, clip, binding.TrackMap(clip), clip.ClipTime(p.time), w);
  };
  if (inTransition_) {
    const float w = TransitionProgress();
    // The weights add up to 1, but a state without a clip adds nothing, so the total in `out` can
    // be lower.
    add(current_, 1 - w);
    add(next_, w);
  } else {
    add(current_, 1);
  }
}

bool AnimatorLayerPlayer::Settled() const {
  if (!started_ || inTransition_ || request_.kind != Request::Kind::None || current_.state < 0) return false;
  // An exit time can fire through the passing of time alone, so such a state does not count as
  // settled.
  for (const AnimatorTransition& t : layer_->states[current_.state].transitions)
    if (t.hasExitTime) return false;
  return true;
}

}  // namespace ml
