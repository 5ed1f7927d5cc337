#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "app/replay/Replay.h"

namespace ml {

// The .mlreplay encoding (docs/replay-format.md): a header, then one record a
// frame, a checkpoint record every 60 frames and an end record. Decoding
// checks every length, count and value before it is used, so a truncated or
// damaged file is an error naming where it went wrong, never a crash.
class ReplayCodec {
 public:
  static constexpr std::string_view MAGIC = "MLREPLAY";
  // Bounds on what a sound file holds; beyond them it is damaged.
  static constexpr uint32_t MAX_EVENTS_PER_FRAME = 255;
  static constexpr uint32_t MAX_TEXT_BYTES = 1u << 20;
  static constexpr float MAX_DELTA_TIME = 10.f;

  static std::string Encode(const Replay& replay);
  // False with the reason in `error` (and `out` unspecified).
  static bool Decode(std::string_view bytes, Replay& out, std::string* error);

  static bool Write(const std::filesystem::path& file, const Replay& replay, std::string* error);
  static bool Read(const std::filesystem::path& file, Replay& out, std::string* error);
};

}  // namespace ml
