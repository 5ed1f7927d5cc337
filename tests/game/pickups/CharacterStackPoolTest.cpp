/*
 * Checks the stack of money piles a character carries: which grid slot each pile gets, what
 * storing, generating and taking do to the piles and the count, and how creative mode changes the
 * grid. Each test builds a pool around a pile template, calls it, and then runs frames, because
 * piles travel by tween and reach their slots only when the tweens update. Piles leave in the
 * reverse of the order they came. The count and the parent change at the call itself, before a
 * pile has landed.
 */
#include <gtest/gtest.h>

#include "game/core/Logger.h"
#include "game/pickups/CharacterStackPool.h"
#include "tests/game/pickups/PickupFixture.h"

namespace ml {
namespace {

// The three values differ, so a mix-up of axes shows up as a wrong position.
constexpr Vec3 SPACING{0.5f, 0.2f, 0.7f};  // width, height, depth

// By default the creative half equals the production half. A test that sets only max, width or
// depth leaves the creative values as they are here, so it must set both to compare the modes.
struct Grid {
  int max = 20, width = 3, depth = 2;
  int maxCreative = 20, widthCreative = 3, depthCreative = 2;
};

class CharacterStackPoolTest : public test::PickupTest {
 protected:
  // Held for the whole test, as the faulty template test looks for an error line in the log.
  const Logger::ScopedBuildType development_{true};  // release builds log nothing
  // The fields are set by their names as strings, so renaming one in the pool must be followed
  // here. They have to be in place before the first call that uses the grid.
  CharacterStackPool* MakePool(Grid g) {
    SceneObject* owner = SceneObject::Create("Stack");
    SceneObject* poolObject = SceneObject::Create("Pool", &owner->GetTransform());
    poolObject->GetTransform().SetLocalPosition({0, 1, -0.5f});
    auto* pool = owner->AddComponent<CharacterStackPool>();
    test::SetField(*pool, "_maxStackCount", g.max);
    test::SetField(*pool, "_stackWidthNum", g.width);
    test::SetField(*pool, "_stackDepthNum", g.depth);
    test::SetField(*pool, "_resourcePosIntervalWidth", SPACING.x);
    test::SetField(*pool, "_resourcePosIntervalHeight", SPACING.y);
    test::SetField(*pool, "_resourcePosIntervalDepth", SPACING.z);
    test::SetField(*pool, "_poolTransform", &poolObject->GetTransform());
    test::SetField(*pool, "_moneyPrefab", Prefab::FromTemplate(pileTemplate, "MoneyPile"));
    test::SetField(*pool, "_maxStackCountCreative", g.maxCreative);
    test::SetField(*pool, "_stackWidthNumCreative", g.widthCreative);
    test::SetField(*pool, "_stackDepthNumCreative", g.depthCreative);
    return pool;
  }
  PickableResource* LyingPile(Vec3 at) {
    SceneObject* pile = Clone(pileTemplate);
    pile->GetTransform().SetPosition(at);
    return pile->GetComponent<PickableResource>();
  }
  // Gives the child at that index under the pool transform. The pooled entry is used only to reach
  // the parent, so this holds while the children stand in stack order, and the index must be below
  // the pile count.
  static Transform* Pile(CharacterStackPool* pool, int index) {
    return pool->PooledResources()[index]->GetTransform().Parent()->GetChild(index);
  }
  // A pile can be picked up only while its box collider is enabled.
  static bool PickArea(PickableResource* r) { return r->GetComponent<BoxCollider>()->IsEnabled(); }
  // Both are needed: the object has to be active and its particles running.
  static bool Glowing(PickableResource* r) {
    return r->GetTransform().Find("Glow")->GetSceneObject().ActiveSelf() &&
           r->GetTransform().Find("Glow")->GetSceneObject().GetComponent<ParticleSystem>()->IsPlaying();
  }

  SceneObject* pileTemplate = PileTemplate();
};

TEST_F(CharacterStackPoolTest, SlotsFillRowsThenRowsThenLayers) {
  struct Case {
    int width, depth, index;
    Vec3 slot;  // in spacings
  };
  // For index i the slot is i % width across, (i / width) % depth back and i / (width * depth) up.
  // With 4 x 3, a layer holds 12, so index 13 is the second pile of layer 1: {1, 1, 0}. With 1 x
  // 4, index 6 is the third of layer 1: {0, 1, 2}.
  const Case cases[] = {
      {3, 2, 0, {0, 0, 0}}, {3, 2, 2, {2, 0, 0}}, {3, 2, 3, {0, 0, 1}}, {3, 2, 5, {2, 0, 1}},  {3, 2, 6, {0, 1, 0}},
      {2, 2, 4, {0, 1, 0}}, {2, 2, 7, {1, 1, 1}}, {1, 1, 3, {0, 3, 0}}, {4, 3, 13, {1, 1, 0}}, {1, 4, 6, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.depth << " slot " << c.index);
    CharacterStackPool* pool = MakePool({.width = c.width, .depth = c.depth});
    // One more than the index, so the slot under test holds the last pile. The largest case needs
    // 14, within the capacity of 20.
    pool->Generate(c.index + 1);
    runtime.RunFrames(2);  // each flight of 0 s lands at the next tween update
    ASSERT_EQ(pool->CurrentStackCount(), c.index + 1);
    EXPECT_EQ(Pile(pool, c.index)->LocalPosition(),
              (Vec3{c.slot.x * SPACING.x, c.slot.y * SPACING.y, c.slot.z * SPACING.z}));
    // The frame that follows lets the destruction take effect before the next case builds its own
    // pool.
    Destroy(&pool->GetSceneObject());
    runtime.RunFrames(1);
  }
}

TEST_F(CharacterStackPoolTest, StoredPileFliesToItsSlotLandsOnceAndStopsSpinning) {
  CharacterStackPool* pool = MakePool({});
  pool->Generate(4);  // the next slot is (1, 0, 1)
  runtime.RunFrames(2);
  PickableResource* pile = LyingPile({2, 0, 6});
  // Turned away from the slot's rotation, so that the check after landing has something to show.
  pile->GetTransform().SetRotation(Quat::Euler({0, 70, 0}));
  Transform* model = pile->GetTransform().Find("Model");
  runtime.RunFrames(20);  // spinning on the course
  ASSERT_FALSE(model->LocalRotation() == Quat::Identity());
  Platform().ClearLog();
  // Storing must add exactly one haptic, so those from before are counted first.
  const size_t hapticsBefore = Platform().Haptics().size();
  const std::vector<Renderer*> parts = pile->GetComponentsInChildren<Renderer>(true);
  ASSERT_FALSE(parts.empty());
  for (Renderer* r : parts) r->SetCastsBlobShadow(true);  // as it lies on the course

  pool->Store(pile, 0.5f);
  // No frame has run since Store, so everything down to the haptic must happen at the call and not
  // on landing. A pile in flight can therefore not be picked up again, and it already counts
  // towards the capacity.
  EXPECT_FALSE(PickArea(pile));
  EXPECT_FALSE(Glowing(pile));
  for (Renderer* r : parts) EXPECT_FALSE(r->CastsBlobShadow()) << "a shadow disc in mid-air over the pile below";
  EXPECT_EQ(pile->GetTransform().Parent(), &pool->GetTransform().Find("Pool")->GetTransform());
  EXPECT_EQ(pool->CurrentStackCount(), 5);
  EXPECT_EQ(pile->GetTransform().LossyScale(), Vec3::One() * 0.6f);
  ASSERT_EQ(Platform().Haptics().size(), hapticsBefore + 1);
  EXPECT_EQ(Platform().Haptics().back(), HapticType::LightImpact);

  // Index 4 in a 3 x 2 layer is 4 % 3 = 1 across and 4 / 3 = 1 back on layer 0, which is (0.5, 0,
  // 0.7).
  const Vec3 slot{SPACING.x, 0, SPACING.z};
  const Vec3 start = pile->GetTransform().LocalPosition();
  runtime.RunFrames(16);  // about half way
  const Vec3 half = pile->GetTransform().LocalPosition();
  // Between 40 and 60 percent of the way must be left. The band allows for a frame count that is
  // not exactly half, but not for a pile that jumps to its slot or has yet to leave.
  EXPECT_LT(Vec3::Distance(half, slot), Vec3::Distance(start, slot) * 0.6f);
  EXPECT_GT(Vec3::Distance(half, slot), Vec3::Distance(start, slot) * 0.4f);
  auto* flash = pile->GetTransform().Find("Flash");
  EXPECT_FALSE(flash->GetSceneObject().ActiveSelf()) << "no flash before landing";

  runtime.RunFrames(16);
  EXPECT_EQ(pile->GetTransform().LocalPosition(), slot);
  EXPECT_EQ(pile->GetTransform().LocalRotation(), Quat::Identity());
  // Flash and burst belong to the landing; the flash was still off half way.
  EXPECT_TRUE(flash->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(pile->GetTransform().Find("Burst")->GetSceneObject().GetComponent<ParticleSystem>()->IsPlaying());

  // Long enough for the flash to finish, so its end scale and full fade can be checked.
  RunSeconds(0.4f);
  EXPECT_EQ(flash->LocalScale(), PickableResource::FLASH_END_SCALE);
  auto* plane = flash->GetSceneObject().GetComponent<MeshRenderer>();
  EXPECT_FLOAT_EQ(plane->Material()->Color().a, 0.f);
  const auto* templatePlane = pileTemplate->GetTransform().Find("Flash")->GetSceneObject().GetComponent<MeshRenderer>();
  EXPECT_FLOAT_EQ(templatePlane->SharedMaterial()->Color().a, 1.f) << "only the renderer's own instance fades";
  EXPECT_EQ(model->LocalRotation(), Quat::Identity()) << "back at its starting rotation";
  RunSeconds(1.f);
  EXPECT_EQ(model->LocalRotation(), Quat::Identity()) << "and no longer spinning";
}

TEST_F(CharacterStackPoolTest, FullStackLeavesTheOfferedPileWhereItLiesStillPickable) {
  CharacterStackPool* pool = MakePool({.max = 2});
  pool->Generate(2);
  runtime.RunFrames(2);
  PickableResource* pile = LyingPile({1, 0, 8});
  runtime.RunFrames(2);
  pool->Store(pile, 0.2f);
  // Long enough for a 0.2 s flight to have moved the pile, so an unchanged position means that
  // none was started.
  runtime.RunFrames(20);
  EXPECT_EQ(pool->CurrentStackCount(), 2);
  EXPECT_EQ(pool->PooledResources().size(), 2u);
  EXPECT_EQ(pile->GetTransform().Parent(), nullptr);
  EXPECT_EQ(pile->GetTransform().Position(), (Vec3{1, 0, 8}));
  EXPECT_EQ(pile->GetTransform().LocalScale(), Vec3::One());
  EXPECT_TRUE(PickArea(pile));
  EXPECT_TRUE(Glowing(pile));
}

TEST_F(CharacterStackPoolTest, TakeDetachesTheLatestPileAndLaysTheRestOutAgain) {
  CharacterStackPool* pool = MakePool({});
  pool->Generate(3);
  runtime.RunFrames(2);
  std::vector<PickableResource*> piles;
  // Copied first, because the pool's own list shrinks with each Take.
  for (const auto& r : pool->PooledResources()) piles.push_back(r.Get());
  pool->Store(piles[0], 0);  // already carried: still one pile
  EXPECT_EQ(pool->CurrentStackCount(), 3);
  EXPECT_EQ(pool->PooledResources().size(), 3u);
  // Take has to lay out all the piles that remain, not just remove one, or this pile would stay
  // where it was knocked to.
  Pile(pool, 0)->SetLocalPosition({9, 9, 9});  // knocked out of its slot
  // Kept in world space, since the local position changes its meaning once the pile has no parent.
  const Vec3 lastWorld = piles[2]->GetTransform().Position();

  PickableResource* taken = pool->Take(ResourceType::Money);
  EXPECT_EQ(taken, piles[2]);
  EXPECT_EQ(taken->GetTransform().Parent(), nullptr);
  EXPECT_EQ(taken->GetTransform().Position(), lastWorld);
  EXPECT_TRUE(taken->GetSceneObject().ActiveSelf()) << "the caller decides what happens to it";
  EXPECT_EQ(pool->CurrentStackCount(), 2);
  EXPECT_EQ(Pile(pool, 0)->LocalPosition(), Vec3::Zero()) << "laid out again";

  // The last pile in is the first out: 2, then 1, then 0. An empty stack gives null.
  EXPECT_EQ(pool->Take(ResourceType::Money), piles[1]);
  EXPECT_EQ(pool->Take(ResourceType::Money), piles[0]);
  EXPECT_EQ(pool->CurrentStackCount(), 0);
  EXPECT_EQ(pool->Take(ResourceType::Money), nullptr);
}

// A pile with another on top shows no top detail; taking piles uncovers the
// layer below, and a taken pile leaves whole.
TEST_F(CharacterStackPoolTest, PilesUnderAnotherHideTheirTopDetailUntilUncovered) {
  CharacterStackPool* pool = MakePool({});  // 3 x 2 to a layer
  const auto sealShown = [&](int i) {
    return pool->PooledResources()[i]
        ->GetTransform()
        .Find("Model/Seal")
        ->GetSceneObject()
        .GetComponent<MeshRenderer>()
        ->IsEnabled();
  };
  pool->Generate(8);
  runtime.RunFrames(2);
  // Six piles fill layer 0, so piles 6 and 7 lie on 0 and 1 and hide their seals. Once 7 is taken
  // only 0 is covered, and once 6 is taken none is.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(sealShown(i), i >= 2) << "pile " << i;

  PickableResource* taken = pool->Take(ResourceType::Money);
  EXPECT_TRUE(taken->GetTransform().Find("Model/Seal")->GetSceneObject().GetComponent<MeshRenderer>()->IsEnabled());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(sealShown(i), i >= 1) << "pile " << i << " after one is taken";
  pool->Take(ResourceType::Money);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(sealShown(i)) << "pile " << i << " on the top layer";
}

TEST_F(CharacterStackPoolTest, GenerateCreatesPilesOnlyWhileThereIsRoom) {
  // Counts pile objects in the scene, not the pool's entries, so a surplus pile left outside the
  // stack would be noticed. The count is 0 before the first pile is generated, so the template is
  // not part of it.
  const auto piles = [] { return SceneObject::FindObjectsOfType<PickableResource>(true).size(); };
  CharacterStackPool* pool = MakePool({.max = 5});
  pool->Generate(0);
  pool->Generate(-3);
  EXPECT_EQ(piles(), 0u);
  pool->Generate(3);
  EXPECT_EQ(pool->CurrentStackCount(), 3);
  // Only two of these four fit: 3 are carried already and the capacity is 5.
  pool->Generate(4);
  EXPECT_EQ(pool->CurrentStackCount(), 5);
  EXPECT_EQ(piles(), 5u) << "no pile is made once the stack is full";
  runtime.RunFrames(2);
  for (const auto& r : pool->PooledResources()) {
    EXPECT_FALSE(PickArea(r.Get())) << "carried piles are not picked up again";
    EXPECT_EQ(r->GetTransform().LossyScale(), Vec3::One() * 0.6f);
  }
}

TEST_F(CharacterStackPoolTest, GenerateWithAFaultyTemplateNamesItAndCreatesNothing) {
  SceneObject* plain = TemplateObject("PlainBox");
  CharacterStackPool* pool = MakePool({});
  test::SetField(*pool, "_moneyPrefab", Prefab::FromTemplate(plain, "stage/PlainBox"));
  pool->Generate(2);
  runtime.RunFrames(1);
  EXPECT_EQ(pool->CurrentStackCount(), 0);
  // No half-made clone may be left in the scene once the template has proved unusable.
  EXPECT_EQ(SceneObject::Find("PlainBox(Clone)"), nullptr);
  bool named = false;
  // Searches all lines for the name the prefab was given, which differs from the name of its
  // object.
  for (const auto& line : Platform().LogLines())
    named |= line.level == LogLevel::Error &&
             line.text.find("'stage/PlainBox' has no PickableResource") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(CharacterStackPoolTest, CreativeModeSwapsCapacityAndGridButKeepsSpacing) {
  const Grid grid{.max = 3, .width = 3, .depth = 2, .maxCreative = 4, .widthCreative = 1, .depthCreative = 1};
  for (const bool creative : {false, true}) {
    SCOPED_TRACE(creative ? "creative" : "production");
    // Set up before the pool is made, so the mode is in place from the pool's start. It lasts for
    // one pass of the loop.
    test::GeneralSettingAssets general(creative);
    CharacterStackPool* pool = MakePool(grid);
    EXPECT_EQ(pool->MaxStackCount(), creative ? 4 : 3);
    // More than either capacity, so the count ends at the limit of the mode.
    pool->Generate(10);
    runtime.RunFrames(2);
    ASSERT_EQ(pool->CurrentStackCount(), creative ? 4 : 3);
    // The third pile has index 2. Three wide, it is two steps across at (1, 0, 0); in the 1 x 1
    // creative grid it is two layers up at (0, 0.4, 0).
    const Vec3 third = creative ? Vec3{0, 2 * SPACING.y, 0} : Vec3{2 * SPACING.x, 0, 0};
    EXPECT_EQ(Pile(pool, 2)->LocalPosition(), third);
    Destroy(&pool->GetSceneObject());
    runtime.RunFrames(1);
  }
}

// The pool transform is placed for the production grid: a creative grid of
// other counts must still centre on the character, across and front to back.
TEST_F(CharacterStackPoolTest, ACreativeGridOfOtherCountsCentresWhereTheProductionGridDoes) {
  auto centreOfFirstLayer = [&](bool creative) {
    test::GeneralSettingAssets general(creative);
    SceneObject* owner = TemplateObject("Stack");
    SceneObject* poolObject = TemplateObject("Pool", owner);
    // Slots at 0 and 0.5 centre on 0.25, and slots at 0 and 0.7 centre on 0.35, hence the offsets.
    // The 3 x 4 creative layer centres on 0.5 and 1.05, so the pool must make up a further 0.25
    // across and 0.7 in depth.
    poolObject->GetTransform().SetLocalPosition({-0.25f, 1, -0.35f});  // centres the 2 x 2 production layer
    auto* pool = owner->AddComponent<CharacterStackPool>();
    test::SetField(*pool, "_maxStackCount", 8);
    test::SetField(*pool, "_stackWidthNum", 2);
    test::SetField(*pool, "_stackDepthNum", 2);
    test::SetField(*pool, "_resourcePosIntervalWidth", SPACING.x);
    test::SetField(*pool, "_resourcePosIntervalHeight", SPACING.y);
    test::SetField(*pool, "_resourcePosIntervalDepth", SPACING.z);
    test::SetField(*pool, "_poolTransform", &poolObject->GetTransform());
    test::SetField(*pool, "_moneyPrefab", Prefab::FromTemplate(pileTemplate, "MoneyPile"));
    test::SetField(*pool, "_maxStackCountCreative", 24);
    test::SetField(*pool, "_stackWidthNumCreative", 3);
    test::SetField(*pool, "_stackDepthNumCreative", 4);
    // The fields are set on a template and the pool under test is its clone, so it has them from
    // the start.
    CharacterStackPool* live = Clone(owner)->GetComponent<CharacterStackPool>();
    // Exactly one full layer, 3 x 4 or 2 x 2. A part-filled layer would have its average off the
    // centre.
    const int layer = creative ? 12 : 4;
    live->Generate(layer);
    runtime.RunFrames(2);
    Vec3 sum;
    // World positions relative to the owner, so that the pool transform's own offset is included
    // in the average.
    for (int i = 0; i < layer; ++i) sum = sum + Pile(live, i)->Position() - live->GetTransform().Position();
    Destroy(&live->GetSceneObject());
    runtime.RunFrames(1);
    return sum * (1.f / static_cast<float>(layer));
  };
  const Vec3 production = centreOfFirstLayer(false);
  // Only x and z are checked, as the pool sits above its owner and the height is not meant to
  // centre.
  EXPECT_NEAR(production.x, 0.f, 1e-4f);
  EXPECT_NEAR(production.z, 0.f, 1e-4f);
  const Vec3 creative = centreOfFirstLayer(true);
  EXPECT_NEAR(creative.x, 0.f, 1e-4f);
  EXPECT_NEAR(creative.z, 0.f, 1e-4f);
}

}  // namespace
}  // namespace ml
