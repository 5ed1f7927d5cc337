/*
 * Records real bot levels and plays them back headlessly, judging each playback by its exit code
 * and its printed text. The suite makes one recording, holding the whole session in one file and
 * single levels in a folder, and the tests share it. They only read it: a test that needs a
 * changed replay alters a decoded copy and writes that to a temporary folder of its own. Exit code
 * 0 means that the states matched; 1 stands for both a refusal and a divergence, so the tests also
 * look at the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/replay/ContentHash.h"
#include "app/replay/HeadlessReplay.h"
#include "app/replay/ReplayCodec.h"
#include "app/replay/ReplayRecorder.h"
#include "app/sim/SimRunner.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveSerializer.h"
#include "engine/runtime/Runtime.h"
#include "tests/app/TempFolder.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// The code starts at -1, which is neither of the results the tests expect.
struct Playback {
  int code = -1;
  std::string out, err;
};

// Refuses other content unless told otherwise, so a test that wants such a replay played has to
// ask for Note.
Playback Play(const fs::path& file, ReplayPlayer::ContentCheck check = ReplayPlayer::ContentCheck::Refuse) {
  std::ostringstream out, err;
  Playback p;
  p.code = PlayReplayHeadless(file, {}, out, err, check);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// The bot plays `levels` levels and every level is also kept on its own, as
// the game keeps them in its data folder.
struct Recording {
  TempFolder dir;
  fs::path session;
  fs::path levels;

  // Order matters: the runner must boot before its runtime can be given to the second recorder,
  // and that recorder must be attached before the first level is played. Checks are EXPECT because
  // a constructor cannot hold gtest's ASSERT, which returns from the function.
  explicit Recording(int levelCount, uint32_t seed) {
    session = dir.path / "run.mlreplay";
    levels = dir.path / "levels";
    SimOptions o;
    o.seed = seed;
    o.record = session;
    std::ostringstream out, err;
    SimRunner runner(o, out, err);
    EXPECT_TRUE(runner.Boot()) << err.str();
    ReplayRecorder::Options each;
    each.mode = ReplayRecorder::Mode::EachLevel;
    each.target = levels;
    // Fewer than the three levels the suite plays, so that dropping the oldest is tested too.
    each.keep = 2;
    each.seed = seed;
    // Taken from the asset folder this very run uses; a playback that refuses other content would
    // turn the level files down if it did not match.
    each.contentHash = ContentHash(runner.GetRuntime()->GetPlatform().AssetDir());
    // Declared after the runner and therefore destroyed before it, as it works on the runner's
    // runtime.
    ReplayRecorder perLevel(*runner.GetRuntime(), each);
    EXPECT_TRUE(runner.PlayLevels(levelCount)) << err.str();
    std::string error;
    EXPECT_TRUE(perLevel.Finish(&error)) << error;
    EXPECT_TRUE(runner.FinishRecording(&error)) << error;
  }
};

// Returns a value, so it can only note a failure and go on.
Replay Read(const fs::path& file) {
  Replay r;
  std::string error;
  EXPECT_TRUE(ReplayCodec::Read(file, r, &error)) << error;
  return r;
}

void Write(const fs::path& file, const Replay& r) {
  std::string error;
  // ASSERT leaves this helper only; the calling test continues and fails again at its playback.
  ASSERT_TRUE(ReplayCodec::Write(file, r, &error)) << error;
}

class ReplayPlayback : public ::testing::Test {
 protected:
  // One recording for the suite: three bot levels take a second.
  static void SetUpTestSuite() { recording_ = new Recording(3, 11); }
  static void TearDownTestSuite() {
    delete recording_;
    recording_ = nullptr;
  }
  static Recording* recording_;
};
Recording* ReplayPlayback::recording_ = nullptr;

TEST_F(ReplayPlayback, ABotRunEndsInTheRecordedState) {
  // Played under the strict content check, which also shows that the session was stamped with the
  // current content.
  const Playback p = Play(recording_->session);
  EXPECT_EQ(p.code, 0) << p.err;
  const Replay r = Read(recording_->session);
  char hash[24];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.EndState()->Hash()));
  EXPECT_NE(p.out.find(std::string("matched: ") + std::to_string(r.frames.size()) + " frames, end state hash " + hash),
            std::string::npos)
      << p.out;
  // One for each level the suite's recording asked for.
  EXPECT_EQ(r.EndState()->cleared, 3);
}

// A level recorded in the middle of a run plays back on a fresh start: the
// save record, the generator, the clock and the biome are put back.
TEST_F(ReplayPlayback, EachLevelKeptOnItsOwnPlaysBackFromAFreshStart) {
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(recording_->levels)) kept.push_back(e.path());
  // A directory is listed in no particular order. Sorting by name suits single digits; level-10
  // would come before level-2.
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 2u) << "the newest two of three levels are kept";
  EXPECT_EQ(kept[0].filename(), "level-2.mlreplay");
  EXPECT_EQ(kept[1].filename(), "level-3.mlreplay");
  for (const fs::path& file : kept) {
    const Playback p = Play(file);
    EXPECT_EQ(p.code, 0) << file << ": " << p.err;
  }
  // Level 2 was followed by another level, so its recording stops where that one loads. Its count
  // of cleared levels is 2, not 1, because it carries on from the save record.
  EXPECT_TRUE(Read(kept[0]).endsAtLevelLoad);
  EXPECT_EQ(Read(kept[0]).EndState()->cleared, 2);
}

// A finger moved elsewhere in one frame shows at the next state sample, and
// the report names that frame and the part of the state.
TEST_F(ReplayPlayback, AChangedInputIsReportedAtTheNextSampleAfterIt) {
  Replay r = Read(recording_->session);
  size_t changed = 0;
  for (size_t i = 600; i < r.frames.size(); ++i) {
    // Picks a frame ten past a multiple of the sample distance, which leaves the shifted finger
    // most of the interval to move the player before the next sample.
    if (i % Replay::CHECKPOINT_FRAMES != 10) continue;
    auto& events = r.frames[i].events;
    auto held = std::find_if(events.begin(), events.end(),
                             [](const PointerEvent& e) { return e.type == PointerEventType::Move; });
    if (held == events.end()) continue;
    held->position.x += 300;
    changed = i;
    break;
  }
  // Zero can stand for "none found" because the search starts at 600.
  ASSERT_GT(changed, 0u) << "no steering frame to change";
  TempFolder dir;
  Write(dir.path / "changed.mlreplay", r);
  const Playback p = Play(dir.path / "changed.mlreplay");
  EXPECT_EQ(p.code, 1);
  // Rounds up to the next sample. With samples 60 frames apart, a change at 610 gives (610 / 60 +
  // 1) * 60 = 660.
  const size_t sample = (changed / Replay::CHECKPOINT_FRAMES + 1) * Replay::CHECKPOINT_FRAMES;
  EXPECT_NE(p.err.find("diverged at frame " + std::to_string(sample) + " of"), std::string::npos) << p.err;
  EXPECT_NE(p.err.find("player position x is "), std::string::npos) << p.err;
}

TEST_F(ReplayPlayback, OtherContentOrVersionAndBrokenFilesAreRefused) {
  const Replay good = Read(recording_->session);
  TempFolder dir;
  Replay otherContent = good;
  // Flipping one bit is sure to give a different hash, whatever the content.
  otherContent.contentHash ^= 1;
  Write(dir.path / "content.mlreplay", otherContent);
  Replay otherVersion = good;
  otherVersion.buildVersion = "9.9.9";
  Write(dir.path / "version.mlreplay", otherVersion);
  const std::string bytes = ReplayCodec::Encode(good);
  // These two are written as raw bytes, since the codec would only produce whole replays.
  SaveSerializer::WriteFileAtomically(dir.path / "cut.mlreplay", bytes.substr(0, bytes.size() / 2));
  SaveSerializer::WriteFileAtomically(dir.path / "text.mlreplay", "{\"not\": \"a replay\"}");
  const struct {
    const char* file;
    const char* mentions;
  } cases[] = {
      {"content.mlreplay", "recorded with other content"},
      {"version.mlreplay", "recorded by version 9.9.9"},
      {"cut.mlreplay", "truncated"},
      {"text.mlreplay", "not a replay file"},
      {"missing.mlreplay", "cannot read"},
  };
  for (const auto& c : cases) {
    const Playback p = Play(dir.path / c.file);
    EXPECT_EQ(p.code, 1) << c.file;
    // Tells a refusal from a divergence, which ends with the same code.
    EXPECT_NE(p.err.find("replay refused"), std::string::npos) << c.file << ": " << p.err;
    EXPECT_NE(p.err.find(c.mentions), std::string::npos) << c.file << ": " << p.err;
  }
}

// Golden checks play a replay of other content on, saying so; its states
// still decide, and another version is refused all the same.
TEST_F(ReplayPlayback, OtherContentPlaysOnWhenNotedAndTheStatesDecide) {
  const Replay good = Read(recording_->session);
  TempFolder dir;
  Replay otherContent = good;
  otherContent.contentHash ^= 1;
  Write(dir.path / "content.mlreplay", otherContent);
  Playback p = Play(dir.path / "content.mlreplay", ReplayPlayer::ContentCheck::Note);
  EXPECT_EQ(p.code, 0) << p.err;
  EXPECT_NE(p.out.find("recorded with other content"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("matched: "), std::string::npos) << p.out;

  // The inputs stay as recorded, so the run reaches its true balance and only the stored one is
  // off by one.
  otherContent.checkpoints.back().state.balance += 1;
  Write(dir.path / "content-and-state.mlreplay", otherContent);
  p = Play(dir.path / "content-and-state.mlreplay", ReplayPlayer::ContentCheck::Note);
  EXPECT_EQ(p.code, 1);
  EXPECT_NE(p.err.find("balance is "), std::string::npos) << p.err;

  // Still carries the other content and the wrong balance, yet the version must be what is
  // reported.
  Replay otherVersion = otherContent;
  otherVersion.buildVersion = "9.9.9";
  Write(dir.path / "version.mlreplay", otherVersion);
  p = Play(dir.path / "version.mlreplay", ReplayPlayer::ContentCheck::Note);
  EXPECT_EQ(p.code, 1);
  EXPECT_NE(p.err.find("recorded by version 9.9.9"), std::string::npos) << p.err;
}

}  // namespace
}  // namespace ml
