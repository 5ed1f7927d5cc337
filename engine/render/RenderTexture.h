#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace ml {

enum class RenderTextureFormat { ARGB32, Default = ARGB32 };

// An off-screen colour (+ depth) target a camera can render into and the UI
// can show. Plain data: the GL backend makes and keeps its GPU objects
// (keyed by InstanceId) and remakes them when Revision() changes.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24,
                                               RenderTextureFormat format = RenderTextureFormat::ARGB32);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changing the size releases the GPU copy; the next render remakes it.
  void SetSize(int width, int height);
  int DepthBits() const { return depthBits_; }
  RenderTextureFormat Format() const { return format_; }
  // MSAA samples (1 = none).
  int AntiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(int samples);

  // Whether a camera has drawn into it since it was made or resized.
  bool IsCreated() const { return created_; }
  void MarkCreated() { created_ = true; }
  void Release();

  uint64_t InstanceId() const { return instanceId_; }
  uint64_t Revision() const { return revision_; }

 private:
  std::string name_;
  int width_;
  int height_;
  int depthBits_;
  RenderTextureFormat format_;
  int antiAliasing_ = 1;
  bool created_ = false;
  uint64_t instanceId_;
  uint64_t revision_ = 0;
};

}  // namespace ml
