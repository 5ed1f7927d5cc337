/*
 * Spawns the UI templates from the asset folder in two tests. One sweeps the folder's JSON prefabs
 * and then turns each issue the assets collected into a failure; the other checks that the manager
 * on the UI root can reach its windows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/reflect/Diagnostics.h"
#include "game/ui/windows/UIManager.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

using UiContentTest = UiGameTest;

// Every window template loads, resolves all its references and sprites,
// and comes up without a content fault.
TEST_F(UiContentTest, EveryUiPrefabInstantiatesCleanly) {
  const auto dir = runtime.GetAssets().Root() / "prefabs" / "ui";
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    const std::string name = "ui/" + e.path().stem().string();
    SCOPED_TRACE(name);
    EXPECT_NE(Spawn(name), nullptr);
    ++count;
  }
  // Run before the issues are read, so a fault raised during these frames is reported too.
  Frames(2);
  // Without this, a folder with no templates would pass; 10 is still too few, 11 is enough.
  EXPECT_GT(count, 10);
  for (const auto& issue : runtime.GetAssets().Issues().Issues()) ADD_FAILURE() << issue.ToString();
}

TEST_F(UiContentTest, UiRootWiresEveryWindowOfThisFolder) {
  SceneObject* root = Spawn("ui/UIRoot");
  auto* manager = root->GetComponent<UIManager>();
  ASSERT_NE(manager, nullptr);
  for (WindowType t : {WindowType::Home, WindowType::Playing, WindowType::Setting, WindowType::Shopping,
                       WindowType::Result, WindowType::Failed})
    EXPECT_NE(manager->WindowObject(t), nullptr) << EnumName(t);
  EXPECT_NE(SceneObject::FindWithTag("PlayingWindow"), nullptr);
  EXPECT_NE(SceneObject::FindWithTag("ResultWindow"), nullptr);
}

}  // namespace
}  // namespace ml::test
