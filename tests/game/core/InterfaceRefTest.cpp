/*
 * Checks that an InterfaceRef obtained from a component calls it through the interface, then reads
 * false and null once the owning object is destroyed. Counter is both a component and an ICounter,
 * while LooseCounter has only the interface, so a reference to it must be empty from the start.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/InterfaceRef.h"

namespace ml {
namespace {

class ICounter {
 public:
  virtual ~ICounter() = default;
  virtual void Add() = 0;
};

class Counter : public Behaviour, public ICounter {
 public:
  int count = 0;
  void Add() override { ++count; }
};

class LooseCounter : public ICounter {
 public:
  void Add() override {}
};

// The handle must not outlive its component: a window destroyed mid-level
// would otherwise be called through a dangling pointer.
TEST(InterfaceRefTest, ReachesTheComponentUntilItIsDestroyedAndNeverAForeignObject) {
  HeadlessPlatform platform;
  Engine engine;
  engine.GetWorld().RegisterScene("Main", 0, [] {});
  engine.Boot("Main");
  SceneObject* host = SceneObject::Create("host");
  Counter* counter = host->AddComponent<Counter>();
  InterfaceRef<ICounter> ref = host->GetComponent<ICounter>();
  ASSERT_TRUE(ref);
  ref->Add();
  EXPECT_EQ(counter->count, 1);
  // Takes effect at once, so the handle can be checked without running a frame.
  DestroyImmediate(host);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);

  LooseCounter loose;
  EXPECT_FALSE(InterfaceRef<ICounter>(&loose)) << "not an engine object: nothing tells when it is gone";
  EXPECT_FALSE(InterfaceRef<ICounter>(nullptr));
}

}  // namespace
}  // namespace ml
