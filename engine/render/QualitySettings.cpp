#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace ml {
namespace {

// Phones from the oldest supported to current flagships. Fog stays on at
// every level: it is nearly free (a distance and a mix per pixel) and it hides
// the far clip plane's pop-in; MSAA and render scale are where the pixel cost
// is, the particle budget and blob shadows where the draw cost is. Lower
// levels also emit fewer particles, so a capped effect thins out evenly
// instead of losing its last bursts. Low-end devices, software renderers
// among them, draw without MSAA (a CPU rasteriser pays for every sample) and
// straight at screen size: a scaled view needs a full-screen copy that costs
// such a device more than the pixels it saves. Emission stays whole down to
// Medium, as the effects were tuned; effects draw from random streams of
// their own, so no level's emission changes the game that is dealt.
const std::array<QualityLevel, 4> LEVELS{{
    {"Low", 0, 0.75f, 150, false, true, 0.5f},
    {"Medium", 0, 1.0f, 400, true, true, 1.f},
    {"High", 4, 1.0f, 1000, true, true, 1.f},
    {"VeryHigh", 8, 1.0f, 2500, true, true, 1.f},
}};

}  // namespace

void QualitySettings::SetQualityLevel(int index, bool) {
  current_ = std::clamp(index, 0, LevelCount() - 1);
  ++revision_;
}

int QualitySettings::LevelCount() { return static_cast<int>(LEVELS.size()); }

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> out;
  for (const auto& l : LEVELS) out.push_back(l.name);
  return out;
}

const QualityLevel& QualitySettings::Level(int index) {
  return LEVELS[static_cast<size_t>(std::clamp(index, 0, LevelCount() - 1))];
}

void QualitySettings::Reset() {
  current_ = DEFAULT_LEVEL;
  ++revision_;
}

}  // namespace ml
