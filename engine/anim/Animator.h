#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameterType.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace ml {

enum class AnimatorEventType { StateEnter, StateExit };

class AnimationSystem;
class AnimatorController;
class AnimatorLayerPlayer;

// A state change recorded for tools and tests.
struct AnimatorEvent {
  AnimatorEventType type;
  int layer;
  std::string state;
  uint64_t frame;
};

// Drives a character's animation: named parameters feed the transitions of
// an AnimatorController, whose states play clips on the bones below this
// object. The animation system updates every enabled animator once a frame;
// a disabled animator (or one on an inactive object) keeps its state and
// pose until it is enabled again.
class Animator final : public Component {
 public:
  Animator();
  ~Animator() override;

  // Stable id of a parameter or state name.
  static int StringToHash(std::string_view name);

  // ---- parameters ------------------------------------------------------------
  void AddParameter(std::string_view name, AnimatorParameterType type);
  bool HasParameter(int id) const { return Find(id) != nullptr; }

  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int id, bool v);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int id, int v);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int id, float v);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  // Whether a trigger is set and not yet consumed by a transition.
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  bool IsTriggerSet(int id) const;
  // Consumes a set trigger; false if not set.
  bool ConsumeTrigger(int id);

  float Speed() const { return speed_; }
  void SetSpeed(float s) {
    Wake();
    speed_ = s;
  }

  struct Parameter {
    std::string name;
    int id;
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  const std::vector<Parameter>& Parameters() const { return parameters_; }

  // ---- controller ------------------------------------------------------------
  // Parameters the controller declares are added with their defaults; ones
  // already set (of the same type) keep their values. The layers start in
  // their default states at the next update.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Loads "anim/<name>.json" through the animation system's library; on
  // failure the animator plays nothing and ControllerError() says why.
  bool SetController(std::string_view name);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  const std::string& ControllerName() const { return controllerName_; }
  const std::string& ControllerError() const { return controllerError_; }
  // Finds the bones again and takes their current local values as the rest
  // pose (after the model under the animator changed).
  void Rebind();

  // Advances by `deltaTime` seconds (times Speed()) and poses the bones.
  void Update(float deltaTime);
  // Far from the camera the bones are not posed, and an animator without
  // state callbacks rests altogether once its layers are settled (a state
  // playing, nothing under way): unupdated, it plays the time it owes when
  // anything reads its state; a parameter set or a state asked for wakes it
  // until it settles again. One with callbacks keeps running its states,
  // transitions and callbacks. The pose is made afresh each update, so the
  // first one after waking shows what would have been there.
  void SetQuiet(bool quiet);
  bool IsQuiet() const { return quiet_; }
  bool IsResting() const { return resting_; }

  // ---- layers and states -----------------------------------------------------
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateHash) const;

  // Jumps to a state at the next update (layer -1: the first layer that has
  // it). A negative normalized time leaves a state that already plays alone.
  // False when no such state exists.
  bool Play(std::string_view stateName, int layer = -1, float normalizedTime = -1);
  bool Play(int stateHash, int layer = -1, float normalizedTime = -1);
  // Cross-fades to a state over `durationSeconds`, from the next update.
  bool CrossFade(std::string_view stateName, float durationSeconds, int layer = -1, float normalizedTimeOffset = 0);

  // This animator's copy of a state behaviour of the given type.
  template <class T>
  T* GetBehaviour() const;
  // The bone at `path` below this object that the controller animates.
  Transform* BoundBone(std::string_view path) const { return binding_.Bone(path); }

  // ---- event log -------------------------------------------------------------
  void SetRecordEvents(bool on) { recordEvents_ = on; }
  const std::deque<AnimatorEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  static constexpr size_t MAX_LOGGED_EVENTS = 256;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  // Setting an unknown parameter adds it, so scenes built in code work
  // without declaring every parameter first.
  Parameter& FindOrAdd(int id, AnimatorParameterType type);

 private:
  friend class AnimatorLayerPlayer;
  friend class AnimationSystem;
  void NoteStateEvent(AnimatorEventType type, int layer, const std::string& state);
  bool CanRest() const;
  void RestIfSettled();
  // Plays the time a resting animator owes; it rests on from now.
  void Touch() {
    if (resting_) CatchUp();
  }
  void Touch() const { const_cast<Animator*>(this)->Touch(); }
  // As Touch, then runs until it settles again (a change is coming).
  void Wake() {
    Touch();
    resting_ = false;
  }
  void CatchUp();
  void BuildLayers();
  void PoseBones();
  int LayerOf(int stateHash, int layer) const;

  std::vector<Parameter> parameters_;
  float speed_ = 1;
  std::string controllerName_;
  std::string controllerError_;
  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const AnimatorController> pendingController_;
  bool controllerPending_ = false;
  std::vector<std::unique_ptr<AnimatorLayerPlayer>> layers_;
  AnimatorBinding binding_;
  Pose pose_, layerPose_;
  bool updating_ = false;
  bool quiet_ = false;
  bool resting_ = false;
  double restingSince_ = 0;  // the animation system's animator clock
  bool recordEvents_ = false;
  std::deque<AnimatorEvent> events_;
  AnimationSystem* system_ = nullptr;
  size_t systemSlot_ = 0;
};

}  // namespace ml

#include "engine/anim/AnimatorLayerPlayer.h"

namespace ml {
template <class T>
T* Animator::GetBehaviour() const {
  for (const auto& l : layers_)
    if (T* t = l->FindBehaviour<T>()) return t;
  return nullptr;
}
}  // namespace ml
