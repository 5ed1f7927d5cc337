#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace ml {

class Camera;
class Material;
class Mesh;
class World;

// Blend factor codes as materials store them in "_SrcBlend"/"_DstBlend".
enum class BlendFactor : uint8_t {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

// The part of a material that needs its own draw call: blending, depth
// writes, alpha test, lighting and texture. The main colour is not in it:
// it travels per instance, so objects that differ only by colour batch.
struct MaterialState {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::Zero;
  bool zWrite = true;
  bool alphaTest = false;
  bool premultiply = false;
  bool lit = true;
  float cutoff = 0.5f;
  std::string texture;

  static MaterialState Of(const Material& m);
  bool Blends() const { return !(src == BlendFactor::One && dst == BlendFactor::Zero); }
  // True when a surface of this colour alpha leaves the target as it was:
  // faded out to nothing, blended by its alpha, writing no depth.
  bool DrawsNothingAt(float alpha) const;
  bool operator==(const MaterialState&) const = default;
};

struct DrawInstance {
  Mat4 model;
  Color color;
  float distance = 0;  // from the camera to the bounds centre
  float reach = 0;     // from the camera to beyond the farthest point of the bounds
};

// Consecutive instances drawn with one call.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  MaterialState state;
  int queue = 0;
  bool transparent = false;
  uint32_t first = 0;
  uint32_t count = 0;
};

struct BlobShadow {
  Vec3 position;   // centre on the ground
  float size = 1;  // diameter
  float distance = 0;
};

// What one camera sees this frame, sorted and batched, independent of any
// graphics API: renderers of the world on the camera's layers inside its
// view frustum (up to the far clip plane), by render queue; queues up to
// 2500 as opaque batches of one mesh and material state each, nearest batch
// first and front to back inside; later queues back to front, merging only
// neighbours that share mesh and state. Blended surfaces faded out to nothing
// are left out. Blob shadows are listed when the quality level allows them.
class RenderList {
 public:
  void Build(const Camera& camera, const World* world);

  const std::vector<DrawInstance>& Instances() const { return instances_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<BlobShadow>& BlobShadows() const { return blobs_; }
  int VisibleCount() const { return static_cast<int>(instances_.size()); }
  int CulledCount() const { return culled_; }
  // Sky, batches and one call for all blob shadows.
  int DrawCallEstimate(bool withSky) const;

  // A missing material draws in this colour, plainly wrong on purpose.
  static constexpr Color MISSING_MATERIAL_COLOR{1.f, 0.f, 1.f, 1.f};

 private:
  struct Item {
    uint32_t group;
    float distance;
    uint32_t instance;
  };
  std::vector<DrawInstance> scratch_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  std::vector<DrawBatch> groups_;
  std::vector<DrawInstance> instances_;
  std::vector<DrawBatch> batches_;
  std::vector<BlobShadow> blobs_;
  int culled_ = 0;
};

}  // namespace ml
