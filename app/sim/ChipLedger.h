#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/sim/LevelReport.h"

namespace ml {

// Books the money the course takes by the kind of course chip the character
// is running through: each pass through a chip counts once, and a pass that
// took any money counts as a failed one. Indexed from the built course; fed
// the character's position and the balance every frame of the run (from the
// start tap to the goal line, so shop purchases never count).
class ChipLedger {
 public:
  // A chip of the course, its z extent from entrance to exit.
  struct Span {
    std::string kind;
    float zStart = 0;
    float zEnd = 0;
  };

  // Reads the chips of the loaded course (every StageChip but the start area and the shop).
  void Index();
  void SetSpans(std::vector<Span> spans);
  const std::vector<Span>& Spans() const { return spans_; }
  void Step(float playerZ, int32_t balance);
  // What the level booked; forgets it.
  std::map<std::string, ChipStats> Take();

  // The template name of an instance ("Chip_Gates (1)" → "Chip_Gates").
  static std::string KindOf(const std::string& objectName);

 private:
  void ClosePass();
  int SpanAt(float z) const;

  std::vector<Span> spans_;
  std::map<std::string, ChipStats> stats_;
  int current_ = -1;
  int64_t passLost_ = 0;
  int32_t lastBalance_ = 0;
  bool started_ = false;
};

}  // namespace ml
