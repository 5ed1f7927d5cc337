#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "game/config/SaveDataManager.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/player/PlayerCore.h"

namespace ml {
namespace {

// A fixed bot run, stored as one hash of what it printed and of the state it
// ended in. Any change to a game rule, the bot, the physics or the order of
// random draws changes it. When the change is intended, replace the hash by
// the one the failure prints.
constexpr uint64_t EXPECTED_HASH = 0x18846d64f9bff0ac;
constexpr int LEVELS = 3;
constexpr uint32_t SEED = 1;

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Floats as the simulator prints them: millimetres survive any optimisation
// level, the last bits of a float might not.
std::string Millimetres(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  return text;
}

// What the run ended in, one fact a line; read while the last level's scene
// is still loaded.
std::string FinalState() {
  std::ostringstream s;
  if (const SceneObject* player = SceneObject::FindWithTag(PlayerCore::TAG)) {
    const Vec3 p = player->GetTransform().Position();
    s << "player " << Millimetres(p.x) << " " << Millimetres(p.y) << " " << Millimetres(p.z) << "\n";
    const PlayerCore* core = player->GetComponent<PlayerCore>();
    const CharacterStackPool* stack = core ? core->StackPool() : nullptr;
    s << "stack " << (stack ? stack->CurrentStackCount() : -1) << "\n";
  } else {
    s << "no player\n";
  }
  if (SaveDataManager* save = SaveDataManager::Instance())
    s << "balance " << save->Data().StoredCoin << "\ncleared " << save->Data().ClearCount << "\n";
  else
    s << "no save\n";
  const Random::State r = Random::GetState();
  s << "random " << r.s0 << " " << r.s1 << " " << r.s2 << " " << r.s3 << "\n";
  return s.str();
}

TEST(SimDeterminismTest, AFixedRunEndsInTheStoredHash) {
  SimOptions options;
  options.levels = LEVELS;
  options.seed = SEED;  // and a fresh temporary save folder
  std::ostringstream out, err;
  std::string state;
  {
    SimRunner runner(options, out, err);
    ASSERT_TRUE(runner.Boot()) << err.str();
    ASSERT_TRUE(runner.PlayLevels(LEVELS)) << err.str();
    out << runner.Summary().ToJsonLine() << "\n";
    state = FinalState();
  }
  const std::string record = out.str() + state;
  const uint64_t hash = Fnv1a(record);
  char shown[32];
  std::snprintf(shown, sizeof shown, "0x%016" PRIx64, hash);
  EXPECT_EQ(hash, EXPECTED_HASH) << "the run now hashes to " << shown << "; if the change is intended, store that in "
                                 << "EXPECTED_HASH. What was hashed:\n"
                                 << record;
}

}  // namespace
}  // namespace ml
