#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace ml {

class Behaviour;

// Runs the timed routines of all behaviours once per frame, after Update.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& host);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;
  // Routines the last Step looked at (parked ones are left alone).
  size_t AskedLastStep() const { return asked_; }
  // Drops every routine without resuming it.
  void Clear();

  // One frame: resumes every routine whose wait is over and drops those
  // whose host is gone or deactivated.
  void Step();
  // An object went inactive without its routines being stopped (its
  // activation was still pending): the next Step looks at every routine.
  void NoteHostsMayHaveLapsed() { lookAtAll_ = true; }

  // Used by the nested-routine awaiter: starts `child` for the host of the
  // routine `parent`, returns false if the child finished at once.
  bool StartNested(Routine::Handle parent, Routine child);

  // The routine being resumed now (0 outside routines): what an awaiter
  // suspends.
  uint32_t RunningId() const { return runningId_; }
  // Parks a routine's wait: its condition is not asked each frame until
  // Unpark (whoever can make it come true calls that) or until `watch`, when
  // given, is destroyed. Then it is asked as usual, so it resumes on the
  // same frame as without parking. A routine waiting for a nested one is
  // parked the same way until the nested one ends.
  void Park(uint32_t id, ObjectId watch);
  void Unpark(uint32_t id);

 private:
  struct Entry {
    uint32_t id;
    ObjectId host;
    Behaviour* hostPtr;
    Routine::Handle handle;
    uint32_t parent;  // routine waiting for this one, 0 if none
    bool dead = false;
    bool running = false;
    bool parked = false;
    bool polled = false;  // on polled_
    ObjectId watch;
  };
  Entry* Find(uint32_t id);
  Entry* FindByHandle(Routine::Handle h);
  bool HostUsable(const Entry& e) const;
  bool Ready(Entry& e) const;
  // Resumes the routine; handles its completion (and its waiting parent).
  void Resume(uint32_t id);
  void Kill(uint32_t id);
  // Puts a parked routine back among those asked each frame.
  void Wake(Entry& e);
  void Poll(Entry& e);
  // Walks every routine, parked ones included (their host or watch may
  // have gone), or only the polled ones when nothing can have gone.
  void StepAll();
  void StepPolled();
  void Tidy();

  // Every routine, in start order (ids rise with it).
  std::vector<std::unique_ptr<Entry>> entries_;
  // The routines not parked, in start order: a frame walks only these
  // unless an object was destroyed or lapsed since the last one. Dead and
  // newly parked entries stay until the end of the step.
  std::vector<Entry*> polled_;
  size_t cursor_ = 0;
  bool steppingPolled_ = false;
  bool pollStale_ = false;
  bool anyDead_ = false;
  bool lookAtAll_ = false;
  uint64_t endedSeen_ = 0;
  size_t asked_ = 0;
  std::unordered_map<uint32_t, Entry*> byId_;
  uint32_t nextId_ = 0;
  int depth_ = 0;  // nesting of Resume calls
  uint32_t runningId_ = 0;
};

}  // namespace ml
