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
  entries_.push_back(std::move(e));
  RoutineWait& w = parentHandle.promise().wait;
  w = RoutineWait{};
  w.kind = RoutineWait::Kind::Child;
  w.child = id;
  w.frame = Time::FrameCount();
  Resume(id);
  return IsRunning({id});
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
  }
}

void RoutineScheduler::Unpark(uint32_t id) {
  if (Entry* e = Find(id)) e->parked = false;
}

void RoutineScheduler::Resume(uint32_t id) {
  Entry* e = Find(id);
  if (!e || e->dead || e->running) return;
  e->handle.promise().wait = RoutineWait{};
  e->parked = false;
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
  e->handle.destroy();
  e->handle = {};
  if (!finished || parent == 0) return;
  Entry* p = Find(parent);
  if (p && !p->dead && !p->running && HostUsable(*p)) {
    const RoutineWait& w = p->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Child && w.child == id) Resume(parent);
  }
}

void RoutineScheduler::Kill(uint32_t id) {
  Entry* e = Find(id);
  if (!e || e->dead) return;
  e->dead = true;
  // A routine stopped while it runs ends at its next wait (Resume cleans up).
  if (!e->running) {
    e->handle.destroy();
    e->handle = {};
  }
  // Nested routines die with the routine that waits for them.
  for (auto& other : entries_)
    if (!other->dead && other->parent == id) Kill(other->id);
}

void RoutineScheduler::Step() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead || e->running) continue;
    if (!HostUsable(*e)) {
      Kill(e->id);
      continue;
    }
    if (e->parked) {
      if (e->watch.IsNone() || Object::IsAlive(e->watch)) continue;
      e->parked = false;
    }
    if (Ready(*e)) Resume(e->id);
  }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  auto it = std::remove_if(entries_.begin(), entries_.end(), [this](const auto& e) {
    if (!e->dead || e->running) return false;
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
