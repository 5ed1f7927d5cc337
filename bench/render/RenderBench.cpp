// CPU cost of building and submitting one frame of a full course (about
// 2,000 objects), and its draw calls. The GL cases need a display (Xvfb or
// SDL's off-screen driver) and are skipped without one.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"

#ifdef MONEYLANE_HAVE_GL
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#else
#include "engine/platform/headless/HeadlessPlatform.h"
#endif

namespace ml {
namespace {

struct Course {
  Camera* camera = nullptr;
  int objects = 0;
};

MeshRenderer* Put(const char* mesh, Vec3 at, Vec3 scale, const std::shared_ptr<Material>& m, Course& c) {
  auto* o = SceneObject::Create(mesh);
  o->GetTransform().SetPosition(at);
  o->GetTransform().SetLocalScale(scale);
  ++c.objects;
  return o->AddComponent<MeshRenderer>(mesh, m);
}

// A 600 m course: ground chips with edge walls, money piles, coins,
// obstacles, gates, characters, machines and some see-through signs; the
// camera sits behind and above the start looking down about 30 degrees.
Course BuildCourse() {
  Course c;
  RenderSettings::Reset();
  RenderSettings::SetFogStartDistance(40);
  RenderSettings::SetFogEndDistance(130);
  RenderSettings::SetSkyGradient({0.3f, 0.6f, 1.f}, {0.9f, 0.95f, 1.f}, {0.9f, 0.9f, 0.8f});
  SceneObject::Create("sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});
  auto* cam = SceneObject::Create("camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPositionAndRotation({0, 9, -12}, Quat::Euler(30, 0, 0));
  c.camera = cam->AddComponent<Camera>();
  c.camera->SetFarClipPlane(140);

  auto ground = Material::Create("ground", {0.95f, 0.9f, 0.7f});
  auto edge = Material::Create("edge", {0.8f, 0.7f, 0.5f});
  auto money = Material::Create("money", {0.2f, 0.8f, 0.3f});
  auto coin = Material::Create("coin", {1.f, 0.8f, 0.1f});
  auto red = Material::Create("obstacle", {0.9f, 0.2f, 0.2f});
  auto blue = Material::Create("supporter", {0.2f, 0.4f, 0.9f});
  auto purple = Material::Create("machine", {0.6f, 0.3f, 0.8f});
  auto sign = Material::Create("sign", {1.f, 1.f, 1.f, 0.6f});
  sign->SetFloat("_SrcBlend", 5);
  sign->SetFloat("_DstBlend", 10);
  sign->SetFloat("_ZWrite", 0);
  sign->SetRenderQueue(3000);

  for (int chip = 0; chip < 24; ++chip) {
    const float z = chip * 25.f;
    Put("rounded_slab", {0, -0.25f, z + 12.5f}, {7, 0.5f, 25}, ground, c);
    Put("box", {-3.7f, 0.3f, z + 12.5f}, {0.4f, 0.6f, 25}, edge, c);
    Put("box", {3.7f, 0.3f, z + 12.5f}, {0.4f, 0.6f, 25}, edge, c);
    for (int i = 0; i < 32; ++i)  // money piles
      Put("box", {-3.f + (i % 8) * 0.85f, 0.15f, z + 2 + (i / 8) * 4.f}, {0.6f, 0.3f, 0.3f}, money, c)
          ->SetCastsBlobShadow(true);
    for (int i = 0; i < 24; ++i)  // coins
      Put("disc", {-2.5f + (i % 6), 1.f, z + 3 + (i / 6) * 5.f}, {0.5f, 0.5f, 0.5f}, coin, c);
    for (int i = 0; i < 8; ++i) Put("box", {-2.f + i * 0.6f, 0.5f, z + 20}, {0.5f, 1, 0.5f}, red, c);
    for (int i = 0; i < 4; ++i) {  // characters: body and head
      Put("capsule", {-1.5f + i, 0.6f, z + 15}, {0.4f, 0.3f, 0.4f}, i % 2 ? red : blue, c)->SetCastsBlobShadow(true);
      Put("sphere", {-1.5f + i, 1.35f, z + 15}, {0.35f, 0.35f, 0.35f}, i % 2 ? red : blue, c);
    }
    Put("cylinder", {2.5f, 1, z + 10}, {0.8f, 1, 0.8f}, purple, c);
    Put("quad", {0, 2.5f, z + 18}, {3, 1, 1}, sign, c);
  }
  return c;
}

void BM_BuildRenderList(benchmark::State& state) {
#ifdef MONEYLANE_HAVE_GL
  SdlPlatform::Options o;
  o.hidden = true;
  SdlPlatform platform(o);
#else
  HeadlessPlatform platform;
#endif
  Engine engine;
  const Course course = BuildCourse();
  RenderList list;
  for (auto _ : state) {
    list.Build(*course.camera, &engine.GetWorld());
    benchmark::DoNotOptimize(list.Batches().data());
  }
  state.counters["objects"] = course.objects;
  state.counters["visible"] = list.VisibleCount();
  state.counters["batches"] = static_cast<double>(list.Batches().size());
  state.counters["draw_calls"] = list.DrawCallEstimate(true);
  RenderSettings::Reset();
}
BENCHMARK(BM_BuildRenderList)->Unit(benchmark::kMicrosecond);

#ifdef MONEYLANE_HAVE_GL
// Build and submit on the GL backend (the main view at the High level), and
// the same with the GPU work waited for (software GL here, so that figure is
// the rasteriser's, not the renderer's CPU cost).
void RunGl(benchmark::State& state, bool waitForGpu) {
  SdlPlatform::Options o;
  o.hidden = true;
  o.vsync = false;
  SdlPlatform platform(o);
  if (!platform.IsOpen()) {
    state.SkipWithError(("no display or GL: " + platform.Error()).c_str());
    return;
  }
  GlRenderer renderer;
  std::string error;
  if (!renderer.Init(&SdlPlatform::GetProcAddress, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.SetDrawableSize(540, 960);
  Engine engine;
  const Course course = BuildCourse();
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  auto finish = reinterpret_cast<void (*)()>(SdlPlatform::GetProcAddress("glFinish"));
  renderer.Render(engine.GetWorld());  // uploads meshes once
  finish();
  for (auto _ : state) {
    renderer.Render(engine.GetWorld());
    if (waitForGpu) finish();
  }
  finish();
  const GlFrameStats& s = renderer.LastFrame();
  state.counters["objects"] = course.objects;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["culled"] = s.culled;
  state.counters["blob_shadows"] = s.blobShadows;
  state.SetLabel(QualitySettings::Current().name + " on " + renderer.DeviceName());
  QualitySettings::Reset();
  RenderSettings::Reset();
}
void BM_GlFrameSubmit(benchmark::State& state) { RunGl(state, false); }
void BM_GlFrameWithGpu(benchmark::State& state) { RunGl(state, true); }
BENCHMARK(BM_GlFrameSubmit)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlFrameWithGpu)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
