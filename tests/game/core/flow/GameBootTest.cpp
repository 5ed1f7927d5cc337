/*
 * Boots the whole game on a headless platform and checks both ends of a run: what stops a boot and
 * how that is reported, and what is put back after a shutdown. The first test gives each case its
 * own copy of the assets with one file taken out, so the source tree stays whole and no case
 * affects the next. The second follows the options, the loaded settings and the shared particle
 * budget through launch, play and shutdown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"
#include "game/config/GameSetting.h"
#include "game/core/SceneNames.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content to take files away from.
struct ContentCopy {
  fs::path root;
  ContentCopy() {
    // The random suffix gives each copy its own folder, so cases and parallel runs do not meet.
    root = fs::temp_directory_path() / ("moneylane-boot-test-" + std::to_string(std::random_device{}()));
    fs::copy(fs::path(MONEYLANE_SOURCE_DIR) / "assets", root, fs::copy_options::recursive);
  }
  ~ContentCopy() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

std::unique_ptr<Platform> PlatformOn(const fs::path& assets) {
  HeadlessPlatform::Options o;
  o.assetDir = assets;
  return std::make_unique<HeadlessPlatform>(o);
}

TEST(GameBootTest, StopsNamingWhatIsMissingAndNeedsOnlyTheScenesItPlays) {
  struct Case {
    const char* removed;
    bool creative;
    const char* named;  // null: boots
  };
  const Case cases[] = {
      {"scenes/Launch.json", false, "scenes/Launch.json is missing"},
      {"scenes/Main.json", false, "scenes/Main.json is missing"},
      {"scenes/Main_Creative.json", true, "scenes/Main_Creative.json is missing"},
      {"scenes/Main_Creative.json", false, nullptr},
      {"config/LevelSetting.json", false, "the configuration could not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.removed) + (c.creative ? " (creative)" : ""));
    ContentCopy content;
    fs::remove(content.root / c.removed);
    GameBootOptions options;
    options.creative = c.creative;
    bool attached = false;
    // Captures a local by reference, so the flag is declared before the game and outlives it, as
    // the copied content does.
    options.beforeLaunch = [&](Runtime&) { attached = true; };
    GameBoot game(PlatformOn(content.root), options);
    if (!c.named) {
      EXPECT_TRUE(game.Booted()) << game.Error();
      continue;
    }
    EXPECT_FALSE(game.Booted());
    EXPECT_NE(game.Error().find(c.named), std::string::npos) << game.Error();
    ASSERT_NE(game.GetRuntime(), nullptr) << "the app's attachments still have their runtime";
    // Only the configuration is found missing after the app attached to the game.
    EXPECT_EQ(attached, std::string(c.removed).starts_with("config/"));
  }
}

TEST(GameBootTest, OptionsHoldWhileTheGameRunsAndWhatItSetIsPutBackAfter) {
  // The multiplier is shared by the process, so it starts from a known 1; the run sets 0, and the
  // last check expects 1 again.
  ParticleSystem::SetBudgetMultiplier(1);
  {
    GameBootOptions options;
    options.creative = true;
    options.particleBudget = 0;
    GameBoot game(std::make_unique<HeadlessPlatform>(), options);
    ASSERT_TRUE(game.Booted()) << game.Error();
    EXPECT_EQ(game.GetRuntime()->GetWorld().ActiveScene().Name(), SceneNames::LAUNCH);
    EXPECT_TRUE(GameSetting::IsLoaded());
    EXPECT_EQ(ParticleSystem::BudgetMultiplier(), 0.f);
    game.GetRuntime()->RunFrames(5);
    EXPECT_EQ(game.GetRuntime()->GetWorld().ActiveScene().Name(), SceneNames::MAIN_CREATIVE);
    game.Shutdown();
    EXPECT_EQ(game.GetRuntime(), nullptr);
  }
  EXPECT_FALSE(GameSetting::IsLoaded());
  EXPECT_EQ(ParticleSystem::BudgetMultiplier(), 1.f);
}

}  // namespace
}  // namespace ml
