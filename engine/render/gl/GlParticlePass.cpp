#include "engine/render/gl/GlParticlePass.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderList.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlBlend.h"
#include "engine/render/gl/GlQuadProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace ml {
namespace {}  // namespace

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
    if (!ps || ps->ParticleCount() == 0 || !ps->IsActiveAndEnabled()) continue;
    const SceneObject& o = ps->GetSceneObject();
    if (&o.GetWorld() != &world || !(mask & (1u << (o.Layer() & 31)))) continue;
    const auto* r = o.GetComponent<ParticleSystemRenderer>();
    if (r && r->IsEnabled()) sources_.push_back({ps, r});
  }
}

void GlParticlePass::Sort(const ParticleSystemRenderer& style, const BillboardView& view) {
  switch (style.sortMode) {
    case ParticleSortMode::None: return;
    case ParticleSortMode::Distance: {
      auto depth = [&](const ParticleDrawData& d) { return Vec3::Dot(d.position - view.eye, view.forward); };
      std::sort(scratch_.begin(), scratch_.end(),
                [&](const ParticleDrawData& a, const ParticleDrawData& b) { return depth(a) > depth(b); });
      return;
    }
    // What is drawn last is in front.
    case ParticleSortMode::OldestInFront:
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
  const double share = total > budget ? static_cast<double>(std::max(0, budget)) / total : 1.0;

  const BillboardView view = BillboardView::Of(camera);
  for (const Source& s : sources_) {
    scratch_.clear();
    s.system->CollectDrawData(scratch_);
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
    for (const ParticleDrawData& d : scratch_) ParticleBillboards::Append(d, *s.renderer, view, tint, vertices_);
    g.quadCount = static_cast<uint32_t>(vertices_.size() / 4) - g.firstQuad;
    particles_ += static_cast<int>(g.quadCount);
    if (g.quadCount) groups_.push_back(g);
  }
  buffer_.Upload(vertices_.data(), vertices_.size());
}

int GlParticlePass::Draw(const Group& g, Color fogColor) const {
  program_.SetModel(Mat4::Identity());
  program_.SetClip(nullptr);
  program_.SetTexture(g.texture ? g.texture : textures_.White(), GlQuadSample::Color);
  // Light that is added fades into fog as nothing at all.
  program_.SetFogColor(g.additive ? Color::Black() : fogColor);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(g.src, g.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  buffer_.Draw(g.firstQuad, g.quadCount);
  program_.SetFogColor(fogColor);
  return 1;
}

}  // namespace ml
