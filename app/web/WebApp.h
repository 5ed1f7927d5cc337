#pragma once
#include <memory>
#include <string>

#include "app/web/FrameCpuStats.h"
#include "app/web/PageOptions.h"
#include "app/web/StartTimes.h"
#include "app/web/WebReplay.h"

namespace ml {

class BotPlayer;
class GameBoot;
class GlRenderer;
class JsonLinesAnalyticsSink;
class Runtime;
class WebPlatform;

// The browser game: the saves folder loaded from IndexedDB, then the game's
// start-up on the canvas with the GL renderer, then one game frame per
// animation frame. Nothing here blocks: waiting is a frame that does nothing.
class WebApp {
 public:
  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // One animation frame of the page.
  void Frame();

  // For the browser tests (Module.mlTestSnapshot): the game's state as JSON,
  // valid until the next call; "null" before the game has booted.
  const char* Snapshot();
  void ClearFrameStats() { frameCpu_.Clear(); }
  // The run fails as the desktop's --fail-at makes it (the game has no way
  // to fail of its own yet); false before a runner is on the course.
  static bool FailRun();

 private:
  bool Boot();
  void InstallCanvasSystems(Runtime& runtime);
  void OpenAudio();
  void Fail(const std::string& why);

  PageOptions options_;
  WebPlatform* canvas_ = nullptr;  // owned by the runtime
  std::unique_ptr<JsonLinesAnalyticsSink> analytics_;
  std::unique_ptr<GameBoot> game_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<BotPlayer> bot_;     // destroyed before the runtime
  std::unique_ptr<WebReplay> replay_;  // ?replay=NAME
  FrameCpuStats frameCpu_;
  StartTimes startTimes_;
  std::string snapshot_;
  double lastFrameMs_ = 0;
  int frames_ = 0;
  bool audioOpened_ = false;
  bool drawing_ = true;  // whether this game frame is drawn (see ?pace and ?replay)
  bool failed_ = false;
};

}  // namespace ml
