/*
 * Turns a world into GL draw calls, one camera after another. Render and Capture differ only in
 * the framebuffer they hand to RenderInto, which picks the view's size, runs DrawCamera per
 * camera, copies the view out and adds UI and overlay. DrawCamera rebuilds the shared list_ for
 * its camera; DrawSurfaces uploads that list's instances and draws them through ApplyState and
 * UseSurface, then DrawSeeThrough sorts canvases and particles. surface_ and cameraStamp_ track
 * which program is bound and which uniforms are fresh, so code that binds another program must
 * clear surface_. Init has to succeed before anything is drawn.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/IndexedMesh.h"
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

// 16 + 4 + 9 floats, so the stride is 116 bytes. PushInstance writes this layout and BindInstances
// reads it by fixed offsets, so the three change together.
constexpr int FLOATS_PER_INSTANCE = 29;  // model matrix, colour, normal matrix
constexpr GLsizei INSTANCE_STRIDE = FLOATS_PER_INSTANCE * sizeof(float);
// 3 + 3 + 2 floats, 32 bytes, as MeshFor interleaves them.
constexpr int FLOATS_PER_VERTEX = 8;  // position, normal, uv
constexpr Color BLOB_COLOR{0.f, 0.f, 0.f, 0.55f};
// The plane primitive is 10 m wide; blobs scale it to their diameter.
constexpr float PLANE_SIZE = 10.f;

// Surface variant keys: one bit per define, the fog mode above them.
constexpr unsigned SURFACE_LIT = 1, SURFACE_TEXTURED = 2, SURFACE_ALPHA_TEST = 4, SURFACE_PREMULTIPLY = 8,
                   SURFACE_BLOB = 16, SURFACE_FOG_SHIFT = 5;

// Key 33 is SURFACE_LIT (1) plus fog mode 1 shifted up five bits (32) and gives LIT 1 and FOG_MODE
// 1. The fog mode is read as everything above the flags, so a new flag bit means raising
// SURFACE_FOG_SHIFT too.
std::string SurfaceDefines(unsigned key) {
  std::string d;
  if (key & SURFACE_LIT) d += "#define LIT 1\n";
  if (key & SURFACE_TEXTURED) d += "#define TEXTURED 1\n";
  if (key & SURFACE_ALPHA_TEST) d += "#define ALPHA_TEST 1\n";
  if (key & SURFACE_PREMULTIPLY) d += "#define PREMULTIPLY 1\n";
  if (key & SURFACE_BLOB) d += "#define BLOB 1\n";
  if (const unsigned fog = key >> SURFACE_FOG_SHIFT) d += "#define FOG_MODE " + std::to_string(fog) + "\n";
  return d;
}

}  // namespace

// Compiles the one surface source with the key's defines and looks up its uniforms once, so
// drawing needs no lookups by name. Returns null when the program does not build.
std::unique_ptr<GlRenderer::SurfaceVariant> GlRenderer::BuildSurface(const GlApi& gl, unsigned key,
                                                                     std::string* error) {
  auto v = std::make_unique<SurfaceVariant>();
  if (!v->program.Build(gl, "surface", GlShaders::SURFACE, error, SurfaceDefines(key))) return nullptr;
  const GlProgram& p = v->program;
  // GL ignores a uniform set at location -1, so UseSurface can set the whole list without asking
  // which uniforms a variant has.
  v->viewProj = p.Uniform("uViewProj");
  v->eye = p.Uniform("uEye");
  v->lightDir = p.Uniform("uLightDir");
  v->lightColor = p.Uniform("uLightColor");
  v->ambient = p.Uniform("uAmbient");
  v->cutoff = p.Uniform("uCutoff");
  v->texture = p.Uniform("uTexture");
  v->fog = p.Uniform("uFog");
  v->fogColor = p.Uniform("uFogColor");
  return v;
}

namespace {

// The inverse transpose of the model's 3 x 3, columns first: the cofactors
// (cross products of the columns) over the determinant.
void PushNormalMatrix(std::vector<float>& out, const Mat4& m) {
  // A scale of (2, 1, 1) gives cofactors (1, 0, 0), (0, 2, 0), (0, 0, 2) and determinant 2, hence
  // columns (0.5, 0, 0), (0, 1, 0), (0, 0, 1).
  const Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
  const Vec3 n0 = Vec3::Cross(c1, c2), n1 = Vec3::Cross(c2, c0), n2 = Vec3::Cross(c0, c1);
  // The sign matters as well as the size: a mirrored model has a negative determinant, and without
  // the division its normals would point inwards.
  const float det = Vec3::Dot(c0, n0);
  // A model flattened to zero on one axis has no inverse. Its bare cofactors are kept, which still
  // hold the direction across the flat side, instead of dividing by zero.
  const float k = det != 0.f ? 1.f / det : 1.f;
  out.insert(out.end(), {n0.x * k, n0.y * k, n0.z * k, n1.x * k, n1.y * k, n1.z * k, n2.x * k, n2.y * k, n2.z * k});
}

// Puts the matrix at float 0, the colour at 16 and the normal matrix at 20, the offsets
// BindInstances uses.
void PushInstance(std::vector<float>& out, const Mat4& m, Color c) {
  out.insert(out.end(), m.m, m.m + 16);
  out.insert(out.end(), {c.r, c.g, c.b, c.a});
  PushNormalMatrix(out, m);
}

// Without a current platform there is nowhere to log to and the text is dropped.
void LogError(const std::string& text) {
  if (Platform* p = Platform::CurrentOrNull()) p->Log(LogLevel::Error, text);
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  // ready_ is set at the very end of Init, after the last step that can fail. A renderer that did
  // not start has no targets_ to call and none of these GL names to delete.
  if (!ready_) return;
  for (auto& [id, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ebo);
  }
  for (GlSurface* s : {&mainView_, &scaled_, &capture_}) targets_->Free(*s);
  gl_.DeleteBuffers(1, &instanceBuffer_);
  gl_.DeleteVertexArrays(1, &emptyVao_);
}

// The entry points load first because every later step calls through gl_. Whatever can fail comes
// before the targets, passes and buffers are made, so a false return leaves none of those behind.
bool GlRenderer::Init(GlApi::Loader loader, std::string* error) {
  std::string missing;
  if (!gl_.Load(loader, &missing)) {
    if (error) *error = "OpenGL 3.3 / GLES 3.0 entry point missing: " + missing;
    return false;
  }
  if (!sky_.Build(gl_, "sky", GlShaders::SKY, error)) return false;
  if (!quad_.Build(gl_, error)) return false;
  // The plainest and the commonest surface variants now, so a shader that
  // does not compile fails here; the others on first use.
  for (const unsigned key : {0u, SURFACE_LIT | (1u << SURFACE_FOG_SHIFT)}) {
    auto v = BuildSurface(gl_, key, error);
    if (!v) return false;
    surfaces_.emplace(key, std::move(v));
  }
  const GLuint k = sky_.Id();
  // Filled by position: the order must match the fields of SkyUniforms.
  ku_ = {gl_.GetUniformLocation(k, "uInvViewProj"), gl_.GetUniformLocation(k, "uEye"),
         gl_.GetUniformLocation(k, "uTop"),         gl_.GetUniformLocation(k, "uHorizon"),
         gl_.GetUniformLocation(k, "uBottom"),      gl_.GetUniformLocation(k, "uExponent")};

  // Targets and textures come before the two passes, which are handed references to them.
  targets_ = std::make_unique<GlTargets>(gl_);
  textures_ = std::make_unique<GlTextureCache>(gl_);
  ui_ = std::make_unique<GlUiPass>(gl_, quad_, *textures_, *targets_);
  particles_ = std::make_unique<GlParticlePass>(gl_, quad_, *textures_);
  // The core profile draws nothing without a vertex array bound, even when the shader reads no
  // attributes, as with the sky's triangle.
  gl_.GenVertexArrays(1, &emptyVao_);
  gl_.GenBuffers(1, &instanceBuffer_);
  ready_ = true;
  return true;
}

std::string GlRenderer::DeviceName() const {
  // Before Init there are no entry points to call, and GetString may return null, from which a
  // std::string must not be built. Both cases give an empty name.
  const auto* s = ready_ ? reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER)) : nullptr;
  return s ? s : "";
}

std::string GlRenderer::DeviceVersion() const {
  const auto* s = ready_ ? reinterpret_cast<const char*>(gl_.GetString(GL_VERSION)) : nullptr;
  return s ? s : "";
}

void GlRenderer::SetDrawableSize(int width, int height) {
  // At least one pixel each way, so a window reporting 0 x 0 still gives valid sizes for targets,
  // viewports and blits.
  drawableWidth_ = std::max(1, width);
  drawableHeight_ = std::max(1, height);
}

Engine::SystemId GlRenderer::Install(Engine& engine, int order) {
  // The system holds the renderer and the engine by reference, so both must outlive it. The world
  // is asked for anew each frame.
  return engine.AddSystem(
      FramePhase::Render, [this, &engine] { Render(engine.GetWorld()); }, order);
}

Engine::SystemId GlRenderer::Install(Engine& engine, const Platform& screen, int order) {
  // `screen` is held by reference like the engine and must live as long as the system does.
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
  // One sample, because ReadPixels cannot read a multisampled framebuffer. The quality level's
  // antialiasing still applies, through mainView_. An empty texture is the sign of failure that
  // Screenshot tests for.
  if (!ready_ || !targets_->Ensure(capture_, drawableWidth_, drawableHeight_, 1)) return out;
  RenderInto(world, capture_.fbo);
  out.Resize(drawableWidth_, drawableHeight_);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, capture_.fbo);
  // Rows must follow each other without padding. Three RGBA pixels are 12 bytes, which an
  // alignment of 8 set elsewhere would stretch to 16, past what the texture holds.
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
  // RenderInto marks a render texture as created after its first camera pass, so one that no
  // camera has drawn gives an empty result.
  if (!ready_ || !rt.IsCreated()) return out;
  const GlSurface& s = targets_->ForTexture(rt);
  out.Resize(s.width, s.height);
  // Reads the resolved framebuffer, not the one DrawFbo gives: RenderInto resolves right after
  // each camera that draws into a texture.
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  out.Touch();
  return out;
}

// Copies colour only, and leaves the read and draw bindings pointing at different framebuffers, so
// the caller binds its own again before drawing.
void GlRenderer::Present(GLuint from, int w, int h, GLuint to, int toW, int toH, bool linear) {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  gl_.BlitFramebuffer(0, 0, w, h, 0, 0, toW, toH, GL_COLOR_BUFFER_BIT, linear ? GL_LINEAR : GL_NEAREST);
}

void GlRenderer::RenderInto(const World& world, GLuint finalFbo) {
  if (!ready_) return;
  // The counters cover one call, so a Capture replaces the numbers of the frame before it.
  stats_ = {};
  // qualityRevision_ starts at the largest unsigned value so that the first frame applies the
  // level too; later frames do so only after a change.
  if (qualityRevision_ != QualitySettings::Revision()) {
    qualityRevision_ = QualitySettings::Revision();
    GlParticlePass::ApplyQualityLevel();
  }
  const UiSystem* uiSystem = UiSystem::CurrentOrNull();
  uiList_ = uiSystem ? &uiSystem->DrawList() : nullptr;
  // Uploaded once, ahead of the cameras, because both the world canvases in DrawSeeThrough and the
  // screen UI below draw from it.
  if (uiList_) ui_->Upload(*uiList_);
  const QualityLevel& q = QualitySettings::Current();
  const int W = drawableWidth_, H = drawableHeight_;
  const int samples = std::max(1, q.antiAliasing);
  // Rounded, not cut: 1366 wide at scale 0.75 is 1024.5 and becomes 1025. A tiny scale still
  // leaves one pixel.
  const int vw = std::max(1, static_cast<int>(std::lround(W * q.renderScale)));
  const int vh = std::max(1, static_cast<int>(std::lround(H * q.renderScale)));
  // With one sample and no scaling, the cameras draw straight into the final framebuffer and the
  // copy is saved.
  const bool direct = samples == 1 && vw == W && vh == H;
  if (!direct && !targets_->Ensure(mainView_, vw, vh, samples)) {
    LogError("renderer: cannot make the scaled/multisampled view; drawing directly");
  }
  const bool viaView = !direct && mainView_.fbo;
  const GLuint viewFbo = viaView ? mainView_.DrawFbo() : finalFbo;
  const int viewW = viaView ? vw : W, viewH = viaView ? vh : H;

  // Set again every frame, since the overlay step at the end of the last one turned depth testing
  // and culling off.
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // Our triangles wind clockwise seen from the front (left-handed world).
  gl_.FrontFace(GL_CW);

  std::vector<Camera*> onScreen;
  for (Camera* cam : Camera::AllCameras()) {
    if (&cam->GetSceneObject().GetWorld() != &world) continue;
    // Cameras with a texture draw at once and the others wait, so whatever shows a render texture
    // on screen finds this frame's image whichever camera comes first.
    if (const auto& rt = cam->TargetTexture()) {
      GlSurface& s = targets_->ForTexture(*rt);
      if (!s.fbo) continue;
      DrawCamera(*cam, world, s.DrawFbo(), s.width, s.height);
      // Resolving comes before the mark, because ReadPixels takes the mark to mean that the
      // resolved image is there.
      targets_->Resolve(s);
      rt->MarkCreated();
    } else {
      onScreen.push_back(cam);
    }
  }
  // Clearing is normally each camera's job. With none on screen, the previous picture would stay
  // under the UI.
  if (onScreen.empty()) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, viewFbo);
    gl_.Viewport(0, 0, viewW, viewH);
    // Clearing depth obeys the depth mask, which an earlier draw may have left off.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : onScreen) DrawCamera(*cam, world, viewFbo, viewW, viewH);

  if (viaView) {
    // GLES blits from a multisampled buffer only into one of the same
    // format, and a WebGL canvas without alpha is RGB: there it resolves first.
    if (mainView_.msaaFbo && vw == W && vh == H && !gl_.IsEs()) {
      // The sizes are equal here, as a multisampled blit demands, so one copy both resolves and
      // presents.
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
  // The list belongs to the UI system and may not outlive the frame, so the pointer is dropped.
  uiList_ = nullptr;
  if (overlay_) {
    gl_.Viewport(0, 0, W, H);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    overlay_(*this, W, H);
    // The hook may have bound a framebuffer of its own.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, finalFbo);
  }
}

void GlRenderer::DrawCamera(const Camera& camera, const World& world, GLuint fbo, int width, int height) {
  ++stats_.cameras;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  // The rectangle is in fractions of the target: (0.5, 0, 0.5, 1) on 1920 x 1080 gives x 960, y 0,
  // 960 wide and 1080 high. GL counts y from the bottom.
  const Vec4 r = camera.Rect();
  const int x = static_cast<int>(r.x * width), y = static_cast<int>(r.y * height);
  const int w = std::max(1, static_cast<int>(r.z * width)), h = std::max(1, static_cast<int>(r.w * height));
  gl_.Viewport(x, y, w, h);
  // Clear ignores the viewport, so only the scissor keeps it from wiping the parts other cameras
  // drew.
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(x, y, w, h);
  gl_.DepthMask(GL_TRUE);
  const Color bg = camera.BackgroundColor();
  gl_.ClearColor(bg.r, bg.g, bg.b, bg.a);
  switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
    // Skybox clears colour as well, so the background colour shows when no sky material is set.
    case CameraClearFlags::SolidColor: gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Depth: gl_.Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  // Left on, it would also cut the blit in Present down to this camera's rectangle.
  gl_.Disable(GL_SCISSOR_TEST);

  list_.Build(camera, &world);
  stats_.batches += static_cast<int>(list_.Batches().size());
  stats_.instances += list_.VisibleCount();
  stats_.culled += list_.CulledCount();
  stats_.blobShadows += static_cast<int>(list_.BlobShadows().size());
  // DrawSky uses the sky material without testing it, so this check is what guards it.
  const bool sky = camera.ClearFlags() == CameraClearFlags::Skybox && RenderSettings::Skybox();
  if (sky || !list_.Batches().empty() || !list_.BlobShadows().empty()) DrawSurfaces(camera, sky);
  DrawSeeThrough(camera);
  // ApplyState sets only blending and the depth mask, so the next camera counts on finding depth
  // testing and culling on.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Enable(GL_CULL_FACE);
  gl_.BindVertexArray(0);
}

void GlRenderer::DrawSurfaces(const Camera& camera, bool sky) {
  UploadInstances();
  SurfaceFrame& f = surfaceFrame_;
  f.viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  f.eye = camera.GetTransform().Position();
  const Light* sun = Light::Sun();
  // Without a sun the light is black; the direction only has to be a valid one.
  f.lightDir = sun ? sun->Direction() : Vec3::Down();
  f.lightColor = sun ? sun->Color() * sun->Intensity() : Color::Black();
  f.ambient = RenderSettings::AmbientLight();
  f.fogMode = RenderSettings::Fog() && QualitySettings::Current().fog ? static_cast<int>(RenderSettings::FogMode()) : 0;
  f.fogColor = RenderSettings::FogColor();
  f.fogStart = RenderSettings::FogStartDistance();
  f.fogEnd = RenderSettings::FogEndDistance();
  // A new stamp makes every variant stale, so each one takes this camera's uniforms the first time
  // it is used in the pass.
  ++cameraStamp_;
  // The quad program or the UI may have been bound since the last pass, so the first UseSurface
  // must bind again.
  surface_ = nullptr;
  gl_.ActiveTexture(GL_TEXTURE0);

  const auto& batches = list_.Batches();
  // Relies on the list holding its opaque batches first. With no transparent batch the split is
  // the batch count and the second DrawBatches does nothing.
  const size_t split = static_cast<size_t>(
      std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) { return b.transparent; }) - batches.begin());
  DrawBatches(camera, 0, split, 0);
  if (sky) DrawSky(camera);
  // UploadInstances puts the blobs right after the mesh instances, so their first index is the
  // instance count. They blend, so they need the opaque surfaces and the sky already drawn.
  DrawBlobs(static_cast<uint32_t>(list_.Instances().size()), static_cast<uint32_t>(list_.BlobShadows().size()));
  DrawBatches(camera, split, batches.size(), 0);
}

void GlRenderer::UseSurface(const MaterialState& s, bool blob, bool fogFree) {
  const SurfaceFrame& f = surfaceFrame_;
  // A lit, textured material under fog mode 2 gives 64 + 1 + 2 = 67. The frame's mode goes into
  // the key, so changing fog selects other programs and leaves the built ones alone.
  unsigned key = fogFree ? 0u : static_cast<unsigned>(std::clamp(f.fogMode, 0, 3)) << SURFACE_FOG_SHIFT;
  if (s.lit) key |= SURFACE_LIT;
  if (!s.texture.empty()) key |= SURFACE_TEXTURED;
  if (s.alphaTest) key |= SURFACE_ALPHA_TEST;
  if (s.premultiply) key |= SURFACE_PREMULTIPLY;
  if (blob) key |= SURFACE_BLOB;
  auto it = surfaces_.find(key);
  if (it == surfaces_.end()) {
    std::string error;
    auto built = BuildSurface(gl_, key, &error);
    if (!built) {
      if (!surfaceFailed_) LogError("renderer: " + error);
      surfaceFailed_ = true;
      // The plainest variant is stored under the key that failed, so the next lookup finds it and
      // the broken shader is not compiled again on each draw.
      built = BuildSurface(gl_, 0, nullptr);
    }
    it = surfaces_.emplace(key, std::move(built)).first;
  }
  SurfaceVariant& v = *it->second;
  if (surface_ != &v) v.program.Use();
  surface_ = &v;
  // A program keeps its uniform values while others are bound, so returning to a variant within
  // the same pass needs only Use.
  if (v.cameraStamp == cameraStamp_) return;
  v.cameraStamp = cameraStamp_;
  gl_.UniformMatrix4fv(v.viewProj, 1, GL_FALSE, f.viewProj.m);
  gl_.Uniform3f(v.eye, f.eye.x, f.eye.y, f.eye.z);
  gl_.Uniform3f(v.lightDir, f.lightDir.x, f.lightDir.y, f.lightDir.z);
  gl_.Uniform3f(v.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
  gl_.Uniform3f(v.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
  // Packed as start, end, density and mode.
  gl_.Uniform4f(v.fog, RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance(),
                RenderSettings::FogDensity(), static_cast<float>(f.fogMode));
  gl_.Uniform3f(v.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
  gl_.Uniform1i(v.texture, 0);
}

bool GlRenderer::SeesCanvas(const Camera& camera, const World& world, ObjectId canvas) const {
  // The list carries an id, not a pointer, as the canvas may be gone by now. The cast gives null
  // for a missing object and for one that is not a component.
  const auto* c = dynamic_cast<const Component*>(Object::Resolve(canvas));
  if (!c) return false;
  const SceneObject& o = c->GetSceneObject();
  // The & 31 keeps the shift within 32 bits. Layer 5 tests mask bit 32.
  return &o.GetWorld() == &world && (camera.CullingMask() & (1u << (o.Layer() & 31)));
}

// World-space canvases and particle systems, after the see-through meshes:
// by queue, then sorting order, then far to near.
void GlRenderer::DrawSeeThrough(const Camera& camera) {
  // `index` points into the UI's canvases or the particle groups, depending on `canvas`.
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
  // Stable, so on a full tie canvases stay ahead of particles and each kind keeps its list order.
  // Sorting order beats distance: order 0 is drawn before order 1 even when it is nearer.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });

  // Particle quads in drawing order, so a run of systems that look alike
  // is one call.
  std::vector<uint32_t> particleOrder;
  for (const Item& it : items)
    if (!it.canvas) particleOrder.push_back(it.index);
  particles_->Upload(particleOrder);

  const bool fog = RenderSettings::Fog() && QualitySettings::Current().fog;
  const Color fogColor = RenderSettings::FogColor();
  quad_.Begin(camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), eye,
              fog ? static_cast<float>(RenderSettings::FogMode()) : 0.f, fogColor);
  size_t drawn = 0;  // particle groups drawn so far, in upload order
  for (size_t i = 0; i < items.size();) {
    const Item& it = items[i];
    if (it.canvas) {
      const int calls = ui_->DrawWorldCanvas(*uiList_, uiList_->Canvases()[it.index]);
      stats_.uiDrawCalls += calls;
      stats_.drawCalls += calls;
      ++stats_.worldCanvases;
      ++i;
      continue;
    }
    // A canvas ends a run, since drawing past it would break the sorted order. Groups A, B of one
    // state, a canvas, then group C give Draw(0, 2), the canvas, Draw(2, 1).
    size_t run = 1;
    while (i + run < items.size() && !items[i + run].canvas && groups[items[i + run].index].SameState(groups[it.index]))
      ++run;
    const int calls = particles_->Draw(drawn, run, fogColor);
    stats_.particleDrawCalls += calls;
    stats_.drawCalls += calls;
    drawn += run;
    i += run;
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
  // A material without the property gets 1, and values below 0.05, negatives included, are raised
  // to it.
  const float e = sky->HasProperty("_Exponent") ? std::max(sky->GetFloat("_Exponent"), 0.05f) : 1.f;
  gl_.Uniform1f(ku_.exponent, e);
  // On the far plane, where the depth was cleared to: only what no opaque
  // surface covers passes the test.
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Disable(GL_CULL_FACE);  // the full-screen triangle winds the other way
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_BLEND);
  gl_.BindVertexArray(emptyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  gl_.Enable(GL_CULL_FACE);
  gl_.DepthMask(GL_TRUE);
  surface_ = nullptr;  // the sky's program is bound now
}

void GlRenderer::UploadInstances() {
  instanceData_.clear();
  instanceData_.reserve((list_.Instances().size() + list_.BlobShadows().size()) * FLOATS_PER_INSTANCE);
  for (const DrawInstance& i : list_.Instances()) PushInstance(instanceData_, i.model, i.color);
  for (const BlobShadow& b : list_.BlobShadows()) {
    // A blob of size 2 is scaled by 2 / 10 = 0.2, making the 10 m plane 2 m wide.
    const float s = b.size / PLANE_SIZE;
    PushInstance(instanceData_, Mat4::TRS(b.position, Quat::Identity(), {s, 1.f, s}), BLOB_COLOR);
  }
  const size_t bytes = instanceData_.size() * sizeof(float);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    // At least doubles, so a slowly growing scene seldom reallocates: 1000 bytes asked for 1100
    // become 2000, asked for 5000 become 5000.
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
  // GL 3.3 and GLES 3.0 have no base instance for draws, so the attribute pointers are moved
  // instead. Instance 3 starts at byte 348, its colour at 412 and its normal matrix at 428. The
  // pointers are stored in the bound vertex array, so the mesh's must be bound first.
  const uintptr_t base = static_cast<uintptr_t>(first) * INSTANCE_STRIDE;
  for (int i = 0; i < 4; ++i)
    gl_.VertexAttribPointer(GlShaders::MODEL0 + i, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                            reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
  gl_.VertexAttribPointer(GlShaders::COLOR, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
  for (int i = 0; i < 3; ++i)
    gl_.VertexAttribPointer(GlShaders::NORMAL_MATRIX0 + i, 3, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                            reinterpret_cast<const void*>(base + (20 + 3 * i) * sizeof(float)));
}

// Linear fog is nothing up to where it starts (below where it ends, when it
// ends first): a surface wholly nearer than that is drawn without the fog
// step, which gives every pixel the same colour for less work per pixel.
bool GlRenderer::FogFree(const DrawInstance& instance) const {
  const SurfaceFrame& f = surfaceFrame_;
  // Mode 0 makes every instance fog-free; modes other than linear make none so, as they have no
  // distance below which fog is absent.
  if (f.fogMode != 1) return f.fogMode == 0;
  // With fog from 20 to 100, a reach of 19.9 becomes 19.93 and skips fog, while 19.98 becomes
  // 20.01 and does not.
  const float clear = f.fogEnd > f.fogStart ? f.fogStart : f.fogEnd;
  // A margin for the rounding of the positions a pixel interpolates.
  return instance.reach * 1.001f + 0.01f < clear;
}

void GlRenderer::ApplyState(const MaterialState& s, bool blob, bool fogFree) {
  // Must come first: the cutoff below is written to the program bound here, through surface_.
  UseSurface(s, blob, fogFree);
  if (s.Blends()) {
    gl_.Enable(GL_BLEND);
    // Alpha has factors of its own so that the target gathers coverage whatever the colour blend:
    // 0.55 over 0.5 gives 0.55 + 0.5 x 0.45 = 0.775.
    gl_.BlendFuncSeparate(ToGl(s.src), ToGl(s.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    gl_.Disable(GL_BLEND);
  }
  gl_.DepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
  if (s.alphaTest) gl_.Uniform1f(surface_->cutoff, s.cutoff);
  if (s.texture.empty()) return;
  const GLuint tex = textures_->Asset(s.texture, true);
  // The variant samples a texture in any case; white leaves the material's colour unchanged when
  // the asset has no GL texture.
  gl_.BindTexture(GL_TEXTURE_2D, tex ? tex : textures_->White());
}

void GlRenderer::DrawBatches(const Camera&, size_t from, size_t to, uint32_t instanceBase) {
  const auto& batches = list_.Batches();
  const auto& instances = list_.Instances();
  for (size_t i = from; i < to; ++i) {
    const DrawBatch& b = batches[i];
    // Fetched before the vertex array is bound below, because building a mesh ends with vertex
    // array 0 bound.
    const GlMesh& m = MeshFor(*b.mesh);
    // In runs of instances that fog touches or not, in the batch's order.
    const uint32_t end = b.first + b.count;
    // A batch of five whose first three instances are fog-free takes two draws, of 3 and 2.
    // Gathering all the fog-free ones instead would upset the back-to-front order of transparent
    // batches.
    for (uint32_t at = b.first; at < end;) {
      const bool fogFree = FogFree(instances[at]);
      uint32_t next = at + 1;
      while (next < end && FogFree(instances[next]) == fogFree) ++next;
      ApplyState(b.state, false, fogFree);
      gl_.BindVertexArray(m.vao);
      BindInstances(instanceBase + at);
      gl_.DrawElementsInstanced(GL_TRIANGLES, m.indices, m.indexType, nullptr, static_cast<GLsizei>(next - at));
      ++stats_.drawCalls;
      stats_.triangles += m.indices / 3 * static_cast<int>(next - at);
      at = next;
    }
  }
}

void GlRenderer::DrawBlobs(uint32_t first, uint32_t count) {
  if (count == 0) return;
  const GlMesh& m = MeshFor(*Mesh::Primitive(PrimitiveType::Plane));
  MaterialState s;
  s.src = BlendFactor::SrcAlpha;
  s.dst = BlendFactor::OneMinusSrcAlpha;
  // Blobs still test depth but write none, so overlapping ones blend and later surfaces are not
  // hidden by them.
  s.zWrite = false;
  s.lit = false;
  ApplyState(s, true);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  // Pulls the blobs slightly towards the camera, so they do not flicker against the ground they
  // lie on.
  gl_.PolygonOffset(-1.f, -1.f);
  gl_.BindVertexArray(m.vao);
  BindInstances(first);
  gl_.DrawElementsInstanced(GL_TRIANGLES, m.indices, m.indexType, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

// Uploads a mesh the first time its instance id is seen and keeps it until the destructor; later
// changes to its data are not looked at. The reference stays valid as more meshes are added,
// because an unordered_map does not move its elements.
const GlRenderer::GlMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  auto it = meshes_.find(mesh.InstanceId());
  if (it != meshes_.end()) return it->second;
  const MeshData& d = mesh.Data();
  // Indexed, so the corners two triangles share are shaded once.
  const IndexedMesh indexed = IndexedMesh::Of(d);
  std::vector<float> v;
  v.reserve(indexed.vertices.size() * FLOATS_PER_VERTEX);
  for (const uint32_t i : indexed.vertices) {
    const Vec3 p = d.positions[i], n = d.normals[i];
    // Texture coordinates may be missing and become (0, 0); positions and normals must exist for
    // every vertex.
    const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{};
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  GlMesh m;
  m.indices = static_cast<GLsizei>(indexed.indices.size());
  gl_.GenVertexArrays(1, &m.vao);
  gl_.BindVertexArray(m.vao);
  gl_.GenBuffers(1, &m.vbo);
  gl_.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  gl_.GenBuffers(1, &m.ebo);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);  // kept by the vertex array
  // Up to 65535 vertices the highest index is 65534, so it fits 16 bits and leaves 0xFFFF free,
  // which WebGL2 always reads as a primitive restart.
  if (indexed.vertices.size() <= 0xFFFF) {
    const std::vector<uint16_t> shortIndices(indexed.indices.begin(), indexed.indices.end());
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                   shortIndices.data(), GL_STATIC_DRAW);
  } else {
    m.indexType = GL_UNSIGNED_INT;
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(uint32_t)),
                   indexed.indices.data(), GL_STATIC_DRAW);
  }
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
  // Model matrix, colour and normal matrix: locations 3 to 10, per instance.
  for (int i = GlShaders::MODEL0; i <= GlShaders::NORMAL_MATRIX0 + 2; ++i) {
    gl_.EnableVertexAttribArray(i);
    // The divisor moves the attribute on once per instance, not per vertex. The vertex array
    // remembers it, so BindInstances only has to set pointers.
    gl_.VertexAttribDivisor(i, 1);
  }
  // Unbound so that a later element buffer binding does not replace this mesh's own.
  gl_.BindVertexArray(0);
  return meshes_.emplace(mesh.InstanceId(), m).first->second;
}

}  // namespace ml
