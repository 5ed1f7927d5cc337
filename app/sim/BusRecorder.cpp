/*
 * Turns bus events into records: the overload for an event's type looks its name up in a table and
 * passes it on with the channel and the number to one shared step, which adds the frame and the
 * time and calls the sink. It listens from construction to destruction.
 */
#include "app/sim/BusRecorder.h"

#include <array>

#include "engine/core/Time.h"
#include "game/core/InGameEvents.h"

namespace ml {
namespace {

// Names are found by position, so each table must keep the order of its enum's values. A value
// outside the table gives "Unknown": with the two input names, 1 gives "EndTouch" and 2 gives
// "Unknown".
template <size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int32_t value) {
  return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : "Unknown";
}

// Value 8 gives "StackNumChanged". With the size left at 19, a name too few leaves an empty one at
// the end, and a name too many does not compile.
constexpr std::array<std::string_view, 19> GAME_NAMES{
    "StageLoaded",     "PlayerSpawned",     "SuccessCameraInit", "BiomeChanged",    "LevelStart",
    "PlayerReachGoal", "SpeedPhaseChanged", "PlayerDeath",       "StackNumChanged", "PlayerEnteredShop",
    "ItemBought",      "AllItemBought",     "OnLeaveShop",       "EndGameFinished", "NeedsShowResult",
    "SkinChanged",     "CharSkinLoaded",    "CoinPicked",        "SkinUnlocked"};
constexpr std::array<std::string_view, 2> SYSTEM_NAMES{"RuntimeDebugEnabled", "BeforeMainSceneReload"};
constexpr std::array<std::string_view, 2> INPUT_NAMES{"BeginTouch", "EndTouch"};
constexpr std::array<std::string_view, 3> ADS_NAMES{"BannerAdsDisplayed", "RewardedAdAvailable",
                                                    "RewardedAdUnavailable"};
constexpr std::array<std::string_view, 6> DEBUG_NAMES{"NeedsSyncSettings", "PresetCreated", "PresetOverwrote",
                                                      "PresetChanged",     "PresetDeleted", "NeedsDefaultValues"};

}  // namespace

std::string_view EventName(GameEventType e) { return Lookup(GAME_NAMES, static_cast<int32_t>(e)); }
std::string_view EventName(SystemEventType e) { return Lookup(SYSTEM_NAMES, static_cast<int32_t>(e)); }
std::string_view EventName(InputEventType e) { return Lookup(INPUT_NAMES, static_cast<int32_t>(e)); }
std::string_view EventName(AdsEventType e) { return Lookup(ADS_NAMES, static_cast<int32_t>(e)); }
std::string_view EventName(DebugEventType e) { return Lookup(DEBUG_NAMES, static_cast<int32_t>(e)); }

BusRecorder::BusRecorder(Sink sink) : sink_(std::move(sink)) { InGameEvents::Subscribe(this); }

BusRecorder::~BusRecorder() { InGameEvents::Dispose(this); }

void BusRecorder::Record(std::string_view channel, std::string_view name, int32_t value) {
  // An empty sink drops the event, as calling it would throw. Both views point at string literals,
  // so a sink may keep them.
  if (sink_) sink_(BusEvent{Time::FrameCount(), Time::Now(), channel, name, value});
}

void BusRecorder::OnTriggerEvent(GameEventType e) { Record("game", EventName(e), static_cast<int32_t>(e)); }
void BusRecorder::OnTriggerEvent(SystemEventType e) { Record("system", EventName(e), static_cast<int32_t>(e)); }
void BusRecorder::OnTriggerEvent(InputEventType e) { Record("input", EventName(e), static_cast<int32_t>(e)); }
void BusRecorder::OnTriggerEvent(AdsEventType e) { Record("ads", EventName(e), static_cast<int32_t>(e)); }
void BusRecorder::OnTriggerEvent(DebugEventType e) { Record("debug", EventName(e), static_cast<int32_t>(e)); }

}  // namespace ml
