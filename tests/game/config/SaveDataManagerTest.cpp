/*
 * Runs the save manager inside a headless engine on a temporary data folder and checks what
 * reaches save.json and what comes back from it. A test seeds the file or changes the live record,
 * drives the engine or the manager, then reads the file as text or JSON, or starts another AppRun
 * on the same folder to see what a restart restores. Two runs share nothing but that folder, so
 * the first sits in its own block and is gone before the second is built. The record is already
 * loaded when AppRun's constructor returns, so a file has to be seeded before it, unless the test
 * calls Load itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveSerializer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/config/SaveDataManager.h"
#include "game/core/Logger.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

using test::ReadText;
using test::WriteText;

// Every stored property away from its default.
SaveData Played() {
  // CurrentShopIndex and BoughtItemKeys stay at their defaults because they are not stored. A
  // newly stored property needs a non-default value here, or the restart test would pass even if
  // that property were lost.
  SaveData d;
  d.ClearCount = 3;
  d.NextLevelIndex = 4;
  d.PickedLevelIndex = 2;
  d.CurrentLevelName = "Level_3";
  d.CurrentKeyboardSkinIndex = 2;
  d.UnlockedKeyboardSkins = {0, 2, 5};
  d.CurrentExtraKeyCapSkinIndex = 1;
  d.UnlockedExtraKeyCapSkins = {0, 1};
  d.CurrentSkinGiftProgress = 40;
  d.HapticEnabled = false;
  d.SoundsEnabled = false;
  d.StoredCoin = 1250;
  d.ShouldTrackLevelStart = false;
  // The restart test expects this very number back, so it also shows that pausing does not stamp
  // the current time over it.
  d.LastExitUnixtime = 1700000000;
  d.TotalScore = 77;
  d.CurrentRank = 120;
  return d;
}

// Compares property by property so that a failure names the one that differs. The two unsaved
// fields are left out, and callers check them on their own. A new stored property belongs here, in
// Played and in the list of expected names.
void ExpectStoredEqual(const SaveData& a, const SaveData& b) {
  EXPECT_EQ(a.ClearCount, b.ClearCount);
  EXPECT_EQ(a.NextLevelIndex, b.NextLevelIndex);
  EXPECT_EQ(a.PickedLevelIndex, b.PickedLevelIndex);
  EXPECT_EQ(a.CurrentLevelName, b.CurrentLevelName);
  EXPECT_EQ(a.CurrentKeyboardSkinIndex, b.CurrentKeyboardSkinIndex);
  EXPECT_EQ(a.UnlockedKeyboardSkins, b.UnlockedKeyboardSkins);
  EXPECT_EQ(a.CurrentExtraKeyCapSkinIndex, b.CurrentExtraKeyCapSkinIndex);
  EXPECT_EQ(a.UnlockedExtraKeyCapSkins, b.UnlockedExtraKeyCapSkins);
  EXPECT_EQ(a.CurrentSkinGiftProgress, b.CurrentSkinGiftProgress);
  EXPECT_EQ(a.HapticEnabled, b.HapticEnabled);
  EXPECT_EQ(a.SoundsEnabled, b.SoundsEnabled);
  EXPECT_EQ(a.StoredCoin, b.StoredCoin);
  EXPECT_EQ(a.ShouldTrackLevelStart, b.ShouldTrackLevelStart);
  EXPECT_EQ(a.LastExitUnixtime, b.LastExitUnixtime);
  EXPECT_EQ(a.TotalScore, b.TotalScore);
  EXPECT_EQ(a.CurrentRank, b.CurrentRank);
}

// Comparing with a fresh SaveData alone would still pass if a default itself were changed by
// mistake, so the defaults that are not zero or empty are also pinned as literals.
void ExpectDefaults(const SaveData& d) {
  ExpectStoredEqual(d, SaveData{});
  EXPECT_EQ(d.PickedLevelIndex, -1);
  EXPECT_EQ(d.CurrentRank, 15894);
  EXPECT_EQ(d.UnlockedKeyboardSkins, std::vector<int32_t>{0});
  EXPECT_EQ(d.UnlockedExtraKeyCapSkins, std::vector<int32_t>{0});
  EXPECT_TRUE(d.HapticEnabled && d.SoundsEnabled && d.ShouldTrackLevelStart);
  EXPECT_EQ(d.CurrentShopIndex, 0);
  EXPECT_TRUE(d.BoughtItemKeys.empty());
}

// One run of the application on a data folder that outlives it.
class AppRun {
 public:
  // The component is added only once the engine exists, and one frame is run so that tests meet
  // the manager after its first frame, as in a started game.
  explicit AppRun(const std::filesystem::path& dataDir)
      : platform_(Options(dataDir)), engine_(std::make_unique<Engine>()) {
    SceneObject::Create("Launch")->AddComponent<SaveDataManager>();
    engine_->RunFrames(1);
  }
  // Dereferences the global instance unchecked; it relies on the constructor having added the
  // component.
  SaveDataManager& Manager() { return *SaveDataManager::Instance(); }
  Engine& GetEngine() { return *engine_; }
  HeadlessPlatform& Platform() { return platform_; }

 private:
  // Static because it runs in the initializer of platform_, when no member has been built yet.
  static HeadlessPlatform::Options Options(const std::filesystem::path& dir) {
    HeadlessPlatform::Options o;
    o.dataDir = dir;
    return o;
  }
  // Declared ahead of engine_ so that it is built first and destroyed last; swapping the two would
  // leave the engine running down without its platform.
  HeadlessPlatform platform_;
  std::unique_ptr<Engine> engine_;
};

// Gives each test a folder of its own, named after the random seed and the test, and removes it
// afterwards.
class SaveDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("moneylane-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The name repeats when the same test runs again with the same seed, so leftovers of an
    // interrupted run go first. The folder is left missing rather than empty, and a first start
    // has to cope with that.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // As a member it is in force from before SetUp until after TearDown; the tests that count log
  // lines depend on it.
  const Logger::ScopedBuildType development_{true};  // release builds log nothing
  std::filesystem::path SaveFile() const { return dir_ / "save.json"; }
  std::filesystem::path dir_;
};

TEST_F(SaveDataManagerTest, FirstStartWithEmptyStorageHasTheDefaults) {
  AppRun run(dir_);
  ExpectDefaults(run.Manager().Data());
  EXPECT_TRUE(run.Manager().PresetData().DebugSettingPresets.empty());
}

TEST_F(SaveDataManagerTest, PauseWritesEveryStoredPropertyAndARestartRestoresThem) {
  {
    AppRun run(dir_);
    SaveData& live = run.Manager().Data();
    // Assigns through the reference, so the manager's own record is replaced and not a copy.
    live = Played();
    // Both fields get non-default values on purpose: left alone, the checks after the restart
    // would pass even if they had been stored.
    live.CurrentShopIndex = 2;
    live.BoughtItemKeys = {"car_red"};
    run.GetEngine().SetApplicationPaused(true);
  }
  const std::string text = ReadText(SaveFile());
  EXPECT_EQ(text.find("CurrentShopIndex"), std::string::npos);
  EXPECT_EQ(text.find("BoughtItemKeys"), std::string::npos);

  AppRun again(dir_);
  ExpectStoredEqual(again.Manager().Data(), Played());
  EXPECT_EQ(again.Manager().Data().CurrentShopIndex, 0);
  EXPECT_TRUE(again.Manager().Data().BoughtItemKeys.empty());
}

TEST_F(SaveDataManagerTest, StoredRecordHasTheSixteenPropertiesInOrder) {
  AppRun run(dir_);
  run.Manager().Save();
  // The order can only be judged because this JSON type keeps the keys as they stand in the file.
  // Plain nlohmann::json sorts them, which would put CurrentExtraKeyCapSkinIndex second.
  const SaveSerializer::Json doc = SaveSerializer::Json::parse(ReadText(SaveFile()));
  std::vector<std::string> names;
  for (const auto& item : doc.at("SaveData").items()) names.push_back(item.key());
  const std::vector<std::string> expected = {"ClearCount",
                                             "NextLevelIndex",
                                             "PickedLevelIndex",
                                             "CurrentLevelName",
                                             "CurrentKeyboardSkinIndex",
                                             "UnlockedKeyboardSkins",
                                             "CurrentExtraKeyCapSkinIndex",
                                             "UnlockedExtraKeyCapSkins",
                                             "CurrentSkinGiftProgress",
                                             "HapticEnabled",
                                             "SoundsEnabled",
                                             "StoredCoin",
                                             "ShouldTrackLevelStart",
                                             "LastExitUnixtime",
                                             "TotalScore",
                                             "CurrentRank"};
  EXPECT_EQ(names, expected);
}

// Walks one run through change, pause, resume and quit, with a different coin value for each
// write, so the number found in the file tells which event wrote it.
TEST_F(SaveDataManagerTest, WritesOnlyOnPauseAndQuitNeverOnResumeOrChange) {
  AppRun run(dir_);
  run.Manager().Data().StoredCoin = 10;
  run.GetEngine().RunFrames(2);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "changes alone do not write";

  run.GetEngine().SetApplicationPaused(true);
  // The searched text includes the space after the colon, so it depends on the spaced layout in
  // which the file is written.
  EXPECT_NE(ReadText(SaveFile()).find("\"StoredCoin\": 10"), std::string::npos);

  // Set after the pause has written 10. If 20 shows up while resuming, resuming wrote it;
  // otherwise it has to wait for the shutdown.
  run.Manager().Data().StoredCoin = 20;
  run.GetEngine().SetApplicationPaused(false);
  EXPECT_EQ(ReadText(SaveFile()).find("\"StoredCoin\": 20"), std::string::npos) << "resuming does not write";

  run.GetEngine().Shutdown();
  EXPECT_NE(ReadText(SaveFile()).find("\"StoredCoin\": 20"), std::string::npos) << "quitting writes";
}

TEST_F(SaveDataManagerTest, StoredRecordMissingOrWithExtraPropertiesLoadsOverDefaults) {
  // One file covers three situations: CurrentRank is missing and keeps 15894 rather than turning
  // into 0, Nickname is unknown and skipped, and StoredCoin has the wrong type and falls back to
  // 0. ClearCount still loads beside them.
  WriteText(SaveFile(), R"({"SaveData": {"ClearCount": 5, "Nickname": "x", "StoredCoin": "lots"}})");
  AppRun run(dir_);
  const SaveData& d = run.Manager().Data();
  EXPECT_EQ(d.ClearCount, 5);
  EXPECT_EQ(d.CurrentRank, 15894);
  EXPECT_EQ(d.StoredCoin, 0);
}

// A value the game cannot use loads its default, and the file the player
// had is kept aside once, before the next write replaces it.
TEST_F(SaveDataManagerTest, UnusableValuesLoadTheirDefaultsAndTheOriginalIsKeptAside) {
  struct Case {
    const char* what;
    const char* record;
  };
  // 2147483648 is one more than an int32_t holds and would wrap to -2147483648 if it were simply
  // narrowed. The 30-digit count does not fit 64 bits either, and the JSON parser turns it into a
  // floating-point number.
  const Case cases[] = {
      {"negative level count", R"({"ClearCount": -5, "StoredCoin": 9})"},
      {"count past 32 bits", R"({"ClearCount": 2147483648, "StoredCoin": 9})"},
      {"count as text", R"({"ClearCount": "7", "StoredCoin": 9})"},
      {"count past 64 bits", R"({"ClearCount": 123456789012345678901234567890, "StoredCoin": 9})"},
      {"negative balance", R"({"StoredCoin": -1, "NextLevelIndex": -2})"},
      {"list of the wrong kind", R"({"UnlockedKeyboardSkins": {"a": 1}, "StoredCoin": 9})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs an empty folder: a .bad file left by the row before would push the next copy
    // to another name.
    std::filesystem::remove_all(dir_);
    const std::string original = std::string(R"({"SaveData": )") + c.record + "}";
    WriteText(SaveFile(), original);
    AppRun run(dir_);
    const SaveData& d = run.Manager().Data();
    // The same checks serve every row, since a property is either unusable or absent and ends at
    // its default both ways.
    EXPECT_EQ(d.ClearCount, 0);
    // Accepts two outcomes: rows that store 9 may keep it, while the row with -1 has to fall back
    // to 0.
    EXPECT_GE(d.StoredCoin, 0);
    EXPECT_EQ(d.NextLevelIndex, 0);
    EXPECT_EQ(d.UnlockedKeyboardSkins, std::vector<int32_t>{0});
    EXPECT_EQ(test::CountLogLines(run.Platform(), "save.json.bad"), 1) << "said once, naming the copy";
    // Saving replaces save.json, but must neither touch the copy made while loading nor make a
    // second one.
    run.Manager().Save();
    EXPECT_EQ(ReadText(dir_ / "save.json.bad"), original);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "save.json.bad.1"));
  }
}

// Counterpart of the test above: a loader that copied every file aside would pass there and fail
// here.
TEST_F(SaveDataManagerTest, CleanSaveIsNotCopiedAside) {
  {
    AppRun first(dir_);
    first.Manager().Data() = Played();
    first.Manager().Save();
  }
  AppRun second(dir_);
  ExpectStoredEqual(second.Manager().Data(), Played());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save.json.bad"));
}

TEST_F(SaveDataManagerTest, LevelCountStopsAtTheLargestLevelInsteadOfWrapping) {
  // The largest int32_t is still a usable count, unlike 2147483648, which is turned down when
  // loading.
  WriteText(SaveFile(), R"({"SaveData": {"ClearCount": 2147483647}})");
  AppRun run(dir_);
  SaveData& d = run.Manager().Data();
  EXPECT_EQ(d.LevelNumber(), 2147483647);
  // A plain ++ at this value would be signed overflow, which is undefined in C++, so the increment
  // has to stop at the limit.
  d.IncrementClearCount();
  d.IncrementNextLevelIndex();
  EXPECT_EQ(d.ClearCount, 2147483647);
  EXPECT_EQ(d.LevelNumber(), 2147483647);
  // The file held no NextLevelIndex, so the earlier increment started from 0 and was nowhere near
  // the limit. Here the index is put right on it.
  d.NextLevelIndex = 2147483647;
  d.IncrementNextLevelIndex();
  EXPECT_EQ(d.NextLevelIndex, 2147483647);
}

// Keys the game never reads, in a file of megabytes, would be parsed and
// written back by every save: they go, after the file is copied aside.
TEST_F(SaveDataManagerTest, HugeUnknownKeysAreDroppedAfterTheFileIsKeptAside) {
  // The filler alone is ten bytes over the limit, so the file exceeds it whatever the JSON around
  // it adds.
  const std::string filler(SaveSerializer::MAX_UNKNOWN_KEYS_FILE_BYTES + 10, 'x');
  const std::string original = R"({"SaveData": {"ClearCount": 12}, "Junk": ")" + filler + R"(", "Small": 1})";
  WriteText(SaveFile(), original);
  AppRun run(dir_);
  EXPECT_EQ(run.Manager().Data().ClearCount, 12);
  // Checked before any Save, so the copy must have been made by loading.
  EXPECT_EQ(ReadText(dir_ / "save.json.bad"), original);
  EXPECT_EQ(test::CountLogLines(run.Platform(), "keys the game does not use"), 1);
  run.Manager().Save();
  const auto doc = SaveSerializer::Json::parse(ReadText(SaveFile()));
  EXPECT_FALSE(doc.contains("Junk"));
  EXPECT_EQ(doc.at("SaveData").at("ClearCount"), 12);
  // Bounds the whole file, which would also catch the filler surviving under some other key.
  EXPECT_LT(ReadText(SaveFile()).size(), 4096u);
}

// Below the size limit an unknown key is no reason to copy the file aside, and a save has to carry
// it over.
TEST_F(SaveDataManagerTest, SmallFileKeepsItsUnknownKeys) {
  WriteText(SaveFile(), R"({"SaveData": {"ClearCount": 2}, "Other": {"kept": true}})");
  AppRun run(dir_);
  run.Manager().Save();
  EXPECT_TRUE(SaveSerializer::Json::parse(ReadText(SaveFile())).contains("Other"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save.json.bad"));
}

// The manager keeps the parsed file, yet a file changed behind its back is read again.
TEST_F(SaveDataManagerTest, FileChangedOnStorageIsReadAgain) {
  AppRun run(dir_);
  // Gives the manager a parsed file to hold on to; without it the next Load would have no outdated
  // content to fall for.
  run.Manager().Save();
  WriteText(SaveFile(), R"({"SaveData": {"ClearCount": 41, "StoredCoin": 3}, "Extra": 1})");
  run.Manager().Load();
  EXPECT_EQ(run.Manager().Data().ClearCount, 41);
  // The save must build on the content just read again. Built on the earlier parse, it would drop
  // Extra.
  run.Manager().Save();
  EXPECT_TRUE(SaveSerializer::Json::parse(ReadText(SaveFile())).contains("Extra"));
}

TEST_F(SaveDataManagerTest, DeleteAllKeepsTheLiveRecordUntilLoadResetsIt) {
  AppRun run(dir_);
  SaveDataManager& m = run.Manager();
  m.Data() = Played();
  m.Save();
  m.PresetData().AddDebugPreset("Default", DebugSettings{});
  m.SavePresetData();

  // Deleting clears what is stored but not what is in memory, so a caller who wants a reset has to
  // call Load afterwards.
  m.DeleteAll();
  ExpectStoredEqual(m.Data(), Played());
  m.Load();
  ExpectDefaults(m.Data());
  // Asks a separate serializer on the same path, so the answer comes from the file and not from
  // the manager's memory.
  EXPECT_TRUE(SaveSerializer(SaveFile()).HasKey("PresetSaveData")) << "presets are not part of DeleteAll";

  m.DeleteAllPresetData();
  EXPECT_EQ(m.PresetData().DebugSettingPresets.size(), 1u) << "the live presets stay";
  m.LoadPresetData();
  EXPECT_TRUE(m.PresetData().DebugSettingPresets.empty());
}

TEST_F(SaveDataManagerTest, EachOperationLogsItsLineFirst) {
  AppRun run(dir_);
  SaveDataManager& m = run.Manager();
  const std::pair<std::function<void()>, const char*> ops[] = {
      {[&] { m.Load(); }, "SaveDataManager: Load Data"},
      {[&] { m.Save(); }, "SaveDataManager: Save Data"},
      {[&] { m.DeleteAll(); }, "SaveDataManager: Delete Data"},
      {[&] { m.LoadPresetData(); }, "SaveDataManager: Load Preset Data"},
      {[&] { m.SavePresetData(); }, "SaveDataManager: Save Preset Data"},
      {[&] { m.DeleteAllPresetData(); }, "SaveDataManager: Delete All Preset Data"},
  };
  for (const auto& [op, line] : ops) {
    // Empties the log so that its first line belongs to the operation about to run.
    run.Platform().ClearLog();
    op();
    // Has to be an ASSERT: front() on an empty log would be undefined behaviour.
    ASSERT_FALSE(run.Platform().LogLines().empty()) << line;
    EXPECT_EQ(run.Platform().LogLines().front().text, Logger::Format(Logger::INFO_FORMAT, line));
  }
}

TEST_F(SaveDataManagerTest, PresetsAreReadBackAtStart) {
  {
    AppRun run(dir_);
    DebugSettings s;
    s.ShowCoin = true;
    // 0.5, 0.25 and 1 are exact in binary, so the colour can be compared with plain equality after
    // its trip through text.
    s.FogColor = Color(0.5f, 0.25f, 1.f, 1.f);
    s.PlayingCamFOV = 55.f;
    run.Manager().PresetData().AddDebugPreset("Bright", s);
    run.Manager().PresetData().CurrentPresetName = "Bright";
    run.Manager().SavePresetData();
  }
  // LoadPresetData is not called here; starting the application has to be enough to bring the
  // presets back.
  AppRun again(dir_);
  const PresetSaveData& p = again.Manager().PresetData();
  EXPECT_EQ(p.CurrentPresetName, "Bright");
  const DebugSettings s = p.GetDebugPreset("Bright");
  EXPECT_TRUE(s.ShowCoin);
  EXPECT_EQ(s.FogColor, Color(0.5f, 0.25f, 1.f, 1.f));
  EXPECT_FLOAT_EQ(s.PlayingCamFOV, 55.f);
}

TEST_F(SaveDataManagerTest, CorruptSaveStartsFromDefaultsAndKeepsTheOldFile) {
  WriteText(SaveFile(), "\x01garbage");
  AppRun run(dir_);
  ExpectDefaults(run.Manager().Data());
  // The whole file is unusable, so it is already set aside during the start, before anything is
  // written.
  EXPECT_EQ(ReadText(dir_ / "save.json.bad"), "\x01garbage");
  run.Manager().Save();
  EXPECT_EQ(ReadText(dir_ / "save.json.bad"), "\x01garbage") << "the backup survives the next write";
}

TEST_F(SaveDataManagerTest, PauseAlsoWritesThePreferences) {
  AppRun run(dir_);
  Preferences::Current().SetInt("tutorial", 1);
  run.GetEngine().SetApplicationPaused(true);
  // Opens the file with a second Preferences object, so the value must come from storage and not
  // from the one held in memory.
  EXPECT_EQ(Preferences(dir_ / "prefs.json").GetInt("tutorial"), 1);
}

}  // namespace
}  // namespace ml
