#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace ml {

class Label;

// The frame figures in small type at the bottom left of the screen (clear
// of the level label and the balance at the top), over
// every window and across scene loads, taking no touches.
class StatsOverlay {
 public:
  StatsOverlay();
  ~StatsOverlay();
  StatsOverlay(const StatsOverlay&) = delete;
  StatsOverlay& operator=(const StatsOverlay&) = delete;

  void Show(const std::string& text);

  static constexpr int SORTING_ORDER = 32000;
  static constexpr float FONT_SIZE = 22.f;

 private:
  Ref<Label> label_;
};

}  // namespace ml
