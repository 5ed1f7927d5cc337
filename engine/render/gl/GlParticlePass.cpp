/*
 * Turns live particle systems into sorted, textured quads and draws them in batches. Build gathers
 * the systems the camera may show, trims them to the budget, and appends four vertices per
 * particle to vertices_, with one Group per system that reaches into the view. The caller merges
 * those groups with its other see-through things and passes the resulting order to Upload, which
 * copies the quads into that order and sends them to the GPU. Draw then covers a run of
 * neighbouring groups with one call. The three must run in that sequence, since each reads what
 * the one before left in the vectors.
 */
#include "engine/render/gl/GlParticlePass.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderList.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlBlend.h"
#include "engine/render/gl/GlQuadProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace ml {

// GlQuadBuffer reads the position from byte 0 of a vertex, so position has to stay the first field
// of ParticleVertex.
GlParticlePass::GlParticlePass(const GlApi& gl, const GlQuadProgram& program, GlTextureCache& textures)
    : gl_(gl),
      program_(program),
      textures_(textures),
      buffer_(gl, {3, sizeof(ParticleVertex), offsetof(ParticleVertex, uv), offsetof(ParticleVertex, color)}) {}

void GlParticlePass::ApplyQualityLevel() {
  ParticleSystem::SetBudgetMultiplier(QualitySettings::Current().particleEmission);
}

void GlParticlePass::Collect(const Camera& camera) {
  sources_.clear();
  const AnimationSystem* anim = AnimationSystem::CurrentOrNull();
  if (!anim) return;
  const uint32_t mask = camera.CullingMask();
  const World& world = camera.GetSceneObject().GetWorld();
  for (const Ref<ParticleSystem>& ref : anim->ParticleSystems()) {
    const ParticleSystem* ps = ref.Get();
    // An empty system must not get in here, as Build counts on at least one particle per source
    // when it divides the budget.
    if (!ps || ps->ParticleCount() == 0 || ps->IsResting() || !ps->IsActiveAndEnabled()) continue;
    const SceneObject& o = ps->GetSceneObject();
    // The mask has 32 bits, so the layer is wrapped to 0..31 to keep the shift defined; layer 33
    // would test bit 1.
    if (&o.GetWorld() != &world || !(mask & (1u << (o.Layer() & 31)))) continue;
    const auto* r = o.GetComponent<ParticleSystemRenderer>();
    if (r && r->IsEnabled()) sources_.push_back({ps, r});
  }
}

void GlParticlePass::Sort(const ParticleSystemRenderer& style, const BillboardView& view) {
  switch (style.sortMode) {
    case ParticleSortMode::None: return;
    case ParticleSortMode::Distance: {
      // Depth is measured along the view direction, not as straight distance, and the farthest
      // comes first so that nearer particles blend over it.
      auto depth = [&](const ParticleDrawData& d) { return Vec3::Dot(d.position - view.eye, view.forward); };
      std::sort(scratch_.begin(), scratch_.end(),
                [&](const ParticleDrawData& a, const ParticleDrawData& b) { return depth(a) > depth(b); });
      return;
    }
    // What is drawn last is in front.
    case ParticleSortMode::OldestInFront:
      // The stable sort keeps particles of equal age in the same order from frame to frame, so
      // they do not swap places.
      std::stable_sort(scratch_.begin(), scratch_.end(), [](const ParticleDrawData& a, const ParticleDrawData& b) {
        return a.normalizedAge < b.normalizedAge;
      });
      return;
    case ParticleSortMode::YoungestInFront:
      std::stable_sort(scratch_.begin(), scratch_.end(), [](const ParticleDrawData& a, const ParticleDrawData& b) {
        return a.normalizedAge > b.normalizedAge;
      });
      return;
  }
}

void GlParticlePass::Build(const Camera& camera, int budget) {
  groups_.clear();
  vertices_.clear();
  particles_ = 0;
  Collect(camera);
  if (sources_.empty()) return;
  long total = 0;
  for (const Source& s : sources_) total += s.system->ParticleCount();
  // With 4000 particles and a budget of 1000 the share is 0.25. A system of 10 then keeps 2,
  // because the product is cut down to a whole number; the sum thus stays within the budget, and a
  // system of 3 drops out.
  const double share = total > budget ? static_cast<double>(std::max(0, budget)) / total : 1.0;

  const BillboardView view = BillboardView::Of(camera);
  const Frustum frustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  for (const Source& s : sources_) {
    scratch_.clear();
    s.system->CollectDrawData(scratch_);
    // The cut has to come before Sort, which would otherwise decide which particles are lost.
    const size_t keep = std::min(scratch_.size(), static_cast<size_t>(scratch_.size() * share));
    scratch_.resize(keep);  // the oldest stay, so a capped effect does not flicker
    if (scratch_.empty()) continue;
    Sort(*s.renderer, view);

    Group g;
    g.distance = Vec3::Distance(view.eye, s.system->GetTransform().Position());
    g.sortingOrder = s.renderer->sortingOrder;
    g.queue = RenderQueue::TRANSPARENT;
    g.firstQuad = static_cast<uint32_t>(vertices_.size() / 4);
    Color tint = Color::White();
    if (const Material* m = s.renderer->material.get()) {
      const MaterialState st = MaterialState::Of(*m);
      // Particles always blend; an opaque material set-up means normal alpha.
      if (st.Blends()) {
        g.src = ToGl(st.src);
        g.dst = ToGl(st.dst);
      }
      g.queue = m->RenderQueue();
      tint = m->Color();
      if (!st.texture.empty()) g.texture = textures_.Asset(st.texture, false);
    }
    g.additive = g.dst == GL_ONE;
    // Quads are appended first and tested afterwards, because the view test needs their real
    // corners; a system out of view is rolled back to this mark.
    const size_t from = vertices_.size();
    for (const ParticleDrawData& d : scratch_) ParticleBillboards::Append(d, *s.renderer, view, tint, vertices_);
    if (!InView(frustum, from)) {
      vertices_.resize(from);
      continue;
    }
    g.quadCount = static_cast<uint32_t>(vertices_.size() / 4) - g.firstQuad;
    particles_ += static_cast<int>(g.quadCount);
    if (g.quadCount) groups_.push_back(g);
  }
}

bool GlParticlePass::InView(const Frustum& frustum, size_t fromVertex) const {
  if (fromVertex >= vertices_.size()) return false;
  // The box starts as a point on the first corner and not at the origin, which would stretch it.
  Bounds b{vertices_[fromVertex].position, {}};
  for (size_t i = fromVertex + 1; i < vertices_.size(); ++i) b.Encapsulate(vertices_[i].position);
  return frustum.Intersects(b);
}

void GlParticlePass::Upload(const std::vector<uint32_t>& drawOrder) {
  ordered_.clear();
  drawn_.clear();
  for (const uint32_t index : drawOrder) {
    // A copy, so groups_ keeps the offsets into vertices_. If A holds quads 0-1 and B quads 2-4,
    // the order {1, 0} puts B at 0 and A at 3.
    Group g = groups_[index];
    const auto from = vertices_.begin() + static_cast<std::ptrdiff_t>(g.firstQuad) * 4;
    g.firstQuad = static_cast<uint32_t>(ordered_.size() / 4);
    ordered_.insert(ordered_.end(), from, from + static_cast<std::ptrdiff_t>(g.quadCount) * 4);
    drawn_.push_back(g);
  }
  buffer_.Upload(ordered_.data(), ordered_.size());
}

int GlParticlePass::Draw(size_t first, size_t count, Color fogColor) const {
  if (count == 0 || first + count > drawn_.size()) return 0;
  const Group& g = drawn_[first];
  const Group& last = drawn_[first + count - 1];
  // The corners are already in world space.
  program_.SetModel(Mat4::Identity());
  program_.SetClip(nullptr);
  program_.SetTexture(g.texture ? g.texture : textures_.White(), GlQuadSample::Color);
  // Light that is added fades into fog as nothing at all.
  program_.SetFogColor(g.additive ? Color::Black() : fogColor);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  // Particles are hidden by solid things but do not hide each other. Apart from the fog colour,
  // the state set here stays set on return.
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  // Alpha accumulates as coverage whatever the colour factors are: 0.5 drawn over 0.5 gives 0.75.
  gl_.BlendFuncSeparate(g.src, g.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  buffer_.Draw(g.firstQuad, last.firstQuad + last.quadCount - g.firstQuad);
  program_.SetFogColor(fogColor);
  return 1;
}

}  // namespace ml
