/*
 * Writes samples to a WAV file, reads them back, and checks the error paths and the Rms level
 * helper.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/WavFile.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

TEST(WavFile, WritesSixteenBitMonoThatReadsBack) {
  const fs::path file = fs::temp_directory_path() / ("ml-wav-" + std::to_string(::getpid()) + ".wav");
  const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
  ASSERT_TRUE(WriteWav(file, samples, 22050));
  // A 44-byte header and two bytes for each of the 6 samples make 56 bytes.
  EXPECT_EQ(fs::file_size(file), 44u + 2 * samples.size());
  WavData back;
  ASSERT_TRUE(ReadWav(file, back));
  EXPECT_EQ(back.sampleRate, 22050);
  EXPECT_EQ(back.samples, samples);

  // The temporary stream closes at the end of the statement, so the text is on disk before ReadWav
  // opens the file.
  std::ofstream(file) << "not a wave";
  std::string error;
  EXPECT_FALSE(ReadWav(file, back, &error));
  EXPECT_NE(error.find("not a WAVE"), std::string::npos) << error;
  // The parent of this path is a regular file, so nothing can be created below it.
  EXPECT_FALSE(WriteWav(file / "below-a-file.wav", samples, 22050, &error));
  fs::remove(file);
}

TEST(WavFile, RmsIsFullScaleOneAndZeroForNothing) {
  // Full scale is 32768, so a steady 16384 gives 0.5. The last check passes a range whose end lies
  // before its start, which counts as nothing.
  EXPECT_NEAR(Rms({16384, -16384, 16384, -16384}, 0, 4), 0.5, 1e-9);
  EXPECT_EQ(Rms({}, 0, 10), 0.0);
  EXPECT_EQ(Rms({5, 5}, 2, 1), 0.0);
}

}  // namespace
}  // namespace ml
