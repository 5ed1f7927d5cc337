#pragma once
#include <string>

namespace ml {

// "<localized Level> <n>" for the level being played (cleared levels + 1).
std::string LocalizedLevelText();
// The level being played, from the save record (1 without one).
int CurrentLevelNumber();

}  // namespace ml
