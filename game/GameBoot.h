#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ml {

class Platform;
class Runtime;

// What the executables that start the game choose for themselves.
struct GameBootOptions {
  // Seeds the shared random generator; none leaves it as it is.
  std::optional<uint32_t> seed;
  // Plays the creative variants whatever the general setting says.
  bool creative = false;
  // False where nothing is drawn: the UI builds no draw list.
  bool drawUi = true;
  // Particle emission multiplier while this game runs (0: systems play and
  // stop as usual but emit nothing); none leaves it to the renderer.
  std::optional<float> particleBudget;
  // The scene played after the launch scene; empty: the main scene.
  std::string firstScene;
  // Starts with the runtime debug tools unlocked, as the settings window's
  // hidden gesture leaves them.
  bool debugMode = false;
  // Runs once the runtime and the content are in place, just before the
  // launch scene loads: where an app installs its renderer and the
  // listeners that must see the first scene.
  std::function<void(Runtime&)> beforeLaunch;
  // Told the name of each step of start-up as it ends: where a page marks
  // its start-up times.
  std::function<void(std::string_view step)> onStep;
};

// The game's one start-up, the same on every platform: the runtime on the
// given platform, the game's components, the scene files and the launch hook
// (which loads the configuration), a check that the scenes it needs exist,
// then the launch scene. An executable is a frame loop around one of these.
// The runtime is kept when start-up stops, so that whatever the app attached
// to it is torn down in order.
class GameBoot {
 public:
  GameBoot(std::unique_ptr<Platform> platform, GameBootOptions options);
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // True once the launch scene is running.
  bool Booted() const { return error_.empty(); }
  // Why start-up stopped, in one line; the platform's log has the details.
  const std::string& Error() const { return error_; }
  // Null after Shutdown.
  Runtime* GetRuntime() const { return runtime_.get(); }

  // Ends the game: the engine shuts down, the runtime goes, and what this
  // game set for the whole process (configuration, particle budget) is put
  // back. Also done on destruction.
  void Shutdown();

 private:
  void Boot(const GameBootOptions& options);
  // False, with the missing file named in the error, unless `scene` is there.
  bool RequireScene(const std::string& scene);

  std::unique_ptr<Runtime> runtime_;
  std::optional<float> budgetBefore_;
  bool debugModeSet_ = false;
  std::string error_;
};

}  // namespace ml
