/*
 * Turns the active renderers into draw batches for one camera. Build filters and culls them, gives
 * each material slot that shows an instance and a group of equal mesh, queue and state, sorts
 * opaque and transparent items by different rules, and then copies the instances in that order so
 * that each batch is a contiguous range. The lists are members cleared at the start of each Build,
 * so results hold until the next one.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"

namespace ml {
namespace {

// The stored float is cut to an integer; codes outside 0 to 10 fall back to One.
BlendFactor ToFactor(float code) {
  const int c = static_cast<int>(code);
  return c >= 0 && c <= 10 ? static_cast<BlendFactor>(c) : BlendFactor::One;
}

struct PairHash {
  size_t operator()(const std::pair<const void*, const void*>& p) const {
    const auto a = reinterpret_cast<uintptr_t>(p.first), b = reinterpret_cast<uintptr_t>(p.second);
    // Multiplying one pointer before the XOR makes the hash depend on which of the two comes
    // first.
    return std::hash<uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
  }
};

constexpr float BLOB_LIFT = 0.02f;  // above the ground, against z-fighting
// Discs reach a little past the object so the shadow shows around it.
constexpr float BLOB_SPREAD = 1.6f;

}  // namespace

MaterialState MaterialState::Of(const Material& m) {
  MaterialState s;
  if (m.HasProperty("_SrcBlend")) s.src = ToFactor(m.GetFloat("_SrcBlend"));
  if (m.HasProperty("_DstBlend")) s.dst = ToFactor(m.GetFloat("_DstBlend"));
  const ShaderInfo& shader = Shader::Find(m.ShaderName());
  // Shaders without the blend properties blend by their queue.
  if (!m.HasProperty("_SrcBlend") && shader.renderQueue > RenderQueue::GEOMETRY_LAST) {
    s.src = BlendFactor::SrcAlpha;
    s.dst = BlendFactor::OneMinusSrcAlpha;
  }
  // The default depends on src and dst, so this must follow the blend set-up: blending materials
  // leave depth alone unless "_ZWrite" says otherwise.
  s.zWrite = m.HasProperty("_ZWrite") ? m.GetFloat("_ZWrite") != 0.f : !s.Blends();
  s.alphaTest = m.IsKeywordEnabled("_ALPHATEST_ON");
  s.premultiply = m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  s.cutoff = m.HasProperty("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f;
  s.lit = shader.lit;
  s.texture = m.MainTexture();
  return s;
}

bool MaterialState::DrawsNothingAt(float alpha) const {
  // A depth write would leave a trace even at alpha 0. With SrcAlpha and OneMinusSrcAlpha the
  // result is 0 × colour + 1 × target, so the pixel stays as it was.
  if (alpha > 0.f || zWrite || !Blends()) return false;
  const bool sourceVanishes =
      src == BlendFactor::SrcAlpha || src == BlendFactor::Zero || (src == BlendFactor::One && premultiply);
  const bool targetKept = dst == BlendFactor::OneMinusSrcAlpha || dst == BlendFactor::One;
  return sourceVanishes && targetKept;
}

void RenderList::Build(const Camera& camera, const World* world) {
  scratch_.clear();
  opaque_.clear();
  transparent_.clear();
  groups_.clear();
  blobs_.clear();
  culled_ = 0;

  const Vec3 eye = camera.GetTransform().Position();
  const Frustum frustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  const bool blobsOn = QualitySettings::Current().blobShadows;
  const uint32_t mask = camera.CullingMask();
  static const Material missing = [] {
    Material m;
    m.SetColor(MISSING_MATERIAL_COLOR);
    return m;
  }();

  // Remembers the group of each mesh and material pair, so state is worked out once per pair.
  // Different materials of equal state and queue still share a group, since the main colour
  // travels with the instance.
  std::unordered_map<std::pair<const void*, const void*>, uint32_t, PairHash> groupOf;
  auto findGroup = [&](const Mesh* mesh, const Material& mat) -> uint32_t {
    const auto key = std::make_pair(static_cast<const void*>(mesh), static_cast<const void*>(&mat));
    if (auto it = groupOf.find(key); it != groupOf.end()) return it->second;
    DrawBatch g{mesh, MaterialState::Of(mat), mat.RenderQueue(), false, 0, 0};
    g.transparent = g.queue > RenderQueue::GEOMETRY_LAST;
    uint32_t index = 0;
    while (index < groups_.size() &&
           !(groups_[index].mesh == g.mesh && groups_[index].queue == g.queue && groups_[index].state == g.state))
      ++index;
    if (index == groups_.size()) groups_.push_back(std::move(g));
    groupOf.emplace(key, index);
    return index;
  };

  for (Renderer* r : Renderer::ActiveRenderers()) {
    const Mesh* mesh = r->DrawMesh();
    if (!mesh) continue;
    const SceneObject& obj = r->GetSceneObject();
    if (world && &obj.GetWorld() != world) continue;
    // The & 31 keeps the shift within 32 bits: layer 33 tests bit 1.
    if (!(mask & (1u << (obj.Layer() & 31)))) continue;
    const Mat4& model = r->GetTransform().LocalToWorldMatrix();
    const Bounds wb = mesh->GetBounds().Transformed(model);
    if (!frustum.Intersects(wb)) {
      ++culled_;
      continue;
    }
    const float distance = Vec3::Distance(eye, wb.center);
    // Upper limit for the distance to any corner of the bounds: a unit box 10 away gives about
    // 10.87.
    const float reach = distance + wb.extents.Magnitude();
    const auto& slots = r->SharedMaterials();
    const size_t slotCount = std::max<size_t>(1, slots.size());
    for (size_t i = 0; i < slotCount; ++i) {
      const Material& mat = i < slots.size() && slots[i] ? *slots[i] : missing;
      const uint32_t g = findGroup(mesh, mat);
      // A landed pile's flash, say: it stays on, at alpha 0, for good.
      if (groups_[g].state.DrawsNothingAt(mat.Color().a)) continue;
      // Taken before the push below, so the size is the index the new instance will get.
      const Item item{g, distance, static_cast<uint32_t>(scratch_.size())};
      scratch_.push_back({model, mat.Color(), distance, reach});
      (groups_[g].transparent ? transparent_ : opaque_).push_back(item);
    }
    if (blobsOn && r->CastsBlobShadow()) {
      // An explicit size wins. Otherwise a unit box gets 2 × 1.6 × 0.5 = 1.6 across.
      const float size =
          r->BlobShadowSize() > 0 ? r->BlobShadowSize() : 2.f * BLOB_SPREAD * std::max(wb.extents.x, wb.extents.z);
      const Vec3 min = wb.Min();
      blobs_.push_back({{wb.center.x, min.y + BLOB_LIFT, wb.center.z}, size, distance});
    }
  }

  // Opaque: group by batch, nearest batch first, front to back inside.
  std::vector<float> nearest(groups_.size(), Mathf::POSITIVE_INFINITY);
  for (const Item& it : opaque_) nearest[it.group] = std::min(nearest[it.group], it.distance);
  std::sort(opaque_.begin(), opaque_.end(), [&](const Item& a, const Item& b) {
    const DrawBatch &ga = groups_[a.group], &gb = groups_[b.group];
    if (ga.queue != gb.queue) return ga.queue < gb.queue;
    if (a.group != b.group) {
      // Comparing the group's nearest distance, then its index, keeps equal distances from
      // interleaving two groups, which would split their batches.
      if (nearest[a.group] != nearest[b.group]) return nearest[a.group] < nearest[b.group];
      return a.group < b.group;
    }
    return a.distance < b.distance;
  });
  // Transparent: strictly by queue, then back to front.
  std::stable_sort(transparent_.begin(), transparent_.end(), [&](const Item& a, const Item& b) {
    const int qa = groups_[a.group].queue, qb = groups_[b.group].queue;
    if (qa != qb) return qa < qb;
    // Equal distances keep the order of collection, so slots of one renderer in the same queue
    // draw in slot order.
    return a.distance > b.distance;
  });

  instances_.clear();
  batches_.clear();
  instances_.reserve(scratch_.size());
  // Groups are unique per mesh, queue and state, so a run of one group is
  // exactly a run that can share a draw call.
  uint32_t lastGroup = UINT32_MAX;
  auto emit = [&](const std::vector<Item>& items) {
    for (const Item& it : items) {
      // Transparent groups can recur: items in order A, B, A make three batches, because merging
      // them would break the back-to-front order.
      if (it.group != lastGroup || batches_.empty()) {
        DrawBatch b = groups_[it.group];
        b.first = static_cast<uint32_t>(instances_.size());
        b.count = 0;
        batches_.push_back(std::move(b));
        lastGroup = it.group;
      }
      instances_.push_back(scratch_[it.instance]);
      ++batches_.back().count;
    }
  };
  emit(opaque_);
  lastGroup = UINT32_MAX;
  emit(transparent_);
  std::sort(blobs_.begin(), blobs_.end(),
            [](const BlobShadow& a, const BlobShadow& b) { return a.distance > b.distance; });
}

// All blobs count as one call: 12 batches with blobs and sky give 14.
int RenderList::DrawCallEstimate(bool withSky) const {
  return static_cast<int>(batches_.size()) + (blobs_.empty() ? 0 : 1) + (withSky ? 1 : 0);
}

}  // namespace ml
