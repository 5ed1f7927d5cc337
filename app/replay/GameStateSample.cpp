/*
 * Takes a snapshot of the checked game state, and hashes, prints or compares it. Capture reads the
 * tagged player, the save manager and the shared generator; the other methods work on the stored
 * values alone. Hash and Difference go by the bits of floats, while Describe rounds them for
 * reading.
 */
#include "app/replay/GameStateSample.h"

#include <cstdio>
#include <initializer_list>

#include "engine/core/SceneObject.h"
#include "engine/math/BitCast.h"
#include "game/config/SaveDataManager.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/player/PlayerCore.h"

namespace ml {
namespace {

constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

// Feeds the word low byte first, so equal words give equal hashes on machines of either byte
// order.
void Mix(uint64_t& h, uint32_t word) {
  for (int i = 0; i < 4; ++i) {
    h ^= (word >> (8 * i)) & 0xffu;
    h *= FNV_PRIME;
  }
}

uint32_t Bits(float v) { return bit_cast<uint32_t>(v); }

// Nine significant digits tell any two different finite floats apart, and the bits settle the
// rest, such as two NaNs with different payloads.
std::string Text(float v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.9g (bits %08x)", static_cast<double>(v), Bits(v));
  return text;
}

// Four words of eight digits and three spaces take 35 characters, within the buffer.
std::string Text(const Random::State& s) {
  char text[48];
  std::snprintf(text, sizeof text, "%08x %08x %08x %08x", s.s0, s.s1, s.s2, s.s3);
  return text;
}

std::string Differs(const std::string& part, const std::string& now, const std::string& then) {
  return part + " is " + now + ", the recording had " + then;
}

}  // namespace

GameStateSample GameStateSample::Capture() {
  GameStateSample s;
  if (const SceneObject* player = SceneObject::FindWithTag(PlayerCore::TAG)) {
    s.hasPlayer = true;
    s.playerPosition = player->GetTransform().Position();
    const PlayerCore* core = player->GetComponent<PlayerCore>();
    // A player without a core or a stack pool counts as a stack of 0.
    const CharacterStackPool* stack = core ? core->StackPool() : nullptr;
    s.stack = stack ? stack->CurrentStackCount() : 0;
  }
  // Without a save manager the balance and the cleared count keep their zero defaults.
  if (SaveDataManager* save = SaveDataManager::Instance()) {
    s.balance = save->Data().StoredCoin;
    s.cleared = save->Data().ClearCount;
  }
  s.random = Random::GetState();
  return s;
}

// The order of the fields is part of the result: moving, adding or dropping one changes the hash
// of the same state.
uint64_t GameStateSample::Hash() const {
  uint64_t h = FNV_OFFSET;
  Mix(h, hasPlayer ? 1u : 0u);
  for (float v : {playerPosition.x, playerPosition.y, playerPosition.z}) Mix(h, Bits(v));
  // The cast keeps the bit pattern of a negative number: -1 goes in as ffffffff.
  for (int32_t v : {balance, stack, cleared}) Mix(h, static_cast<uint32_t>(v));
  for (uint32_t v : {random.s0, random.s1, random.s2, random.s3}) Mix(h, v);
  return h;
}

std::string GameStateSample::Describe() const {
  std::string out = "balance " + std::to_string(balance) + ", stack " + std::to_string(stack) + ", cleared " +
                    std::to_string(cleared);
  if (!hasPlayer) return out + ", no player";
  char at[96];
  std::snprintf(at, sizeof at, ", player at %.3f %.3f %.3f", static_cast<double>(playerPosition.x),
                static_cast<double>(playerPosition.y), static_cast<double>(playerPosition.z));
  return out + at;
}

std::string GameStateSample::Difference(const GameStateSample& e) const {
  // Presence comes first, because a sample without a player holds a zero position that would
  // otherwise show up as a misleading difference.
  if (hasPlayer != e.hasPlayer)
    return Differs("the player", hasPlayer ? "there" : "missing", e.hasPlayer ? "one" : "none");
  const char* axes[] = {"x", "y", "z"};
  const float now[] = {playerPosition.x, playerPosition.y, playerPosition.z};
  const float then[] = {e.playerPosition.x, e.playerPosition.y, e.playerPosition.z};
  // Comparing bits makes 0.0 and -0.0 differ (00000000 and 80000000), though == calls them equal,
  // and lets a NaN match itself.
  for (int i = 0; i < 3; ++i)
    if (Bits(now[i]) != Bits(then[i]))
      return Differs(std::string("player position ") + axes[i], Text(now[i]), Text(then[i]));
  if (balance != e.balance) return Differs("balance", std::to_string(balance), std::to_string(e.balance));
  if (stack != e.stack) return Differs("stack", std::to_string(stack), std::to_string(e.stack));
  if (cleared != e.cleared) return Differs("cleared levels", std::to_string(cleared), std::to_string(e.cleared));
  if (random.s0 != e.random.s0 || random.s1 != e.random.s1 || random.s2 != e.random.s2 || random.s3 != e.random.s3)
    return Differs("random state", Text(random), Text(e.random));
  return {};
}

}  // namespace ml
