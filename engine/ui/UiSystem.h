#pragma once
#include <cstdint>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextureSizes.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayoutPass.h"

namespace ml {

struct TypedInput;

// The UI of one engine: lays out every canvas and builds the frame's draw
// list in the UI layout phase, and feeds the pointer to the event system in
// the input phase (after the platform has polled). It owns the fonts and
// the image size table. One is current at a time, like the engine.
class UiSystem {
 public:
  // Input-phase order: after the platform poll (order 0 and below).
  static constexpr int INPUT_ORDER = 100;

  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Current();
  static UiSystem* CurrentOrNull();

  void Install(Engine& engine);
  void Uninstall();

  // Layout and draw list, as the UI layout phase runs them.
  void Update();
  // Places every rectangle for the current screen (cheap when nothing moved).
  void Layout();
  const UiDrawList& DrawList() const { return drawList_; }
  // Headless runs that draw nothing (the simulator) switch the draw list
  // off; layout and input go on as before.
  void SetDrawListWanted(bool wanted) { drawListWanted_ = wanted; }

  EventSystem& Events() { return events_; }
  FontLibrary& Fonts() { return fonts_; }
  TextureSizes& Textures() { return textures_; }

 private:
  void SendTyped(const std::vector<TypedInput>& typed);
  void SyncAssetRoot();

  UiLayoutPass layout_;
  UiDrawList drawList_;
  bool drawListWanted_ = true;
  EventSystem events_;
  FontLibrary fonts_;
  TextureSizes textures_;
  Engine* engine_ = nullptr;
  std::vector<Engine::SystemId> systems_;
  UiSystem* previous_ = nullptr;
};

}  // namespace ml
