/*
 * Suspends a routine until its tween is done. The wait condition is stored first, and the routine
 * is parked only if the manager accepts it as a waiter; otherwise the condition alone ends the
 * wait.
 */
#include "engine/tween/TweenAwait.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace ml {

void TweenWait::await_suspend(Routine::Handle h) {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  w.until = [t = tween] { return t.IsDone(); };
  w.frame = Time::FrameCount();
  TweenManager* manager = TweenManager::For(tween.Handle());
  RoutineScheduler& routines = World::Current().Routines();
  const uint32_t id = routines.RunningId();
  ObjectId watch;
  if (manager && id != 0 && manager->AddWaiter(tween.Handle(), id, &watch)) routines.Park(id, watch);
}

}  // namespace ml
