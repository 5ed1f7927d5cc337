#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameterType.h"

namespace ml {

class StateMachineBehaviour;

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  // Filled by AnimatorController::Prepare.
  int parameterHash = 0;
  AnimatorParameterType parameterType = AnimatorParameterType::Bool;
};

// A transition from a state (or from any state) to `destination`. It fires
// when every condition holds and, with an exit time, in the update in which
// the source state's normalized time reaches it (each cycle when below 1).
struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  // Cross-fade length: seconds, or a fraction of the source state's length
  // when not fixed.
  float duration = 0;
  bool fixedDuration = true;
  // Normalized time the destination starts at.
  float offset = 0;
  // Any-state transitions only: whether it may restart its own destination.
  bool canTransitionToSelf = true;
  int destinationIndex = -1;  // filled by Prepare
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
  std::string name;
  std::string tag;
  // Clip name; empty for a state that animates nothing (1 s long).
  std::string motion;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  // Float parameter multiplying the speed; empty for none.
  std::string speedParameter;
  float cycleOffset = 0;
  std::vector<AnimatorTransition> transitions;
  // One behaviour instance per animator is made from each factory.
  std::vector<StateBehaviourFactory> behaviours;

  int nameHash = 0, tagHash = 0, fullPathHash = 0, speedParameterHash = 0;

  float Length() const { return clip ? clip->length : 1.f; }
  bool Loops() const { return clip ? clip->loop : false; }
  // Adds a behaviour that every animator gets a copy of.
  template <class T>
  void AddBehaviour(T prototype = T{}) {
    behaviours.push_back([prototype] { return std::unique_ptr<StateMachineBehaviour>(new T(prototype)); });
  }
};

struct AnimatorControllerLayer {
  std::string name = "Base Layer";
  float defaultWeight = 1;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int defaultStateIndex = 0;  // filled by Prepare

  int FindState(int nameOrFullPathHash) const;
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
};

struct AnimatorControllerParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// The state machine asset an Animator plays: parameters with defaults and
// layers of states and transitions. Shared by every animator that uses it.
class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  AnimatorControllerLayer& AddLayer(std::string layerName = "Base Layer");
  void AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue = 0);
  const AnimatorControllerParameter* FindParameter(std::string_view paramName) const;

  // Resolves names to indices and hashes. Returns the problems found
  // ("Base Layer/Idle: transition to unknown state \"Rn\""); transitions
  // that cannot work are dropped, so a faulty controller still plays.
  std::vector<std::string> Prepare();
};

}  // namespace ml
