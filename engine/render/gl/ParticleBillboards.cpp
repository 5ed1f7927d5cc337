/*
 * Expands one particle into four vertices appended to the caller's list. Append clamps the size to
 * the view's limits, multiplies the colour by the tint, then picks two axes by render mode and
 * hands them to PushQuad as half extents. BillboardView carries the camera's axes and scale, so
 * Append needs no camera.
 */
#include "engine/render/gl/ParticleBillboards.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace ml {
namespace {

struct Axes {
  Vec3 right, up;
};

// Rotation is clockwise on screen for positive degrees.
Axes Rotated(Vec3 right, Vec3 up, float degrees) {
  if (degrees == 0) return {right, up};
  // At 90 degrees c = 0 and s = 1: up becomes the old right and right becomes minus up, so the
  // quad's top turns to the right.
  const float r = degrees * Mathf::DEG2RAD, c = std::cos(r), s = std::sin(r);
  return {right * c - up * s, right * s + up * c};
}

void PushQuad(Vec3 center, Vec3 halfRight, Vec3 halfUp, Color color, std::vector<ParticleVertex>& out) {
  out.push_back({center - halfRight - halfUp, {0, 0}, color});
  out.push_back({center - halfRight + halfUp, {0, 1}, color});
  out.push_back({center + halfRight + halfUp, {1, 1}, color});
  out.push_back({center + halfRight - halfUp, {1, 0}, color});
}

}  // namespace

BillboardView BillboardView::Of(const Camera& camera) {
  const Transform& t = camera.GetTransform();
  BillboardView v{t.Position(), t.Right(), t.Up(), t.Forward()};
  v.orthographic = camera.Orthographic();
  v.halfHeightPerDepth =
      v.orthographic ? camera.OrthographicSize() : std::tan(camera.FieldOfView() * 0.5f * Mathf::DEG2RAD);
  return v;
}

float BillboardView::ViewHeightAt(Vec3 point) const {
  if (orthographic) return 2.f * halfHeightPerDepth;
  // With a 60 degree field of view halfHeightPerDepth is 0.577, so 10 units ahead the view is
  // about 11.5 high. Behind the eye the result is 0, which makes Append skip the size limits.
  return 2.f * std::max(0.f, Vec3::Dot(point - eye, forward)) * halfHeightPerDepth;
}

void ParticleBillboards::Append(const ParticleDrawData& p, const ParticleSystemRenderer& style,
                                const BillboardView& view, Color tint, std::vector<ParticleVertex>& out) {
  float size = p.size;
  if (style.maxParticleSize > 0 || style.minParticleSize > 0) {
    const float h = view.ViewHeightAt(p.position);
    if (h > 0) {
      const float lo = style.minParticleSize * h;
      const float hi = style.maxParticleSize > 0 ? style.maxParticleSize * h : size;
      // With no maximum, hi is the size itself and may lie below lo, while std::clamp requires lo
      // <= hi; hence the inner max. Size 0.05 with lo 0.1 becomes 0.1.
      size = std::clamp(size, lo, std::max(lo, hi));
    }
  }
  // Tested after clamping, since a minimum can lift a zero size above zero.
  if (size <= 0) return;
  const float half = size * 0.5f;
  const Color color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};

  switch (style.renderMode) {
    case ParticleRenderMode::StretchedBillboard: {
      const Vec3 onScreen = p.velocity - view.forward * Vec3::Dot(p.velocity, view.forward);
      const float speed = onScreen.Magnitude();
      if (speed > 1e-4f) {
        const Vec3 axis = onScreen / speed;
        const Vec3 side = Vec3::Cross(view.forward, axis).Normalized();
        // Size 0.2, length scale 2, speed 5 and velocity scale 0.1 give 0.4 + 0.5 = 0.9. If the
        // motion is all across the screen, the centre sits 0.35 behind the particle and the quad
        // runs from 0.1 ahead to 0.8 behind.
        const float length = size * style.lengthScale + p.velocity.Magnitude() * style.velocityScale;
        // The head leads at the particle; the tail trails behind it.
        const Vec3 center = p.position + axis * (half - length * 0.5f);
        PushQuad(center, side * half, axis * (length * 0.5f), color, out);
        return;
      }
      break;  // not moving across the screen: a plain billboard
    }
    case ParticleRenderMode::HorizontalBillboard: {
      const Axes a = Rotated(Vec3::Right(), Vec3::Forward(), p.rotation);
      PushQuad(p.position, a.right * half, a.up * half, color, out);
      return;
    }
    case ParticleRenderMode::VerticalBillboard: {
      Vec3 right = Vec3::Cross(Vec3::Up(), view.forward);
      // Looking straight up or down, the cross product vanishes and has no direction to normalize,
      // so the camera's right is used.
      right = right.SqrMagnitude() > 1e-8f ? right.Normalized() : view.right;
      const Axes a = Rotated(right, Vec3::Up(), p.rotation);
      PushQuad(p.position, a.right * half, a.up * half, color, out);
      return;
    }
    case ParticleRenderMode::Billboard: break;
  }
  const Axes a = Rotated(view.right, view.up, p.rotation);
  PushQuad(p.position, a.right * half, a.up * half, color, out);
}

}  // namespace ml
