#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorStateInfo.h"

namespace ml {

class Animator;
class FieldVisitor;

// Script attached to an animator state. Each animator gets its own copy of
// each behaviour of its controller. A cross-fade calls OnStateEnter of the
// destination when it starts and OnStateExit of the source when it ends; an
// instant change calls the source's exit first, then the destination's
// enter. OnStateUpdate runs each later update while the state plays.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  // Fields set from the controller file, by name (scalars and strings).
  virtual void Fields(FieldVisitor&) {}
};

// Behaviour types a controller file can name ("RandomIntBehaviour").
class StateMachineBehaviourRegistry {
 public:
  using Create = std::unique_ptr<StateMachineBehaviour> (*)();
  using Copy = std::unique_ptr<StateMachineBehaviour> (*)(const StateMachineBehaviour&);

  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    Add(
        std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); },
        [](const StateMachineBehaviour& p) {
          return std::unique_ptr<StateMachineBehaviour>(new T(static_cast<const T&>(p)));
        });
  }
  static bool Has(std::string_view name);
  // Null when the name is not registered.
  static std::unique_ptr<StateMachineBehaviour> Make(std::string_view name);
  // A copy of `prototype`, which must come from Make(name).
  static std::unique_ptr<StateMachineBehaviour> MakeCopy(std::string_view name, const StateMachineBehaviour& prototype);
  static std::vector<std::string> Names();

 private:
  static void Add(std::string name, Create create, Copy copy);
};

}  // namespace ml
