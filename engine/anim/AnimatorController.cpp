/*
 * Builds state machine data in code and turns its names into the hashes and indices that playback
 * reads. Layers, states and parameters go in first, and Prepare runs last over the finished lists:
 * it hashes the states, then resolves default states and transitions through FindState and
 * conditions through FindParameter. A transition that survives it has a valid destinationIndex and
 * known parameter types, so a player can index with them unchecked. Changing states or parameters
 * afterwards can leave those values stale until Prepare runs again.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace ml {
namespace {

// Bool and trigger parameters accept only If and IfNot, other types only the four comparisons, so
// Greater on a Bool gives false.
bool ConditionFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
  const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot: return flag;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: return !flag;
  }
  return false;
}

}  // namespace

// The first match wins, so with two states of one name the later one is not found by that name.
// Relies on the hashes Prepare writes; they are 0 until then. Returns -1 when nothing matches.
int AnimatorControllerLayer::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// The returned reference holds only until the next AddState, because growing the vector can move
// its states.
AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
  AnimatorState s;
  s.name = std::move(stateName);
  // Must come before the move below, which empties `clip`.
  if (clip) s.motion = clip->name;
  s.clip = std::move(clip);
  states.push_back(std::move(s));
  return states.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  layers.emplace_back();
  layers.back().name = std::move(layerName);
  return layers.back();
}

void AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue) {
  AnimatorControllerParameter p;
  p.name = std::move(paramName);
  p.type = type;
  // One default fills three forms: 2.7 is stored as 2.7, 2 and true.
  p.defaultFloat = defaultValue;
  p.defaultInt = static_cast<int>(defaultValue);
  p.defaultBool = defaultValue != 0;
  parameters.push_back(std::move(p));
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view paramName) const {
  for (const auto& p : parameters)
    if (p.name == paramName) return &p;
  return nullptr;
}

std::vector<std::string> AnimatorController::Prepare() {
  std::vector<std::string> problems;
  for (auto& layer : layers) {
    for (auto& s : layer.states) {
      s.nameHash = Animator::StringToHash(s.name);
      // The full path joins layer and state with a dot, as in "Base Layer.Idle".
      s.fullPathHash = Animator::StringToHash(layer.name + "." + s.name);
      s.tagHash = Animator::StringToHash(s.tag);
      // 0 stands for no speed parameter; the player then multiplies by 1.
      s.speedParameterHash = s.speedParameter.empty() ? 0 : Animator::StringToHash(s.speedParameter);
      if (!s.speedParameter.empty()) {
        const auto* p = FindParameter(s.speedParameter);
        if (!p || p->type != AnimatorParameterType::Float)
          problems.push_back(layer.name + "/" + s.name + ": speed parameter \"" + s.speedParameter +
                             "\" is not a float parameter");
      }
    }
    // Index 0 stays in force when no default is named or the name is unknown.
    layer.defaultStateIndex = 0;
    if (!layer.defaultState.empty()) {
      const int i = layer.FindState(Animator::StringToHash(layer.defaultState));
      if (i < 0)
        problems.push_back(layer.name + ": default state \"" + layer.defaultState + "\" does not exist");
      else
        layer.defaultStateIndex = i;
    }
    if (layer.states.empty()) problems.push_back(layer.name + ": layer has no states");

    // Needs the hashes of the whole layer, since a transition may name a state further down the
    // list. Returning true erases the transition.
    auto prepare = [&](std::vector<AnimatorTransition>& list, const std::string& owner) {
      std::erase_if(list, [&](AnimatorTransition& t) {
        t.destinationIndex = layer.FindState(Animator::StringToHash(t.destination));
        std::string where = layer.name + "/" + owner + " -> " + t.destination;
        if (t.destinationIndex < 0) {
          problems.push_back(where + ": unknown destination state");
          return true;
        }
        if (!t.hasExitTime && t.conditions.empty()) {
          problems.push_back(where + ": a transition needs conditions or an exit time");
          return true;
        }
        for (auto& c : t.conditions) {
          c.parameterHash = Animator::StringToHash(c.parameter);
          const auto* p = FindParameter(c.parameter);
          if (!p) {
            problems.push_back(where + ": unknown parameter \"" + c.parameter + "\"");
            return true;
          }
          // Copied so the player can choose the integer or float getter without searching the
          // parameters.
          c.parameterType = p->type;
          if (!ConditionFitsType(c.mode, p->type)) {
            problems.push_back(where + ": condition does not fit parameter \"" + c.parameter + "\"");
            return true;
          }
        }
        return false;
      });
    };
    for (auto& s : layer.states) prepare(s.transitions, s.name);
    prepare(layer.anyStateTransitions, "Any State");
  }
  if (layers.empty()) problems.push_back("controller has no layers");
  return problems;
}

}  // namespace ml
