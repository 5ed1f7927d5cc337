#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlQuadProgram.h"
#include "engine/render/gl/GlTargets.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"

namespace ml {

class Platform;

class Camera;
class Mesh;
class RenderTexture;
class UiDrawList;
class World;

struct GlFrameStats {
  int drawCalls = 0;
  int batches = 0;
  int instances = 0;
  int triangles = 0;  // of the meshes drawn, over all cameras
  int culled = 0;
  int blobShadows = 0;
  int cameras = 0;
  int uiDrawCalls = 0;        // of drawCalls: screen and world canvases
  int particleDrawCalls = 0;  // of drawCalls
  int particles = 0;          // particles drawn, over all cameras
  int worldCanvases = 0;
};

// Draws the scene data of a world with OpenGL 3.3 core, GLES 3.0 or WebGL2:
// for every enabled camera by depth, into its render texture or the main
// view, opaque batches front to back, the gradient sky behind them, blob
// shadows, then transparent batches back to front, all instanced per mesh
// and material state, then world-space canvases and particle systems back to
// front. Each pixel is shaded about once by an opaque surface or the sky. The
// main view is drawn at the quality level's render scale and MSAA, then
// scaled to the drawable; the screen-space UI of the current UI system goes
// over it at full resolution, and the overlay hook last. Needs a current GL
// context from Init on.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Loads GL and builds the programs; false with the reason in `error`.
  bool Init(GlApi::Loader loader, std::string* error);
  bool IsReady() const { return ready_; }
  const GlApi& Api() const { return gl_; }
  // GL_RENDERER and GL_VERSION of the context.
  std::string DeviceName() const;
  std::string DeviceVersion() const;

  // Pixel size of the window's framebuffer.
  void SetDrawableSize(int width, int height);
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }

  // One frame of `world` into the default framebuffer (the window).
  void Render(const World& world);
  // The same frame drawn off-screen at the drawable size and read back.
  Texture2D Capture(const World& world);
  // Capture written as a PNG; the error names the file.
  bool Screenshot(const World& world, const std::filesystem::path& path, std::string* error);
  // What a camera last drew into `rt` (empty if nothing yet).
  Texture2D ReadPixels(const RenderTexture& rt);
  // The GL texture of a render texture, for the UI to sample.
  GLuint TextureOf(const RenderTexture& rt) const { return targets_->TextureOf(rt); }

  // Drawn after the 3D view and the UI into the final target, at full
  // resolution, with depth off and viewport set to (0, 0, width, height).
  using Overlay = std::function<void(GlRenderer&, int width, int height)>;
  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

  const GlFrameStats& LastFrame() const { return stats_; }

  // Adds the renderer to the engine's render phase (drawing the engine's
  // world each frame); returns the system id.
  Engine::SystemId Install(Engine& engine, int order = 0);
  // The same, drawing at the size of `screen`, read just before each frame
  // is drawn (windows and canvases resize between frames).
  Engine::SystemId Install(Engine& engine, const Platform& screen, int order = 0);

 private:
  struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indices = 0;  // three per triangle
    GLenum indexType = GL_UNSIGNED_SHORT;
  };
  void RenderInto(const World& world, GLuint finalFbo);
  void DrawCamera(const Camera& camera, const World& world, GLuint fbo, int width, int height);
  void DrawSurfaces(const Camera& camera, bool sky);
  void DrawSeeThrough(const Camera& camera);
  bool SeesCanvas(const Camera& camera, const World& world, ObjectId canvas) const;
  void DrawSky(const Camera& camera);
  // The surface program variant for a material state (fog and blob from
  // the frame), built on first use and bound with the camera's uniforms.
  void UseSurface(const MaterialState& s, bool blob, bool fogFree);
  void DrawBatches(const Camera& camera, size_t from, size_t to, uint32_t instanceBase);
  void DrawBlobs(uint32_t first, uint32_t count);
  void ApplyState(const MaterialState& s, bool blob = false, bool fogFree = false);
  bool FogFree(const DrawInstance& instance) const;
  void BindInstances(uint32_t first);
  const GlMesh& MeshFor(const Mesh& mesh);
  void UploadInstances();
  void Present(GLuint from, int w, int h, GLuint to, int toW, int toH, bool linear);

  GlApi gl_;
  bool ready_ = false;
  std::unique_ptr<GlTargets> targets_;
  std::unique_ptr<GlTextureCache> textures_;
  GlQuadProgram quad_;
  std::unique_ptr<GlUiPass> ui_;
  std::unique_ptr<GlParticlePass> particles_;
  const UiDrawList* uiList_ = nullptr;  // this frame's, while rendering
  unsigned qualityRevision_ = ~0u;
  struct SurfaceVariant {
    GlProgram program;
    GLint viewProj = -1, eye = -1, lightDir = -1, lightColor = -1, ambient = -1, cutoff = -1, texture = -1, fog = -1,
          fogColor = -1;
    unsigned cameraStamp = 0;  // the camera pass its view uniforms were set for
  };
  // Camera uniforms every surface variant takes, set once per pass and variant.
  struct SurfaceFrame {
    Mat4 viewProj;
    Vec3 eye, lightDir;
    Color lightColor, ambient, fogColor;
    int fogMode = 0;
    float fogStart = 0, fogEnd = 0;
  };
  static std::unique_ptr<SurfaceVariant> BuildSurface(const GlApi& gl, unsigned key, std::string* error);
  std::unordered_map<unsigned, std::unique_ptr<SurfaceVariant>> surfaces_;
  SurfaceVariant* surface_ = nullptr;  // bound now
  SurfaceFrame surfaceFrame_;
  unsigned cameraStamp_ = 0;
  bool surfaceFailed_ = false;  // a variant did not build: said once
  GlProgram sky_;
  struct SkyUniforms {
    GLint invViewProj, eye, top, horizon, bottom, exponent;
  } ku_{};
  GLuint emptyVao_ = 0;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  std::unordered_map<uint64_t, GlMesh> meshes_;
  std::vector<float> instanceData_;
  RenderList list_;
  GlSurface mainView_;
  GlSurface scaled_;
  GlSurface capture_;
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
  Overlay overlay_;
  GlFrameStats stats_;
};

}  // namespace ml
