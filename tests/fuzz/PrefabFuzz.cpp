// A prefab file read into a dormant object tree, with the game's component
// types registered and the shipped prefabs, materials and sprites beside it
// for its references to reach.
#include <cstdint>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (ml::RegisterGameContent(), true);
  static const ml::fuzz::ScratchAssets folder("prefabs");
  (void)registered;
  ml::fuzz::WriteBytes(folder.Root() / "prefabs" / "Fuzz.json", data, size);
  // A runtime of its own each time: the templates a load leaves go with it.
  ml::HeadlessPlatform::Options options;
  options.dataDir = ml::fuzz::ScratchDir() / "data";
  ml::Runtime runtime(std::make_unique<ml::HeadlessPlatform>(options));
  ml::Assets assets(folder.Root());
  const ml::Prefab prefab = assets.FindPrefab("Fuzz");
  ml::fuzz::Require(static_cast<bool>(prefab), "a file that exists has a handle");
  ml::fuzz::Require(prefab.Root() != nullptr || !assets.Issues().Empty(), "a failed load says why");
  return 0;
}
