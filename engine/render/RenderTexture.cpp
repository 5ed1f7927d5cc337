#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace ml {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
// Keeps a bad size from reaching the GPU (0 or negative sizes are invalid
// targets; 8192 is beyond what phones allocate).
constexpr int MAX_SIZE = 8192;
int ClampSize(int s) { return std::clamp(s, 1, MAX_SIZE); }
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : width_(ClampSize(width)),
      height_(ClampSize(height)),
      depthBits_(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)),
      format_(format),
      instanceId_(g_nextTextureId++) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, RenderTextureFormat format) {
  return std::make_shared<RenderTexture>(width, height, depthBits, format);
}

void RenderTexture::SetSize(int width, int height) {
  width = ClampSize(width);
  height = ClampSize(height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Release();
}

void RenderTexture::SetAntiAliasing(int samples) {
  // Only 1, 2, 4 and 8 are valid sample counts.
  int s = 1;
  while (s * 2 <= std::clamp(samples, 1, 8)) s *= 2;
  if (s == antiAliasing_) return;
  antiAliasing_ = s;
  Release();
}

void RenderTexture::Release() {
  created_ = false;
  ++revision_;
}

}  // namespace ml
