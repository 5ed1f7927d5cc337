#pragma once
#include <string>

namespace ml {

class FrameCpuStats;
class Runtime;
class StartTimes;
class WebPlatform;

// The state the browser tests read instead of guessing from time: the
// scene, the windows fully shown, the character, the save record's counters,
// the storage syncs, the frame function's CPU time, when the home window
// was first drawn and uncovered, the screen and safe
// area, and the rectangle of every element drawn by a shown window (y up,
// canvas pixels). One JSON object.
std::string TestSnapshot(Runtime& runtime, const WebPlatform& platform, const FrameCpuStats& frames,
                         const StartTimes& start);

}  // namespace ml
