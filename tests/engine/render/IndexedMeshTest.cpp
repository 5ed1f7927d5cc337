#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/IndexedMesh.h"
#include "engine/render/MeshGeometry.h"

namespace ml {
namespace {

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every primitive: the indexed form gives back each triangle corner for
// corner, bit for bit, and keeps no vertex twice.
TEST(IndexedMesh, GivesBackEveryTriangleExactlyWithNoVertexTwice) {
  for (int t = 0; t < static_cast<int>(PrimitiveType::Custom); ++t) {
    const auto mesh = Mesh::Primitive(static_cast<PrimitiveType>(t));
    const MeshData& d = mesh->Data();
    const IndexedMesh m = IndexedMesh::Of(d);
    ASSERT_EQ(m.indices.size(), d.VertexCount()) << mesh->Name();
    for (size_t i = 0; i < d.VertexCount(); ++i) {
      ASSERT_LT(m.indices[i], m.vertices.size());
      const uint32_t src = m.vertices[m.indices[i]];
      EXPECT_TRUE(SameBits(d.positions[src], d.positions[i]) && SameBits(d.normals[src], d.normals[i]) &&
                  SameBits(d.uvs[src], d.uvs[i]))
          << mesh->Name() << " corner " << i;
    }
    for (size_t a = 0; a < m.vertices.size(); ++a)
      for (size_t b = a + 1; b < m.vertices.size(); ++b) {
        const uint32_t i = m.vertices[a], j = m.vertices[b];
        EXPECT_FALSE(SameBits(d.positions[i], d.positions[j]) && SameBits(d.normals[i], d.normals[j]) &&
                     SameBits(d.uvs[i], d.uvs[j]))
            << mesh->Name();
      }
  }
}

// A flat quad's two triangles share two corners; faces that meet at an edge
// keep their own corners (their normals differ), and so do corners whose uv
// or sign of zero differs.
TEST(IndexedMesh, WeldsOnlyCornersAlikeInPositionNormalAndUv) {
  EXPECT_EQ(IndexedMesh::Of(MeshGeometry::Build(PrimitiveType::Quad)).vertices.size(), 4u);
  EXPECT_EQ(IndexedMesh::Of(MeshGeometry::Build(PrimitiveType::Box)).vertices.size(), 24u);
  MeshData d;
  d.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-0.f, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  d.normals.assign(9, Vec3{0, 0, -1});
  d.uvs.assign(9, Vec2{});
  d.uvs[3] = {1, 0};
  const IndexedMesh m = IndexedMesh::Of(d);
  EXPECT_EQ(m.vertices.size(), 5u);  // the first triangle's three, the other uv, -0
  EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 1, 2, 4, 1, 2}), m.indices);
}

}  // namespace
}  // namespace ml
