/*
 * Covers the lifetime of a SceneSingleton across scenes and the output of Logger. In the first
 * test two scenes each create a Manager; the one from the first scene must outlive the scene
 * change and the later one must vanish with its object. The logger test reads the lines gathered
 * by the headless platform under a development and a release build type.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/Logger.h"
#include "game/core/SceneNames.h"
#include "game/core/SceneSingleton.h"

namespace ml {
namespace {

class Manager : public SceneSingleton<Manager> {
 public:
  int ownWork = 0;
  void Awake() override {
    SceneSingleton<Manager>::Awake();
    ++ownWork;  // the derived creation work runs even on a duplicate
  }
};

TEST(SceneSingletonTest, ADuplicateInALaterSceneDestroysItselfAndTheFirstSurvives) {
  HeadlessPlatform platform;
  Engine engine;
  World& w = engine.GetWorld();
  w.RegisterScene(SceneNames::LAUNCH, 0, [] { SceneObject::Create("manager")->AddComponent<Manager>(); });
  w.RegisterScene(SceneNames::MAIN, 1, [] { SceneObject::Create("manager copy")->AddComponent<Manager>(); });
  engine.Boot(SceneNames::LAUNCH);
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsKeptInstance());
  w.LoadScene(SceneNames::MAIN);
  // Gives the requested scene change and the removal of the duplicate time to finish before the
  // managers are counted.
  engine.RunFrames(2);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(SceneObject::Find("manager copy"), nullptr);
  // Once the instance is destroyed, Instance reads none and searches again.
  DestroyImmediate(&first->GetSceneObject());
  // The duplicate is long gone too, so the new search finds nothing.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(LoggerTest, FormatsByLevelAndIsSilentInReleaseBuilds) {
  HeadlessPlatform platform;
  {
    // The build type holds for the enclosing block, so the braces decide which calls are logged.
    Logger::ScopedBuildType dev(true);
    Logger::Info("SaveDataManager: Load Data");
    Logger::Warning(42);
    Logger::Error(std::string("bad"));
  }
  // Fatal on purpose, since the checks below index three lines.
  ASSERT_EQ(platform.LogLines().size(), 3u);
  EXPECT_EQ(platform.LogLines()[0].text, "<color=#0080ff>[INFO]</color> SaveDataManager: Load Data");
  EXPECT_EQ(platform.LogLines()[0].level, LogLevel::Log);
  EXPECT_EQ(platform.LogLines()[1].text, "<color=yellow>[WARNING]</color> 42");
  EXPECT_EQ(platform.LogLines()[1].level, LogLevel::Warning);
  EXPECT_EQ(platform.LogLines()[2].text, "<color=red>[ERROR]</color> bad");
  {
    Logger::ScopedBuildType release(false);
    Logger::Info("nothing");
    Logger::Error("nothing");
  }
  // The count is still 3, so even an error is dropped in a release build.
  EXPECT_EQ(platform.LogLines().size(), 3u);
}

}  // namespace
}  // namespace ml
