#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlBlend.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/UiSystem.h"

namespace ml {
namespace {

constexpr int FLOATS_PER_INSTANCE = 20;  // model matrix + colour
constexpr GLsizei INSTANCE_STRIDE = FLOATS_PER_INSTANCE * sizeof(float);
constexpr int FLOATS_PER_VERTEX = 8;  // position, normal, uv
constexpr Color BLOB_COLOR{0.f, 0.f, 0.f, 0.55f};
// The plane primitive is 10 m wide; blobs scale it to their diameter.
constexpr float PLANE_SIZE = 10.f;

void PushInstance(std::vector<float>& out, const Mat4& m, Color c) {
  out.insert(out.end(), m.m, m.m + 16);
  out.insert(out.end(), {c.r, c.g, c.b, c.a});
}

void LogError(const std::string& text) {
  if (Platform* p = Platform::CurrentOrNull()) p->Log(LogLevel::Error, text);
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  if (!ready_) return;
  for (auto& [id, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
  }
  for (GlSurface* s : {&mainView_, &scaled_, &capture_}) targets_->Free(*s);
  gl_.DeleteBuffers(1, &instanceBuffer_);
  gl_.DeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::Init(GlApi::Loader loader, std::string* error) {
  std::string missing;
  if (!gl_.Load(loader, &missing)) {
    if (error) *error = "OpenGL 3.3 / GLES 3.0 entry point missing: " + missing;
    return false;
  }
  if (!surface_.Build(gl_, "surface", GlShaders::SURFACE, error)) return false;
  if (!sky_.Build(gl_, "sky", GlShaders::SKY, error)) return false;
  if (!quad_.Build(gl_, error)) return false;
  const GLuint s = surface_.Id();
  su_ = {gl_.GetUniformLocation(s, "uViewProj"),    gl_.GetUniformLocation(s, "uEye"),
         gl_.GetUniformLocation(s, "uLightDir"),    gl_.GetUniformLocation(s, "uLightColor"),
         gl_.GetUniformLocation(s, "uAmbient"),     gl_.GetUniformLocation(s, "uLit"),
         gl_.GetUniformLocation(s, "uAlphaTest"),   gl_.GetUniformLocation(s, "uCutoff"),
         gl_.GetUniformLocation(s, "uPremultiply"), gl_.GetUniformLocation(s, "uTextured"),
         gl_.GetUniformLocation(s, "uBlob"),        gl_.GetUniformLocation(s, "uTexture"),
         gl_.GetUniformLocation(s, "uFog"),         gl_.GetUniformLocation(s, "uFogColor")};
  const GLuint k = sky_.Id();
  ku_ = {gl_.GetUniformLocation(k, "uInvViewProj"), gl_.GetUniformLocation(k, "uEye"),
         gl_.GetUniformLocation(k, "uTop"),         gl_.GetUniformLocation(k, "uHorizon"),
         gl_.GetUniformLocation(k, "uBottom"),      gl_.GetUniformLocation(k, "uExponent")};

  targets_ = std::make_unique<GlTargets>(gl_);
  textures_ = std::make_unique<GlTextureCache>(gl_);
  ui_ = std::make_unique<GlUiPass>(gl_, quad_, *textures_, *targets_);
  particles_ = std::make_unique<GlParticlePass>(gl_, quad_, *textures_);
  gl_.GenVertexArrays(1, &emptyVao_);
  gl_.GenBuffers(1, &instanceBuffer_);
  ready_ = true;
  return true;
}

std::string GlRenderer::DeviceName() const {
  const auto* s = ready_ ? reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER)) : nullptr;
  return s ? s : "";
}

std::string GlRenderer::DeviceVersion() const {
  const auto* s = ready_ ? reinterpret_cast<const char*>(gl_.GetString(GL_VERSION)) : nullptr;
  return s ? s : "";
}

void GlRenderer::SetDrawableSize(int width, int height) {
  drawableWidth_ = std::max(1, width);
  drawableHeight_ = std::max(1, height);
}

Engine::SystemId GlRenderer::Install(Engine& engine, int order) {
  return engine.AddSystem(
      FramePhase::Render, [this, &engine] { Render(engine.GetWorld()); }, order);
}

Engine::SystemId GlRenderer::Install(Engine& engine, const Platform& screen, int order) {
  return engine.AddSystem(
      FramePhase::Render,
      [this, &engine, &screen] {
        const Vec2 size = screen.ScreenSize();
        SetDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Render(engine.GetWorld());
      },
      order);
}

void GlRenderer::Render(const World& world) { RenderInto(world, 0); }

Texture2D GlRenderer::Capture(const World& world) {
  Texture2D out;
  if (!ready_ || !targets_->Ensure(capture_, drawableWidth_, drawableHeight_, 1)) return out;
  RenderInto(world, capture_.fbo);
  out.Resize(drawableWidth_, drawableHeight_);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, capture_.fbo);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  out.Touch();
  return out;
}

bool GlRenderer::Screenshot(const World& world, const std::filesystem::path& path, std::string* error) {
  const Texture2D shot = Capture(world);
  if (shot.Empty()) {
    if (error) *error = "cannot write screenshot " + path.string() + ": no GL context to render with";
    return false;
  }
  return shot.WritePng(path, error);
}

Texture2D GlRenderer::ReadPixels(const RenderTexture& rt) {
  Texture2D out;
  if (!ready_ || !rt.IsCreated()) return out;
  const GlSurface& s = targets_->ForTexture(rt);
  out.Resize(s.width, s.height);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  out.Touch();
  return out;
}

void GlRenderer::Present(GLuint from, int w, int h, GLuint to, int toW, int toH, bool linear) {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  gl_.BlitFramebuffer(0, 0, w, h, 0, 0, toW, toH, GL_COLOR_BUFFER_BIT, linear ? GL_LINEAR : GL_NEAREST);
}

void GlRenderer::RenderInto(const World& world, GLuint finalFbo) {
  if (!ready_) return;
  stats_ = {};
  if (qualityRevision_ != QualitySettings::Revision()) {
    qualityRevision_ = QualitySettings::Revision();
    GlParticlePass::ApplyQualityLevel();
  }
  const UiSystem* uiSystem = UiSystem::CurrentOrNull();
  uiList_ = uiSystem ? &uiSystem->DrawList() : nullptr;
  if (uiList_) ui_->Upload(*uiList_);
  const QualityLevel& q = QualitySettings::Current();
  const int W = drawableWidth_, H = drawableHeight_;
  const int samples = std::max(1, q.antiAliasing);
  const int vw = std::max(1, static_cast<int>(std::lround(W * q.renderScale)));
  const int vh = std::max(1, static_cast<int>(std::lround(H * q.renderScale)));
  const bool direct = samples == 1 && vw == W && vh == H;
  if (!direct && !targets_->Ensure(mainView_, vw, vh, samples)) {
    LogError("renderer: cannot make the scaled/multisampled view; drawing directly");
  }
  const bool viaView = !direct && mainView_.fbo;
  const GLuint viewFbo = viaView ? mainView_.DrawFbo() : finalFbo;
  const int viewW = viaView ? vw : W, viewH = viaView ? vh : H;

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // Our triangles wind clockwise seen from the front (left-handed world).
  gl_.FrontFace(GL_CW);

  std::vector<Camera*> onScreen;
  for (Camera* cam : Camera::AllCameras()) {
    if (&cam->GetSceneObject().GetWorld() != &world) continue;
    if (const auto& rt = cam->TargetTexture()) {
      GlSurface& s = targets_->ForTexture(*rt);
      if (!s.fbo) continue;
      DrawCamera(*cam, world, s.DrawFbo(), s.width, s.height);
      targets_->Resolve(s);
      rt->MarkCreated();
    } else {
      onScreen.push_back(cam);
    }
  }
  if (onScreen.empty()) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, viewFbo);
    gl_.Viewport(0, 0, viewW, viewH);
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : onScreen) DrawCamera(*cam, world, viewFbo, viewW, viewH);

  if (viaView) {
    // GLES blits from a multisampled buffer only into one of the same
    // format, and a WebGL canvas without alpha is RGB: there it resolves first.
    if (mainView_.msaaFbo && vw == W && vh == H && !gl_.IsEs()) {
      Present(mainView_.msaaFbo, vw, vh, finalFbo, W, H, false);
    } else {
      targets_->Resolve(mainView_);
      Present(mainView_.fbo, vw, vh, finalFbo, W, H, true);
    }
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, finalFbo);
  gl_.Viewport(0, 0, W, H);
  if (uiList_) {
    const int calls = ui_->DrawScreen(*uiList_, W, H);
    stats_.uiDrawCalls += calls;
    stats_.drawCalls += calls;
  }
  uiList_ = nullptr;
  if (overlay_) {
    gl_.Viewport(0, 0, W, H);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    overlay_(*this, W, H);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, finalFbo);
  }
}

void GlRenderer::DrawCamera(const Camera& camera, const World& world, GLuint fbo, int width, int height) {
  ++stats_.cameras;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  const Vec4 r = camera.Rect();
  const int x = static_cast<int>(r.x * width), y = static_cast<int>(r.y * height);
  const int w = std::max(1, static_cast<int>(r.z * width)), h = std::max(1, static_cast<int>(r.w * height));
  gl_.Viewport(x, y, w, h);
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(x, y, w, h);
  gl_.DepthMask(GL_TRUE);
  const Color bg = camera.BackgroundColor();
  gl_.ClearColor(bg.r, bg.g, bg.b, bg.a);
  switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
      gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      if (RenderSettings::Skybox()) DrawSky(camera);
      break;
    case CameraClearFlags::SolidColor: gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Depth: gl_.Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  gl_.Disable(GL_SCISSOR_TEST);

  list_.Build(camera, &world);
  stats_.batches += static_cast<int>(list_.Batches().size());
  stats_.instances += list_.VisibleCount();
  stats_.culled += list_.CulledCount();
  stats_.blobShadows += static_cast<int>(list_.BlobShadows().size());
  if (!list_.Batches().empty() || !list_.BlobShadows().empty()) DrawSurfaces(camera);
  DrawSeeThrough(camera);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Enable(GL_CULL_FACE);
  gl_.BindVertexArray(0);
}

void GlRenderer::DrawSurfaces(const Camera& camera) {
  UploadInstances();
  surface_.Use();
  const Mat4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  gl_.UniformMatrix4fv(su_.viewProj, 1, GL_FALSE, viewProj.m);
  const Vec3 eye = camera.GetTransform().Position();
  gl_.Uniform3f(su_.eye, eye.x, eye.y, eye.z);
  const Light* sun = Light::Sun();
  const Vec3 dir = sun ? sun->Direction() : Vec3::Down();
  const Color lc = sun ? sun->Color() * sun->Intensity() : Color::Black();
  gl_.Uniform3f(su_.lightDir, dir.x, dir.y, dir.z);
  gl_.Uniform3f(su_.lightColor, lc.r, lc.g, lc.b);
  const Color amb = RenderSettings::AmbientLight();
  gl_.Uniform3f(su_.ambient, amb.r, amb.g, amb.b);
  const bool fog = RenderSettings::Fog() && QualitySettings::Current().fog;
  gl_.Uniform4f(su_.fog, RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance(),
                RenderSettings::FogDensity(), fog ? static_cast<float>(RenderSettings::FogMode()) : 0.f);
  const Color fc = RenderSettings::FogColor();
  gl_.Uniform3f(su_.fogColor, fc.r, fc.g, fc.b);
  gl_.Uniform1i(su_.texture, 0);
  gl_.Uniform1i(su_.blob, 0);
  gl_.ActiveTexture(GL_TEXTURE0);

  const auto& batches = list_.Batches();
  const size_t split = static_cast<size_t>(
      std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) { return b.transparent; }) - batches.begin());
  DrawBatches(camera, 0, split, 0);
  DrawBlobs(static_cast<uint32_t>(list_.Instances().size()), static_cast<uint32_t>(list_.BlobShadows().size()));
  DrawBatches(camera, split, batches.size(), 0);
}

bool GlRenderer::SeesCanvas(const Camera& camera, const World& world, ObjectId canvas) const {
  const auto* c = dynamic_cast<const Component*>(Object::Resolve(canvas));
  if (!c) return false;
  const SceneObject& o = c->GetSceneObject();
  return &o.GetWorld() == &world && (camera.CullingMask() & (1u << (o.Layer() & 31)));
}

// World-space canvases and particle systems, after the see-through meshes:
// by queue, then sorting order, then far to near.
void GlRenderer::DrawSeeThrough(const Camera& camera) {
  struct Item {
    int queue, order;
    float distance;
    bool canvas;
    uint32_t index;
  };
  std::vector<Item> items;
  const Vec3 eye = camera.GetTransform().Position();
  const World& world = camera.GetSceneObject().GetWorld();
  if (uiList_) {
    const auto& canvases = uiList_->Canvases();
    for (uint32_t i = 0; i < canvases.size(); ++i) {
      const UiCanvasDraw& c = canvases[i];
      if (!c.worldSpace || c.batchCount == 0 || !SeesCanvas(camera, world, c.canvas)) continue;
      items.push_back(
          {RenderQueue::TRANSPARENT, c.sortingOrder, Vec3::Distance(eye, c.localToWorld.GetPosition()), true, i});
    }
  }
  particles_->Build(camera, QualitySettings::Current().particleBudget);
  stats_.particles += particles_->ParticleCount();
  const auto& groups = particles_->Groups();
  for (uint32_t i = 0; i < groups.size(); ++i)
    items.push_back({groups[i].queue, groups[i].sortingOrder, groups[i].distance, false, i});
  if (items.empty()) return;
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });

  const bool fog = RenderSettings::Fog() && QualitySettings::Current().fog;
  const Color fogColor = RenderSettings::FogColor();
  quad_.Begin(camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), eye,
              fog ? static_cast<float>(RenderSettings::FogMode()) : 0.f, fogColor);
  for (const Item& it : items) {
    if (it.canvas) {
      const int calls = ui_->DrawWorldCanvas(*uiList_, uiList_->Canvases()[it.index]);
      stats_.uiDrawCalls += calls;
      stats_.drawCalls += calls;
      ++stats_.worldCanvases;
    } else {
      const int calls = particles_->Draw(groups[it.index], fogColor);
      stats_.particleDrawCalls += calls;
      stats_.drawCalls += calls;
    }
  }
}

void GlRenderer::DrawSky(const Camera& camera) {
  sky_.Use();
  const Mat4 inv = (camera.ProjectionMatrix() * camera.WorldToCameraMatrix()).Inverse();
  gl_.UniformMatrix4fv(ku_.invViewProj, 1, GL_FALSE, inv.m);
  const Vec3 eye = camera.GetTransform().Position();
  gl_.Uniform3f(ku_.eye, eye.x, eye.y, eye.z);
  const Color t = RenderSettings::SkyTopColor(), h = RenderSettings::SkyHorizonColor(),
              b = RenderSettings::SkyBottomColor();
  gl_.Uniform3f(ku_.top, t.r, t.g, t.b);
  gl_.Uniform3f(ku_.horizon, h.r, h.g, h.b);
  gl_.Uniform3f(ku_.bottom, b.r, b.g, b.b);
  const auto& sky = RenderSettings::Skybox();
  const float e = sky->HasProperty("_Exponent") ? std::max(sky->GetFloat("_Exponent"), 0.05f) : 1.f;
  gl_.Uniform1f(ku_.exponent, e);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);  // the full-screen triangle winds the other way
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_BLEND);
  gl_.BindVertexArray(emptyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Enable(GL_CULL_FACE);
  gl_.DepthMask(GL_TRUE);
}

void GlRenderer::UploadInstances() {
  instanceData_.clear();
  instanceData_.reserve((list_.Instances().size() + list_.BlobShadows().size()) * FLOATS_PER_INSTANCE);
  for (const DrawInstance& i : list_.Instances()) PushInstance(instanceData_, i.model, i.color);
  for (const BlobShadow& b : list_.BlobShadows()) {
    const float s = b.size / PLANE_SIZE;
    PushInstance(instanceData_, Mat4::TRS(b.position, Quat::Identity(), {s, 1.f, s}), BLOB_COLOR);
  }
  const size_t bytes = instanceData_.size() * sizeof(float);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
}

void GlRenderer::BindInstances(uint32_t first) {
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const uintptr_t base = static_cast<uintptr_t>(first) * INSTANCE_STRIDE;
  for (int i = 0; i < 4; ++i)
    gl_.VertexAttribPointer(GlShaders::MODEL0 + i, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                            reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
  gl_.VertexAttribPointer(GlShaders::COLOR, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
}

void GlRenderer::ApplyState(const MaterialState& s) {
  if (s.Blends()) {
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(ToGl(s.src), ToGl(s.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    gl_.Disable(GL_BLEND);
  }
  gl_.DepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
  gl_.Uniform1i(su_.lit, s.lit ? 1 : 0);
  gl_.Uniform1i(su_.alphaTest, s.alphaTest ? 1 : 0);
  gl_.Uniform1f(su_.cutoff, s.cutoff);
  gl_.Uniform1i(su_.premultiply, s.premultiply ? 1 : 0);
  const GLuint tex = s.texture.empty() ? 0 : textures_->Asset(s.texture, true);
  gl_.Uniform1i(su_.textured, tex ? 1 : 0);
  gl_.BindTexture(GL_TEXTURE_2D, tex ? tex : textures_->White());
}

void GlRenderer::DrawBatches(const Camera&, size_t from, size_t to, uint32_t instanceBase) {
  const auto& batches = list_.Batches();
  for (size_t i = from; i < to; ++i) {
    const DrawBatch& b = batches[i];
    const GlMesh& m = MeshFor(*b.mesh);
    ApplyState(b.state);
    gl_.BindVertexArray(m.vao);
    BindInstances(instanceBase + b.first);
    gl_.DrawArraysInstanced(GL_TRIANGLES, 0, m.vertices, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
  }
}

void GlRenderer::DrawBlobs(uint32_t first, uint32_t count) {
  if (count == 0) return;
  const GlMesh& m = MeshFor(*Mesh::Primitive(PrimitiveType::Plane));
  MaterialState s;
  s.src = BlendFactor::SrcAlpha;
  s.dst = BlendFactor::OneMinusSrcAlpha;
  s.zWrite = false;
  s.lit = false;
  ApplyState(s);
  gl_.Uniform1i(su_.blob, 1);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(-1.f, -1.f);
  gl_.BindVertexArray(m.vao);
  BindInstances(first);
  gl_.DrawArraysInstanced(GL_TRIANGLES, 0, m.vertices, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  gl_.Uniform1i(su_.blob, 0);
}

const GlRenderer::GlMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  auto it = meshes_.find(mesh.InstanceId());
  if (it != meshes_.end()) return it->second;
  const MeshData& d = mesh.Data();
  std::vector<float> v;
  v.reserve(d.VertexCount() * FLOATS_PER_VERTEX);
  for (size_t i = 0; i < d.VertexCount(); ++i) {
    const Vec3 p = d.positions[i], n = d.normals[i];
    const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{};
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  GlMesh m;
  m.vertices = static_cast<GLsizei>(d.VertexCount());
  gl_.GenVertexArrays(1, &m.vao);
  gl_.BindVertexArray(m.vao);
  gl_.GenBuffers(1, &m.vbo);
  gl_.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
  gl_.EnableVertexAttribArray(GlShaders::POSITION);
  gl_.VertexAttribPointer(GlShaders::POSITION, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.EnableVertexAttribArray(GlShaders::NORMAL);
  gl_.VertexAttribPointer(GlShaders::NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
  gl_.EnableVertexAttribArray(GlShaders::UV);
  gl_.VertexAttribPointer(GlShaders::UV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (int i = 0; i < 5; ++i) {
    gl_.EnableVertexAttribArray(GlShaders::MODEL0 + i);
    gl_.VertexAttribDivisor(GlShaders::MODEL0 + i, 1);
  }
  gl_.BindVertexArray(0);
  return meshes_.emplace(mesh.InstanceId(), m).first->second;
}

}  // namespace ml
