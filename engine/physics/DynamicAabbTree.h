#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace ml {

// Bounding-volume hierarchy over boxes that may move: leaves are inserted
// where they add the least surface area, and AVL rotations keep the tree
// shallow. The broad phase keeps one leaf per collider.
class DynamicAabbTree {
 public:
  static constexpr int NONE = -1;

  int Insert(const Aabb& box, uint32_t user);
  void Remove(int leaf);
  // Re-places a leaf for a new box.
  void Move(int leaf, const Aabb& box);
  // Leaves inserted one by one as a whole course loads make a tree that
  // queries wade through; once many arrived since the last build, this
  // builds it again top-down by surface area. Leaf ids stay valid.
  void RebuildIfGrown();
  void Rebuild();

  const Aabb& Box(int node) const { return nodes_[static_cast<size_t>(node)].box; }
  uint32_t User(int node) const { return nodes_[static_cast<size_t>(node)].user; }
  int Height() const { return root_ == NONE ? 0 : nodes_[static_cast<size_t>(root_)].height; }
  int LeafCount() const { return leaves_; }

  // Calls visit(user) for every leaf whose box overlaps `box`.
  template <class F>
  void Query(const Aabb& box, F&& visit) const;
  // Calls visit(user) for every leaf the ray meets within maxT; visit returns
  // the new maxT (to clip the ray once a nearer hit is known).
  template <class F>
  void Raycast(const RaySlab& ray, float maxT, F&& visit) const;

  // Checks parent links, heights and enclosing boxes (for tests).
  bool IsValid() const;

 private:
  struct Node {
    Aabb box;
    int parent = NONE;  // next free node while on the free list
    int left = NONE;
    int right = NONE;
    int height = 0;  // 0 for leaves, -1 for free nodes
    uint32_t user = 0;
    bool IsLeaf() const { return left == NONE; }
  };
  // Rotations keep the height near 2·log2(leaves); far deeper than needed.
  static constexpr size_t MAX_STACK = 128;
  // A build splits by surface area down to this depth and at the median
  // below it, so even a degenerate layout stays well inside the stack.
  static constexpr int MAX_SAH_DEPTH = 48;
  static constexpr int BINS = 16;

  int Allocate();
  void Free(int node);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int PickSibling(const Aabb& box) const;
  void Refit(int from);
  int Balance(int a);
  int Rotate(int a, int up, bool upIsRight);
  bool IsValid(int node, int parent) const;
  int Build(int* leaves, int count, int depth);
  int SplitBySurfaceArea(int* leaves, int count) const;
  int SplitAtMedian(int* leaves, int count) const;
  Node& N(int i) { return nodes_[static_cast<size_t>(i)]; }
  const Node& N(int i) const { return nodes_[static_cast<size_t>(i)]; }

  std::vector<Node> nodes_;
  int root_ = NONE;
  int freeList_ = NONE;
  int leaves_ = 0;
  int insertedSinceBuild_ = 0;
  std::vector<int> buildLeaves_;  // reused by Rebuild
};

template <class F>
void DynamicAabbTree::Query(const Aabb& box, F&& visit) const {
  if (root_ == NONE) return;
  std::array<int, MAX_STACK> stack;
  size_t top = 0;
  stack[top++] = root_;
  while (top > 0) {
    const Node& n = N(stack[--top]);
    if (!n.box.Overlaps(box)) continue;
    if (n.IsLeaf()) {
      visit(n.user);
    } else {
      assert(top + 2 <= MAX_STACK);
      stack[top++] = n.left;
      stack[top++] = n.right;
    }
  }
}

template <class F>
void DynamicAabbTree::Raycast(const RaySlab& ray, float maxT, F&& visit) const {
  if (root_ == NONE) return;
  std::array<int, MAX_STACK> stack;
  size_t top = 0;
  stack[top++] = root_;
  while (top > 0) {
    const Node& n = N(stack[--top]);
    if (!ray.Hits(n.box, maxT)) continue;
    if (n.IsLeaf()) {
      maxT = visit(n.user);
    } else {
      assert(top + 2 <= MAX_STACK);
      stack[top++] = n.left;
      stack[top++] = n.right;
    }
  }
}

}  // namespace ml
