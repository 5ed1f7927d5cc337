#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace ml {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// Drives a character's animation states from named parameters. This part
// is the parameter store; the state machine reads it each frame.
class Animator : public Component {
 public:
  // Stable id of a parameter or state name.
  static int StringToHash(std::string_view name);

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
  // Consumes a set trigger (used by the state machine); false if not set.
  bool ConsumeTrigger(int id);

  float Speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }

  struct Parameter {
    std::string name;
    int id;
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  const std::vector<Parameter>& Parameters() const { return parameters_; }

 protected:
  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  // Setting an unknown parameter adds it, so scenes built in code work
  // without declaring every parameter first.
  Parameter& FindOrAdd(int id, AnimatorParameterType type);

 private:
  std::vector<Parameter> parameters_;
  float speed_ = 1;
};

}  // namespace ml
