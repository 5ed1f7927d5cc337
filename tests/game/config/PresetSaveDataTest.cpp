/*
 * Checks the record of named debug presets: its defaults, replacing by name, deleting, and that
 * settings go in and come out by value. The tests work on the record in memory, with one also
 * counting log lines.
 */
#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/config/PresetSaveData.h"
#include "game/core/Logger.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

DebugSettings WithFov(float fov) {
  DebugSettings s;
  s.PlayingCamFOV = fov;
  return s;
}

TEST(PresetSaveDataTest, FreshRecordIsEmptyWithDefaultCurrentNameAndZeroedSettings) {
  const PresetSaveData p;
  EXPECT_TRUE(p.DebugSettingPresets.empty());
  EXPECT_EQ(p.CurrentPresetName, "Default");
  const DebugSettings s;
  EXPECT_FALSE(s.ShowAllUI);
  EXPECT_EQ(s.FogColor, Color(0, 0, 0, 0)) << "all false and zero, colours included";
}

TEST(PresetSaveDataTest, AddingUnderAnExistingNameReplacesAndLogsTheCount) {
  // Must be in force before the presets are added, or there would be no lines to count.
  const Logger::ScopedBuildType development{true};  // release builds log nothing
  HeadlessPlatform platform;
  PresetSaveData p;
  p.AddDebugPreset("Default", WithFov(60));
  p.AddDebugPreset("Wide", WithFov(75));
  p.AddDebugPreset("Wide", WithFov(80));
  EXPECT_EQ(p.DebugSettingPresets.size(), 2u);
  EXPECT_FLOAT_EQ(p.GetDebugPreset("Wide").PlayingCamFOV, 80);
  // The three adds leave 1, 2 and 2 presets, so the text with 2 appears twice: once for the new
  // name and once for the replacement.
  EXPECT_EQ(test::CountLogLines(platform, Logger::Format(Logger::INFO_FORMAT, "Preset Added. Count->2")), 2);
}

TEST(PresetSaveDataTest, PresetsAreCopiesAndUnknownNamesChangeNothing) {
  PresetSaveData p;
  DebugSettings s = WithFov(60);
  p.AddDebugPreset("A", s);
  // Changes the caller's struct after the add; the stored preset has to stay at 60.
  s.PlayingCamFOV = 10;
  DebugSettings got = p.GetDebugPreset("A");
  got.PlayingCamFOV = 20;
  EXPECT_FLOAT_EQ(p.GetDebugPreset("A").PlayingCamFOV, 60) << "got " << got.PlayingCamFOV << " is a copy";

  p.DeleteDebugPreset("missing");
  EXPECT_EQ(p.DebugSettingPresets.size(), 1u);
  EXPECT_EQ(p.GetDebugPreset("missing"), DebugSettings{}) << "a missing name reads as a fresh record";
  p.DeleteDebugPreset("A");
  EXPECT_TRUE(p.DebugSettingPresets.empty());
}

}  // namespace
}  // namespace ml
