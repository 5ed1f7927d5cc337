#pragma once
#include <string>

#include "engine/reflect/FieldVisitor.h"

namespace ml {

// How a new live camera takes over from the previous one.
enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };
ML_ENUM_NAMES(BlendStyle, Cut, EaseInOut, EaseIn, EaseOut, Linear)

struct BlendDefinition {
  BlendStyle Style = BlendStyle::EaseInOut;
  float Duration = 2.f;  // seconds

  // A blend that takes no time: a cut.
  bool IsCut() const { return Style == BlendStyle::Cut || Duration <= 0.f; }
  // Weight of the new camera `elapsed` seconds into the blend, in [0, 1].
  // Ease-in-out is smoothstep: 3u² − 2u³ with u = elapsed / duration.
  float Weight(float elapsed) const;

  void Fields(FieldVisitor& f);
};

// A blend for one pair of cameras, named by their scene objects; ANY_CAMERA
// matches every camera.
struct CustomBlend {
  static constexpr const char* ANY_CAMERA = "*";
  std::string From = ANY_CAMERA;
  std::string To = ANY_CAMERA;
  BlendDefinition Blend;

  void Fields(FieldVisitor& f);
};

}  // namespace ml
