#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"

namespace ml {

class Behaviour;

// The game's sounds by name: each is a preset of assets/audio/ (the file's
// name), played on the current audio system. A name with no clip plays
// nothing, so content can leave one out.
namespace GameSounds {

inline constexpr std::string_view PILE_PICK = "pile_pick";
inline constexpr std::string_view COIN_PICK = "coin_pick";
inline constexpr std::string_view MONEY_LOST = "money_lost";
inline constexpr std::string_view SLOT_SPIN = "slot_spin";
inline constexpr std::string_view LOTTERY_SPIN = "lottery_spin";
inline constexpr std::string_view GAMBLE_WIN = "gamble_win";
inline constexpr std::string_view GAMBLE_LOSE = "gamble_lose";
inline constexpr std::string_view SUPPORTER_MET = "supporter_met";
inline constexpr std::string_view ENEMY_MET = "enemy_met";
inline constexpr std::string_view GOAL_LINE = "goal_line";
inline constexpr std::string_view SHOP_DOOR = "shop_door";
inline constexpr std::string_view ITEM_BOUGHT = "item_bought";
inline constexpr std::string_view NOT_ENOUGH_MONEY = "not_enough_money";
inline constexpr std::string_view ALL_BOUGHT = "all_bought";
inline constexpr std::string_view GAUGE_TICK = "gauge_tick";
inline constexpr std::string_view MULTIPLIER_LAND = "multiplier_land";
inline constexpr std::string_view LEVEL_START = "level_start";
inline constexpr std::string_view LEVEL_FAILED = "level_failed";
inline constexpr std::string_view WINDOW_OPEN = "window_open";
inline constexpr std::string_view WINDOW_CLOSE = "window_close";
inline constexpr std::string_view BUTTON_TAP = "button_tap";
inline constexpr std::string_view MUSIC = "music_loop";

// Every name above: what the content must provide.
inline constexpr std::string_view ALL[] = {
    PILE_PICK,   COIN_PICK,    MONEY_LOST,  SLOT_SPIN,    LOTTERY_SPIN,     GAMBLE_WIN, GAMBLE_LOSE, SUPPORTER_MET,
    ENEMY_MET,   GOAL_LINE,    SHOP_DOOR,   ITEM_BOUGHT,  NOT_ENOUGH_MONEY, ALL_BOUGHT, GAUGE_TICK,  MULTIPLIER_LAND,
    LEVEL_START, LEVEL_FAILED, WINDOW_OPEN, WINDOW_CLOSE, BUTTON_TAP,       MUSIC};

AudioSource Play(std::string_view name, float volume = 1.f, float pitch = 1.f);
AudioSource PlayLoop(std::string_view name, float volume = 1.f);
// Plays `name` after `seconds`, while `host` lives and stays active.
void PlayAfter(Behaviour& host, float seconds, std::string_view name);

}  // namespace GameSounds

}  // namespace ml
