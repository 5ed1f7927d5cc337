#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/platform/PointerEvent.h"
#include "engine/platform/PointerFrame.h"

namespace ml {

// Pointer events waiting for the frames that take them. Each frame takes
// events from the front up to and including one down, up or cancel, so a
// press and a release that came between two frames are handed out over two
// frames and a consumer that looks once a frame sees both. Moves in a row
// are merged into the latest; an edge is never merged or dropped.
//
// Pushed and read on the main thread only: the window backend's event pump
// and the browser's touch callbacks both run there between frames.
class PointerQueue {
 public:
  // Events of pointers other than the primary one are ignored.
  void Push(const PointerEvent& event);
  // Takes this frame's share of the queue.
  const PointerFrame& NextFrame();
  const PointerFrame& Frame() const { return frame_; }
  // The events the last NextFrame took, in order: pushed again before a
  // NextFrame, they give the same frame (what a replay records).
  const std::vector<PointerEvent>& Taken() const { return taken_; }

  size_t Pending() const { return pending_.size(); }
  bool IsPressed() const { return pressed_; }

 private:
  PointerPhase Apply(const PointerEvent& edge);

  std::deque<PointerEvent> pending_;
  std::vector<PointerEvent> taken_;
  PointerFrame frame_;
  bool pressed_ = false;
};

}  // namespace ml
