#include "engine/physics/DynamicAabbTree.h"

#include <algorithm>
#include <cmath>

namespace ml {

int DynamicAabbTree::Allocate() {
  if (freeList_ == NONE) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  const int i = freeList_;
  freeList_ = N(i).parent;
  N(i) = Node{};
  return i;
}

void DynamicAabbTree::Free(int node) {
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
  return leaf;
}

void DynamicAabbTree::Remove(int leaf) {
  assert(leaf >= 0 && N(leaf).IsLeaf() && N(leaf).height == 0);
  RemoveLeaf(leaf);
  Free(leaf);
  --leaves_;
}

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
    const float inherited = 2 * (combined - area);
    auto descendCost = [&](int c) {
      const float grown = Aabb::Union(N(c).box, box).HalfArea();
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
  const int f = N(up).left, g = N(up).right;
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

  Node& na = N(a);
  na.box = Aabb::Union(N(na.left).box, N(na.right).box);
  na.height = 1 + std::max(N(na.left).height, N(na.right).height);
  Node& nu = N(up);
  nu.box = Aabb::Union(N(nu.left).box, N(nu.right).box);
  nu.height = 1 + std::max(N(nu.left).height, N(nu.right).height);
  return up;
}

bool DynamicAabbTree::IsValid() const {
  if (root_ == NONE) return leaves_ == 0;
  return IsValid(root_, NONE);
}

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
