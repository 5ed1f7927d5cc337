#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/moneylane/DesktopApp.h"
#include "app/moneylane/DesktopOptions.h"
#include "game/config/GameSetting.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content without one configuration asset: start-up
// stops with exit code 1 instead of playing a broken level.
TEST(DesktopStartup, MissingConfigurationStopsWithAnError) {
  const fs::path root = fs::temp_directory_path() / ("moneylane-startup-test-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(fs::path(MONEYLANE_SOURCE_DIR) / "assets", root / "assets", fs::copy_options::recursive);
  fs::remove(root / "assets" / "config" / "LevelSetting.json");
  DesktopOptions options;
  options.headless = true;
  options.frames = 5;
  options.assetDir = (root / "assets").string();
  options.dataDir = (root / "data").string();
  options.seed = 1;
  EXPECT_EQ(DesktopApp(options).Run(), 1);
  GameSetting::Unload();
  fs::remove_all(root);
}

// Headless play on storage that takes no writes plays its frames, then fails.
TEST(DesktopStartup, HeadlessPlayWhoseSavesFailExitsWithAnError) {
  const fs::path notAFolder = fs::temp_directory_path() / ("moneylane-startup-file-" + std::to_string(::getpid()));
  std::ofstream(notAFolder) << "a file where the data folder should be";
  DesktopOptions options;
  options.headless = true;
  options.frames = 5;
  options.dataDir = notAFolder.string();
  options.seed = 1;
  EXPECT_EQ(DesktopApp(options).Run(), 1);
  GameSetting::Unload();
  fs::remove(notAFolder);
}

// A bot run without --data-dir plays on a scratch save: the player's folder
// ($XDG_DATA_HOME/moneylane) stays untouched and the scratch folder goes.
TEST(DesktopStartup, BotPlayLeavesThePlayersSaveAlone) {
  const fs::path home = fs::temp_directory_path() / ("moneylane-player-home-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string kept = previous ? previous : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  const auto scratchFolders = [] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
      n += e.path().filename().string().starts_with("moneylane-unattended-");
    return n;
  };
  const int before = scratchFolders();
  DesktopOptions options;
  options.headless = true;
  options.bot = true;
  options.frames = 120;
  options.seed = 1;
  EXPECT_EQ(DesktopApp(options).Run(), 0);
  GameSetting::Unload();
  EXPECT_FALSE(fs::exists(home / "moneylane")) << "the player's save folder was written";
  EXPECT_EQ(scratchFolders(), before);
  previous ? ::setenv("XDG_DATA_HOME", kept.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  fs::remove_all(home);
}

}  // namespace
}  // namespace ml
