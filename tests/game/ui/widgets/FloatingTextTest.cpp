/*
 * Spawns the floating text prefabs from content and checks their bound fields, how their motion
 * ends, and where a damage value appears. Each text is created through Spawned under a root canvas
 * of its own, so texts from one loop do not share a parent. Time passes only through Seconds and
 * Frames, which makes the moments sampled here repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FieldInspector.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/DamageValueText.h"
#include "game/ui/widgets/FloatingText.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

class FloatingTextTest : public UiGameTest {
 protected:
  // Gives null when the prefab could not be spawned or its root has no FloatingText, so callers
  // assert on the result first.
  FloatingText* Spawned(const char* prefab) {
    SceneObject* o = Spawn(prefab, &RootCanvas()->GetTransform());
    return o ? o->GetComponent<FloatingText>() : nullptr;
  }
};

// Content names every text's fields; the debug tools list them in this order,
// the text's own reference first.
TEST_F(FloatingTextTest, EachTextKeepsItsFieldNamesInOrderAndBindsThemFromContent) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"ui/DamageText", {"_rectTransform", "_text"}},
      {"ui/GainedMoneyText", {"_rectTransform", "_text", "_currentValue"}},
      {"ui/LostMoneyText", {"_rectTransform", "_text"}},
      {"ui/ScoreText", {"_rectTransform", "_text"}},
      {"ui/RiseText", {"_rect", "_text"}},
      {"ui/BuyEmAllText", {"_rect", "_text"}},
      {"ui/SystemMessage", {"_canvasGroup", "_text"}},
  };
  for (const auto& [prefab, names] : cases) {
    FloatingText* text = Spawned(prefab);
    ASSERT_NE(text, nullptr) << prefab;
    std::vector<std::string> seen;
    // The names are collected in the order the inspection yields them. Comparing whole vectors
    // then catches a missing, extra or reordered field alike.
    for (const FieldEntry& e : InspectFields(*text)) {
      seen.push_back(e.name);
      // A reference that content failed to bind reads as "null". Fields of other kinds count
      // towards the order but their value is not checked.
      if (e.kind == FieldKind::Ref) {
        EXPECT_NE(e.value, "null") << prefab << " " << e.name;
      }
    }
    EXPECT_EQ(seen, names) << prefab;
    EXPECT_NE(text->Text(), nullptr) << prefab;
  }
}

// Message texts: shown as set, then gone (deactivated) or shrunk away.
TEST_F(FloatingTextTest, MessageTextsEndAsTheirMotionSays) {
  struct Case {
    const char* prefab;
    // Seconds after the text is set at which it must still be active. The end is sampled 0.3 s
    // later, so RiseText has to finish between 1.3 and 1.6 s and the other two between 2.5 and 2.8
    // s.
    float stillActiveAt;
    bool deactivatesAfter;  // else stays active at scale 0
  };
  for (const Case& c :
       {Case{"ui/RiseText", 1.3f, true}, Case{"ui/SystemMessage", 2.5f, true}, Case{"ui/BuyEmAllText", 2.5f, false}}) {
    FloatingText* text = Spawned(c.prefab);
    ASSERT_NE(text, nullptr) << c.prefab;
    text->SetText("Hello");
    EXPECT_EQ(text->Text()->Text(), "Hello") << c.prefab;
    SceneObject& o = text->GetSceneObject();
    Seconds(c.stillActiveAt);
    EXPECT_TRUE(o.ActiveSelf()) << c.prefab;
    Seconds(0.3f);
    EXPECT_EQ(o.ActiveSelf(), !c.deactivatesAfter) << c.prefab;
    if (!c.deactivatesAfter) {
      EXPECT_EQ(o.GetTransform().LocalScale(), Vec3::Zero()) << c.prefab;
    }
  }
}

TEST_F(FloatingTextTest, DamageShowsTheValueAsPassedAtARandomSpotAboveItsParent) {
  // The cast is unchecked, so the prefab must really carry a DamageValueText; the assertion below
  // catches just a null.
  auto* damage = static_cast<DamageValueText*>(Spawned("ui/DamageText"));
  ASSERT_NE(damage, nullptr);
  damage->SetValue(-25);
  EXPECT_EQ(damage->Text()->Text(), "-25");
  Frames(1);
  const Vec2 at = damage->GetSceneObject().GetComponent<RectTransform>()->AnchoredPosition();
  // The spot is random, so the test bounds it instead of naming it: up to 210 to either side and
  // 190 to 380 above the anchor.
  EXPECT_GE(at.x, -210.f);
  EXPECT_LE(at.x, 210.f);
  EXPECT_GE(at.y, 190.f);
  EXPECT_LE(at.y, 380.f);
}

}  // namespace
}  // namespace ml::test
