#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Animator;
class Behaviour;
class ParticleSystem;
class Transform;

// Lets the course cost what the camera can see. Once the course is built
// (StageLoaded) it lists the pieces' idle motion by where it lies along the
// course: pickup spins, light beams, particle systems, character animators
// and the props' looks (passed-fades, billboards turning to the camera and
// keeping their size: switched off while out of range). Each
// frame, what lies within the main camera's range (from just behind it to
// its far clip) runs as usual and the rest is quiet; quiet motion is caught
// up when it comes into range, so it shows what it would have shown.
// Nothing the rules read goes quiet: tweens that call back, triggers,
// routines and animator states all keep running.
class CourseActivity : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  // Room behind the camera and past its far clip that still counts as in range.
  static constexpr float BEHIND_CAMERA = 8.f;
  static constexpr float PAST_FAR_CLIP = 8.f;
  // A listed thing found this far from where it was listed has left its
  // place (a pile taken onto the stack): it is struck off and runs as usual.
  static constexpr float MOVED_AWAY = 12.f;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnTriggerEvent(GameEventType eventType) override;

  // Lists the course's motion now; all of it runs until the next LateUpdate.
  void Index();
  size_t ListedCount() const { return things_.size(); }
  size_t QuietCount() const;

 private:
  enum class Kind : uint8_t { Spin, Particles, Animator, Look };
  struct Thing {
    float z = 0;
    Kind kind = Kind::Spin;
    Ref<Transform> spin;
    Ref<ParticleSystem> particles;
    Ref<Animator> animator;
    Ref<Behaviour> look;  // a behaviour that only changes how a prop looks
    bool quiet = false;
    bool struckOff = false;
  };

  void ListPiece(SceneObject& piece);
  void Add(Kind kind, Transform& at, Thing thing);
  void SetQuiet(Thing& thing, bool quiet);
  // Index of the first thing at or past `z`.
  size_t LowerBound(float z) const;

  std::vector<Thing> things_;  // by z
  // The things in range since the last frame: [awakeBegin_, awakeEnd_).
  size_t awakeBegin_ = 0;
  size_t awakeEnd_ = 0;
  bool fresh_ = false;  // listed, not yet sorted into quiet and awake
};

}  // namespace ml
