/*
 * Tests the tree against a plain map that holds the same boxes. Each change is made to both, and
 * queries on the tree must then return the same users as a scan over the map. The map also keeps
 * the leaf id that Insert returned, and later moves and removals use it, so ids must stay valid
 * while the tree rearranges itself. Fixed seeds make a failure repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "engine/physics/DynamicAabbTree.h"

namespace ml {
namespace {

// Heights are squeezed to a tenth, so the boxes fill a flat layer 100 wide and 10 high. Braces
// evaluate left to right, which keeps the order of the random draws fixed.
Aabb RandomBox(std::mt19937& rng) {
  std::uniform_real_distribution<float> pos(-50, 50), size(0.1f, 6);
  const Vec3 c{pos(rng), pos(rng) * 0.1f, pos(rng)};
  return Aabb::Around(c, {size(rng), size(rng), size(rng)});
}

// Random inserts, moves and removals; every query must match a brute-force
// scan, and the tree must stay consistent and shallow.
TEST(DynamicAabbTree, QueriesMatchBruteForceThroughChurn) {
  std::mt19937 rng(7);
  DynamicAabbTree tree;
  std::map<uint32_t, std::pair<int, Aabb>> live;  // user -> (leaf, box)
  uint32_t nextUser = 0;
  for (int op = 0; op < 6000; ++op) {
    const int kind = static_cast<int>(rng() % 10);
    // Half of the draws insert, three in ten move and two in ten remove, so the tree gains about
    // 0.3 boxes per step and ends near 1800. Inserting below 20 also keeps live from being empty
    // when a random entry is picked.
    if (kind < 5 || live.size() < 20) {
      const Aabb b = RandomBox(rng);
      live[nextUser] = {tree.Insert(b, nextUser), b};
      ++nextUser;
    } else if (kind < 8) {
      auto it = std::next(live.begin(), static_cast<long>(rng() % live.size()));
      it->second.second = RandomBox(rng);
      tree.Move(it->second.first, it->second.second);
    } else {
      auto it = std::next(live.begin(), static_cast<long>(rng() % live.size()));
      tree.Remove(it->second.first);
      live.erase(it);
    }
    if (op % 250 != 0) continue;
    ASSERT_TRUE(tree.IsValid());
    ASSERT_EQ(tree.LeafCount(), static_cast<int>(live.size()));
    // With 1800 boxes this allows a height of 32, where a tree that degenerated into a chain would
    // be far beyond it.
    EXPECT_LE(tree.Height(), 3 * static_cast<int>(std::log2(live.size() + 1)) + 2);
    for (int q = 0; q < 20; ++q) {
      const Aabb probe = RandomBox(rng);
      std::vector<uint32_t> got, want;
      tree.Query(probe, [&](uint32_t u) { got.push_back(u); });
      for (const auto& [user, entry] : live)
        if (entry.second.Overlaps(probe)) want.push_back(user);
      // The map is ordered by user, so want is already sorted. A user reported twice makes the
      // lists differ.
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, want);
    }
    // Rays: the tree visits at least every leaf box the ray crosses.
    const Vec3 o{0, 20, -60};
    // Starting at y = 20 and falling 0.2 per unit of z, the ray meets the layer of boxes near z =
    // 15.
    const Vec3 d = Vec3(std::uniform_real_distribution<float>(-0.3f, 0.3f)(rng), -0.2f, 1).Normalized();
    const RaySlab ray(o, d);
    std::vector<uint32_t> got, want;
    tree.Raycast(ray, 200, [&](uint32_t u) {
      got.push_back(u);
      // Giving back the full length keeps the ray from being shortened, so crossings beyond the
      // first are collected too.
      return 200.f;
    });
    for (const auto& [user, entry] : live)
      if (ray.Hits(entry.second, 200)) want.push_back(user);
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got, want);
  }
}

// A whole course inserted at once is rebuilt top-down: leaf ids survive,
// answers match a scan, and the tree keeps working under churn afterwards.
// A pile of identical boxes (no split by area helps) must stay shallow.
TEST(DynamicAabbTree, RebuildAfterBulkInsertKeepsLeavesAndAnswers) {
  struct Case {
    const char* name;
    bool identical;
  };
  for (const Case& c : {Case{"course", false}, Case{"identical boxes", true}}) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(11);
    DynamicAabbTree tree;
    std::map<uint32_t, std::pair<int, Aabb>> live;
    const Aabb same = Aabb::Around({1, 2, 3}, {0.5f, 0.5f, 0.5f});
    for (uint32_t u = 0; u < 600; ++u) {
      const Aabb b = c.identical ? same : RandomBox(rng);
      live[u] = {tree.Insert(b, u), b};
    }
    tree.RebuildIfGrown();
    ASSERT_TRUE(tree.IsValid());
    // For 600 boxes the limit is 2 * 9 + 2 = 20.
    EXPECT_LE(tree.Height(), 2 * static_cast<int>(std::log2(live.size())) + 2);
    for (const auto& [user, entry] : live) ASSERT_EQ(tree.User(entry.first), user);

    // ASSERT leaves only this lambda, so the churn below still runs after a failed check.
    auto check = [&] {
      ASSERT_TRUE(tree.IsValid());
      for (int q = 0; q < 30; ++q) {
        const Aabb probe = RandomBox(rng);
        std::vector<uint32_t> got, want;
        tree.Query(probe, [&](uint32_t u) { got.push_back(u); });
        for (const auto& [user, entry] : live)
          if (entry.second.Overlaps(probe)) want.push_back(user);
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, want);
      }
    };
    check();
    for (int op = 0; op < 400; ++op) {
      auto it = std::next(live.begin(), static_cast<long>(rng() % live.size()));
      // This removes 134 of the 600 boxes, so live never runs empty.
      if (op % 3 == 0) {
        tree.Remove(it->second.first);
        live.erase(it);
      } else {
        it->second.second = RandomBox(rng);
        tree.Move(it->second.first, it->second.second);
      }
    }
    check();
  }
}

}  // namespace
}  // namespace ml
