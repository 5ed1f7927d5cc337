#pragma once
#include <string>

#include "app/replay/Replay.h"

namespace ml {

class Runtime;

// The moment a replay starts from: a main scene about to be built. Capture
// takes what the level will read from outside itself; Apply puts it back in
// a freshly started game at the same moment, so the level that follows is the
// recorded one whatever was played before it.
class ReplayAnchor {
 public:
  static ReplayStart Capture(Runtime& runtime, uint32_t seed, bool creative);
  // False with the reason when the save record in `start` cannot be read.
  static bool Apply(Runtime& runtime, const ReplayStart& start, std::string* error);
};

}  // namespace ml
