#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace ml {

// Standard render queues: lower draws first.
struct RenderQueue {
  static constexpr int BACKGROUND = 1000;
  static constexpr int GEOMETRY = 2000;
  static constexpr int ALPHA_TEST = 2450;
  // Queues above this one are sorted back to front.
  static constexpr int GEOMETRY_LAST = 2500;
  static constexpr int TRANSPARENT = 3000;
  static constexpr int OVERLAY = 4000;
};

// What a shader name means to the engine: its own render queue and the
// properties a new material of it starts with.
struct ShaderInfo {
  std::string name;
  int renderQueue = RenderQueue::GEOMETRY;
  std::vector<std::pair<std::string, Color>> colors;
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::string> textures;
  bool lit = true;
};

class Shader {
 public:
  static constexpr std::string_view STANDARD = "Standard";
  static constexpr std::string_view UNLIT_COLOR = "Unlit/Color";
  static constexpr std::string_view UNLIT_TRANSPARENT = "Unlit/Transparent";
  static constexpr std::string_view SKYBOX_GRADIENT = "Skybox/Gradient";
  static constexpr std::string_view PARTICLES = "Particles/Standard Unlit";
  static constexpr std::string_view UI_DEFAULT = "UI/Default";

  // The known shader of that name; an unknown name behaves like Standard
  // (its entry is returned; the material keeps its own shader name).
  static const ShaderInfo& Find(std::string_view name);
  static bool IsKnown(std::string_view name);
};

}  // namespace ml
