/*
 * Charges each fall of the balance to the course chip the character was in. Index or SetSpans lays
 * out the chips by z, Step adds up losses until the character changes chip, and Take closes the
 * last pass and hands over the totals by kind.
 */
#include "app/sim/ChipLedger.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/stage/StageChip.h"

namespace ml {

std::string ChipLedger::KindOf(const std::string& objectName) {
  std::string kind = objectName;
  for (const char* suffix : {"(Clone)", " "}) {
    // A match at the very start is left alone, so the name never becomes empty.
    const size_t at = kind.find(suffix);
    if (at != std::string::npos && at > 0) kind.resize(at);
  }
  return kind;
}

void ChipLedger::Index() {
  std::vector<Span> spans;
  for (const StageChip* chip : SceneObject::FindObjectsOfType<StageChip>()) {
    const std::string kind = KindOf(chip->GetSceneObject().Name());
    // The start area and the shop are not course chips: nothing on them takes money.
    if (kind.rfind("Chip", 0) != 0 || !chip->EntrancePoint() || !chip->ExitPoint()) continue;
    spans.push_back({kind, chip->EntrancePoint()->Position().z, chip->ExitPoint()->Position().z});
  }
  SetSpans(std::move(spans));
}

void ChipLedger::SetSpans(std::vector<Span> spans) {
  spans_ = std::move(spans);
  std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.zStart < b.zStart; });
  stats_.clear();
  current_ = -1;
  passLost_ = 0;
  started_ = false;
}

int ChipLedger::SpanAt(float z) const {
  // The end is exclusive, so a z shared by two adjoining chips belongs to the later one.
  for (size_t i = 0; i < spans_.size(); ++i)
    if (z >= spans_[i].zStart && z < spans_[i].zEnd) return static_cast<int>(i);
  return -1;
}

void ChipLedger::ClosePass() {
  if (current_ < 0) return;
  ChipStats& s = stats_[spans_[static_cast<size_t>(current_)].kind];
  ++s.runs;
  if (passLost_ > 0) ++s.losses;
  s.lost += passLost_;
  passLost_ = 0;
}

void ChipLedger::Step(float playerZ, int32_t balance) {
  // Booked before the chip changes, so a loss counts for the chip of the previous frame. Gains do
  // not offset it: 100, 80, 90, 85 within one chip books 25.
  if (started_ && current_ >= 0 && balance < lastBalance_) passLost_ += lastBalance_ - balance;
  started_ = true;
  lastBalance_ = balance;
  const int at = SpanAt(playerZ);
  if (at == current_) return;
  ClosePass();
  current_ = at;
}

std::map<std::string, ChipStats> ChipLedger::Take() {
  ClosePass();
  current_ = -1;
  // The next Step only sets a new starting balance; the spans stay.
  started_ = false;
  std::map<std::string, ChipStats> out;
  out.swap(stats_);
  return out;
}

}  // namespace ml
