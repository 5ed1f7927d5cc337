/*
 * Generates the primitive shapes as unindexed triangles with one normal per face. Build picks a
 * generator, and each of them ends in AddTri, which alone appends to the three arrays and keeps
 * them the same length. Generators therefore need not care about winding: they pass a rough
 * outward direction and AddTri orders the vertices to match it. PrimitiveBounds is a separate
 * table that has to agree with the generated sizes.
 */
#include "engine/render/MeshGeometry.h"

#include <cmath>

namespace ml {
namespace {

// Appends triangle (a, b, c), flipping it if needed so that its face normal
// points along `outward` (for convex shapes: away from the centre).
void AddTri(MeshData& d, Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {}) {
  // The length is twice the triangle's area, so the test below drops areas under about 5e-7.
  Vec3 n = Vec3::Cross(b - a, c - a);
  if (n.SqrMagnitude() < 1e-12f) return;  // degenerate (pole slivers)
  if (Vec3::Dot(n, outward) < 0) {
    // Swapping two corners reverses the winding; their texture coordinates must move along, and n
    // is negated to match the new order.
    std::swap(b, c);
    std::swap(ub, uc);
    n = -n;
  }
  n.Normalize();
  d.positions.insert(d.positions.end(), {a, b, c});
  d.normals.insert(d.normals.end(), {n, n, n});
  d.uvs.insert(d.uvs.end(), {ua, ub, uc});
}

// Convex shapes centred on the origin: the triangle's centroid is outward.
void AddConvexTri(MeshData& d, Vec3 a, Vec3 b, Vec3 c, Vec3 centre = {}) {
  // Works for any point inside the shape as centre, because on a convex surface the line from
  // there to a face's centroid leaves through that face.
  AddTri(d, a, b, c, (a + b + c) / 3.f - centre);
}

// Quad a-b-c-d in cyclic order.
void AddQuad(MeshData& d, Vec3 a, Vec3 b, Vec3 c, Vec3 e, Vec3 outward) {
  AddTri(d, a, b, c, outward, {0, 0}, {1, 0}, {1, 1});
  AddTri(d, a, c, e, outward, {0, 0}, {1, 1}, {0, 1});
}

// Angle 0 lies on +Z and a quarter turn on +X.
Vec3 Ring(float angle, float radius, float y) { return {std::sin(angle) * radius, y, std::cos(angle) * radius}; }

void Box(MeshData& d, Vec3 half) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.f, 1.f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vec3 n;
      n[axis] = s;
      Vec3 corner[4];
      const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        corner[i][axis] = s * half[axis];
        corner[i][u] = us[i] * half[u];
        corner[i][v] = vs[i] * half[v];
      }
      AddQuad(d, corner[0], corner[1], corner[2], corner[3], n);
    }
  }
}

void Sphere(MeshData& d, float radius, int segments, int rings) {
  for (int r = 0; r < rings; ++r) {
    // t runs from 0 at the top pole to PI at the bottom. With 8 rings, r = 4 falls on the equator,
    // which gives the full radius there.
    const float t0 = Mathf::PI * r / rings, t1 = Mathf::PI * (r + 1) / rings;
    for (int s = 0; s < segments; ++s) {
      const float a0 = 2 * Mathf::PI * s / segments, a1 = 2 * Mathf::PI * (s + 1) / segments;
      const Vec3 p00 = Ring(a0, radius * std::sin(t0), radius * std::cos(t0));
      const Vec3 p01 = Ring(a1, radius * std::sin(t0), radius * std::cos(t0));
      const Vec3 p10 = Ring(a0, radius * std::sin(t1), radius * std::cos(t1));
      const Vec3 p11 = Ring(a1, radius * std::sin(t1), radius * std::cos(t1));
      // At a pole two of the four points coincide, so one triangle of the pair is dropped by
      // AddTri: 12 segments and 8 rings give 192 - 24 = 168 triangles.
      AddConvexTri(d, p00, p10, p11);
      AddConvexTri(d, p00, p11, p01);
    }
  }
}

// Side and caps of a cylinder from y0 to y1.
void Cylinder(MeshData& d, float radius, float y0, float y1, int segments, bool caps) {
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2 * Mathf::PI * s / segments, a1 = 2 * Mathf::PI * (s + 1) / segments;
    const Vec3 b0 = Ring(a0, radius, y0), b1 = Ring(a1, radius, y0);
    const Vec3 t0 = Ring(a0, radius, y1), t1 = Ring(a1, radius, y1);
    const Vec3 out = Ring((a0 + a1) * 0.5f, 1, 0);
    AddQuad(d, b0, b1, t1, t0, out);
    if (caps) {
      AddTri(d, {0, y1, 0}, t0, t1, Vec3::Up());
      AddTri(d, {0, y0, 0}, b1, b0, Vec3::Down());
    }
  }
}

void Capsule(MeshData& d, int segments, int capRings) {
  const float radius = 0.5f;
  // The straight part is 1 high and open; a half sphere of radius 0.5 at each end brings the
  // height to 2.
  Cylinder(d, radius, -0.5f, 0.5f, segments, false);
  for (float sign : {1.f, -1.f}) {
    const Vec3 centre{0, 0.5f * sign, 0};
    for (int r = 0; r < capRings; ++r) {
      const float t0 = Mathf::PI * 0.5f * r / capRings, t1 = Mathf::PI * 0.5f * (r + 1) / capRings;
      for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * Mathf::PI * s / segments, a1 = 2 * Mathf::PI * (s + 1) / segments;
        // t climbs from the rim (0) to the pole (PI / 2), and sign mirrors the lower cap.
        auto at = [&](float a, float t) { return centre + Ring(a, radius * std::cos(t), radius * std::sin(t) * sign); };
        AddConvexTri(d, at(a0, t0), at(a1, t0), at(a1, t1), centre);
        AddConvexTri(d, at(a0, t0), at(a1, t1), at(a0, t1), centre);
      }
    }
  }
}

void Cone(MeshData& d, int segments) {
  const Vec3 apex{0, 0.5f, 0};
  const Vec3 centre{0, -0.5f, 0};
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2 * Mathf::PI * s / segments, a1 = 2 * Mathf::PI * (s + 1) / segments;
    const Vec3 b0 = Ring(a0, 0.5f, -0.5f), b1 = Ring(a1, 0.5f, -0.5f);
    // The reference point must lie inside the cone. A side's centroid is at y = -1/6, so seen from
    // -0.25 it points outwards and slightly up.
    AddConvexTri(d, apex, b0, b1, {0, -0.25f, 0});
    AddTri(d, centre, b1, b0, Vec3::Down());
  }
}

void RoundedSlab(MeshData& d, float c) {
  // With c = 0.12 the flat faces stay at 0.5 but reach only 0.38 sideways.
  const float h = 0.5f - c;
  // Six inset faces.
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.f, 1.f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vec3 q[4];
      const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        q[i][axis] = s * 0.5f;
        q[i][u] = us[i] * h;
        q[i][v] = vs[i] * h;
      }
      Vec3 n;
      n[axis] = s;
      AddQuad(d, q[0], q[1], q[2], q[3], n);
    }
  }
  // Twelve edge bevels: between faces (i, si) and (j, sj), running along k.
  for (int k = 0; k < 3; ++k) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    for (float si : {-1.f, 1.f}) {
      for (float sj : {-1.f, 1.f}) {
        Vec3 a, b, e, f;
        // These four points are corners of the two neighbouring faces, so the bevel closes the gap
        // between them exactly.
        a[i] = si * 0.5f, a[j] = sj * h, a[k] = -h;
        b[i] = si * 0.5f, b[j] = sj * h, b[k] = h;
        e[i] = si * h, e[j] = sj * 0.5f, e[k] = h;
        f[i] = si * h, f[j] = sj * 0.5f, f[k] = -h;
        Vec3 out;
        out[i] = si, out[j] = sj;
        AddQuad(d, a, b, e, f, out);
      }
    }
  }
  // Eight corner triangles.
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f})
        AddConvexTri(d, {sx * 0.5f, sy * h, sz * h}, {sx * h, sy * 0.5f, sz * h}, {sx * h, sy * h, sz * 0.5f});
}

}  // namespace

MeshData MeshGeometry::Build(PrimitiveType type) {
  MeshData d;
  switch (type) {
    case PrimitiveType::Box: Box(d, {0.5f, 0.5f, 0.5f}); break;
    case PrimitiveType::Sphere: Sphere(d, 0.5f, ROUND_SEGMENTS, SPHERE_RINGS); break;
    case PrimitiveType::Cylinder: Cylinder(d, 0.5f, -1.f, 1.f, ROUND_SEGMENTS, true); break;
    case PrimitiveType::Capsule: Capsule(d, ROUND_SEGMENTS, CAP_RINGS); break;
    case PrimitiveType::Cone: Cone(d, ROUND_SEGMENTS); break;
    case PrimitiveType::Plane: AddQuad(d, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, Vec3::Up()); break;
    case PrimitiveType::Quad:
      AddQuad(d, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vec3::Back());
      break;
    case PrimitiveType::RoundedSlab: RoundedSlab(d, SLAB_CHAMFER); break;
    case PrimitiveType::Disc: Cylinder(d, 0.5f, -0.05f, 0.05f, DISC_SEGMENTS, true); break;
    case PrimitiveType::Custom: break;
  }
  return d;
}

// The second value holds half sizes. Mesh::Primitive uses it without building geometry, so a size
// changed in Build must be changed here too: the cylinder from -1 to 1 has 1 in y.
Bounds MeshGeometry::PrimitiveBounds(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
    case PrimitiveType::Sphere:
    case PrimitiveType::Cone:
    case PrimitiveType::RoundedSlab: return {{}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Cylinder:
    case PrimitiveType::Capsule: return {{}, {0.5f, 1.f, 0.5f}};
    case PrimitiveType::Plane: return {{}, {5.f, 0.f, 5.f}};
    case PrimitiveType::Quad: return {{}, {0.5f, 0.5f, 0.f}};
    case PrimitiveType::Disc: return {{}, {0.5f, 0.05f, 0.5f}};
    case PrimitiveType::Custom: break;
  }
  return {};
}

}  // namespace ml
