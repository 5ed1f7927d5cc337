#pragma once
#include <optional>
#include <vector>

#include "app/sim/BusRecorder.h"
#include "app/sim/LevelReport.h"
#include "engine/core/Ref.h"

namespace ml {

class ShoppingItem;

// Keeps the books of the level being played from the bus traffic and the
// save record: begun when the main scene loads, closed when the level asks
// for the next scene (or runs out of time).
class LevelTracker {
 public:
  void Begin(double now);
  void OnEvent(const BusEvent& event);
  // The level's shop items, known once the course is built: a purchase is
  // priced from them rather than from a search of the whole scene.
  void SetShopItems(std::vector<Ref<ShoppingItem>> items) { shopItems_ = std::move(items); }
  // The closed level, once; none while the level is still running.
  std::optional<LevelReport> TakeFinished();
  // Closes a level that did not finish in time.
  LevelReport TimeOut(double now);

  bool IsRunning() const { return running_; }
  double StartTime() const { return startTime_; }

 private:
  void Close(double now);
  void BookPurchase();
  const ShoppingItem* FindItem(const std::string& key) const;

  bool running_ = false;
  LevelReport current_;
  std::optional<LevelReport> finished_;
  double startTime_ = 0;
  double courseStart_ = -1;
  int32_t startBalance_ = 0;
  std::vector<Ref<ShoppingItem>> shopItems_;
};

}  // namespace ml
