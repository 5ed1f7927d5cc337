#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ml
