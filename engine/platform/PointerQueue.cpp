#include "engine/platform/PointerQueue.h"

namespace ml {

void PointerQueue::Push(const PointerEvent& event) {
  if (event.pointer != PointerEvent::PRIMARY) return;
  // Only the latest of a run of moves is ever seen: keep the queue short
  // through a long frame of mouse motion.
  if (event.type == PointerEventType::Move && !pending_.empty() && pending_.back().type == PointerEventType::Move) {
    pending_.back() = event;
    return;
  }
  pending_.push_back(event);
}

const PointerFrame& PointerQueue::NextFrame() {
  const Vec2 before = frame_.position;
  PointerPhase phase = pressed_ ? PointerPhase::Stationary : PointerPhase::None;
  taken_.clear();
  while (!pending_.empty()) {
    const PointerEvent event = pending_.front();
    pending_.pop_front();
    taken_.push_back(event);
    frame_.position = event.position;
    frame_.time = event.time;
    if (event.type == PointerEventType::Move) continue;
    const PointerPhase edge = Apply(event);
    if (edge != PointerPhase::None) {
      phase = edge;
      break;
    }
  }
  if (phase == PointerPhase::Stationary && frame_.position != before) phase = PointerPhase::Moved;
  frame_.phase = phase;
  const bool tracked = phase != PointerPhase::None && phase != PointerPhase::Began;
  frame_.delta = tracked ? frame_.position - before : Vec2{};
  return frame_;
}

PointerPhase PointerQueue::Apply(const PointerEvent& edge) {
  // A second down without an up between (an up the device lost) starts a
  // new press; an up or cancel with nothing pressed only moves the pointer.
  if (edge.type == PointerEventType::Down) {
    pressed_ = true;
    return PointerPhase::Began;
  }
  if (!pressed_) return PointerPhase::None;
  pressed_ = false;
  return edge.type == PointerEventType::Up ? PointerPhase::Ended : PointerPhase::Canceled;
}

}  // namespace ml
