#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ml {

// Base of the behaviours of which one lives at a time and which survive
// scene loads. A later duplicate destroys its own object at creation.
// Derived classes that override Awake/OnDestroy call the base first.
template <class T>
class SceneSingleton : public Behaviour {
 public:
  // The single instance, found on first use; never created here. A
  // destroyed instance reads as none.
  static T* Instance() {
    if (!instance_.Id().IsNone()) return instance_.Get();
    T* found = SceneObject::FindObjectOfType<T>();
    instance_ = found;
    return found;
  }

  void Awake() override {
    if (static_cast<Behaviour*>(Instance()) != this) {
      Destroy(&GetSceneObject());
    } else {
      DontDestroyOnLoad(&GetSceneObject());
    }
  }

  void OnDestroy() override {
    if (static_cast<Behaviour*>(Instance()) == this) instance_ = nullptr;
  }

  // True for the instance that is kept (not a duplicate being destroyed).
  bool IsKeptInstance() const { return static_cast<const Behaviour*>(instance_.Get()) == this; }

 private:
  static inline Ref<T> instance_;
};

}  // namespace ml
