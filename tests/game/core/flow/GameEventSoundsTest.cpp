/*
 * Fires game events on the bus and compares what the recording mixer was asked to play with a
 * table of expected clips. The clips are registered and the listening component is created before
 * the first event.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/HeadlessMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameEventSounds.h"

namespace ml {
namespace {

TEST(GameEventSounds, EachMomentTheBusAnnouncesHasItsSoundAndOthersAreQuiet) {
  Runtime runtime;
  for (std::string_view name : GameSounds::ALL) {
    AudioClip clip;
    clip.name = std::string(name);
    // Only the clip's name is compared, so any short run of samples will do.
    clip.samples.assign(100, 1000);
    runtime.Audio().AddClip(std::move(clip));
  }
  auto* mixer = dynamic_cast<HeadlessMixer*>(&runtime.Audio().Backend());
  mixer->SetRecording(true);
  SceneObject::Create("Sounds")->AddComponent<GameEventSounds>();
  const std::pair<GameEventType, std::string_view> table[] = {
      {GameEventType::LevelStart, GameSounds::LEVEL_START},
      {GameEventType::CoinPicked, GameSounds::COIN_PICK},
      {GameEventType::PlayerReachGoal, GameSounds::GOAL_LINE},
      {GameEventType::ItemBought, GameSounds::ITEM_BOUGHT},
      {GameEventType::AllItemBought, GameSounds::ALL_BOUGHT},
      {GameEventType::PlayerDeath, GameSounds::LEVEL_FAILED},
      {GameEventType::StackNumChanged, ""},
      {GameEventType::StageLoaded, ""},
  };
  // An empty name in the table means silence; a named clip must be played exactly once. Clearing
  // the records first keeps one row's sound out of the next row's count.
  for (const auto& [event, clip] : table) {
    mixer->ClearRecords();
    InGameEvents::Trigger(event);
    if (clip.empty()) {
      EXPECT_TRUE(mixer->Records().empty()) << static_cast<int>(event);
    } else {
      ASSERT_EQ(mixer->Records().size(), 1u) << clip;
      EXPECT_EQ(mixer->Records()[0].name, clip);
    }
  }
}

}  // namespace
}  // namespace ml
