#pragma once
#include <filesystem>
#include <iosfwd>

#include "app/replay/ReplayPlayer.h"

namespace ml {

// Plays a replay file headless as fast as the machine goes and prints the
// verdict: 0 when it ended in the recorded state, 1 when it diverged or the
// file was refused (the reason on `err`). Saves go to a fresh temporary
// folder, never the player's. With ContentCheck::Note a replay recorded
// with other content plays too, a line on `out` saying so before the verdict.
int PlayReplayHeadless(const std::filesystem::path& file, const std::filesystem::path& assetDir, std::ostream& out,
                       std::ostream& err, ReplayPlayer::ContentCheck check = ReplayPlayer::ContentCheck::Refuse);

}  // namespace ml
