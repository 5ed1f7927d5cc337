/*
 * Feeds scripted pointer events into a queue and compares the frame states it hands out. Events
 * are pushed in the gap before a frame, and a NextFrame call yields at most one press edge, so
 * edges that arrive together are spread over later frames while runs of moves are merged. The
 * second test reads times, the pending count and the pressed state between those calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PointerQueue.h"

namespace ml {
namespace {

using T = PointerEventType;
using P = PointerPhase;

// Time and pointer have defaults, so the table names them only where another finger is meant.
PointerEvent At(T type, float x, float y, double time = 0, int pointer = PointerEvent::PRIMARY) {
  return {type, {x, y}, time, pointer};
}

// The part of a frame that the table compares; times are left to the second test.
struct Seen {
  P phase;
  Vec2 position;
  Vec2 delta;
};

std::string Describe(const PointerFrame& f) {
  return std::to_string(static_cast<int>(f.phase)) + " at (" + std::to_string(f.position.x) + ", " +
         std::to_string(f.position.y) + ") moved (" + std::to_string(f.delta.x) + ", " + std::to_string(f.delta.y) +
         ")";
}

// Each case pushes gaps[i] before frame i (nothing before the frames past
// the gaps) and expects one state per frame.
TEST(PointerQueue, HandsOutEveryEdgeInOrderOnePerFrame) {
  const struct {
    const char* what;
    std::vector<std::vector<PointerEvent>> gaps;
    // Movement is measured from the previous frame's position, not from the last event: a press at
    // 10, then a move to 20 and a release at 25 in one gap, gives the release a delta of 15. A new
    // press starts at zero, however far it is from the last position.
    std::vector<Seen> frames;
  } cases[] = {
      {"a press, moves and a release, one a frame",
       {{At(T::Down, 10, 10)}, {At(T::Move, 20, 10)}, {At(T::Move, 25, 10), At(T::Move, 30, 15)}, {At(T::Up, 30, 15)}},
       {{P::Began, {10, 10}, {}},
        {P::Moved, {20, 10}, {10, 0}},
        {P::Moved, {30, 15}, {10, 5}},
        {P::Ended, {30, 15}, {}},
        {P::None, {30, 15}, {}}}},
      {"a press and a release between two frames: the release waits a frame",
       {{At(T::Down, 10, 10), At(T::Up, 10, 10)}},
       {{P::Began, {10, 10}, {}}, {P::Ended, {10, 10}, {}}, {P::None, {10, 10}, {}}}},
      {"down, up, down in one gap: nothing lost, the last press still held",
       {{At(T::Down, 10, 10), At(T::Up, 12, 10), At(T::Down, 40, 40)}},
       {{P::Began, {10, 10}, {}},
        {P::Ended, {12, 10}, {2, 0}},
        {P::Began, {40, 40}, {}},
        {P::Stationary, {40, 40}, {}}}},
      {"moves after a press belong to the next frame, merged into the latest",
       {{At(T::Down, 10, 10), At(T::Move, 20, 10), At(T::Move, 30, 10)}},
       {{P::Began, {10, 10}, {}}, {P::Moved, {30, 10}, {20, 0}}, {P::Stationary, {30, 10}, {}}}},
      {"moves before a release go out with it",
       {{At(T::Down, 10, 10)}, {At(T::Move, 20, 10), At(T::Up, 25, 10)}},
       {{P::Began, {10, 10}, {}}, {P::Ended, {25, 10}, {15, 0}}}},
      {"a cancel ends the press without a release",
       {{At(T::Down, 10, 10)}, {At(T::Move, 20, 10)}, {At(T::Cancel, 20, 10)}},
       {{P::Began, {10, 10}, {}}, {P::Moved, {20, 10}, {10, 0}}, {P::Canceled, {20, 10}, {}}, {P::None, {20, 10}, {}}}},
      {"a press and a cancel between two frames",
       {{At(T::Down, 10, 10), At(T::Cancel, 10, 10)}},
       {{P::Began, {10, 10}, {}}, {P::Canceled, {10, 10}, {}}, {P::None, {10, 10}, {}}}},
      {"a pointer held still, or moved back to where it was, is stationary",
       {{At(T::Down, 10, 10)}, {}, {At(T::Move, 10, 10)}, {At(T::Move, 50, 10), At(T::Move, 10, 10)}},
       {{P::Began, {10, 10}, {}},
        {P::Stationary, {10, 10}, {}},
        {P::Stationary, {10, 10}, {}},
        {P::Stationary, {10, 10}, {}}}},
      {"a hovering mouse moves the position only; the press starts where it goes down",
       {{At(T::Move, 5, 5)}, {At(T::Move, 8, 8), At(T::Down, 9, 9)}},
       {{P::None, {5, 5}, {}}, {P::Began, {9, 9}, {}}}},
      {"an up or cancel with nothing pressed is no edge",
       {{At(T::Up, 5, 5), At(T::Cancel, 6, 6), At(T::Down, 7, 7)}},
       {{P::Began, {7, 7}, {}}, {P::Stationary, {7, 7}, {}}}},
      {"a second down without an up starts a new press",
       {{At(T::Down, 10, 10)}, {At(T::Down, 30, 30)}},
       {{P::Began, {10, 10}, {}}, {P::Began, {30, 30}, {}}}},
      {"other fingers are ignored",
       {{At(T::Down, 10, 10)}, {At(T::Down, 90, 90, 0, 1), At(T::Move, 95, 95, 0, 1), At(T::Up, 95, 95, 0, 1)}},
       {{P::Began, {10, 10}, {}}, {P::Stationary, {10, 10}, {}}, {P::Stationary, {10, 10}, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PointerQueue queue;
    // Frames past the gaps run without pushes, which is how held-back edges come out: down, up,
    // down in one gap takes three frames, and a fourth shows Stationary because the last press is
    // still held.
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      if (i < c.gaps.size())
        for (const PointerEvent& e : c.gaps[i]) queue.Push(e);
      // Called once per row, since each call moves the queue on to another frame.
      const PointerFrame& got = queue.NextFrame();
      const Seen& want = c.frames[i];
      // The three comparisons share one expectation so that a mismatch prints the whole frame,
      // with the phase as its integer value.
      EXPECT_TRUE(got.phase == want.phase && got.position == want.position && got.delta == want.delta) << Describe(got);
    }
    // An event left here would be an edge or a move that none of the listed frames showed.
    EXPECT_EQ(queue.Pending(), 0u);
  }
}

TEST(PointerQueue, TheFrameKeepsItsStateAndTheTimeOfItsLatestEvent) {
  PointerQueue queue;
  queue.Push(At(T::Down, 10, 10, 1.0));
  queue.Push(At(T::Move, 20, 10, 1.2));
  queue.Push(At(T::Move, 30, 10, 1.3));
  EXPECT_EQ(queue.Pending(), 2u) << "a run of moves is kept as its latest";
  // The press keeps its own time although a later move is already waiting. The next frame then has
  // 1.3, the time of the last move, and not the 1.2 of the one it replaced.
  EXPECT_EQ(queue.NextFrame().time, 1.0);
  EXPECT_TRUE(queue.IsPressed());
  EXPECT_EQ(queue.NextFrame().time, 1.3);
  EXPECT_EQ(queue.Frame().phase, P::Moved) << "read again, the frame is unchanged";
  queue.Push(At(T::Up, 30, 10, 1.5));
  EXPECT_EQ(queue.NextFrame().time, 1.5);
  // The pressed state is already off in the frame that hands out the release, not one frame later.
  EXPECT_FALSE(queue.IsPressed());
  EXPECT_EQ(queue.NextFrame().time, 1.5) << "a frame without events keeps the last time";
}

}  // namespace
}  // namespace ml
