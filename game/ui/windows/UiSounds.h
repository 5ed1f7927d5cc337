#pragma once
#include <cstdint>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/windows/WindowType.h"

namespace ml {

class UIManager;

// The sounds of the UI, from the events that exist for it: a tap on any
// button, a pop-up opening or closing (the window manager's fades), and a
// light music loop while the home or the result window is up. Sits beside
// the window manager.
class UiSounds : public Behaviour {
 public:
  static constexpr float MUSIC_VOLUME = 0.3f;

  // Whether opening and closing the window is heard.
  static bool IsPopup(WindowType window);
  // Whether the music plays while the window is up.
  static bool HasMusic(WindowType window);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnWindowFade(WindowType window, bool visible);

  Ref<UIManager> manager_;
  uint32_t clickListener_ = 0;
  uint32_t fadeListener_ = 0;
  std::set<WindowType> shown_;
  AudioSource music_;
};

}  // namespace ml
