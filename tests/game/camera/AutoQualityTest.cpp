/*
 * Checks how a reported device becomes a quality level. The first tests rate hand-made DeviceInfo
 * values directly: processor and graphics each collect points that map to a rank, and the device
 * takes the lower of the two. The last test goes through the platform and the process-wide
 * AutoQuality state, where the rank's integer value is also the QualitySettings level. That state
 * outlives a test, so the order of steps there matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/QualitySettings.h"
#include "game/camera/AutoQuality.h"

namespace ml {
namespace {

// Sets the processor half only; the graphics fields keep DeviceInfo's defaults, which the tests
// below count on to rate as low-end graphics.
DeviceInfo Cpu(int cores, int mhz, int ramMB) {
  DeviceInfo d;
  d.processorCount = cores;
  d.processorFrequencyMHz = mhz;
  d.systemMemoryMB = ramMB;
  return d;
}

DeviceInfo Gpu(int shaderLevel, int vramMB, bool multiThreaded) {
  DeviceInfo d;
  d.graphicsShaderLevel = shaderLevel;
  d.graphicsMemoryMB = vramMB;
  d.graphicsMultiThreaded = multiThreaded;
  return d;
}

struct RatingCase {
  const char* name;
  DeviceInfo device;
  int points;
  DeviceRank rank;
};

// Thresholds are reached at equality; totals land on the rank boundaries.
TEST(DeviceRatingTest, CpuRankFromCoresFrequencyAndMemory) {
  // The rows pin the boundaries from both sides: 7 points is high and 6 is mid, 4 is mid and 3 is
  // low, 1 is low and 0 is very low. The row with 7 cores, 1999 MHz and 3999 MB sits one below the
  // flagship in each input and loses three points, 9 to 6.
  const std::vector<RatingCase> cases{
      {"flagship", Cpu(8, 2000, 4000), 9, DeviceRank::HIGH_END},
      {"mid phone", Cpu(4, 1800, 3000), 6, DeviceRank::MID_END},
      {"ancient", Cpu(1, 1000, 1000), 0, DeviceRank::VERY_LOW_END},
      {"high at exactly 7", Cpu(8, 2000, 1200), 7, DeviceRank::HIGH_END},
      {"just under every high step", Cpu(7, 1999, 3999), 6, DeviceRank::MID_END},
      {"mid at exactly 4", Cpu(4, 1700, 0), 4, DeviceRank::MID_END},
      {"low steps", Cpu(2, 1400, 1200), 3, DeviceRank::LOW_END},
      {"one point is low", Cpu(2, 1399, 1199), 1, DeviceRank::LOW_END},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CPURating r = CPURating::Rate(c.device);
    EXPECT_EQ(r.Points(), c.points);
    EXPECT_EQ(r.rank, c.rank);
  }
}

TEST(DeviceRatingTest, GpuRankFromShaderLevelMemoryAndThreading) {
  // Graphics ranks use a shorter scale than the processor: 5 points is already high and 3 is mid.
  // Multi-threading is worth one point, which lifts shader 45 with 2000 MB from 4 to 5. A device
  // reporting nothing still gets 1 point.
  const std::vector<RatingCase> cases{
      {"shader 45, 2000 MB", Gpu(45, 2000, false), 4, DeviceRank::MID_END},
      {"same, multi-threaded", Gpu(45, 2000, true), 5, DeviceRank::HIGH_END},
      {"nothing reported is still low", Gpu(0, 0, false), 1, DeviceRank::LOW_END},
      {"low steps reach mid", Gpu(40, 1200, false), 3, DeviceRank::MID_END},
      {"just under the low steps", Gpu(39, 1199, true), 2, DeviceRank::LOW_END},
      {"top", Gpu(50, 4000, true), 8, DeviceRank::HIGH_END},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GPURating r = GPURating::Rate(c.device);
    EXPECT_EQ(r.Points(), c.points);
    EXPECT_EQ(r.rank, c.rank);
  }
}

// Whatever shader level and memory they report: every pixel is shaded on the CPU.
TEST(DeviceRatingTest, SoftwareRasterisersAreLowEndGraphics) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"Microsoft Basic Render Driver", true},
      {"Mali-G78 MP14", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer);
    // The numbers alone would rate high, so the renderer name is the one thing that can pull a row
    // down to low. An empty name counts as hardware.
    DeviceInfo d = Gpu(50, 8000, true);
    d.graphicsDeviceName = c.renderer;
    const GPURating r = GPURating::Rate(d);
    EXPECT_EQ(r.IsSoftwareRasteriser(), c.software);
    EXPECT_EQ(r.rank, c.software ? DeviceRank::LOW_END : DeviceRank::HIGH_END);
  }
  DeviceInfo desktop = Cpu(16, 3000, 32000);
  desktop.graphicsDeviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
  desktop.graphicsShaderLevel = 50;
  desktop.graphicsMemoryMB = 4096;
  EXPECT_EQ(DeviceRating::Rate(desktop).rank, DeviceRank::LOW_END) << "a fast CPU does not make its pixels cheap";
}

TEST(DeviceRatingTest, DeviceIsAsGoodAsItsWeakerHalfAndKeepsWhatWasReported) {
  DeviceInfo d = Cpu(8, 2400, 6000);  // CPU high, GPU reports nothing: low
  d.deviceModel = "Phone X";
  d.processorType = "ARM64";
  d.graphicsDeviceName = "Mali";
  d.graphicsDeviceId = 42;
  const DeviceRating r = DeviceRating::Rate(d);
  EXPECT_EQ(r.cpu.rank, DeviceRank::HIGH_END);
  EXPECT_EQ(r.gpu.rank, DeviceRank::LOW_END);
  EXPECT_EQ(r.rank, DeviceRank::LOW_END);
  EXPECT_EQ(static_cast<int>(r.rank), 1) << "quality level 1";
  EXPECT_EQ(r.model, "Phone X");
  EXPECT_EQ(r.cpu.model, "ARM64");
  EXPECT_EQ(r.gpu.model, "Mali");
  EXPECT_EQ(r.gpu.id, 42);

  // Processor very low (0) against graphics low (1): the lower value wins.
  EXPECT_EQ(DeviceRating::Rate(Cpu(1, 900, 512)).rank, DeviceRank::VERY_LOW_END)
      << "a weak CPU can rate the device below any GPU";
}

// The only test here that touches the process-wide rating: it is computed
// on first use from the device the platform reports, and never again.
TEST(AutoQualityTest, AssessesOnceFromThePlatformThenStepsWithinTheLevels) {
  // Has to exist before the first AssessQuality, which reads the device from it.
  HeadlessPlatform platform;
  // The processor scores 6 points, mid, and shader 45 with 2000 MB is mid or better, so the device
  // rates mid, level 2.
  DeviceInfo mid = Cpu(4, 1800, 3000);
  mid.graphicsShaderLevel = 45;
  mid.graphicsMemoryMB = 2000;
  platform.SetDevice(mid);

  AutoQuality::AssessQuality();
  EXPECT_EQ(AutoQuality::DeviceRating::CURRENT().rank, DeviceRank::MID_END);
  EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::MID_END);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

  // A new rating would be visible here: this device has a strong processor but reports no
  // graphics, so it would come out low instead of mid.
  platform.SetDevice(Cpu(8, 3000, 8000));
  AutoQuality::AssessQuality();
  EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::MID_END) << "the rating is computed once per process";

  const std::vector<std::string> names = QualitySettings::Names();
  // Compares three views of the same level after each step: AutoQuality's rank, the index in
  // QualitySettings and the name of the settings in force.
  auto expectLevel = [&](int level) {
    EXPECT_EQ(static_cast<int>(AutoQuality::DeviceQuality()), level);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
    EXPECT_EQ(QualitySettings::Current().name, names[static_cast<size_t>(level)]);
  };
  for (int level : {3, 3}) {  // the second step at the top changes nothing
    AutoQuality::IncreaseQuality();
    expectLevel(level);
  }
  // Starts from 3, so three steps reach 0 and the fourth must stay there.
  for (int level : {2, 1, 0, 0}) {
    AutoQuality::DecreaseQuality();
    expectLevel(level);
  }
  // The level is process-wide and would otherwise stay at 0 for tests that run later in this
  // process.
  QualitySettings::Reset();
}

}  // namespace
}  // namespace ml
