/*
 * Keeps a fixed table of the built-in shaders and looks them up by name. The table is built once,
 * on the first lookup, and does not change afterwards, so a reference returned by Find can be
 * kept. Find returns an entry even for an unknown name, so callers that must tell a match from the
 * fallback need IsKnown.
 */
#include "engine/render/Shader.h"

namespace ml {
namespace {

std::vector<ShaderInfo> BuildTable() {
  const Color white = Color::White();
  std::vector<ShaderInfo> t;
  // Standard has to stay first, because Find returns the front entry for unknown names. Blend
  // values 1 and 0 are One and Zero, which makes a new material opaque.
  t.push_back({std::string(Shader::STANDARD),
               RenderQueue::GEOMETRY,
               {{"_Color", white}, {"_EmissionColor", Color::Black()}},
               {{"_Cutoff", 0.5f},
                {"_Glossiness", 0.5f},
                {"_Metallic", 0.f},
                {"_Mode", 0.f},
                {"_SrcBlend", 1.f},
                {"_DstBlend", 0.f},
                {"_ZWrite", 1.f}},
               {"_MainTex"},
               true});
  t.push_back({std::string(Shader::UNLIT_COLOR), RenderQueue::GEOMETRY, {{"_Color", white}}, {}, {}, false});
  t.push_back(
      {std::string(Shader::UNLIT_TRANSPARENT), RenderQueue::TRANSPARENT, {{"_Color", white}}, {}, {"_MainTex"}, false});
  // RenderSettings also reads these colours when no sky material is set.
  t.push_back({std::string(Shader::SKYBOX_GRADIENT),
               RenderQueue::BACKGROUND,
               {{"_TopColor", Color(0.35f, 0.62f, 0.95f)},
                {"_HorizonColor", Color(0.85f, 0.93f, 1.f)},
                {"_BottomColor", Color(0.95f, 0.90f, 0.80f)}},
               {{"_Exponent", 1.f}},
               {},
               false});
  t.push_back({std::string(Shader::PARTICLES), RenderQueue::TRANSPARENT, {{"_Color", white}}, {}, {"_MainTex"}, false});
  t.push_back(
      {std::string(Shader::UI_DEFAULT), RenderQueue::TRANSPARENT, {{"_Color", white}}, {}, {"_MainTex"}, false});
  return t;
}

const std::vector<ShaderInfo>& Table() {
  static const std::vector<ShaderInfo> table = BuildTable();
  return table;
}

}  // namespace

const ShaderInfo& Shader::Find(std::string_view name) {
  for (const ShaderInfo& s : Table())
    if (s.name == name) return s;
  return Table().front();
}

bool Shader::IsKnown(std::string_view name) {
  for (const ShaderInfo& s : Table())
    if (s.name == name) return true;
  return false;
}

}  // namespace ml
