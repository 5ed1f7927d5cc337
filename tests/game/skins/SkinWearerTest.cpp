/*
 * Checks how a spawned player is dressed from the skin index in the save. The wearer puts the
 * skin's shirt and pants materials on the body parts, adds an accessory to the head and hides the
 * cap where the accessory replaces it. SkinChanged makes it dress again, and an index outside the
 * catalogue leaves the model as it is.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/config/GameSetting.h"
#include "game/player/PlayerComponents.h"
#include "game/player/SkinWearer.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The shipped player template on the shipped catalogue.
class SkinWearerTest : public UiGameTest {
 protected:
  void SetUp() override {
    RegisterPlayerComponents();
    ASSERT_TRUE(GameSetting::LoadSettings());
  }
  SceneObject* SpawnPlayer() {
    // The save has to be set before this call, since the player takes its skin from there while
    // spawning and in the frame that follows.
    SceneObject* player = Spawn("player/Player");
    Frames(1);
    return player;
  }
  static MeshRenderer* Part(SceneObject* player, std::string_view path) {
    return player->GetTransform().Find(path)->GetSceneObject().GetComponent<MeshRenderer>();
  }
  // Throws for an index outside the catalogue, so use it with valid skins only.
  static const SkinLook& Look(int skin) {
    return GameSetting::Skin()->KeyboardSkins().at(static_cast<size_t>(skin)).Look();
  }
  static SkinWearer* Wearer(SceneObject* player) { return player->GetComponentInChildren<SkinWearer>(); }
};

TEST_F(SkinWearerTest, ThePlayerSpawnsWearingTheSelectedSkinAndChangesAtOnce) {
  Data().UnlockedKeyboardSkins = {0, 6};
  Data().CurrentKeyboardSkinIndex = 6;
  SceneObject* player = SpawnPlayer();
  SkinWearer* wearer = Wearer(player);
  ASSERT_NE(wearer, nullptr);
  EXPECT_EQ(wearer->WornSkin(), 6);
  EXPECT_EQ(Part(player, "Character/Model/Body/Torso")->SharedMaterial(), Look(6).ShirtMat());
  EXPECT_EQ(Part(player, "Character/Model/LegL/Mesh")->SharedMaterial(), Look(6).PantsMat());
  EXPECT_FALSE(player->GetTransform().Find("Character/Model/Body/Head/Cap")->GetSceneObject().ActiveSelf())
      << "the crown replaces the cap";
  ASSERT_NE(wearer->Accessory(), nullptr);
  EXPECT_EQ(wearer->Accessory()->GetTransform().Parent(), player->GetTransform().Find("Character/Model/Body/Head"));

  Data().CurrentKeyboardSkinIndex = 2;
  // No frame runs between this event and the next checks, so the new look must be in place when
  // the dispatch returns.
  InGameEvents::Trigger(GameEventType::SkinChanged);
  EXPECT_EQ(wearer->WornSkin(), 2);
  EXPECT_EQ(Part(player, "Character/Model/Body/ArmL/Mesh")->SharedMaterial(), Look(2).ShirtMat());
  EXPECT_TRUE(player->GetTransform().Find("Character/Model/Body/Head/Cap")->GetSceneObject().ActiveSelf());
  // The frame lets the removal of the old accessory take effect before the head's children are
  // counted.
  Frames(1);
  EXPECT_EQ(player->GetTransform().Find("Character/Model/Body/Head")->ChildCount(), 6) << "one accessory at a time";
}

TEST_F(SkinWearerTest, AnIndexOutsideTheCatalogueKeepsTheModelsOwnLook) {
  const SceneObject* plain = SpawnPlayer();
  const auto own = Part(const_cast<SceneObject*>(plain), "Character/Model/Body/Torso")->SharedMaterial();
  // With eight skins the valid indices are 0 to 7: -1 lies just below, 8 just above and 1000 far
  // outside. In these cases WornSkin reports -1.
  for (int skin : {-1, 8, 1000}) {
    Data().CurrentKeyboardSkinIndex = skin;
    SceneObject* player = SpawnPlayer();
    EXPECT_EQ(Wearer(player)->WornSkin(), -1) << skin;
    EXPECT_EQ(Wearer(player)->Accessory(), nullptr);
    EXPECT_EQ(Part(player, "Character/Model/Body/Torso")->SharedMaterial(), own);
  }
}

}  // namespace
}  // namespace ml::test
