#include <gtest/gtest.h>

#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

struct ScreenCase {
  const char* name;
  Vec2 screen;
  ScreenRect safe;  // zero size: the whole screen
  float scale;      // expected pixels per UI unit (match width)
};

class LayoutOnScreens : public ::testing::TestWithParam<ScreenCase> {};

// A coin box pinned to the upper right of the safe area and a bar across
// the bottom, laid out on phones, a tall phone with a notch and a desktop
// window: both stay in their corners at the scaled size.
TEST_P(LayoutOnScreens, AnchorsFollowTheScreenAndTheSafeArea) {
  const ScreenCase& c = GetParam();
  UiTestWorld w(c.screen);
  const ScreenRect safe = c.safe.width > 0 ? c.safe : ScreenRect{0, 0, c.screen.x, c.screen.y};
  w.platform.SetSafeArea(safe);
  SceneObject* safeObj = SceneObject::Create("Safe", &w.canvas->GetTransform());
  safeObj->AddComponent<SafeArea>();
  RectTransform& coin = UiTestWorld::Element(safeObj, "Coin", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 100});
  RectTransform& bar = UiTestWorld::Element(w.canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 200});

  EXPECT_NEAR(w.canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f);
  const float s = c.scale;
  ExpectRectNear(w.ScreenRect(coin),
                 {safe.x + safe.width - (20 + 300) * s, safe.y + safe.height - (30 + 100) * s, 300 * s, 100 * s},
                 0.05f);
  ExpectRectNear(w.ScreenRect(bar), {20 * s, 0, c.screen.x - 40 * s, 200 * s}, 0.05f);
  ExpectRectNear(w.ScreenRect(*safeObj->GetComponent<RectTransform>()), {safe.x, safe.y, safe.width, safe.height},
                 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreens,
                         ::testing::Values(ScreenCase{"Reference", {1080, 1920}, {}, 1.f},
                                           ScreenCase{"TallPhoneWithNotch", {1080, 2400}, {0, 60, 1080, 2260}, 1.f},
                                           ScreenCase{"Qhd", {1440, 2560}, {}, 1440.f / 1080.f},
                                           ScreenCase{"LandscapeWindow", {1920, 1080}, {}, 1920.f / 1080.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaler, MatchBlendsWidthAndHeightGeometrically) {
  CanvasScaler scaler;
  const Vec2 screen{1080 * 2, 1920 * 0.5f};
  const struct { float match, expected; } cases[] = {{0.f, 2.f}, {1.f, 0.5f}, {0.5f, 1.f}};
  for (const auto& c : cases) {
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ScaleFactorFor(screen), c.expected, 1e-5f) << "match " << c.match;
  }
  scaler.SetScaleMode(ScaleMode::ConstantPixelSize);
  scaler.SetConstantScaleFactor(3);
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(screen), 3.f);
}

TEST(RectTransform, OffsetsAndDirectTransformMovesStayConsistent) {
  UiTestWorld w;
  RectTransform& panel = UiTestWorld::Element(w.canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel.SetOffsetMin({10, 20});
  panel.SetOffsetMax({-30, -40});
  ExpectRectNear(w.ScreenRect(panel), {10, 20, 1080 - 40, 1920 - 60});

  // A text placed by its Transform (as floating texts are) keeps that place
  // through layout, and reads it back as its anchored position.
  RectTransform& text = UiTestWorld::Centered(w.canvas, "Text", {0, 0}, {100, 50});
  text.GetTransform().SetLocalPosition({123, -45, 0});
  w.ui.Layout();
  EXPECT_EQ(text.AnchoredPosition(), (Vec2{123, -45}));
  EXPECT_EQ(text.GetTransform().LocalPosition(), (Vec3{123, -45, 0}));

  // Its rectangle is known before any layout ran (read in Start).
  RectTransform& header = UiTestWorld::Element(w.canvas, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 250});
  EXPECT_FLOAT_EQ(header.GetRect().height, 250.f);
  EXPECT_FLOAT_EQ(header.GetRect().width, 1080.f);
}

}  // namespace
}  // namespace ml::test
