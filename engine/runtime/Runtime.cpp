/*
 * Assembles a running engine around one platform and puts its systems into the engine's loop at
 * construction, then empties the world before they are destroyed. Both constructors end in
 * Install, so a Runtime is ready for frames as soon as it exists.
 */
#include "engine/runtime/Runtime.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/SceneFile.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/CameraSystem.h"
#include "engine/ui/UiComponents.h"

namespace ml {

Runtime::Runtime() : Runtime(std::make_unique<HeadlessPlatform>()) {}

Runtime::Runtime(std::unique_ptr<Platform> platform) : platform_(std::move(platform)), animation_(assets_.Root()) {
  Install();
}

Runtime::~Runtime() {
  // Scene objects go first, while every system they talk to still exists.
  engine_.GetWorld().Clear();
}

void Runtime::Install() {
  RegisterEngineComponents();
  RegisterCameraComponents();
  RegisterUiComponents();
  // The callback holds this, which stays valid because a Runtime can be neither copied nor moved.
  engine_.AddSystem(
      FramePhase::Input, [this] { platform_->BeginFrameInput(); }, PLATFORM_INPUT_ORDER);
  animation_.Library().issueReported.AddListener(
      [this](const std::string& issue) { platform_->Log(LogLevel::Warning, issue); });
  tweens_.Install(engine_);
  physics_.Install(engine_);
  animation_.Install(engine_);
  CameraSystem::Install(engine_);
  ui_.Install(engine_);
  audio_.Install(engine_);
}

void Runtime::RegisterSceneFiles() { ml::RegisterSceneFiles(engine_.GetWorld(), assets_); }

}  // namespace ml
