/*
 * Builds one LevelReport at a time from the save data and bus events. Begin takes the starting
 * state, OnEvent counts coins and purchases and settles the outcome, and Close works out the final
 * figures when BeforeMainSceneReload arrives on the system channel. The closed report waits in
 * finished_ until TakeFinished collects it, whereas TimeOut hands its report straight back.
 * Between a close and the next Begin, events are ignored.
 */
#include "app/sim/LevelTracker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/config/SaveDataManager.h"
#include "game/stage/ShoppingItem.h"

namespace ml {
namespace {
SaveData* Save() {
  SaveDataManager* m = SaveDataManager::Instance();
  return m ? &m->Data() : nullptr;
}
}  // namespace

void LevelTracker::Begin(double now) {
  current_ = LevelReport{};
  const SaveData* save = Save();
  current_.level = save ? save->LevelNumber() : 1;
  current_.shopIndex = save ? save->CurrentShopIndex : 0;
  // Close measures the level's earnings against this balance.
  startBalance_ = save ? save->StoredCoin : 0;
  current_.skin = save ? save->CurrentKeyboardSkinIndex : 0;
  current_.giftProgress = save ? save->CurrentSkinGiftProgress : 0;
  startTime_ = now;
  // Negative means that no LevelStart has been seen yet.
  courseStart_ = -1;
  // Drops the last level's items, so SetShopItems has to be called after Begin, not before.
  shopItems_.clear();
  running_ = true;
}

void LevelTracker::BookPurchase() {
  const SaveData* save = Save();
  // The player records the key before it triggers ItemBought.
  if (!save || save->BoughtItemKeys.empty()) return;
  const std::string& key = save->BoughtItemKeys.back();
  current_.items.push_back(key);
  if (const ShoppingItem* item = FindItem(key)) current_.spent += item->ItemPrice();
}

const ShoppingItem* LevelTracker::FindItem(const std::string& key) const {
  for (const Ref<ShoppingItem>& ref : shopItems_)
    if (const ShoppingItem* item = ref.Get(); item && item->ItemID() == key) return item;
  // An item the index did not see (bought before the course was indexed).
  for (const ShoppingItem* item : SceneObject::FindObjectsOfType<ShoppingItem>(true))
    if (item->ItemID() == key) return item;
  return nullptr;
}

void LevelTracker::OnEvent(const BusEvent& event) {
  if (!running_) return;
  const std::string_view e = event.name;
  if (event.channel == "system" && e == "BeforeMainSceneReload") {
    Close(event.time);
    return;
  }
  if (event.channel != "game") return;
  if (e == "CoinPicked") {
    ++current_.coins;
  } else if (e == "LevelStart") {
    courseStart_ = event.time;
  } else if (e == "PlayerReachGoal") {
    // Without a LevelStart the course time stays 0.
    if (courseStart_ >= 0) current_.courseSeconds = event.time - courseStart_;
  } else if (e == "ItemBought") {
    BookPurchase();
  } else if (e == "AllItemBought") {
    current_.outcome = LevelOutcome::Cleared;
  } else if (e == "OnLeaveShop") {
    // Leaving after the last item was bought does not turn Cleared back into LeftShop.
    if (current_.outcome != LevelOutcome::Cleared) current_.outcome = LevelOutcome::LeftShop;
  } else if (e == "PlayerDeath") {
    current_.outcome = LevelOutcome::Failed;
  } else if (e == "SkinUnlocked") {
    const SaveData* save = Save();
    if (save && !save->UnlockedKeyboardSkins.empty()) current_.skinUnlocked = save->UnlockedKeyboardSkins.back();
  }
}

void LevelTracker::Close(double now) {
  const SaveData* save = Save();
  current_.balance = save ? save->StoredCoin : 0;
  if (save) current_.giftProgress = save->CurrentSkinGiftProgress;
  // Spending lowered the balance, so it is added back: starting at 100, spending 30 and ending at
  // 150 means 80 earned.
  current_.earned = current_.balance - startBalance_ + current_.spent;
  current_.seconds = now - startTime_;
  finished_ = current_;
  running_ = false;
}

LevelReport LevelTracker::TimeOut(double now) {
  current_.outcome = LevelOutcome::TimedOut;
  Close(now);
  // Close has also stored the report in finished_; clearing it keeps TakeFinished from delivering
  // the same level a second time.
  finished_.reset();
  return current_;
}

std::optional<LevelReport> LevelTracker::TakeFinished() {
  std::optional<LevelReport> out;
  // The swap leaves finished_ empty, so a second call returns none.
  out.swap(finished_);
  return out;
}

}  // namespace ml
