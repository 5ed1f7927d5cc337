#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/replay/HeadlessReplay.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// The recorded levels in tests/replays/ guard the game rules: each must end in
// the state it was recorded in. An intended rule change re-records them
// (`make replays`); the diff of their .summary files shows what it changed.
// Content edits that change no state (a colour, a text) pass, said on stdout:
// the states decide, not the content hash.
TEST(GoldenReplays, EveryRecordedLevelEndsInItsRecordedState) {
  const fs::path folder = fs::path(MONEYLANE_SOURCE_DIR) / "tests" / "replays";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".mlreplay") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 2u) << "the golden replays are missing from " << folder;
  for (const fs::path& file : files) {
    std::ostringstream out, err;
    EXPECT_EQ(PlayReplayHeadless(file, {}, out, err, ReplayPlayer::ContentCheck::Note), 0)
        << out.str() << err.str()
        << "If this change of the game rules or content is intended, run `make replays` and commit "
        << "tests/replays/ (git diff tests/replays/*.summary shows what changed).";
    if (out.str().find("recorded with other content") != std::string::npos)
      std::cout << out.str() << "(the content changed since " << file.filename().string()
                << " was recorded, but no state did; `make replays` renews its content hash)\n";
  }
}

}  // namespace
}  // namespace ml
