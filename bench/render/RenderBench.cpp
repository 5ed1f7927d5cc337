// CPU cost of building and submitting one frame of a full course (about
// 2,000 objects), alone and with the playing window, price boards and
// particle effects on top, and its draw calls. The GL cases need a display (Xvfb or
// SDL's off-screen driver) and are skipped without one.
#include <benchmark/benchmark.h>

#include <cmath>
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
#include "bench/render/NullGl.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/GameContent.h"
#include "game/pickups/CharacterStackPool.h"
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
RectTransform& UiElement(SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject* o = SceneObject::Create("ui", &parent->GetTransform());
  RectTransform& rt = RectTransform::Require(*o);
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

// The playing window over the course: level label, coin balance with its
// icon, a progress bar, floating money texts; a price board on every
// obstacle row and a money burst and glow per chip.
void AddUiAndEffects() {
  SceneObject* hud = SceneObject::Create("PlayingWindow");
  hud->AddComponent<Canvas>();
  hud->AddComponent<CanvasScaler>();
  auto label = [](RectTransform& rt, const char* text, float size) {
    auto* l = rt.GetSceneObject().AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(size);
    l->SetOutlineWidth(3);
    return l;
  };
  label(UiElement(hud, {0.5f, 1}, {0, -120}, {500, 110}), "Level 12", 72);
  UiElement(hud, {1, 1}, {-40, -40}, {360, 110}).GetSceneObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.35f});
  UiElement(hud, {1, 1}, {-300, -50}, {90, 90}).GetSceneObject().AddComponent<Image>()->SetColor({1, 0.8f, 0.1f});
  label(UiElement(hud, {1, 1}, {-60, -50}, {220, 90}), "12,450", 60);
  UiElement(hud, {0.5f, 1}, {0, -250}, {700, 40}).GetSceneObject().AddComponent<Image>()->SetColor({1, 1, 1, 0.5f});
  UiElement(hud, {0.5f, 1}, {-175, -250}, {350, 40})
      .GetSceneObject()
      .AddComponent<Image>()
      ->SetColor({0.2f, 0.9f, 0.3f});
  for (int i = 0; i < 6; ++i)
    label(UiElement(hud, {0.5f, 0.5f}, {-250.f + i * 100, 100.f + i * 40}, {200, 80}), i % 2 ? "-$25" : "+$10", 54)
        ->SetColor(i % 2 ? Color::Red() : Color::Green());

  for (int chip = 0; chip < 24; ++chip) {
    const float z = chip * 25.f;
    SceneObject* board = SceneObject::Create("PriceBoard");
    board->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    board->GetTransform().SetPosition({0, 1.6f, z + 20});
    board->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform::Require(*board).SetSizeDelta({300, 100});
    UiElement(board, {0.5f, 0.5f}, {0, 0}, {300, 100})
        .GetSceneObject()
        .AddComponent<Image>()
        ->SetColor({0.9f, 0.2f, 0.2f});
    label(UiElement(board, {0.5f, 0.5f}, {0, 0}, {280, 90}), "$25", 64);

    for (int e = 0; e < 2; ++e) {
      SceneObject* fx = SceneObject::Create("Effect");
      fx->GetTransform().SetPosition({e ? 2.5f : -1.f, 1, z + 8});
      auto* ps = fx->AddComponent<ParticleSystem>();
      ps->Main().startSpeed = e ? 0.2f : 3.f;
      ps->Main().startSize = 0.25f;
      ps->Main().startLifetime = 100;
      ps->Main().playOnAwake = false;
      ps->Emission().rateOverTime = 0;
      fx->AddComponent<ParticleSystemRenderer>();
      ps->Emit(e ? 24 : 40);
    }
  }
}

// A hidden 540x960 window with the GL renderer on it (or a shown one, whose
// frames can be presented); a benchmark skips when there is no display or GL.
struct HiddenGl {
  SdlPlatform platform;
  GlRenderer renderer;

  explicit HiddenGl(bool shown = false) : platform(Window(shown)) {}

  static SdlPlatform::Options Window(bool shown) {
    SdlPlatform::Options o;
    o.hidden = !shown;
    o.vsync = false;
    return o;
  }

  bool Open(benchmark::State& state) {
    if (!platform.IsOpen()) {
      state.SkipWithError(("no display or GL: " + platform.Error()).c_str());
      return false;
    }
    std::string error;
    if (!renderer.Init(&SdlPlatform::GetProcAddress, &error)) {
      state.SkipWithError(error.c_str());
      return false;
    }
    renderer.SetDrawableSize(540, 960);
    return true;
  }

  // Uploads the meshes with a first frame, then renders one frame per
  // iteration, waiting for the rasteriser when asked; `present` swaps each
  // frame onto the window as the game does.
  void RenderFrames(benchmark::State& state, World& world, bool waitForGpu, bool present = false) {
    auto finish = reinterpret_cast<void (*)()>(SdlPlatform::GetProcAddress("glFinish"));
    renderer.Render(world);
    finish();
    for (auto _ : state) {
      renderer.Render(world);
      if (present) platform.SwapBuffers();
      if (waitForGpu) finish();
    }
    finish();
  }
};

// Build and submit on the GL backend (the main view at the High level), and
// the same with the GPU work waited for (software GL here, so that figure is
// the rasteriser's, not the renderer's CPU cost).
void RunGl(benchmark::State& state, bool waitForGpu, bool withUi) {
  HiddenGl gl;
  if (!gl.Open(state)) return;
  GlRenderer& renderer = gl.renderer;
  Engine engine;
  RegisterUiComponents();
  AnimationSystem anim;
  UiSystem ui;
  const Course course = BuildCourse();
  if (withUi) AddUiAndEffects();
  ui.Update();
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  gl.RenderFrames(state, engine.GetWorld(), waitForGpu);
  const GlFrameStats& s = renderer.LastFrame();
  state.counters["objects"] = course.objects;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["culled"] = s.culled;
  state.counters["blob_shadows"] = s.blobShadows;
  state.counters["ui_draw_calls"] = s.uiDrawCalls;
  state.counters["particle_draw_calls"] = s.particleDrawCalls;
  state.counters["particles"] = s.particles;
  state.SetLabel(QualitySettings::Current().name + " on " + renderer.DeviceName());
  engine.GetWorld().Clear();
  QualitySettings::Reset();
  RenderSettings::Reset();
}
// The renderer's own CPU time per frame, course and UI: the same frame
// submitted to GL entry points that do nothing, so no driver's work counts.
void BM_RendererCpuWithUi(benchmark::State& state) {
  HeadlessPlatform platform;
  GlRenderer renderer;
  std::string error;
  if (!renderer.Init(&NullGlProcAddress, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.SetDrawableSize(540, 960);
  Engine engine;
  RegisterUiComponents();
  AnimationSystem anim;
  UiSystem ui;
  const Course course = BuildCourse();
  AddUiAndEffects();
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  ui.Update();
  renderer.Render(engine.GetWorld());
  for (auto _ : state) renderer.Render(engine.GetWorld());
  const GlFrameStats& s = renderer.LastFrame();
  state.counters["objects"] = course.objects;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["ui_draw_calls"] = s.uiDrawCalls;
  state.counters["particles"] = s.particles;
  state.SetLabel(QualitySettings::Current().name + ", no driver");
  engine.GetWorld().Clear();
  QualitySettings::Reset();
  RenderSettings::Reset();
}
BENCHMARK(BM_RendererCpuWithUi)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The runner at the course's start carrying `piles` money piles: the shipped
// stack pool filled with the shipped pile template, as the game fills it, and
// a few seconds played so every pile has landed, flashed and settled as a player
// sees it. Seen from the play camera (11 m back along a 26 degree pitch,
// aimed 1 m up and 4 m ahead).
void AddRunnerWithStack(int piles, Course& c, Runtime& runtime) {
  auto shirt = Material::Create("shirt", {0.95f, 0.5f, 0.1f});
  const Vec3 runner{0, 0, 6};
  Put("capsule", runner + Vec3{0, 0.9f, 0}, {0.5f, 0.6f, 0.5f}, shirt, c)->SetCastsBlobShadow(true);
  Put("sphere", runner + Vec3{0, 1.7f, 0}, {0.4f, 0.4f, 0.4f}, shirt, c);
  if (SceneObject* pool = Instantiate(runtime.GetAssets().FindPrefab("pickups/StackPool"))) {
    pool->GetTransform().SetPosition(runner);
    if (auto* stack = pool->GetComponent<CharacterStackPool>()) stack->Generate(piles);
  }
  runtime.RunFrames(150);
  const float pitch = 26.f * Mathf::DEG2RAD;
  const Vec3 aim = runner + Vec3{0, 1, 4};
  c.camera->GetTransform().SetPositionAndRotation(aim - Vec3{0, -std::sin(pitch), std::cos(pitch)} * 11.f,
                                                  Quat::Euler(26, 0, 0));
}

// A frame of the course with the runner carrying `range(0)` piles, at the
// Medium level (what a software renderer is rated for), on the GL backend
// with the rasteriser waited for: the largest stack should cost about what
// an empty one does (instanced: the piles add instances, not draw calls).
void StackFrame(benchmark::State& state, bool present) {
  HiddenGl gl(present);
  if (!gl.Open(state)) return;
  GlRenderer& renderer = gl.renderer;
  Runtime runtime;  // content and tweens; the window above only lends its GL context
  RegisterGameContent();
  Course course = BuildCourse();
  AddRunnerWithStack(static_cast<int>(state.range(0)), course, runtime);
  QualitySettings::SetQualityLevel(1);
  gl.RenderFrames(state, runtime.GetWorld(), true, present);
  const GlFrameStats& s = renderer.LastFrame();
  state.counters["piles"] = static_cast<double>(state.range(0));
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = s.triangles;
  state.counters["blob_shadows"] = s.blobShadows;
  state.SetLabel(QualitySettings::Current().name + " on " + renderer.DeviceName());
  runtime.GetWorld().Clear();
  QualitySettings::Reset();
  RenderSettings::Reset();
}
void BM_GlStackFrame(benchmark::State& state) { StackFrame(state, false); }
BENCHMARK(BM_GlStackFrame)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);
// The same frame as a player gets it: drawn in a shown window and swapped
// onto the screen (the copy to the display is a cost of every frame, stack
// or not).
void BM_GlStackFramePresented(benchmark::State& state) { StackFrame(state, true); }
BENCHMARK(BM_GlStackFramePresented)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_GlFrameSubmit(benchmark::State& state) { RunGl(state, false, false); }
void BM_GlFrameWithUiSubmit(benchmark::State& state) { RunGl(state, false, true); }
void BM_GlFrameWithUiAndGpu(benchmark::State& state) { RunGl(state, true, true); }
BENCHMARK(BM_GlFrameSubmit)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlFrameWithUiSubmit)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlFrameWithUiAndGpu)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
