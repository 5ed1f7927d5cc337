/*
 * Checks that a SoundDriverQuiet object sets ALSOFT_LOGLEVEL to "0" for its lifetime and puts the
 * environment back when it goes, unless the variable was already set. The fixture saves and
 * restores the variable around each test. The code is built only with OpenAL, and the tests only
 * on Linux.
 */
#include <gtest/gtest.h>

#ifdef MONEYLANE_HAVE_OPENAL
#include <cstdlib>
#include <string>

#include "engine/audio/openal/SoundDriverQuiet.h"

namespace ml {
namespace {

// Restores ALSOFT_LOGLEVEL as the test found it.
class SoundDriverQuietTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* v = std::getenv("ALSOFT_LOGLEVEL");
    // Set and unset are told apart, so that TearDown can remove a variable that was not there
    // before. The value is copied because later setenv calls may invalidate the pointer.
    had_ = v != nullptr;
    if (had_) saved_ = v;
  }
  void TearDown() override {
    if (had_)
      setenv("ALSOFT_LOGLEVEL", saved_.c_str(), 1);
    else
      unsetenv("ALSOFT_LOGLEVEL");
  }

 private:
  bool had_ = false;
  std::string saved_;
};

#if defined(__linux__)
TEST_F(SoundDriverQuietTest, MutesOpenAlWhileHeldAndLeavesTheEnvironmentAsFound) {
  unsetenv("ALSOFT_LOGLEVEL");
  {
    // The inner block ends the object's life before the last check, which expects the variable to
    // be unset again.
    SoundDriverQuiet quiet;
    EXPECT_TRUE(quiet.Active());
    ASSERT_NE(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
  }
  EXPECT_EQ(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
}

TEST_F(SoundDriverQuietTest, APlayerWhoAsksForDriverMessagesGetsThem) {
  setenv("ALSOFT_LOGLEVEL", "3", 1);
  {
    SoundDriverQuiet quiet;
    EXPECT_FALSE(quiet.Active());
  }
  EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "3");
  EXPECT_FALSE(SoundDriverQuiet::DriverLogRequested(nullptr));
  EXPECT_FALSE(SoundDriverQuiet::DriverLogRequested(""));
  // Even "0", the value the object sets itself, counts as a request when the player has set it.
  EXPECT_TRUE(SoundDriverQuiet::DriverLogRequested("0"));
}
#endif

}  // namespace
}  // namespace ml
#endif
