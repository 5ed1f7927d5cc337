/*
 * Names the moment of the level on screen and adds up frame costs under that name.
 * LevelPhaseReader finds the player once, keeps references to its parts and the spans of the
 * course, and works out the moment from the player's flags and z position. LevelPhaseStats takes
 * such a name with the figures of one frame, sums them by name and turns the sums into averages
 * when Lines is called.
 */
#include "app/moneylane/LevelPhaseStats.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "game/core/flow/GameManager.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerJoystickMovement.h"

namespace ml {
namespace {

// Level order, for the lines; moments not listed come after, by name.
constexpr std::array<std::string_view, 10> ORDER{"loading",    "home", "run",  "gates",  "machines",
                                                 "characters", "goal", "shop", "result", "failed"};

// Names outside ORDER share the rank 10, one past the last index, so they sort behind "failed" at
// 9.
size_t Rank(std::string_view moment) {
  for (size_t i = 0; i < ORDER.size(); ++i)
    if (ORDER[i] == moment) return i;
  return ORDER.size();
}

}  // namespace

std::string_view LevelPhaseReader::CourseMoment(std::string_view chipKind) {
  if (chipKind == "Chip_Obstacles" || chipKind == "Chip_MoneyCatcher") return "gates";
  if (chipKind == "Chip_SlotMachine" || chipKind == "Chip_Lottery") return "machines";
  if (chipKind == "Chip_Characters" || chipKind == "Chip_Patrol") return "characters";
  return "run";
}

// Emptying the player reference is what makes the next Read search again and index the course
// anew.
void LevelPhaseReader::Forget() {
  spans_.clear();
  player_ = {};
  core_ = {};
  joystick_ = {};
}

std::string_view LevelPhaseReader::Read() {
  if (!player_) {
    SceneObject* player = SceneObject::FindWithTag(PlayerCore::TAG);
    if (!player) return "loading";
    player_ = Ref<SceneObject>(player);
    core_ = Ref<PlayerCore>(player->GetComponent<PlayerCore>());
    joystick_ = Ref<PlayerJoystickMovement>(player->GetComponentInChildren<PlayerJoystickMovement>());
    // The runner spawns once the course is built.
    ChipLedger ledger;
    ledger.Index();
    spans_ = ledger.Spans();
  }
  const PlayerCore* core = core_.Get();
  if (!core) return "loading";
  // The order of these tests decides between flags that hold together: death wins over shopping,
  // and shopping over the goal.
  if (core->IsDead()) return "failed";
  if (!GameManager::LevelStarted) return GameManager::PlayerSpawned ? "home" : "loading";
  if (core->IsShopping()) {
    const PlayerJoystickMovement* joystick = joystick_.Get();
    // A missing joystick counts as movement switched off, so it gives "result".
    return joystick && joystick->EnableMovement() ? "shop" : "result";
  }
  if (core->IsReachedGoal()) return "goal";
  // Spans are half open: with 10 to 20 and 20 to 30, z = 20 belongs to the second. Where spans
  // overlap, the first in the list wins.
  const float z = player_->GetTransform().Position().z;
  for (const ChipLedger::Span& s : spans_)
    if (z >= s.zStart && z < s.zEnd) return CourseMoment(s.kind);
  return "run";
}

int LevelPhaseReader::StackCount() const {
  const PlayerCore* core = core_.Get();
  const CharacterStackPool* stack = core ? core->StackPool() : nullptr;
  return stack ? stack->CurrentStackCount() : 0;
}

void LevelPhaseStats::Add(std::string_view moment, double wallSeconds, const FrameTiming& timing, int drawCalls,
                          int stack) {
  // The first frame of a moment creates its entry with zeroed totals.
  Totals& t = totals_[std::string(moment)];
  ++t.frames;
  t.wallSeconds += wallSeconds;
  t.cpuSeconds += timing.Total();
  t.renderSeconds += timing[FrameSection::Render];
  t.drawCalls += drawCalls;
  t.largestStack = std::max(t.largestStack, stack);
}

std::vector<std::string> LevelPhaseStats::Lines() const {
  std::vector<std::pair<std::string, Totals>> sorted(totals_.begin(), totals_.end());
  // The map hands over its entries by name, and the stable sort keeps that order among equal
  // ranks.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return Rank(a.first) < Rank(b.first); });
  std::vector<std::string> lines;
  for (const auto& [moment, t] : sorted) {
    // At least 1, since an entry comes into being in Add, which counts a frame at once.
    const double n = static_cast<double>(t.frames);
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s: frames %llu, fps %.1f, frame %.2f ms, cpu %.2f ms (render %.2f), draws %.1f, stack up to %d",
                  moment.c_str(), static_cast<unsigned long long>(t.frames), t.Fps(), t.wallSeconds / n * 1e3,
                  t.cpuSeconds / n * 1e3, t.renderSeconds / n * 1e3, t.drawCalls / n, t.largestStack);
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace ml
