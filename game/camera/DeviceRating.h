#pragma once
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"
#include "game/camera/DeviceRank.h"

namespace ml {

// Each measured value earns points against three thresholds (reached when
// greater than or equal).
struct RatingPoints {
  static constexpr int HIGH_POINT = 3;
  static constexpr int MID_POINT = 2;
  static constexpr int LOW_POINT = 1;
  static constexpr int NO_POINT = 0;

  static int Of(int value, int high, int mid, int low);
};

// The processor and system memory, rated by core count, frequency and RAM.
struct CPURating {
  static constexpr int HIGH_RAM = 4000, MID_RAM = 2500, LOW_RAM = 1200;  // MB
  static constexpr int HIGH_CORE = 8, MID_CORE = 4, LOW_CORE = 2;
  static constexpr int HIGH_FREQ = 2000, MID_FREQ = 1700, LOW_FREQ = 1400;  // MHz
  // Point totals.
  static constexpr int HIGH_END = 7, MID_END = 4, LOW_END = 1;

  std::string model;
  int coreCount = 0;
  int frequency = 0;  // MHz
  int ram = 0;        // MB
  DeviceRank rank = DeviceRank::VERY_LOW_END;

  static CPURating Rate(const DeviceInfo& device);
  // The running device's rating, computed once on first use.
  static const CPURating& CURRENT();

  int Points() const;
};

// The graphics device, rated by shader level, video memory and whether it
// renders on its own thread. Never rated VERY_LOW_END. A software
// rasteriser reports the shader level and memory of the machine it runs on,
// yet shades every pixel on the CPU: it is rated LOW_END whatever it reports.
struct GPURating {
  static constexpr int HIGH_RAM = 4000, MID_RAM = 2500, LOW_RAM = 1200;  // MB
  static constexpr int HIGH_SHADER = 50, MID_SHADER = 45, LOW_SHADER = 40;
  // Point totals.
  static constexpr int HIGH_END = 5, MID_END = 3, LOW_END = 1;

  int id = 0;
  std::string model;
  bool isMultiThreaded = false;
  int shaderLvl = 0;
  int ram = 0;  // MB
  DeviceRank rank = DeviceRank::LOW_END;

  static GPURating Rate(const DeviceInfo& device);
  static const GPURating& CURRENT();

  int Points() const;
  // Mesa's llvmpipe and softpipe, SwiftShader, Microsoft's WARP / Basic Render Driver.
  bool IsSoftwareRasteriser() const { return IsSoftwareRasteriser(model); }
  static bool IsSoftwareRasteriser(std::string_view deviceName);
};

// The whole device: as capable as its weaker half.
struct DeviceRating {
  std::string model;
  CPURating cpu;
  GPURating gpu;
  DeviceRank rank = DeviceRank::VERY_LOW_END;

  static DeviceRating Rate(const DeviceInfo& device);
  static const DeviceRating& CURRENT();
};

}  // namespace ml
