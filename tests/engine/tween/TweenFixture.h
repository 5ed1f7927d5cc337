#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/tween/TweenManager.h"

namespace ml::test {

// A real engine on the headless platform with the tween manager installed.
// Step() drives the manager directly with exact times; engine.RunFrames()
// drives whole frames.
class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { tweens.Install(engine); }

  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
  }

  // Records callback names in firing order.
  std::function<void()> Log(std::string name) {
    return [this, name] { log.push_back(name); };
  }

  HeadlessPlatform platform;
  Engine engine;
  TweenManager tweens;
  std::vector<std::string> log;
};

}  // namespace ml::test
