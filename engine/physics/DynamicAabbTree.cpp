/*
 * Keeps boxes in a binary tree whose inner nodes enclose their two children, all stored in one
 * vector and linked by index. Insert and Move place a leaf beside a chosen sibling under a new
 * parent; Refit then climbs to the root, balancing each node before recomputing its height and
 * box. Freed nodes form a list that Allocate draws from first. Rebuild throws away the inner nodes
 * and joins the same leaves again from the top down, which is why leaf indices survive it.
 */
#include "engine/physics/DynamicAabbTree.h"

#include <algorithm>
#include <cmath>

namespace ml {
namespace {
// A build pays off once this many leaves, and a quarter of the tree, are new.
constexpr int REBUILD_MIN_INSERTS = 64;

// Twice the centre sorts and bins just as the centre does, so the halving is left out.
Vec3 CentreTimesTwo(const Aabb& b) { return b.min + b.max; }
}  // namespace

int DynamicAabbTree::Allocate() {
  if (freeList_ == NONE) {
    // Growing the vector may move every node, so a Node reference must not be held across a call
    // to Allocate.
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  const int i = freeList_;
  // The parent field holds the next free index here, so it has to be read before the node is
  // reset.
  freeList_ = N(i).parent;
  N(i) = Node{};
  return i;
}

void DynamicAabbTree::Free(int node) {
  // The height of -1 is how Rebuild tells a free node from a leaf (0) or an inner node (above 0).
  N(node).height = -1;
  N(node).parent = freeList_;
  freeList_ = node;
}

int DynamicAabbTree::Insert(const Aabb& box, uint32_t user) {
  const int leaf = Allocate();
  N(leaf).box = box;
  N(leaf).user = user;
  InsertLeaf(leaf);
  ++leaves_;
  ++insertedSinceBuild_;
  return leaf;
}

void DynamicAabbTree::Remove(int leaf) {
  assert(leaf >= 0 && N(leaf).IsLeaf() && N(leaf).height == 0);
  RemoveLeaf(leaf);
  Free(leaf);
  --leaves_;
}

// The leaf keeps its index and user value. The parent freed by RemoveLeaf is the node InsertLeaf
// allocates again, so moving does not grow the vector, and the insert count that triggers a
// rebuild stays as it is.
void DynamicAabbTree::Move(int leaf, const Aabb& box) {
  RemoveLeaf(leaf);
  N(leaf).box = box;
  InsertLeaf(leaf);
}

// Walks down from the root towards the child whose enlargement costs least,
// stopping where pairing with the current node is cheaper still.
int DynamicAabbTree::PickSibling(const Aabb& box) const {
  int i = root_;
  while (!N(i).IsLeaf()) {
    const Node& n = N(i);
    const float area = n.box.HalfArea();
    const float combined = Aabb::Union(n.box, box).HalfArea();
    const float here = 2 * combined;
    // Going further down enlarges this node anyway, so that growth is charged to both children.
    // For example, with a half area of 10 and a box already inside, pairing here costs 20 and
    // nothing is inherited; a leaf child whose union with the box is 6 costs 6, so the walk goes
    // on.
    const float inherited = 2 * (combined - area);
    auto descendCost = [&](int c) {
      const float grown = Aabb::Union(N(c).box, box).HalfArea();
      // A leaf child would get a new parent of the full union's area; an inner child is charged
      // only for its growth.
      return (N(c).IsLeaf() ? grown : grown - N(c).box.HalfArea()) + inherited;
    };
    const float costLeft = descendCost(n.left);
    const float costRight = descendCost(n.right);
    if (here < costLeft && here < costRight) break;
    i = costLeft < costRight ? n.left : n.right;
  }
  return i;
}

void DynamicAabbTree::InsertLeaf(int leaf) {
  N(leaf).parent = NONE;
  if (root_ == NONE) {
    root_ = leaf;
    return;
  }
  // Chosen before Allocate, because the box is passed by reference into the vector that Allocate
  // may move.
  const int sibling = PickSibling(N(leaf).box);
  const int oldParent = N(sibling).parent;
  const int parent = Allocate();
  N(parent).parent = oldParent;
  N(parent).box = Aabb::Union(N(sibling).box, N(leaf).box);
  N(parent).height = N(sibling).height + 1;
  N(parent).left = sibling;
  N(parent).right = leaf;
  N(sibling).parent = parent;
  N(leaf).parent = parent;
  if (oldParent == NONE) {
    root_ = parent;
  } else if (N(oldParent).left == sibling) {
    N(oldParent).left = parent;
  } else {
    N(oldParent).right = parent;
  }
  Refit(parent);
}

void DynamicAabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = NONE;
    return;
  }
  const int parent = N(leaf).parent;
  const int grand = N(parent).parent;
  // The sibling takes the parent's place, as an inner node must have two children; the parent is
  // then freed.
  const int sibling = N(parent).left == leaf ? N(parent).right : N(parent).left;
  if (grand == NONE) {
    root_ = sibling;
    N(sibling).parent = NONE;
  } else {
    if (N(grand).left == parent) {
      N(grand).left = sibling;
    } else {
      N(grand).right = sibling;
    }
    N(sibling).parent = grand;
    Refit(grand);
  }
  Free(parent);
  N(leaf).parent = NONE;
}

void DynamicAabbTree::Refit(int i) {
  while (i != NONE) {
    // Balance may put another node at this place. Height and box are then worked out for that one,
    // and the climb goes on from its parent.
    i = Balance(i);
    Node& n = N(i);
    n.height = 1 + std::max(N(n.left).height, N(n.right).height);
    n.box = Aabb::Union(N(n.left).box, N(n.right).box);
    i = n.parent;
  }
}

// Lifts the taller grandchild side when the children's heights differ by
// more than one; returns the node now at a's place.
int DynamicAabbTree::Balance(int a) {
  const Node& n = N(a);
  if (n.IsLeaf() || n.height < 2) return a;
  const int diff = N(n.right).height - N(n.left).height;
  if (diff > 1) return Rotate(a, n.right, true);
  if (diff < -1) return Rotate(a, n.left, false);
  return a;
}

// `up` (a child of a) takes a's place; a keeps the other child and the
// shorter of up's children, up keeps the taller one.
int DynamicAabbTree::Rotate(int a, int up, bool upIsRight) {
  // The caller found this child at least two levels taller than the other, so it is an inner node
  // and both its children exist.
  const int f = N(up).left, g = N(up).right;
  // With the other child at height 1 and these at 2 and 1, a gets the one of height 1 and becomes
  // 2 high, and up becomes 3 where the place was 4 before.
  const int keep = N(f).height > N(g).height ? f : g;
  const int give = keep == f ? g : f;

  N(up).parent = N(a).parent;
  N(a).parent = up;
  if (N(up).parent == NONE) {
    root_ = up;
  } else if (N(N(up).parent).left == a) {
    N(N(up).parent).left = up;
  } else {
    N(N(up).parent).right = up;
  }
  N(up).left = a;
  N(up).right = keep;
  if (upIsRight) {
    N(a).right = give;
  } else {
    N(a).left = give;
  }
  N(give).parent = a;

  // The lowered node comes first, because the lifted one takes its box and height from it.
  Node& na = N(a);
  na.box = Aabb::Union(N(na.left).box, N(na.right).box);
  na.height = 1 + std::max(N(na.left).height, N(na.right).height);
  Node& nu = N(up);
  nu.box = Aabb::Union(N(nu.left).box, N(nu.right).box);
  nu.height = 1 + std::max(N(nu.left).height, N(nu.right).height);
  return up;
}

void DynamicAabbTree::RebuildIfGrown() {
  // With 100 leaves the 64 inserts decide; with 400 it takes 100, as 100 * 4 reaches 400. Removals
  // do not lower the insert count.
  if (insertedSinceBuild_ >= REBUILD_MIN_INSERTS && insertedSinceBuild_ * 4 >= leaves_) Rebuild();
}

void DynamicAabbTree::Rebuild() {
  insertedSinceBuild_ = 0;
  // One or two leaves can form only one shape of tree, so there is nothing to gain.
  if (leaves_ < 3) return;
  buildLeaves_.clear();
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    if (N(i).height == 0) {
      buildLeaves_.push_back(i);
    } else if (N(i).height > 0) {
      // A tree of n leaves has n - 1 inner nodes and Build needs as many, so it takes all of them
      // from the free list.
      Free(i);
    }
  }
  root_ = Build(buildLeaves_.data(), static_cast<int>(buildLeaves_.size()), 0);
  N(root_).parent = NONE;
}

// Reorders its slice of the leaf array in place, so each half is a contiguous run for the
// recursion. Both halves must be non-empty, or the recursion would not end.
int DynamicAabbTree::Build(int* leaves, int count, int depth) {
  if (count == 1) return leaves[0];
  const int mid = depth < MAX_SAH_DEPTH ? SplitBySurfaceArea(leaves, count) : SplitAtMedian(leaves, count);
  const int left = Build(leaves, mid, depth + 1);
  const int right = Build(leaves + mid, count - mid, depth + 1);
  const int node = Allocate();
  Node& n = N(node);
  n.left = left;
  n.right = right;
  n.box = Aabb::Union(N(left).box, N(right).box);
  n.height = 1 + std::max(N(left).height, N(right).height);
  N(left).parent = node;
  N(right).parent = node;
  return node;
}

// Bins the leaves' centres along each axis and splits where the summed
// area-times-count of the two sides is least; returns the left side's size.
int DynamicAabbTree::SplitBySurfaceArea(int* leaves, int count) const {
  Aabb centres{CentreTimesTwo(N(leaves[0]).box), CentreTimesTwo(N(leaves[0]).box)};
  for (int i = 1; i < count; ++i) {
    const Vec3 c = CentreTimesTwo(N(leaves[i]).box);
    centres.min = Vec3::Min(centres.min, c);
    centres.max = Vec3::Max(centres.max, c);
  }
  auto binOf = [&](int leaf, int axis) {
    const float extent = centres.max[axis] - centres.min[axis];
    const float u = (CentreTimesTwo(N(leaf).box)[axis] - centres.min[axis]) / extent;
    // The lowest centre gives bin 0 and the middle bin 8; the highest gives u = 1 and so 16, which
    // the clamp brings back to 15.
    return std::clamp(static_cast<int>(u * BINS), 0, BINS - 1);
  };
  float bestCost = INFINITY;
  int bestAxis = -1, bestSplit = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // An axis on which all centres coincide has no extent, and binOf would divide by zero.
    if (!(centres.max[axis] > centres.min[axis])) continue;
    std::array<Aabb, BINS> boxes;
    std::array<int, BINS> counts{};
    for (int i = 0; i < count; ++i) {
      const int b = binOf(leaves[i], axis);
      // The first leaf of a bin sets its box outright, so the box's initial value never enters a
      // union.
      boxes[b] = counts[b]++ ? Aabb::Union(boxes[b], N(leaves[i]).box) : N(leaves[i]).box;
    }
    // Area and count of everything right of each split, then sweep from the left.
    std::array<float, BINS> rightArea{};
    std::array<int, BINS> rightCount{};
    Aabb acc;
    int n = 0;
    for (int b = BINS - 1; b > 0; --b) {
      if (counts[b]) acc = n ? Aabb::Union(acc, boxes[b]) : boxes[b];
      n += counts[b];
      rightArea[b] = n ? acc.HalfArea() : 0;
      rightCount[b] = n;
    }
    // The accumulated box still holds the right-hand sweep, but with the count back at zero the
    // first filled bin overwrites it.
    n = 0;
    for (int b = 0; b < BINS - 1; ++b) {
      if (counts[b]) acc = n ? Aabb::Union(acc, boxes[b]) : boxes[b];
      n += counts[b];
      // A split with an empty side is no split; skipping it keeps the returned size between 1 and
      // count - 1.
      if (n == 0 || rightCount[b + 1] == 0) continue;
      const float cost =
          acc.HalfArea() * static_cast<float>(n) + rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
      if (cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestSplit = b + 1;
      }
    }
  }
  // All centres in one bin (or one point): any even split is as good.
  if (bestAxis < 0) return SplitAtMedian(leaves, count);
  // Uses the same bin function as the counting above, so the sides come out exactly as they were
  // costed.
  int* cut = std::partition(leaves, leaves + count, [&](int leaf) { return binOf(leaf, bestAxis) < bestSplit; });
  return static_cast<int>(cut - leaves);
}

int DynamicAabbTree::SplitAtMedian(int* leaves, int count) const {
  Aabb all = N(leaves[0]).box;
  for (int i = 1; i < count; ++i) all = Aabb::Union(all, N(leaves[i]).box);
  const Vec3 d = all.max - all.min;
  const int axis = d.x >= d.y && d.x >= d.z ? 0 : (d.y >= d.z ? 1 : 2);
  const int mid = count / 2;
  std::nth_element(leaves, leaves + mid, leaves + count, [&](int l, int r) {
    const float cl = CentreTimesTwo(N(l).box)[axis], cr = CentreTimesTwo(N(r).box)[axis];
    // Equal centres are ordered by leaf index, which makes the order total and the halves
    // independent of the input order.
    return cl != cr ? cl < cr : l < r;
  });
  return mid;
}

bool DynamicAabbTree::IsValid() const {
  if (root_ == NONE) return leaves_ == 0;
  return IsValid(root_, NONE);
}

// Parent links are compared with the node the recursion came from, so a child linked to the wrong
// parent is caught even where the boxes fit.
bool DynamicAabbTree::IsValid(int i, int parent) const {
  const Node& n = N(i);
  if (n.parent != parent) return false;
  if (n.IsLeaf()) return n.height == 0 && n.right == NONE;
  if (!IsValid(n.left, i) || !IsValid(n.right, i)) return false;
  const Node& l = N(n.left);
  const Node& r = N(n.right);
  if (n.height != 1 + std::max(l.height, r.height)) return false;
  return n.box.Contains(l.box) && n.box.Contains(r.box);
}

}  // namespace ml
