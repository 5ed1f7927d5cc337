/*
 * Runs a recorded game without a window and reports whether it reached the recorded state. The
 * file is decoded and checked against the content before the game boots; then the ReplayPlayer
 * supplies the time of each frame and looks at the state after it, until it is done.
 */
#include "app/replay/HeadlessReplay.h"

#include <memory>
#include <ostream>

#include "app/replay/ReplayCodec.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"

namespace ml {

int PlayReplayHeadless(const std::filesystem::path& file, const std::filesystem::path& assetDir, std::ostream& out,
                       std::ostream& err, ReplayPlayer::ContentCheck check) {
  Replay replay;
  std::string error;
  if (!ReplayCodec::Read(file, replay, &error)) {
    err << "replay refused: " << error << "\n";
    return 1;
  }
  HeadlessPlatform::Options o;
  o.assetDir = assetDir;
  o.screen = replay.start.screen;
  auto platform = std::make_unique<HeadlessPlatform>(o);
  platform->SetSafeArea(replay.start.safeArea);
  std::string note;
  if (!ReplayPlayer::CheckCompatible(replay, platform->AssetDir(), &error, check, &note)) {
    err << "replay refused: " << file.string() << ": " << error << "\n";
    return 1;
  }
  if (!note.empty()) out << "replay " << file.string() << ": " << note << "; played on, every state checked\n";
  // The replay is moved in here, so later code reads it through the player.
  ReplayPlayer player(std::move(replay));
  GameBootOptions boot;
  boot.seed = player.GetReplay().start.seed;
  boot.creative = player.GetReplay().start.creative;
  // Particles draw from random streams of their own, so a zero budget leaves the shared
  // generator's sequence alone.
  boot.drawUi = false;
  boot.particleBudget = 0;
  // The hook holds a reference to the player, which is declared before the game and so outlives
  // it.
  boot.beforeLaunch = [&player](Runtime& runtime) { player.Attach(runtime); };
  GameBoot game(std::move(platform), std::move(boot));
  if (!game.Booted()) {
    err << "replay: the game did not start: " << game.Error() << "\n";
    return 1;
  }
  Runtime& runtime = *game.GetRuntime();
  while (!player.Done()) {
    // The step comes from the player, not from a clock, so the loop need not wait between frames.
    runtime.Frame(player.NextFrameSeconds());
    player.AfterFrame();
  }
  player.Detach();
  const bool matched = player.GetStatus() == ReplayPlayer::Status::Matched;
  (matched ? out : err) << "replay " << file.string() << ": " << player.Verdict() << "\n";
  return matched ? 0 : 1;
}

}  // namespace ml
