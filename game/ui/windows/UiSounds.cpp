/*
 * Turns button clicks and window fades into sounds. Awake adds one listener to the event system
 * and one to the UIManager on the same object; OnDestroy removes both and stops the music. shown_
 * remembers which windows are up, which decides whether a fade is a real change and whether the
 * music should play.
 */
#include "game/ui/windows/UiSounds.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "game/core/GameSounds.h"
#include "game/ui/windows/UIManager.h"

namespace ml {

bool UiSounds::IsPopup(WindowType w) {
  return w == WindowType::Setting || w == WindowType::SkinShop || w == WindowType::SkinReward ||
         w == WindowType::DebugMenu;
}

bool UiSounds::HasMusic(WindowType w) { return w == WindowType::Home || w == WindowType::Result; }

void UiSounds::Awake() {
  Ref<UiSounds> self(this);
  if (EventSystem* events = EventSystem::CurrentOrNull())
    clickListener_ = events->onButtonClicked.AddListener([self](Button&) {
      if (self) GameSounds::Play(GameSounds::BUTTON_TAP);
    });
  manager_ = GetComponent<UIManager>();
  if (UIManager* manager = manager_.Get())
    fadeListener_ = manager->OnWindowFade().AddListener([self](WindowType w, bool visible) {
      if (UiSounds* s = self.Get()) s->OnWindowFade(w, visible);
    });
}

void UiSounds::OnDestroy() {
  if (EventSystem* events = EventSystem::CurrentOrNull()) events->onButtonClicked.RemoveListener(clickListener_);
  if (UIManager* manager = manager_.Get()) manager->OnWindowFade().RemoveListener(fadeListener_);
  music_.Stop();
}

// Only a change is heard: the manager also fades windows that are already
// where it sends them.
void UiSounds::OnWindowFade(WindowType window, bool visible) {
  const bool was = shown_.count(window) > 0;
  // shown_ starts empty, so hiding a window that was never shown ends here in silence.
  if (was == visible) return;
  visible ? (void)shown_.insert(window) : (void)shown_.erase(window);
  if (IsPopup(window)) GameSounds::Play(visible ? GameSounds::WINDOW_OPEN : GameSounds::WINDOW_CLOSE);
  // Judged over all the windows that are up, after the change is recorded: opening Setting over
  // Home leaves Home in the set, so the loop plays on without a restart.
  const bool wantMusic = std::any_of(shown_.begin(), shown_.end(), HasMusic);
  if (wantMusic && !music_.IsPlaying())
    music_ = GameSounds::PlayLoop(GameSounds::MUSIC, MUSIC_VOLUME);
  else if (!wantMusic)
    music_.Stop();
}

}  // namespace ml
