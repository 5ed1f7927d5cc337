// Particles drawn by the GL backend: camera-facing quads in the particle
// colour, blended by their material, and no more than the quality level's
// budget in a frame. The quad geometry is checked without GL too.
#include <gtest/gtest.h>

#ifdef MONEYLANE_HAVE_GL
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/render/gl/ParticleBillboards.h"
#include "tests/engine/render/GlSceneTest.h"

namespace ml::test {
namespace {

// Adds an animation system to the small scene and fills it with still effects of a known size. A
// test emits particles through Effect, captures a frame, and reads back with At the pixel where a
// world point lands.
class GlParticleRenderTest : public GlSceneTest {
 protected:
  std::unique_ptr<AnimationSystem> anim;

  void SetUp() override {
    GlSceneTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so this one has
    // to stop by itself or it would go on with a half-built fixture.
    if (IsSkipped() || HasFatalFailure()) return;
    anim = std::make_unique<AnimationSystem>();
  }
  void TearDown() override {
    // The scene goes first, while the animation system still exists. The base class resets the
    // engine again, which does nothing on an empty pointer.
    engine.reset();
    anim.reset();
    // The multiplier is static and differs between quality levels, so it goes back to 1 for the
    // tests that follow.
    ParticleSystem::SetBudgetMultiplier(1);
    GlSceneTest::TearDown();
  }

  // Still particles of one colour emitted at `at` (spread over `radius`).
  ParticleSystem* Effect(Vec3 at, Color color, int count, float radius = 0) {
    SceneObject* o = SceneObject::Create("effect");
    o->GetTransform().SetPosition(at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Main().playOnAwake = false;
    ps->Main().startSpeed = 0;
    ps->Main().startSize = 0.6f;
    ps->Main().startLifetime = 100;
    ps->Main().startColor = color;
    ps->Main().simulationSpace = ParticleSystemSimulationSpace::World;
    // With no emission over time and no play on awake, the only particles are those requested from
    // Emit below.
    ps->Emission().rateOverTime = 0;
    ps->Shape().shapeType = ParticleSystemShapeType::Sphere;
    ps->Shape().radius = radius;
    // A zero radius switches the shape off, so the particles start exactly at the given point.
    ps->Shape().enabled = radius > 0;
    o->AddComponent<ParticleSystemRenderer>();
    ps->Emit(count);
    return ps;
  }
  Color32 At(const Texture2D& img, Vec3 world) const {
    const Vec3 s = camera->WorldToScreenPoint(world);
    return img.GetPixel(int(s.x), int(s.y));
  }
};

TEST_F(GlParticleRenderTest, ParticlesShowInTheirColourAndAddWithAnAdditiveMaterial) {
  // 4 m ahead of the camera and 1.2 m above it: the line of sight passes over the 1.5 m high pile,
  // so the particle has sky behind it.
  const Vec3 above{0, 2.2f, -2};
  const Texture2D before = renderer.Capture(engine->GetWorld());
  ParticleSystem* ps = Effect(above, Color::Blue(), 1);
  const Texture2D alpha = renderer.Capture(engine->GetWorld());
  EXPECT_TRUE(Near(At(alpha, above), Color::Blue()));
  // The quad reaches 0.3 m to each side of its centre, so a point 0.6 m away must still show the
  // earlier picture.
  EXPECT_EQ(At(alpha, above + Vec3{0.6f, 0, 0}), At(before, above + Vec3{0.6f, 0, 0})) << "0.6 m quad";
  EXPECT_EQ(renderer.LastFrame().particleDrawCalls, 1);

  auto glow = Material::Create("glow", Color(1, 1, 1, 0.5f), std::string(Shader::PARTICLES));
  glow->SetFloat("_SrcBlend", 5);  // SrcAlpha
  glow->SetFloat("_DstBlend", 1);  // One
  ps->GetComponent<ParticleSystemRenderer>()->material = glow;
  const Texture2D added = renderer.Capture(engine->GetWorld());
  const Color32 sky = At(before, above), got = At(added, above);
  EXPECT_NEAR(got.r, sky.r, 2);
  EXPECT_NEAR(got.g, sky.g, 2);
  // The source factor scales the particle's blue by its alpha, 255 × 0.5 ≈ 128, and the sky is
  // kept in full. The sum stops at 255, as an 8-bit channel does.
  EXPECT_NEAR(got.b, std::min(255, sky.b + 128), 3) << "sky plus half the particle's blue";
}

TEST_F(GlParticleRenderTest, AFrameDrawsNoMoreThanTheQualityBudget) {
  // Both effects emit once, 400 particles in all, before the loop, so the levels differ in what
  // they draw and not in what was emitted.
  Effect({-1, 2, 4}, Color::Blue(), 300, 1.f);
  Effect({1, 2, 4}, Color::Red(), 100, 1.f);
  for (int level = 0; level < QualitySettings::LevelCount(); ++level) {
    QualitySettings::SetQualityLevel(level);
    renderer.Capture(engine->GetWorld());
    const int budget = QualitySettings::Current().particleBudget;
    SCOPED_TRACE(QualitySettings::Current().name);
    EXPECT_LE(renderer.LastFrame().particles, budget);
    // Allows for up to two particles lost when the budget is split: a budget of 100 must draw at
    // least 98, and one above 400 at least 398.
    EXPECT_GT(renderer.LastFrame().particles, std::min(400, budget) - 3) << "the budget is used, shared by both";
    EXPECT_FLOAT_EQ(ParticleSystem::BudgetMultiplier(), QualitySettings::Current().particleEmission);
  }
}

// Quads face the camera plane, turn with the particle's rotation, stretch
// along their screen motion, or lie flat.
TEST(ParticleBillboards, QuadsFaceTheViewOrFollowTheirMode) {
  BillboardView view{{0, 0, -10}, Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  ParticleDrawData p{{0, 0, 0}, {0, 0, 0}, 2, 0, Color::White(), 0};
  ParticleSystemRenderer style;
  // Expected corners for a particle of size 2 at the origin, so an unstretched quad spans -1 to 1.
  // A rotation of 90 turns it clockwise as seen by the viewer, taking the lower left corner (-1,
  // -1) to (-1, 1).
  const struct {
    ParticleRenderMode mode;
    float rotation;
    Vec3 velocity;
    Vec3 lowerLeft, upperRight;
  } cases[] = {
      {ParticleRenderMode::Billboard, 0, {}, {-1, -1, 0}, {1, 1, 0}},
      {ParticleRenderMode::Billboard, 90, {}, {-1, 1, 0}, {1, -1, 0}},
      // Moving right at 10 m/s: 2 × lengthScale 2 + 10 × 0.1 = 5 m long, head at x = 1.
      {ParticleRenderMode::StretchedBillboard, 0, {10, 0, 0}, {-4, -1, 0}, {1, 1, 0}},
      {ParticleRenderMode::HorizontalBillboard, 0, {}, {-1, 0, -1}, {1, 0, 1}},
  };
  for (const auto& c : cases) {
    // The rotation is part of the number so that the two Billboard cases can be told apart in a
    // failure.
    SCOPED_TRACE(static_cast<int>(c.mode) * 1000 + static_cast<int>(c.rotation));
    style.renderMode = c.mode;
    style.velocityScale = 0.1f;
    p.rotation = c.rotation;
    p.velocity = c.velocity;
    std::vector<ParticleVertex> quad;
    ParticleBillboards::Append(p, style, view, Color::White(), quad);
    ASSERT_EQ(quad.size(), 4u);
    // Vertices 0 and 2 are opposite corners; together they fix the quad's place, size and turn.
    EXPECT_LT(Vec3::Distance(quad[0].position, c.lowerLeft), 1e-4f) << quad[0].position.x << "," << quad[0].position.y;
    EXPECT_LT(Vec3::Distance(quad[2].position, c.upperRight), 1e-4f) << quad[2].position.x << "," << quad[2].position.y;
  }
}

TEST(ParticleBillboards, OnScreenSizeIsClampedToTheViewHeight) {
  BillboardView view{{0, 0, 0}, Vec3::Right(), Vec3::Up(), Vec3::Forward(), false, 0.5f};
  ParticleSystemRenderer style;
  style.maxParticleSize = 0.1f;  // of a view 10 m high at 10 m
  ParticleDrawData p{{0, 0, 10}, {}, 3, 0, Color::White(), 0};
  std::vector<ParticleVertex> quad;
  ParticleBillboards::Append(p, style, view, Color::White(), quad);
  ASSERT_EQ(quad.size(), 4u);
  // The view is 2 × 0.5 × 10 = 10 m high at the particle's distance, so a limit of 0.1 cuts the 3
  // m particle down to 1 m.
  EXPECT_NEAR(quad[2].position.x - quad[0].position.x, 1.f, 1e-4f);
}

}  // namespace
}  // namespace ml::test
#endif
