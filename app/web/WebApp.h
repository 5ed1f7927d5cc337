#pragma once
#include <memory>
#include <string>

namespace ml {

class GameBoot;
class GlRenderer;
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

 private:
  bool Boot();
  void InstallCanvasSystems(Runtime& runtime);
  void Fail(const std::string& why);

  WebPlatform* canvas_ = nullptr;  // owned by the runtime
  std::unique_ptr<GameBoot> game_;
  std::unique_ptr<GlRenderer> renderer_;
  double lastFrameMs_ = 0;
  bool failed_ = false;
};

}  // namespace ml
