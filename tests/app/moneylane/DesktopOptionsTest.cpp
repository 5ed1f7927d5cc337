/*
 * Checks how command lines become run settings and how frame times are bounded. The good command
 * lines go one after another into the same options object, so a value left over from an earlier
 * parse would show in a later check. The bad ones each get fresh options and must be refused with
 * an error that mentions a given text. The pacer checks use no options at all.
 */
#include <gtest/gtest.h>

#include "app/moneylane/DesktopOptions.h"
#include "app/moneylane/FramePacer.h"

namespace ml {
namespace {

TEST(DesktopOptions, ReadsEveryOption) {
  DesktopOptions o;
  std::string error;
  ASSERT_TRUE(DesktopOptions::Parse(
      {"--data-dir",   "/tmp/d",    "--assets",    "a",   "--seed",     "42",          "--creative",
       "--screenshot", "home.png",  "--frames",    "120", "--headless", "--audio-out", "run.wav",
       "--scene",      "DebugMenu", "--debug-tab", "2",   "--stats",    "--window",    "SkinShop"},
      o, &error))
      << error;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetDir, "a");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.creative);
  EXPECT_EQ(o.screenshot, "home.png");
  EXPECT_EQ(o.frames, 120);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.audioOut, "run.wav");
  EXPECT_EQ(o.scene, "DebugMenu");
  EXPECT_EQ(o.debugTab, 2);
  EXPECT_TRUE(o.debugMode) << "a debug tab needs the debug tools";
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.window, WindowType::SkinShop);

  // The single number in --frames 120 is a run length, not a list, so the one picture goes to
  // home.png.
  EXPECT_FALSE(o.WritesSeries());

  EXPECT_FALSE(o.quality.has_value()) << "the device's rating picks the level";

  // The size is split at the x: 432x960 gives width 432 and height 960.
  ASSERT_TRUE(DesktopOptions::Parse({"--size", "432x960"}, o, &error)) << error;
  EXPECT_EQ(o.width, 432);
  EXPECT_EQ(o.height, 960);

  // The level's name is stored as its number, so Medium becomes 1.
  ASSERT_TRUE(DesktopOptions::Parse({"--quality", "Medium", "--bot", "--stats"}, o, &error)) << error;
  EXPECT_EQ(o.quality, 1);

  ASSERT_TRUE(DesktopOptions::Parse({"--replay", "r.mlreplay", "--fast"}, o, &error)) << error;
  EXPECT_EQ(o.replay, "r.mlreplay");
  EXPECT_TRUE(o.fast);
  ASSERT_TRUE(DesktopOptions::Parse({"--record", "run.mlreplay", "--bot"}, o, &error)) << error;
  EXPECT_EQ(o.record, "run.mlreplay");

  // A comma list fills shotFrames, and its last number becomes the run length: 60,200,400 gives
  // 400. Neither --bot nor --headless is given here, yet the run counts as unattended and the bot
  // plays.
  ASSERT_TRUE(DesktopOptions::Parse({"--screenshot", "shots", "--frames", "60,200,400"}, o, &error)) << error;
  EXPECT_TRUE(o.WritesSeries());
  EXPECT_EQ(o.shotFrames, (std::vector<int>{60, 200, 400}));
  EXPECT_EQ(o.frames, 400) << "plays up to the last shot";
  EXPECT_TRUE(o.Unattended());
  EXPECT_TRUE(o.BotPlays());

  // A tap reads as frame:x,y, so 30:0.09,0.04 is frame 30 at (0.09, 0.04), and repeated --tap
  // options add up in order. The second tap's x of 1 is still in range; 1.5 is refused in the
  // table of bad lines below.
  ASSERT_TRUE(DesktopOptions::Parse(
      {"--screenshot", "shots", "--frames", "60,90", "--tap", "30:0.09,0.04", "--tap", "70:1,0.5", "--fail-at", "80"},
      o, &error))
      << error;
  EXPECT_EQ(o.taps, (std::vector<DesktopOptions::Tap>{{30, 0.09f, 0.04f}, {70, 1.f, 0.5f}}));
  EXPECT_EQ(o.failAt, 80);
  EXPECT_FALSE(o.BotPlays()) << "scripted taps play instead of the bot";
  // Turning the bot off does not make the run attended: the two answers are independent.
  ASSERT_TRUE(DesktopOptions::Parse({"--screenshot", "home.png", "--frames", "60", "--no-bot"}, o, &error));
  EXPECT_FALSE(o.BotPlays());
  EXPECT_TRUE(o.Unattended());

  // The object has been through all the parses above, so these checks pass only if Parse puts
  // options that are not given back to their defaults.
  ASSERT_TRUE(DesktopOptions::Parse({}, o, &error));
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_FALSE(o.debugMode);
  EXPECT_TRUE(o.scene.empty());
  EXPECT_FALSE(o.window.has_value());
  EXPECT_EQ(o.frames, 0);
  EXPECT_FALSE(o.Unattended());
}

TEST(DesktopOptions, BadCommandLinesNameTheFault) {
  const struct {
    std::vector<std::string> args;
    // Text the error must contain. It is not always the option typed: --screenshot without
    // --frames must name the missing --frames, and two shots into a.png must ask for a folder.
    const char* mentions;
  } cases[] = {
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed"}, "--seed"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--screenshot", "a.png"}, "--frames"},
      {{"--data-dir"}, "--data-dir"},
      {{"--fullscreen"}, "--fullscreen"},
      {{"--screenshot", "s", "--frames", "200,60"}, "ascending"},
      {{"--screenshot", "s", "--frames", "60,,200"}, "--frames"},
      {{"--screenshot", "s", "--frames", "60,"}, "--frames"},
      {{"--tap", "30:1.5,0"}, "--tap"},
      {{"--tap", "0:0.5,0.5"}, "--tap"},
      {{"--tap", "30:0.5"}, "--tap"},
      {{"--tap", "30:0.5,x"}, "--tap"},
      {{"--fail-at", "0"}, "--fail-at"},
      {{"--screenshot", "a.png", "--frames", "1,2"}, "folder"},
      {{"--audio-out"}, "--audio-out"},
      {{"--scene"}, "--scene"},
      {{"--debug-tab", "4"}, "--debug-tab"},
      {{"--window"}, "--window"},
      {{"--window", "Shop"}, "Shop"},
      {{"--replay"}, "--replay"},
      {{"--replay", "r.mlreplay", "--bot"}, "--replay plays a recording"},
      {{"--replay", "r.mlreplay", "--record", "again.mlreplay"}, "--replay plays a recording"},
      {{"--fast"}, "--fast goes with --replay"},
      {{"--quality"}, "--quality"},
      {{"--quality", "Ultra"}, "Ultra"},
      {{"--size", "432"}, "--size"},
      {{"--size", "0x960"}, "--size"},
      {{"--size", "432x"}, "--size"},
      {{"--size", "432x99999"}, "--size"},
      {{"--replay", "r.mlreplay", "--size", "432x960"}, "--replay plays a recording"},
  };
  // Each row needs at least one argument, since the failure message prints args[0].
  for (const auto& c : cases) {
    DesktopOptions o;
    std::string error;
    EXPECT_FALSE(DesktopOptions::Parse(c.args, o, &error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// A normal step passes through unchanged, five seconds is cut to MAX_FRAME_SECONDS, and a clock
// that runs backwards gives zero, not a negative step.
TEST(FramePacer, StallsBecomeOneBoundedStep) {
  EXPECT_FLOAT_EQ(FramePacer::Clamp(1.f / 60), 1.f / 60);
  EXPECT_FLOAT_EQ(FramePacer::Clamp(5.0), static_cast<float>(FramePacer::MAX_FRAME_SECONDS));
  EXPECT_FLOAT_EQ(FramePacer::Clamp(-0.01), 0.f);
  FramePacer pacer(60);
  EXPECT_NEAR(pacer.Tick(), 1.f / 60, 1e-6f) << "the first frame is one target frame long";
}

}  // namespace
}  // namespace ml
