/*
 * Checks when the portrait studio poses its model: it moves for the frame meant to draw a picture,
 * stands still while that picture waits, and is put away after the texture is marked created.
 * SetUp collects the animators once, and the test then alternates Take, single frames and Held to
 * see each stage.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/RenderTexture.h"
#include "game/config/GameSetting.h"
#include "game/player/PlayerComponents.h"
#include "game/skins/SkinPortrait.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The shipped studio, headless: nothing draws its pictures.
class SkinPortraitTest : public UiGameTest {
 protected:
  void SetUp() override {
    RegisterPlayerComponents();
    ASSERT_TRUE(GameSetting::LoadSettings());
    studio = Spawn("skins/SkinPortrait");
    ASSERT_NE(studio, nullptr);
    portrait = studio->GetComponent<SkinPortrait>();
    ASSERT_NE(portrait, nullptr);
    animators = studio->GetComponentsInChildren<Animator>(true);
    ASSERT_FALSE(animators.empty()) << "the model is animated";
  }
  // One animator that is not quiet makes this false. An empty list would count as held, which
  // SetUp's check rules out.
  bool Held() const {
    for (const Animator* a : animators)
      if (!a->IsQuiet()) return false;
    return true;
  }

  SceneObject* studio = nullptr;
  SkinPortrait* portrait = nullptr;
  std::vector<Animator*> animators;
};

TEST_F(SkinPortraitTest, AModelNobodyDrawsHoldsStillUntilTheNextPictureAndIsPutAwayOnceDrawn) {
  portrait->Take(1);
  Frames(1);
  EXPECT_FALSE(Held()) << "posed for the render that draws the picture";
  Frames(1);
  EXPECT_TRUE(portrait->IsTaking()) << "headless the studio stays set up";
  EXPECT_TRUE(Held()) << "but its model is no longer posed every frame";

  portrait->Take(2);
  EXPECT_FALSE(Held()) << "a new picture poses the model again";
  // Marking the texture by hand plays the part of the render that the studio waits for.
  portrait->Picture()->MarkCreated();
  Frames(1);
  EXPECT_FALSE(portrait->IsTaking()) << "a drawn picture puts the studio away";
}

}  // namespace
}  // namespace ml::test
