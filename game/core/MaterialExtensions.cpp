/*
 * Switches a material between four ways of drawing by rewriting its blend factors, depth writing,
 * shader keywords and render queue together. Each mode is one ModeSetup row, which Apply writes
 * out in full. Since every keyword is set either on or off, nothing from the previous mode
 * lingers.
 */
#include "game/core/MaterialExtensions.h"

#include <string_view>

#include "engine/render/Material.h"

namespace ml {
namespace {

// Blend-factor codes of the renderer.
constexpr float BLEND_ZERO = 0, BLEND_ONE = 1, BLEND_SRC_ALPHA = 5, BLEND_ONE_MINUS_SRC_ALPHA = 10;

struct ModeSetup {
  std::string_view renderType;
  float srcBlend, dstBlend, zWrite;
  bool alphaTest, alphaBlend, alphaPremultiply;
  int renderQueue;
};

void SetKeyword(Material& m, std::string_view keyword, bool on) {
  if (on) {
    m.EnableKeyword(keyword);
  } else {
    m.DisableKeyword(keyword);
  }
}

void Apply(Material& m, const ModeSetup& s) {
  m.SetOverrideTag("RenderType", s.renderType);
  m.SetInt("_SrcBlend", static_cast<int>(s.srcBlend));
  m.SetInt("_DstBlend", static_cast<int>(s.dstBlend));
  m.SetInt("_ZWrite", static_cast<int>(s.zWrite));
  SetKeyword(m, "_ALPHATEST_ON", s.alphaTest);
  SetKeyword(m, "_ALPHABLEND_ON", s.alphaBlend);
  SetKeyword(m, "_ALPHAPREMULTIPLY_ON", s.alphaPremultiply);
  m.SetRenderQueue(s.renderQueue);
}

}  // namespace

void MaterialExtensions::ChangeRenderMode(Material& material, RenderMode mode) {
  material.SetFloat("_Mode", static_cast<float>(static_cast<int32_t>(mode)));
  switch (mode) {
    case RenderMode::Opaque:
      Apply(material, {"", BLEND_ONE, BLEND_ZERO, 1, false, false, false, Material::QUEUE_FROM_SHADER});
      break;
    case RenderMode::Cutout:
      Apply(material, {"TransparentCutout", BLEND_ONE, BLEND_ZERO, 1, true, false, false, 2450});
      break;
    case RenderMode::Fade:
      // Source alpha weights both sides: at alpha 0.25 the result is a quarter of the material's
      // colour plus three quarters of what lies behind, and at 0 the material disappears.
      Apply(material, {"Transparent", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, 0, false, true, false, 3000});
      break;
    case RenderMode::Transparent:
      // The source factor stays at one, so alpha dims only the background here; the premultiply
      // keyword goes with that.
      Apply(material, {"Transparent", BLEND_ONE, BLEND_ONE_MINUS_SRC_ALPHA, 0, false, false, true, 3000});
      break;
  }
}

}  // namespace ml
