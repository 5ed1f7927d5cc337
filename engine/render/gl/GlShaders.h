#pragma once

namespace ml {

// The one source of each program; GlProgram adds the #version line and the
// stage define. Attribute locations are fixed so meshes bind without lookups.
struct GlShaders {
  static constexpr int POSITION = 0, NORMAL = 1, UV = 2, MODEL0 = 3, COLOR = 7, NORMAL_MATRIX0 = 8;

  // Surfaces with per-instance model matrix and colour, in variants chosen by
  // defines: LIT (one directional light plus ambient), TEXTURED, ALPHA_TEST,
  // PREMULTIPLY, BLOB (blob-shadow discs) and FOG_MODE 1 linear, 2 exp,
  // 3 exp2. The primitives are flat-shaded, so a face's light is the same at
  // each of its vertices: it is worked out per vertex and passed flat, and a
  // pixel only looks up its texture and fog. The normal matrix (the inverse
  // transpose of the model's 3 x 3) comes per instance, worked out once on
  // the CPU rather than at every vertex.
  static constexpr const char* SURFACE = R"(
uniform mat4 uViewProj;
uniform vec3 uEye;
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
#ifdef LIT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
flat out vec4 vColor;
#if defined(TEXTURED) || defined(BLOB)
out vec2 vUv;
#endif
#ifdef FOG_MODE
out vec3 vWorld;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec4 c = aColor;
#ifdef LIT
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
  vColor = c;
#if defined(TEXTURED) || defined(BLOB)
  vUv = aUv;
#endif
#ifdef FOG_MODE
  vWorld = world.xyz;
#endif
  gl_Position = uViewProj * world;
}
#else
uniform float uCutoff;
uniform sampler2D uTexture;
uniform vec4 uFog;       // start, end, density
uniform vec3 uFogColor;
flat in vec4 vColor;
#if defined(TEXTURED) || defined(BLOB)
in vec2 vUv;
#endif
#ifdef FOG_MODE
in vec3 vWorld;
#endif
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
#ifdef BLOB
  c.a *= 1.0 - smoothstep(0.6, 1.0, length(vUv - vec2(0.5)) * 2.0);
#endif
#ifdef ALPHA_TEST
  if (c.a < uCutoff) discard;
#endif
  vec3 rgb = c.rgb;
#ifdef FOG_MODE
  // Per pixel: a ground slab's vertices can be 100 m apart.
  float d = distance(vWorld, uEye);
#if FOG_MODE == 1
  float f = uFog.y > uFog.x ? clamp((d - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : step(uFog.y, d);
#elif FOG_MODE == 2
  float f = 1.0 - exp(-uFog.z * d);
#else
  float f = 1.0 - exp(-(uFog.z * d) * (uFog.z * d));
#endif
  rgb = mix(rgb, uFogColor, f);
#endif
#ifdef PREMULTIPLY
  rgb *= c.a;
#endif
  fragColor = vec4(rgb, c.a);
}
#endif
)";

  // Full-screen gradient sky: the colour of each pixel's view direction,
  // blended as RenderSettings::SkyColorAt does. It lies on the far plane and
  // is drawn after the opaque surfaces, so only pixels nothing covers pay.
  static constexpr const char* SKY = R"(
#ifdef VERTEX
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
#else
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
in vec2 vNdc;
out vec4 fragColor;
void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - uEye);
  float t = pow(clamp(abs(dir.y), 0.0, 1.0), 1.0 / uExponent);
  vec3 c = mix(uHorizon, dir.y >= 0.0 ? uTop : uBottom, t);
  fragColor = vec4(c, 1.0);
}
#endif
)";

  // Coloured, textured quads: UI canvases (screen and world space) and
  // particles. Vertices are in a model space placed by uModel; fragments
  // outside uClip (in that model space) are dropped, so clip rectangles
  // work on canvases that stand in the scene. uSample 1 reads a glyph
  // atlas: vertex colour with alpha times the red coverage byte. FOG (mode
  // in uFog.w as the surface program's) is compiled in for quads in the
  // scene only.
  static constexpr int QUAD_POSITION = 0, QUAD_UV = 1, QUAD_COLOR = 2;
  static constexpr const char* QUAD = R"(
uniform mat4 uViewProj;
uniform mat4 uModel;
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vLocal = aPosition.xy;
  vUv = aUv;
  vColor = aColor;
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
#else
uniform sampler2D uTexture;
uniform int uSample;     // 0 colour times texture, 1 coverage atlas
uniform int uFlipV;      // 1: v runs down the image (files, render textures)
uniform vec4 uClip;      // min x, min y, max x, max y in model space
uniform vec3 uEye;
uniform vec4 uFog;       // as the surface program's
uniform vec3 uFogColor;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
#ifdef FOG
float FogFactor(float d) {
  if (uFog.w < 0.5) return 0.0;
  if (uFog.w < 1.5) return uFog.y > uFog.x ? clamp((d - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : step(uFog.y, d);
  float k = uFog.z * d;
  return uFog.w < 2.5 ? 1.0 - exp(-k) : 1.0 - exp(-k * k);
}
#endif
void main() {
  if (vLocal.x < uClip.x || vLocal.y < uClip.y || vLocal.x >= uClip.z || vLocal.y >= uClip.w) discard;
  vec2 uv = uFlipV == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
  vec4 t = texture(uTexture, uv);
  vec4 c = uSample == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
#ifdef FOG
  c.rgb = mix(c.rgb, uFogColor, FogFactor(distance(vWorld, uEye)));
#endif
  fragColor = c;
}
#endif
)";
};

}  // namespace ml
