/*
 * Runs the UI's share of the engine's frame through two registered systems, one for input and one
 * for layout. Input passes pointer and typed keys to the event system; layout refreshes the asset
 * root, places the rectangles and then builds the draw list. Instances form a stack through a
 * shared current pointer, each remembering the one it replaced.
 */
#include "engine/ui/UiSystem.h"

#include <cassert>

#include "engine/platform/Platform.h"
#include "engine/ui/UiDrawPass.h"
#include "engine/ui/UiLayoutPass.h"

namespace ml {
namespace {
UiSystem* g_current = nullptr;
}

UiSystem::UiSystem() : previous_(g_current) {
  g_current = this;
  SyncAssetRoot();
}

UiSystem::~UiSystem() {
  Uninstall();
  // An instance that is no longer current leaves the pointer alone, so a newer one stays in force.
  if (g_current == this) g_current = previous_;
}

UiSystem& UiSystem::Current() {
  assert(g_current && "no UI system is running");
  return *g_current;
}

UiSystem* UiSystem::CurrentOrNull() { return g_current; }

void UiSystem::Install(Engine& engine) {
  // Dropping earlier registrations first keeps a second Install from running every callback twice.
  // The callbacks capture this, so they must be removed before the object dies.
  Uninstall();
  engine_ = &engine;
  systems_.push_back(engine.AddSystem(
      FramePhase::Input,
      [this] {
        const Platform* p = Platform::CurrentOrNull();
        if (!p) return;
        events_.Process(p->Pointer());
        SendTyped(p->Typed());
      },
      INPUT_ORDER));
  systems_.push_back(engine.AddSystem(FramePhase::UILayout, [this] { Update(); }));
}

// To the selected element (a text field being edited), in the order typed.
void UiSystem::SendTyped(const std::vector<TypedInput>& typed) {
  for (const TypedInput& t : typed) {
    switch (t.kind) {
      case TypedInput::Kind::Text: events_.SendText(t.text); break;
      case TypedInput::Kind::Backspace: events_.SendKey(UiKey::Backspace); break;
      case TypedInput::Kind::Enter: events_.SendKey(UiKey::Enter); break;
      case TypedInput::Kind::Escape: events_.SendKey(UiKey::Escape); break;
    }
  }
}

void UiSystem::Uninstall() {
  // The engine may already be gone when the UI system outlives it.
  if (engine_ && Engine::CurrentOrNull() == engine_)
    for (Engine::SystemId id : systems_) engine_->RemoveSystem(id);
  systems_.clear();
  engine_ = nullptr;
}

void UiSystem::SyncAssetRoot() {
  if (const Platform* p = Platform::CurrentOrNull()) {
    const std::filesystem::path& root = p->AssetDir();
    fonts_.SetAssetsRoot(root);
    textures_.SetRoot(root);
  }
}

void UiSystem::Layout() { layout_.Run(); }

void UiSystem::Update() {
  // A new platform (tests, the simulator) may point at another assets folder.
  SyncAssetRoot();
  Layout();
  // Must follow Layout, so that drawing uses this frame's rectangles.
  if (drawListWanted_) UiDrawPass::Build(drawList_);
}

}  // namespace ml
