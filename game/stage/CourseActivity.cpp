/*
 * Keeps a list of the course's idle motion sorted by z and quiets whatever lies outside a window
 * around the main camera. StageLoaded rebuilds the list through Index, which walks every
 * StageChip; LateUpdate then finds the window with two binary searches. The first pass after a
 * rebuild visits the whole list, later ones only the entries that crossed an edge. All switching
 * goes through SetQuiet, and the stored z values must not change after the sort or the searches
 * fail.
 */
#include "game/stage/CourseActivity.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/PassedPropFade.h"
#include "game/core/InGameEvents.h"
#include "game/pickups/CoinController.h"
#include "game/pickups/Gem.h"
#include "game/pickups/ObstacleMoney.h"
#include "game/pickups/PickableResource.h"
#include "game/stage/FixedScale.h"
#include "game/stage/LookToMainCamera.h"
#include "game/stage/StageChip.h"
#include "game/stage/StageLightBeam.h"

namespace ml {

void CourseActivity::Awake() { InGameEvents::Subscribe(this); }

void CourseActivity::OnDestroy() { InGameEvents::Dispose(this); }

void CourseActivity::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::StageLoaded) Index();
}

void CourseActivity::Index() {
  // Wakes the old entries before forgetting them, or those still quiet would have nothing left to
  // wake them.
  for (Thing& t : things_) SetQuiet(t, false);
  things_.clear();
  for (StageChip* chip : SceneObject::FindObjectsOfType<StageChip>()) ListPiece(chip->GetSceneObject());
  std::stable_sort(things_.begin(), things_.end(), [](const Thing& a, const Thing& b) { return a.z < b.z; });
  awakeBegin_ = 0;
  awakeEnd_ = things_.size();
  fresh_ = true;
}

void CourseActivity::ListPiece(SceneObject& piece) {
  piece.Walk([this](SceneObject& o) {
    // An object gives at most one spin entry, the last match winning, but it can add particle,
    // animator and look entries besides.
    Transform* spin = nullptr;
    if (const auto* pile = o.GetComponent<PickableResource>()) spin = pile->SpinModel();
    if (const auto* obstacle = o.GetComponent<ObstacleMoney>()) spin = obstacle->SpinModel();
    if (const auto* gem = o.GetComponent<Gem>()) spin = gem->SpinModel();
    if (const auto* coin = o.GetComponent<CoinController>()) spin = coin->SpinModel();
    // A beam's sway is not endless, so it is muted rather than set aside.
    if (o.GetComponent<StageLightBeam>()) spin = &o.GetTransform();
    if (spin) Add(Kind::Spin, *spin, {.spin = Ref<Transform>(spin)});
    if (auto* particles = o.GetComponent<ParticleSystem>())
      Add(Kind::Particles, o.GetTransform(), {.particles = Ref<ParticleSystem>(particles)});
    if (auto* animator = o.GetComponent<Animator>())
      Add(Kind::Animator, o.GetTransform(), {.animator = Ref<Animator>(animator)});
    // A fade reads the runner each frame and works out its look afresh, and
    // so do a billboard's turn to the camera and its kept size.
    if (auto* fade = o.GetComponent<PassedPropFade>(); fade && fade->IsEnabled())
      Add(Kind::Look, o.GetTransform(), {.look = Ref<Behaviour>(fade)});
    // Only enabled behaviours are listed, because waking one enables it and would switch on a
    // behaviour that had been left off.
    if (auto* turn = o.GetComponent<LookToMainCamera>(); turn && turn->IsEnabled())
      Add(Kind::Look, o.GetTransform(), {.look = Ref<Behaviour>(turn)});
    if (auto* size = o.GetComponent<FixedScale>(); size && size->IsEnabled())
      Add(Kind::Look, o.GetTransform(), {.look = Ref<Behaviour>(size)});
    return true;
  });
}

void CourseActivity::Add(Kind kind, Transform& at, Thing thing) {
  thing.kind = kind;
  // The place at listing time, taken for a spin from the spinning model itself. SetQuiet later
  // measures the same transform against it.
  thing.z = at.Position().z;
  things_.push_back(std::move(thing));
}

size_t CourseActivity::QuietCount() const {
  return static_cast<size_t>(std::count_if(things_.begin(), things_.end(), [](const Thing& t) { return t.quiet; }));
}

// For z values 0, 10, 10, 25, asking for 10 gives 1 and asking for 30 gives 4, the list size.
size_t CourseActivity::LowerBound(float z) const {
  return static_cast<size_t>(
      std::lower_bound(things_.begin(), things_.end(), z, [](const Thing& t, float v) { return t.z < v; }) -
      things_.begin());
}

void CourseActivity::SetQuiet(Thing& thing, bool quiet) {
  // An entry is struck off only while awake, on its way to being quieted, so skipping it here
  // never leaves it stuck quiet.
  if (thing.struckOff || thing.quiet == quiet) return;
  if (quiet) {
    const Transform* at = nullptr;
    switch (thing.kind) {
      case Kind::Spin: at = thing.spin.Get(); break;
      case Kind::Particles: at = thing.particles ? &thing.particles->GetTransform() : nullptr; break;
      case Kind::Animator: at = thing.animator ? &thing.animator->GetTransform() : nullptr; break;
      case Kind::Look: at = thing.look ? &thing.look->GetTransform() : nullptr; break;
    }
    // A thing listed at z 40 and found at 55 is 15 away and is struck off; at 48 it is still in
    // place. A reference that no longer resolves is struck off too.
    if (!at || std::fabs(at->Position().z - thing.z) > MOVED_AWAY) {
      thing.struckOff = true;
      return;
    }
  }
  thing.quiet = quiet;
  switch (thing.kind) {
    case Kind::Spin:
      if (TweenManager* tweens = TweenManager::CurrentOrNull(); tweens && thing.spin)
        tweens->SetQuiet(thing.spin->Id(), quiet);
      break;
    case Kind::Particles:
      if (ParticleSystem* p = thing.particles.Get()) p->SetQuiet(quiet);
      break;
    case Kind::Animator:
      if (Animator* a = thing.animator.Get()) a->SetQuiet(quiet);
      break;
    case Kind::Look:
      if (Behaviour* b = thing.look.Get()) b->SetEnabled(!quiet);
      break;
  }
}

void CourseActivity::LateUpdate() {
  const Camera* camera = Camera::Main();
  // Without a camera nothing changes, and a fresh list waits for its first full pass.
  if (!camera || things_.empty()) return;
  const float z = camera->GetTransform().Position().z;
  const size_t begin = LowerBound(z - BEHIND_CAMERA);
  // With the camera at z 100 and a far clip of 200, the window runs from 92 up to, but not
  // including, 308. The max keeps end from falling below begin.
  const size_t end = std::max(begin, LowerBound(z + camera->FarClipPlane() + PAST_FAR_CLIP));
  if (fresh_) {
    fresh_ = false;
    for (size_t i = 0; i < things_.size(); ++i) SetQuiet(things_[i], i < begin || i >= end);
  } else {
    // Only what crossed an edge of the range changes.
    for (size_t i = awakeBegin_; i < std::min(awakeEnd_, begin); ++i) SetQuiet(things_[i], true);
    // Moving from [10, 20) to [13, 24) quiets 10 to 12 and wakes 20 to 23. The min and max bounds
    // also cover a jump with no overlap: from [10, 20) to [30, 40), all ten old entries go quiet
    // and all ten new ones wake.
    for (size_t i = std::max(end, awakeBegin_); i < awakeEnd_; ++i) SetQuiet(things_[i], true);
    for (size_t i = begin; i < std::min(end, awakeBegin_); ++i) SetQuiet(things_[i], false);
    for (size_t i = std::max(begin, awakeEnd_); i < end; ++i) SetQuiet(things_[i], false);
  }
  awakeBegin_ = begin;
  awakeEnd_ = end;
}

}  // namespace ml
