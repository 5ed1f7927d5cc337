/*
 * Makes saves fail through a storage fault on the fake platform and checks which messages the
 * notice window then shows. The fixture spawns the window under the root canvas, and Messages()
 * reads the visible texts back. The fault has to be set before the save, and frames have to run
 * before the message can be seen.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/ui/windows/NoticeWindow.h"
#include "game/ui/windows/SystemMessageText.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

class NoticeWindowTest : public UiGameTest {
 protected:
  void SetUp() override {
    window = Spawn("ui/NoticeWindow", &RootCanvas()->GetTransform());
    Frames(1);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    Transform* safeArea = window->GetTransform().Find("SafeArea");
    for (int i = 0; safeArea && i < safeArea->ChildCount(); ++i) {
      auto* text = safeArea->GetChild(i)->GetSceneObject().GetComponent<SystemMessageText>();
      // Only active texts count, so a message that has been switched off no longer appears in the
      // result.
      if (text && text->Text() && text->GetSceneObject().ActiveInHierarchy()) out.push_back(text->Text()->Text());
    }
    return out;
  }
  SceneObject* window = nullptr;
};

TEST_F(NoticeWindowTest, FailedSavesTellThePlayerOnceAndPlayGoesOn) {
  Frames(2);
  EXPECT_TRUE(Messages().empty()) << "nothing to tell while saves work";

  Platform().SetStorageFault(ENOSPC);
  save->Save();
  Frames(2);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Progress could not be saved"});

  save->Save();
  // Long enough for the first message to go, so a text found afterwards could only come from a
  // later failure.
  Seconds(3.f);
  save->Save();
  Frames(2);
  EXPECT_TRUE(Messages().empty()) << "later failures are not told again";
  // Every failing save is still counted, one at each of the three Save() calls, although the
  // player was told once.
  EXPECT_EQ(Platform().StorageFailures(), 3);
}

// The level-end save runs just before the main scene reloads: the window
// that is going away must leave the notice to the next scene's window.
TEST_F(NoticeWindowTest, AFailureAsTheSceneReloadsIsToldByTheNextScenesWindow) {
  InGameEvents::Trigger(SystemEventType::BeforeMainSceneReload);
  Platform().SetStorageFault(ENOSPC);
  save->Save();
  Frames(2);
  EXPECT_TRUE(Messages().empty()) << "the leaving window shows nothing";

  Destroy(window);
  window = Spawn("ui/NoticeWindow", &RootCanvas()->GetTransform());
  Frames(2);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Progress could not be saved"});
}

}  // namespace
}  // namespace ml::test
