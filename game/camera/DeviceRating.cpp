/*
 * Turns raw device figures into a DeviceRank by adding up points. Each half copies its figures
 * from a DeviceInfo, scores them through RatingPoints::Of and maps the total to a rank;
 * DeviceRating then joins the two halves. The Rate functions work on the device they are given,
 * while the CURRENT functions keep one result for the running process.
 */
#include "game/camera/DeviceRating.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace ml {
namespace {

// The current platform's device; a process without one rates as the
// weakest device rather than failing.
DeviceInfo CurrentDevice() {
  const Platform* platform = Platform::CurrentOrNull();
  return platform ? platform->Device() : DeviceInfo{};
}

// Tests the highest threshold first, so the limits must be passed in descending order.
DeviceRank RankOf(int total, int high, int mid, int low) {
  if (total >= high) return DeviceRank::HIGH_END;
  if (total >= mid) return DeviceRank::MID_END;
  if (total >= low) return DeviceRank::LOW_END;
  return DeviceRank::VERY_LOW_END;
}

DeviceRating Combine(std::string model, const CPURating& cpu, const GPURating& gpu) {
  DeviceRating r;
  r.model = std::move(model);
  r.cpu = cpu;
  r.gpu = gpu;
  // Relies on the enum values rising with capability: MID_END (2) with LOW_END (1) gives LOW_END.
  r.rank = std::min(cpu.rank, gpu.rank);
  return r;
}

}  // namespace

int RatingPoints::Of(int value, int high, int mid, int low) {
  if (value >= high) return HIGH_POINT;
  if (value >= mid) return MID_POINT;
  if (value >= low) return LOW_POINT;
  return NO_POINT;
}

// Ranges from 0 to 9. For example, 8 cores, 1800 MHz and 3000 MB give 3 + 2 + 2 = 7, just enough
// for HIGH_END.
int CPURating::Points() const {
  return RatingPoints::Of(coreCount, HIGH_CORE, MID_CORE, LOW_CORE) +
         RatingPoints::Of(frequency, HIGH_FREQ, MID_FREQ, LOW_FREQ) + RatingPoints::Of(ram, HIGH_RAM, MID_RAM, LOW_RAM);
}

CPURating CPURating::Rate(const DeviceInfo& device) {
  CPURating r;
  r.model = device.processorType;
  r.coreCount = device.processorCount;
  r.frequency = device.processorFrequencyMHz;
  r.ram = device.systemMemoryMB;
  r.rank = RankOf(r.Points(), HIGH_END, MID_END, LOW_END);
  return r;
}

const CPURating& CPURating::CURRENT() {
  // The first call fixes the result, so the platform must be in place by then; otherwise the
  // rating of an empty DeviceInfo is kept.
  static const CPURating current = Rate(CurrentDevice());
  return current;
}

// Ranges from 1 to 8. Shader level 45 with 2500 MB and no render thread gives 1 + 0 + 2 + 2 = 5,
// which is HIGH_END.
int GPURating::Points() const {
  // Every graphics device starts with one point.
  return 1 + (isMultiThreaded ? 1 : 0) + RatingPoints::Of(shaderLvl, HIGH_SHADER, MID_SHADER, LOW_SHADER) +
         RatingPoints::Of(ram, HIGH_RAM, MID_RAM, LOW_RAM);
}

GPURating GPURating::Rate(const DeviceInfo& device) {
  GPURating r;
  r.id = device.graphicsDeviceId;
  r.model = device.graphicsDeviceName;
  r.isMultiThreaded = device.graphicsMultiThreaded;
  r.shaderLvl = device.graphicsShaderLevel;
  r.ram = device.graphicsMemoryMB;
  const int total = r.Points();
  r.rank = total >= HIGH_END ? DeviceRank::HIGH_END : total >= MID_END ? DeviceRank::MID_END : DeviceRank::LOW_END;
  // Has to follow the points-based rank, since it overrides it.
  if (r.IsSoftwareRasteriser()) r.rank = DeviceRank::LOW_END;
  return r;
}

bool GPURating::IsSoftwareRasteriser(std::string_view deviceName) {
  std::string name(deviceName);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF. The names searched for below must be lower case to match.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "swrast", "microsoft basic render"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

const GPURating& GPURating::CURRENT() {
  static const GPURating current = Rate(CurrentDevice());
  return current;
}

DeviceRating DeviceRating::Rate(const DeviceInfo& device) {
  return Combine(device.deviceModel, CPURating::Rate(device), GPURating::Rate(device));
}

const DeviceRating& DeviceRating::CURRENT() {
  static const DeviceRating current = Combine(CurrentDevice().deviceModel, CPURating::CURRENT(), GPURating::CURRENT());
  return current;
}

}  // namespace ml
