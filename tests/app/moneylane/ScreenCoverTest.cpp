#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/sim/BotPlayer.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/ParticleBillboards.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// Share of the screen inside the rectangle around camera-space points that
// lie in front of the near plane.
float FrontShare(const Camera& cam, const std::vector<Vec3>& front) {
  if (front.empty()) return 0.f;
  const float nearZ = cam.NearClipPlane();
  const float tanHalf = std::tan(cam.FieldOfView() * 0.5f * Mathf::DEG2RAD);
  float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
  for (const Vec3& p : front) {
    const float z = std::max(p.z, nearZ);
    const float x = p.x / (z * tanHalf * cam.Aspect()) * 0.5f + 0.5f;
    const float y = p.y / (z * tanHalf) * 0.5f + 0.5f;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  x0 = std::clamp(x0, 0.f, 1.f), x1 = std::clamp(x1, 0.f, 1.f);
  y0 = std::clamp(y0, 0.f, 1.f), y1 = std::clamp(y1, 0.f, 1.f);
  return std::max(0.f, x1 - x0) * std::max(0.f, y1 - y0);
}

// Share of the screen covered by the rectangle around a box as `cam` sees
// it; the part of the box behind the near plane is cut off first, so a
// prop sliding under the lens counts with what is still in front.
float ScreenShare(const Camera& cam, const Bounds& b) {
  const Mat4 view = cam.WorldToCameraMatrix();
  const float nearZ = cam.NearClipPlane();
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i)
    corners[i] =
        view.MultiplyPoint3x4(b.center + Vec3{(i & 1 ? 1.f : -1.f) * b.extents.x, (i & 2 ? 1.f : -1.f) * b.extents.y,
                                              (i & 4 ? 1.f : -1.f) * b.extents.z});
  std::vector<Vec3> front;
  for (const Vec3& c : corners)
    if (c.z > nearZ) front.push_back(c);
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4}) {
      const int j = i | bit;
      if (j == i) continue;
      const Vec3 a = corners[i], c = corners[j];
      if ((a.z > nearZ) == (c.z > nearZ)) continue;
      const float t = (nearZ - a.z) / (c.z - a.z);
      front.push_back(a + (c - a) * t);
    }
  return FrontShare(cam, front);
}

bool UnderPlayerOrGround(const SceneObject& o) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (t->GetSceneObject().Tag() == "Player" || t->GetSceneObject().Layer() == Layers::GROUND) return true;
  return false;
}

// A thing drawn in the 3D view that stands on the course: not the runner
// and what it carries, not the ground, the walls and what lies under them,
// and not what has faded.
bool IsProp(Renderer& r) {
  const SceneObject& o = r.GetSceneObject();
  if (UnderPlayerOrGround(o) || r.WorldBounds().Max().y <= 0.f) return false;
  const auto& materials = r.SharedMaterials();
  return std::any_of(materials.begin(), materials.end(), [](const auto& m) { return m && m->Color().a > 0.3f; });
}

struct Largest {
  float share = 0.f;
  int frame = 0;
  std::string name;
};

class LevelEnd : public IEventSubscribable<GameEventType> {
 public:
  LevelEnd() { InGameEvents::Subscribe(this); }
  ~LevelEnd() override { InGameEvents::Dispose(this); }
  void OnTriggerEvent(GameEventType e) override {
    if (e == GameEventType::AllItemBought || e == GameEventType::OnLeaveShop) ended = true;
  }
  bool ended = false;
};

// Plays one bot level of `seed` on a phone-sized headless screen until
// 240 frames after its shop ended (at most 6000 frames), handing each frame
// with a main camera to `eachFrame`; says whether the level ended and how
// many frames it took.
struct BotLevelRun {
  bool ended = false;
  int frames = 0;
};
void PlayBotLevel(const std::string& dataName, uint32_t seed, GameBootOptions boot,
                  const std::function<void(const Camera&, int frame)>& eachFrame, BotLevelRun& run) {
  const fs::path data = fs::temp_directory_path() / (dataName + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  HeadlessPlatform::Options o;
  o.dataDir = data;
  o.screen = {540, 960};
  std::unique_ptr<BotPlayer> bot;
  boot.seed = seed;
  boot.drawUi = false;
  boot.beforeLaunch = [&bot, seed](Runtime& runtime) {
    bot = std::make_unique<BotPlayer>(seed, runtime.GetEngine(), runtime.GetPlatform());
  };
  auto game = std::make_unique<GameBoot>(std::make_unique<HeadlessPlatform>(o), std::move(boot));
  ASSERT_TRUE(game->Booted()) << game->Error();
  LevelEnd end;
  int frame = 0;
  for (int afterEnd = 0; frame < 6000 && afterEnd < 240; ++frame) {
    game->GetRuntime()->Frame(1.f / 60.f);
    if (end.ended) ++afterEnd;
    if (const Camera* cam = Camera::Main()) eachFrame(*cam, frame);
  }
  run = {end.ended, frame};
  bot.reset();
  game.reset();
  GameSetting::Unload();
  fs::remove_all(data);
}

class ScreenCover : public ::testing::TestWithParam<bool> {};

// The bot plays one level of seed 3 on a phone-sized screen, in the
// production and the creative set-up; at no frame may one prop cover more
// than 30 % of the screen (the shipped content peaks near 27 %, the slot
// machine's arch and the light beams used to pass the lens at 34-39 %).
TEST_P(ScreenCover, NoPropFillsTheScreenAtAnyFrameOfALevel) {
  constexpr float MAX_SHARE = 0.30f;
  GameBootOptions boot;
  boot.creative = GetParam();
  boot.particleBudget = 0;
  Largest largest;
  BotLevelRun run;
  PlayBotLevel(
      std::string("moneylane-cover-test") + (GetParam() ? "-c" : ""), 3, boot,
      [&largest](const Camera& cam, int frame) {
        for (Renderer* r : Renderer::ActiveRenderers()) {
          if (!IsProp(*r)) continue;
          const float share = ScreenShare(cam, r->WorldBounds());
          std::string name = r->GetSceneObject().Name();
          if (const Transform* p = r->GetTransform().Parent()) name = p->GetSceneObject().Name() + "/" + name;
          if (share > largest.share) largest = {share, frame, name};
        }
      },
      run);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(run.ended) << "the level did not end within " << run.frames << " frames";
  EXPECT_LE(largest.share, MAX_SHARE) << largest.name << " at frame " << largest.frame;
  std::printf("largest share of the screen: %.3f (%s, frame %d)\n", largest.share, largest.name.c_str(), largest.frame);
}

INSTANTIATE_TEST_SUITE_P(ProductionAndCreative, ScreenCover, ::testing::Bool());

// Share of the screen inside one particle quad as the renderer builds it,
// cut at the near plane.
float QuadShare(const Camera& cam, const ParticleVertex* quad) {
  const Mat4 view = cam.WorldToCameraMatrix();
  const float nearZ = cam.NearClipPlane();
  std::vector<Vec3> front;
  for (int i = 0; i < 4; ++i) {
    const Vec3 a = view.MultiplyPoint3x4(quad[i].position), b = view.MultiplyPoint3x4(quad[(i + 1) % 4].position);
    if (a.z > nearZ) front.push_back(a);
    if ((a.z > nearZ) != (b.z > nearZ)) front.push_back(a + (b - a) * ((nearZ - a.z) / (b.z - a.z)));
  }
  return FrontShare(cam, front);
}

struct ParticleCover {
  float largest = 0.f;  // one particle
  int largestFrame = 0;
  std::string largestName;
  float frameTotal = 0.f;  // all particles of one frame, overlaps counted twice
  int totalFrame = 0;
};

// What the frame's particles between the camera and the runner cover (a
// metre or more before the runner: what bursts at the runner is meant to be
// seen), quads built as the GL pass builds them.
void MeasureParticles(const Camera& cam, Vec3 runner, int frame, ParticleCover& cover) {
  const BillboardView view = BillboardView::Of(cam);
  constexpr float NEAR_MARGIN = 1.f;
  const float runnerDepth = Vec3::Dot(runner - view.eye, view.forward);
  std::vector<ParticleDrawData> particles;
  std::vector<ParticleVertex> quads;
  float total = 0.f;
  for (const Ref<ParticleSystem>& ref : AnimationSystem::CurrentOrNull()->ParticleSystems()) {
    const ParticleSystem* ps = ref.Get();
    if (!ps || ps->ParticleCount() == 0 || ps->IsResting() || !ps->IsActiveAndEnabled()) continue;
    const auto* style = ps->GetSceneObject().GetComponent<ParticleSystemRenderer>();
    if (!style || !style->IsEnabled() || ps->GetSceneObject().Layer() == Layers::UI) continue;
    particles.clear();
    quads.clear();
    ps->CollectDrawData(particles);
    for (const ParticleDrawData& d : particles) {
      // A faint particle hides nothing behind it.
      if (d.color.a < 0.3f || Vec3::Dot(d.position - view.eye, view.forward) > runnerDepth - NEAR_MARGIN) continue;
      ParticleBillboards::Append(d, *style, view, Color::White(), quads);
    }
    for (size_t q = 0; q + 4 <= quads.size(); q += 4) {
      const float share = QuadShare(cam, &quads[q]);
      total += share;
      if (share > cover.largest) {
        std::string name = ps->GetSceneObject().Name();
        if (const Transform* p = ps->GetTransform().Parent()) name = p->GetSceneObject().Name() + "/" + name;
        cover.largest = share, cover.largestFrame = frame, cover.largestName = name;
      }
    }
  }
  if (total > cover.frameTotal) cover.frameTotal = total, cover.totalFrame = frame;
}

class ParticleScreenCover : public ::testing::TestWithParam<uint32_t> {};

// The bot plays one level with every effect emitting as authored: a burst
// left behind by the runner flies past the lens (seed 7's coins burst two
// metres up just as the camera reaches them), and a particle there may grow
// no bigger on screen than one near the runner.
TEST_P(ParticleScreenCover, NoParticleFillsTheScreenNearTheCamera) {
  constexpr float MAX_PARTICLE_SHARE = 0.01f;
  constexpr float MAX_FRAME_SHARE = 0.25f;
  const uint32_t seed = GetParam();
  GameBootOptions boot;
  boot.particleBudget = 1;
  ParticleCover cover;
  BotLevelRun run;
  PlayBotLevel(
      "moneylane-particle-cover-test-" + std::to_string(seed), seed, boot,
      [&cover](const Camera& cam, int frame) {
        if (const SceneObject* runner = SceneObject::FindWithTag("Player"))
          MeasureParticles(cam, runner->GetTransform().Position(), frame, cover);
      },
      run);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(run.ended) << "the level did not end within " << run.frames << " frames";
  EXPECT_LE(cover.largest, MAX_PARTICLE_SHARE) << cover.largestName << " at frame " << cover.largestFrame;
  EXPECT_LE(cover.frameTotal, MAX_FRAME_SHARE) << "at frame " << cover.totalFrame;
  std::printf("largest particle: %.4f of the screen (%s, frame %d); most in one frame: %.3f (frame %d)\n",
              cover.largest, cover.largestName.c_str(), cover.largestFrame, cover.frameTotal, cover.totalFrame);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ParticleScreenCover, ::testing::Values(3u, 7u));

}  // namespace
}  // namespace ml
