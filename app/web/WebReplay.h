#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/replay/Replay.h"

namespace ml {

class Platform;
class ReplayPlayer;
class Runtime;

// A replay the page was asked to play (`?replay=NAME`): fetched from the
// page's own site into the in-memory file system, then played back in a
// game started for it on a scratch save folder (the player's saves are not
// touched) and checked against its state samples, as the desktop's
// --replay does. One recorded frame per animation frame (1×) or, with
// `?fast=1`, as many as fit in FAST_BUDGET_MS, only the last one drawn.
// The verdict goes to the console and to the page (Module.mlReplayDone);
// the tests read Module.mlReplayStatus().
class WebReplay {
 public:
  static constexpr const char* SAVES_DIR = "/replay-saves";
  static constexpr double FAST_BUDGET_MS = 40;

  // `otherContent`: a replay of other content plays too, said on the console.
  WebReplay(std::string name, bool fast, bool otherContent);
  ~WebReplay();
  WebReplay(const WebReplay&) = delete;
  WebReplay& operator=(const WebReplay&) = delete;

  // False until the file has arrived and been read; then `error` says why
  // it never will, when it cannot be.
  bool Ready(std::string* error);
  const Replay& GetReplay() const;
  // Before the game boots: refuses another version or other content.
  bool CheckCompatible(const Platform& platform, std::string* error) const;
  // Before the launch scene loads.
  void Attach(Runtime& runtime);
  // One animation frame: plays the replay's frames, turning the drawing
  // off for the frames nobody sees.
  void Frame(Runtime& runtime, const std::function<void(bool)>& setDrawing);
  bool Done() const;
  // {"status": "fetching|playing|matched|diverged|failed", "frames", "of", "verdict"}
  std::string StatusJson() const;

 private:
  void Step(Runtime& runtime);
  void Announce();

  std::string name_;
  bool fast_;
  bool otherContent_;
  bool read_ = false;
  std::string failure_;
  std::unique_ptr<ReplayPlayer> player_;
};

}  // namespace ml
