#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace ml {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
  entries_.clear();
  polled_.clear();
  byId_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!host.GetSceneObject().ActiveInHierarchy()) {
    // A routine cannot start on an inactive object.
    h.destroy();
    return {};
  }
  auto e = std::make_unique<Entry>(Entry{++nextId_, host.Id(), &host, h, 0});
  const uint32_t id = e->id;
  byId_[id] = e.get();
  Poll(*e);
  entries_.push_back(std::move(e));
  Resume(id);
  return {id};
}

bool RoutineScheduler::StartNested(Routine::Handle parentHandle, Routine child) {
  Entry* parent = FindByHandle(parentHandle);
  Routine::Handle h = child.Release();
  if (!parent || !h) {
    if (h) h.destroy();
    return false;
  }
  auto e = std::make_unique<Entry>(Entry{++nextId_, parent->host, parent->hostPtr, h, parent->id});
  const uint32_t id = e->id;
  byId_[id] = e.get();
  Poll(*e);
  entries_.push_back(std::move(e));
  RoutineWait& w = parentHandle.promise().wait;
  w = RoutineWait{};
  w.kind = RoutineWait::Kind::Child;
  w.child = id;
  w.frame = Time::FrameCount();
  const uint32_t parentId = parent->id;
  Resume(id);
  if (!IsRunning({id})) return false;
  // The child wakes its parent when it ends, finished or stopped.
  if (Entry* p = Find(parentId); p && !p->dead) {
    p->parked = true;
    p->watch = {};
    pollStale_ = true;
  }
  return true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle.IsNone()) Kill(handle.id);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  const ObjectId id = host.Id();
  for (auto& e : entries_)
    if (!e->dead && e->host == id) Kill(e->id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->dead;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

RoutineScheduler::Entry* RoutineScheduler::FindByHandle(Routine::Handle h) {
  for (auto& e : entries_)
    if (!e->dead && e->handle == h) return e.get();
  return nullptr;
}

bool RoutineScheduler::HostUsable(const Entry& e) const {
  return Object::IsAlive(e.host) && e.hostPtr->GetSceneObject().ActiveInHierarchy();
}

bool RoutineScheduler::Ready(Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  const uint64_t frame = Time::FrameCount();
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Seconds:
      // Never in the frame the wait began; then once the scaled time is up
      // (with a little slack for accumulated rounding).
      return frame > w.frame && Time::Now() - w.since + 1e-6 >= static_cast<double>(w.seconds);
    case RoutineWait::Kind::Frame: return frame > w.frame;
    case RoutineWait::Kind::Until: return frame > w.frame && (!w.until || w.until());
    case RoutineWait::Kind::Child:
      // The child resumes its parent when it ends; a stopped child frees it.
      return !IsRunning({w.child});
  }
  return true;
}

void RoutineScheduler::Park(uint32_t id, ObjectId watch) {
  if (Entry* e = Find(id); e && !e->dead) {
    e->parked = true;
    e->watch = watch;
    pollStale_ = true;
    // Only a destruction makes a full step look at the watches.
    if (!watch.IsNone() && !Object::IsAlive(watch)) lookAtAll_ = true;
  }
}

void RoutineScheduler::Unpark(uint32_t id) {
  if (Entry* e = Find(id)) Wake(*e);
}

void RoutineScheduler::Wake(Entry& e) {
  e.parked = false;
  if (!e.dead) Poll(e);
}

void RoutineScheduler::Poll(Entry& e) {
  if (e.polled) return;
  e.polled = true;
  const auto at =
      std::upper_bound(polled_.begin(), polled_.end(), e.id, [](uint32_t id, const Entry* o) { return id < o->id; });
  const size_t index = static_cast<size_t>(at - polled_.begin());
  // A routine woken behind the walk waits for the next frame, as in a walk
  // over every routine.
  if (steppingPolled_ && index <= cursor_) ++cursor_;
  polled_.insert(at, &e);
}

void RoutineScheduler::Resume(uint32_t id) {
  Entry* e = Find(id);
  if (!e || e->dead || e->running) return;
  e->handle.promise().wait = RoutineWait{};
  Wake(*e);
  e->running = true;
  const uint32_t outer = runningId_;
  runningId_ = id;
  ++depth_;
  e->handle.resume();
  --depth_;
  runningId_ = outer;
  e->running = false;
  const bool finished = e->handle.done();
  if (!finished && !e->dead) return;
  const uint32_t parent = e->parent;
  e->dead = true;
  anyDead_ = true;
  e->handle.destroy();
  e->handle = {};
  if (parent == 0) return;
  Entry* p = Find(parent);
  if (p && !p->dead) Wake(*p);
  if (!finished) return;
  if (p && !p->dead && !p->running && HostUsable(*p)) {
    const RoutineWait& w = p->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Child && w.child == id) Resume(parent);
  }
}

void RoutineScheduler::Kill(uint32_t id) {
  Entry* e = Find(id);
  if (!e || e->dead) return;
  e->dead = true;
  anyDead_ = true;
  if (e->parent != 0)
    if (Entry* p = Find(e->parent); p && !p->dead) Wake(*p);
  // A routine stopped while it runs ends at its next wait (Resume cleans up).
  if (!e->running) {
    e->handle.destroy();
    e->handle = {};
  }
  // Nested routines die with the routine that waits for them.
  for (auto& other : entries_)
    if (!other->dead && other->parent == id) Kill(other->id);
}

// A parked routine's host stays usable and its watch alive until an object
// is destroyed or lapses: deactivation and destruction stop a host's
// routines at once. So a frame without either need not look at them.
void RoutineScheduler::Step() {
  const uint64_t ended = Object::EndedCount();
  const bool all = lookAtAll_ || ended != endedSeen_;
  lookAtAll_ = false;
  endedSeen_ = ended;
  asked_ = 0;
  if (all) {
    StepAll();
  } else {
    StepPolled();
  }
  if (depth_ == 0) Tidy();
}

void RoutineScheduler::StepAll() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead || e->running) continue;
    ++asked_;
    if (!HostUsable(*e)) {
      Kill(e->id);
      continue;
    }
    if (e->parked) {
      if (e->watch.IsNone() || Object::IsAlive(e->watch)) continue;
      Wake(*e);
    }
    if (Ready(*e)) Resume(e->id);
  }
}

void RoutineScheduler::StepPolled() {
  // Routines started during the walk ran once already: only older ones.
  const uint32_t last = nextId_;
  steppingPolled_ = true;
  for (cursor_ = 0; cursor_ < polled_.size(); ++cursor_) {
    Entry* e = polled_[cursor_];
    if (e->id > last) break;
    if (e->dead || e->parked) {
      pollStale_ = true;
      continue;
    }
    if (e->running) continue;
    ++asked_;
    if (!HostUsable(*e)) {
      Kill(e->id);
      continue;
    }
    if (Ready(*e)) Resume(e->id);
  }
  steppingPolled_ = false;
}

void RoutineScheduler::Tidy() {
  if (pollStale_ || anyDead_) {
    std::erase_if(polled_, [](Entry* e) {
      if (!e->dead && !e->parked) return false;
      e->polled = false;
      return true;
    });
    pollStale_ = false;
  }
  if (!anyDead_) return;
  anyDead_ = false;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [this](const auto& e) {
    if (!e->dead) return false;
    // Stopped while it runs: it goes once it reaches its next wait.
    if (e->running) {
      anyDead_ = true;
      return false;
    }
    byId_.erase(e->id);
    return true;
  });
  entries_.erase(it, entries_.end());
}

// ---- awaiters ------------------------------------------------------------------

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
  return World::Current().Routines().StartNested(parent, std::move(child));
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Seconds;
  w.since = Time::Now();
  w.seconds = seconds;
  w.frame = Time::FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Frame;
  w.frame = Time::FrameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  w.until = std::move(done);
  w.frame = Time::FrameCount();
}

}  // namespace ml
