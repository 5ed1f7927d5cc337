/*
 * Translates the engine's blend factors into GL constants, one case for each factor.
 */
#pragma once
#include "engine/render/RenderList.h"
#include "engine/render/gl/GlApi.h"

namespace ml {

// The GL factor of a material's blend factor (mesh and particle passes).
inline GLenum ToGl(BlendFactor f) {
  // There is no default case, so compilers that check enum switches can warn when a new
  // BlendFactor is not handled here.
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  // Reached only by a value outside the cases above.
  return GL_ONE;
}

}  // namespace ml
