/*
 * Gathers the live state of the game into one JSON text for the browser tests. TestSnapshot asks
 * small helpers for one section each; they read the scene, the managers and the platform as they
 * stand at the call. The window helper does double duty, returning the names of the shown windows
 * and filling the list of drawn elements on the way. Sections whose source object does not exist
 * yet become null, so a snapshot can be taken during loading too.
 */
#include "app/web/TestSnapshot.h"

#include <nlohmann/json.hpp>

#include "app/web/FrameCpuStats.h"
#include "app/web/StartTimes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Localization.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "game/config/SaveDataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/player/PlayerCore.h"
#include "game/ui/windows/UIManager.h"
#include "game/ui/windows/WindowType.h"

namespace ml {
namespace {

using Json = nlohmann::ordered_json;

// Only windows listed here are reported, and in this order, both in "windows" and in "elements".
constexpr WindowType WINDOWS[] = {WindowType::Home,     WindowType::Playing,     WindowType::Setting,
                                  WindowType::Shopping, WindowType::SkinShop,    WindowType::Result,
                                  WindowType::Failed,   WindowType::DebugButton, WindowType::DebugMenu};

Json RectJson(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// The walk starts at the object itself, so a SafeArea on it counts as well as one on a parent.
bool UnderSafeArea(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (t->GetSceneObject().GetComponent<SafeArea>()) return true;
  return false;
}

// A window still fading in or out is left out, so tests do not act on it too early. The limit just
// under 1 allows for float rounding at the end of a fade; a window without a CanvasGroup needs
// only to be active.
bool FullyShown(const SceneObject* window) {
  if (!window || !window->ActiveInHierarchy()) return false;
  const auto* group = window->GetComponent<CanvasGroup>();
  return !group || group->Alpha() >= 0.999f;
}

// "Popup/CloseButton": the names from below the window down to `object`.
std::string PathBelow(const SceneObject& window, const SceneObject& object) {
  std::string path;
  // Each parent's name goes in front, and the walk stops before the window's own name. A graphic
  // on the window object itself therefore gets an empty path.
  for (const Transform* t = &object.GetTransform(); t && &t->GetSceneObject() != &window; t = t->Parent())
    path = t->GetSceneObject().Name() + (path.empty() ? "" : "/") + path;
  return path;
}

// What a shown window draws: every active graphic that is not see-through.
void AddElements(const SceneObject& window, std::string_view name, Json& out) {
  for (const Graphic* g : window.GetComponentsInChildren<Graphic>()) {
    if (!g->IsActiveAndEnabled() || g->GetColor().a <= 0.f) continue;
    const auto* rect = g->GetSceneObject().GetComponent<RectTransform>();
    if (!rect) continue;
    Vec3 c[4];
    rect->GetWorldCorners(c);
    Json e = Json::object();
    e["window"] = std::string(name);
    e["path"] = PathBelow(window, g->GetSceneObject());
    // Corners 0 and 2 are diagonal opposites: (10, 20) and (110, 70) give [10, 20, 100, 50].
    e["rect"] = RectJson(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    e["safe"] = UnderSafeArea(g->GetSceneObject());
    out.push_back(std::move(e));
  }
}

Json Windows(Runtime& runtime, Json& elements) {
  Json shown = Json::array();
  const UIManager* ui = SceneObject::FindObjectOfType<UIManager>();
  if (!ui) return shown;
  // Layout has to run before the corners are read below, so that the rectangles match the present
  // state of the interface.
  runtime.Ui().Layout();
  for (WindowType type : WINDOWS) {
    const SceneObject* window = ui->WindowObject(type);
    if (!FullyShown(window)) continue;
    shown.push_back(std::string(EnumName(type)));
    AddElements(*window, EnumName(type), elements);
  }
  return shown;
}

// Gives null while no object carries the player tag. A player without a core or a stack pool
// reports a stack of 0.
Json Player() {
  const SceneObject* player = SceneObject::FindWithTag(PlayerCore::TAG);
  if (!player) return nullptr;
  const Vec3 p = player->GetTransform().Position();
  Json out = Json::object();
  out["position"] = Json::array({p.x, p.y, p.z});
  const auto* core = player->GetComponent<PlayerCore>();
  out["stack"] = core && core->StackPool() ? core->StackPool()->CurrentStackCount() : 0;
  return out;
}

// Null means that no save manager exists yet, which a test can tell apart from a fresh record with
// zero counters.
Json Save() {
  SaveDataManager* manager = SaveDataManager::Instance();
  if (!manager) return nullptr;
  const SaveData& d = manager->Data();
  Json out = Json::object();
  out["clearCount"] = d.ClearCount;
  out["storedCoin"] = d.StoredCoin;
  out["hapticEnabled"] = d.HapticEnabled;
  out["soundsEnabled"] = d.SoundsEnabled;
  return out;
}

Json Storage(const WebPlatform& platform) {
  Json out = Json::object();
  out["writes"] = platform.StorageWrites();
  out["durableWrites"] = platform.DurableStorageWrites();
  out["failures"] = platform.StorageFailures();
  out["lastError"] = platform.LastStorageError();
  return out;
}

// Covers the frames since the last clear. Summarise sorts a copy of them on each call, so a
// snapshot costs more the longer the run.
Json FrameCpu(const FrameCpuStats& frames) {
  const FrameCpuStats::Summary f = frames.Summarise();
  Json out = Json::object();
  out["frames"] = f.frames;
  out["meanMs"] = f.meanMs;
  out["medianMs"] = f.medianMs;
  out["p95Ms"] = f.p95Ms;
  out["maxMs"] = f.maxMs;
  return out;
}

}  // namespace

std::string TestSnapshot(Runtime& runtime, const WebPlatform& platform, const FrameCpuStats& frames,
                         const StartTimes& start) {
  // Filled by Windows() below and moved into the object last, so it must not be read after that
  // move.
  Json elements = Json::array();
  Json s = Json::object();
  s["scene"] = runtime.GetWorld().ActiveScene().Name();
  s["levelStarted"] = GameManager::LevelStarted;
  s["playerSpawned"] = GameManager::PlayerSpawned;
  s["windows"] = Windows(runtime, elements);
  s["player"] = Player();
  s["save"] = Save();
  s["haptics"] = Haptics::IsEnabled();
  s["language"] = Localization::Current().CurrentLanguage();
  s["storage"] = Storage(platform);
  s["frameCpu"] = FrameCpu(frames);
  s["firstHomeFrameMs"] = start.FirstHomeFrameMs();
  s["uncoveredMs"] = start.UncoveredMs();
  const Vec2 screen = platform.ScreenSize();
  const ScreenRect safe = platform.SafeArea();
  s["screen"] = Json::array({screen.x, screen.y});
  s["safeArea"] = RectJson(safe.x, safe.y, safe.width, safe.height);
  s["elements"] = std::move(elements);
  // dump() throws on strings that are not valid UTF-8, so object names and other texts put in
  // above must be UTF-8.
  return s.dump();
}

}  // namespace ml
