/*
 * Covers the global render settings: the fog factor over distance, the sky gradient stored in a
 * material, and the table of quality levels. Both settings classes hold static state that the
 * tests change directly, so the fixture restores it around each test. Sky colours are read from
 * and written to whichever skybox material is current, so replacing that material changes what the
 * getters return.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace ml {
namespace {

class RenderSettingsTest : public ::testing::Test {
 protected:
  // Starting from defaults matters: the first fog cases expect non-zero factors without switching
  // fog on, so they rely on Reset leaving it enabled.
  void SetUp() override { RenderSettings::Reset(); }
  void TearDown() override {
    RenderSettings::Reset();
    QualitySettings::Reset();
  }
};

TEST_F(RenderSettingsTest, FogFactorFollowsModeAndSwitch) {
  RenderSettings::SetFogStartDistance(10);
  RenderSettings::SetFogEndDistance(30);
  struct Case {
    FogMode mode;
    float distance;
    float expected;
  };
  // Linear fog is (distance - start) / (end - start), clamped to 0..1: at 20 it is (20 - 10) / 20
  // = 0.5. Exponential fog is 1 - exp(-density * distance), so density 0.01 at distance 100 gives
  // 1 - exp(-1).
  const Case cases[] = {
      {FogMode::Linear, 5, 0.f},   {FogMode::Linear, 20, 0.5f},    {FogMode::Linear, 30, 1.f},
      {FogMode::Linear, 100, 1.f}, {FogMode::Exponential, 0, 0.f}, {FogMode::Exponential, 100, 1.f - std::exp(-1.f)},
  };
  RenderSettings::SetFogDensity(0.01f);
  for (const Case& c : cases) {
    RenderSettings::SetFogMode(c.mode);
    EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expected, 1e-5f) << c.distance;
  }
  RenderSettings::SetFog(false);
  EXPECT_EQ(RenderSettings::FogFactor(100), 0.f);
  // Start at or past the end: a hard edge, no division by zero.
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  // Start now equals the end set above, 30, which would make the linear divisor 0.
  RenderSettings::SetFogStartDistance(30);
  EXPECT_EQ(RenderSettings::FogFactor(29), 0.f);
  EXPECT_EQ(RenderSettings::FogFactor(30), 1.f);
}

TEST_F(RenderSettingsTest, SkyGradientComesFromTheSkyMaterial) {
  const Color top{0.1f, 0.2f, 0.9f}, horizon{0.9f, 0.9f, 1.f}, bottom{0.5f, 0.4f, 0.3f};
  auto biomeSky = std::make_shared<Material>(std::string(Shader::SKYBOX_GRADIENT));
  biomeSky->SetColor(RenderSettings::SKY_TOP, top);
  biomeSky->SetColor(RenderSettings::SKY_HORIZON, horizon);
  biomeSky->SetColor(RenderSettings::SKY_BOTTOM, bottom);
  RenderSettings::SetSkybox(biomeSky);

  EXPECT_EQ(RenderSettings::SkyTopColor(), top);
  EXPECT_EQ(RenderSettings::SkyColorAt(1), top);
  EXPECT_EQ(RenderSettings::SkyColorAt(0), horizon);
  EXPECT_EQ(RenderSettings::SkyColorAt(-1), bottom);
  // The argument runs from -1 at the bottom through 0 at the horizon to 1 at the top. At 0.5 the
  // red channel is midway between 0.9 and 0.1, which is 0.5.
  EXPECT_EQ(RenderSettings::SkyColorAt(0.5f), Color::Lerp(horizon, top, 0.5f));

  // Without any sky material, setting a colour makes one of our own.
  RenderSettings::SetSkybox(nullptr);
  RenderSettings::SetSkyTopColor(Color::Red());
  ASSERT_NE(RenderSettings::Skybox(), nullptr);
  EXPECT_EQ(RenderSettings::SkyTopColor(), Color::Red());
  // The red went into the newly made material; the detached one keeps its own colour.
  EXPECT_EQ(biomeSky->GetColor(RenderSettings::SKY_TOP), top);
}

TEST_F(RenderSettingsTest, QualityLevelsAreClampedAndNamed) {
  EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "Medium", "High", "VeryHigh"}));
  // Four levels make 3 the highest index, so 7 becomes 3 and -2 becomes 0.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  QualitySettings::SetQualityLevel(-2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(QualitySettings::Current().blobShadows);
  // Each level costs at least as much as the one below it.
  for (int i = 1; i < QualitySettings::LevelCount(); ++i) {
    const QualityLevel &lo = QualitySettings::Level(i - 1), &hi = QualitySettings::Level(i);
    EXPECT_GE(hi.antiAliasing, lo.antiAliasing);
    EXPECT_GE(hi.renderScale, lo.renderScale);
    EXPECT_GE(hi.particleBudget, lo.particleBudget);
  }
}

}  // namespace
}  // namespace ml
