/*
 * Attaches components of very different sizes to many objects, destroys half of the objects and
 * creates more, then checks that no surviving component's bytes were overwritten. Each payload
 * remembers its fill value and can test itself. The count of live objects must return to its
 * starting value at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

// Components of sizes around the pool's classes and limit, each filling its
// payload with a pattern so overlapping storage shows.
template <size_t N>
class Payload : public Component {
 public:
  explicit Payload(unsigned char seed) : seed_(seed) { bytes_.fill(seed); }
  bool Intact() const {
    for (unsigned char b : bytes_)
      if (b != seed_) return false;
    return true;
  }

 private:
  unsigned char seed_;
  std::array<unsigned char, N> bytes_;
};

class alignas(64) Aligned : public Component {
 public:
  float lanes[16] = {};
};

template <class T>
bool AlignedFor(const T* p) {
  return reinterpret_cast<uintptr_t>(p) % alignof(T) == 0;
}

TEST(ObjectPoolTest, ComponentsOfEverySizeKeepSeparateStorageAcrossReuse) {
  HeadlessPlatform platform;
  Engine engine;
  const uint32_t liveBefore = Object::LiveCount();
  std::vector<SceneObject*> objects;
  std::vector<std::function<bool()>> checks;
  auto populate = [&](unsigned char seed) {
    auto* o = SceneObject::Create("o");
    objects.push_back(o);
    auto* small = o->AddComponent<Payload<1>>(seed);
    // Taking 64 off leaves room near the limit for what the component holds besides its bytes; the
    // next payload alone is twice the limit.
    auto* edge = o->AddComponent<Payload<ObjectPool::MAX_SIZE - 64>>(static_cast<unsigned char>(seed + 1));
    auto* large = o->AddComponent<Payload<ObjectPool::MAX_SIZE * 2>>(static_cast<unsigned char>(seed + 2));
    auto* aligned = o->AddComponent<Aligned>();
    EXPECT_TRUE(AlignedFor(o) && AlignedFor(small) && AlignedFor(edge) && AlignedFor(large));
    EXPECT_TRUE(AlignedFor(aligned));
    // Holds plain pointers, so a check may run only while its object lives.
    checks.push_back([=] { return small->Intact() && edge->Intact() && large->Intact(); });
  };
  // Steps of three keep the seeds apart: 0, 1, 2, then 3, 4, 5, up to 198, 199, 200, which still
  // fits an unsigned char.
  for (unsigned char i = 0; i < 200; i += 3) populate(i);
  // Free every other object, then refill the freed blocks.
  for (size_t i = 0; i < objects.size(); i += 2) DestroyImmediate(objects[i]);
  std::vector<std::function<bool()>> kept;
  // Objects and checks share their indexes. The even ones were just destroyed, so their checks
  // must go before any is called.
  for (size_t i = 1; i < checks.size(); i += 2) kept.push_back(checks[i]);
  checks = kept;
  for (unsigned char i = 1; i < 200; i += 3) populate(i);
  for (const auto& intact : checks) EXPECT_TRUE(intact());
  engine.GetWorld().Clear();
  EXPECT_EQ(Object::LiveCount(), liveBefore);
}

}  // namespace
}  // namespace ml
