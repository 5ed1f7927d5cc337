/*
 * Turns game events and storage failures into texts instantiated under the safe area. The goal
 * event spawns its prefab directly, while ShowSystemMessage also fills in the wording. Without a
 * safe area nothing is shown.
 */
#include "game/ui/windows/NoticeWindow.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/ui/windows/SystemMessageText.h"

namespace ml {

void NoticeWindow::Fields(FieldVisitor& f) {
  f("_systemTextPrefab", _systemTextPrefab);
  f("_buyEmAllTextPrefab", _buyEmAllTextPrefab);
  f("_safeArea", _safeArea);
}

void NoticeWindow::Awake() {
  InGameEvents::Subscribe(this);
  // The first child, when there is one, replaces whatever the reflected field held.
  if (GetTransform().ChildCount() > 0) _safeArea = GetTransform().GetChild(0);
}

void NoticeWindow::Update() {
  // The platform is asked last, so while the window cannot show a message or is leaving, the
  // notice is not taken from it.
  if (_safeArea && !leaving_ && Platform::Current().TakeStorageFailureNotice())
    ShowSystemMessage(Localization::Current().GetTermTranslation("Notice/SaveFailed"));
}

void NoticeWindow::OnDestroy() { InGameEvents::Dispose(this); }

void NoticeWindow::OnTriggerEvent(GameEventType eventType) {
  if (eventType != GameEventType::PlayerReachGoal || !_safeArea) return;
  if (!Instantiate(_buyEmAllTextPrefab, _safeArea.Get()))
    Logger::Error("NoticeWindow: cannot instantiate goal text '" + _buyEmAllTextPrefab.Name() + "'");
}

void NoticeWindow::OnTriggerEvent(SystemEventType eventType) {
  if (eventType == SystemEventType::BeforeMainSceneReload) leaving_ = true;
}

void NoticeWindow::ShowSystemMessage(std::string message) {
  if (!_safeArea) return;
  SceneObject* o = Instantiate(_systemTextPrefab, _safeArea.Get());
  // A failed instantiation and a template without the component both end in the error below.
  if (auto* text = o ? o->GetComponent<SystemMessageText>() : nullptr) {
    text->SetText(std::move(message));
  } else {
    Logger::Error("NoticeWindow: template '" + _systemTextPrefab.Name() + "' carries no SystemMessageText");
  }
}

}  // namespace ml
