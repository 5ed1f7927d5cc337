/*
 * Checks the built-in primitive meshes and one hand-made mesh through the data they expose. Lookup
 * by name or by type is tested first, then the vertex data is compared with the declared bounds,
 * face normals and winding. The loops depend on an unindexed layout, in which three consecutive
 * vertices form one triangle.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshGeometry.h"

namespace ml {
namespace {

// Plane and Quad are left out because they are open sheets: the outward test below needs the
// origin strictly behind each face, and a sheet through the origin gives a dot product of 0.
constexpr PrimitiveType CLOSED[] = {PrimitiveType::Box,     PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Capsule, PrimitiveType::Cone,   PrimitiveType::RoundedSlab,
                                    PrimitiveType::Disc};

TEST(Mesh, PrimitivesByNameAreSharedAndUnknownNamesGiveNone) {
  // Comparing the pointers proves that both names yield the same mesh object, not two equal
  // copies.
  EXPECT_EQ(Mesh::Primitive("box"), Mesh::Primitive("Cube"));
  EXPECT_EQ(Mesh::Primitive("rounded_slab")->Type(), PrimitiveType::RoundedSlab);
  EXPECT_EQ(Mesh::Primitive("slab"), Mesh::Primitive(PrimitiveType::RoundedSlab));
  EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Custom), nullptr);
}

TEST(Mesh, GeometryMatchesTheDeclaredBounds) {
  // Relies on Custom being the last enumerator, with the built-in types numbered from 0 without
  // gaps.
  for (int t = 0; t < static_cast<int>(PrimitiveType::Custom); ++t) {
    const auto mesh = Mesh::Primitive(static_cast<PrimitiveType>(t));
    const MeshData& d = mesh->Data();
    ASSERT_GT(d.TriangleCount(), 0u) << mesh->Name();
    EXPECT_EQ(d.VertexCount() % 3, 0u);
    EXPECT_EQ(d.normals.size(), d.positions.size());
    const Bounds b = d.ComputeBounds();
    EXPECT_LT((b.center - mesh->GetBounds().center).Magnitude(), 1e-4f) << mesh->Name();
    EXPECT_LT((b.extents - mesh->GetBounds().extents).Magnitude(), 1e-4f) << mesh->Name();
  }
}

// Flat shading: each triangle's three normals are its face normal, pointing
// out of the (convex) shape, and its winding agrees with it, so back-face
// culling removes exactly the far side.
TEST(Mesh, ClosedShapesHaveOutwardFaceNormalsAndMatchingWinding) {
  for (PrimitiveType type : CLOSED) {
    const auto mesh = Mesh::Primitive(type);
    const MeshData& d = mesh->Data();
    for (size_t i = 0; i < d.positions.size(); i += 3) {
      const Vec3 a = d.positions[i], b = d.positions[i + 1], c = d.positions[i + 2];
      const Vec3 n = d.normals[i];
      ASSERT_NEAR(n.Magnitude(), 1.f, 1e-4f);
      ASSERT_EQ(d.normals[i + 1], n);
      ASSERT_EQ(d.normals[i + 2], n);
      ASSERT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), n), 0.f) << mesh->Name() << " triangle " << i / 3;
      // The triangle's centroid serves as a direction from the origin, so this holds for convex
      // shapes that have the origin inside.
      ASSERT_GT(Vec3::Dot((a + b + c) / 3.f, n), 0.f) << mesh->Name() << " triangle " << i / 3;
    }
  }
}

TEST(Mesh, FlatPiecesFaceTheirDocumentedSide) {
  for (const Vec3 n : Mesh::Primitive("plane")->Data().normals) EXPECT_EQ(n, Vec3::Up());
  for (const Vec3 n : Mesh::Primitive("quad")->Data().normals) EXPECT_EQ(n, Vec3::Back());
}

TEST(Mesh, CustomMeshTakesItsBoundsFromItsGeometry) {
  MeshData d;
  d.positions = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
  d.normals.assign(3, Vec3::Back());
  d.uvs.assign(3, {});
  const auto m = Mesh::Create("tri", d);
  EXPECT_EQ(m->Type(), PrimitiveType::Custom);
  // The three points span 0 to 2 in x and 0 to 4 in y, with no depth in z.
  EXPECT_EQ(m->GetBounds().Min(), Vec3(0, 0, 0));
  EXPECT_EQ(m->GetBounds().Max(), Vec3(2, 4, 0));
  EXPECT_EQ(m->Data().TriangleCount(), 1u);
}

}  // namespace
}  // namespace ml
