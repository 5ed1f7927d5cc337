/*
 * Builds a Material from a JSON object. ReadMaterial picks the shader, applies the render mode as
 * a preset, then lays the individual properties, the colour and the queue over it, so the order of
 * these steps decides which setting wins. A bad entry is reported through the ReadContext and
 * skipped, and the rest of the material is still read. ApplyRenderMode can also be called on its
 * own to switch an existing material.
 */
#include "engine/assets/MaterialFile.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace ml {
namespace {

using nlohmann::json;

// Blend-factor codes of the renderer.
constexpr int BLEND_ZERO = 0, BLEND_ONE = 1, BLEND_SRC_ALPHA = 5, BLEND_ONE_MINUS_SRC_ALPHA = 10;

// One row of render state; ApplyRenderMode copies all of it to the material except `name`, which
// is the search key.
struct ModeSetup {
  std::string_view name;
  std::string_view renderType;
  int srcBlend, dstBlend, zWrite;
  bool alphaTest, alphaBlend, alphaPremultiply;
  int renderQueue;
};

// The order matters, because a row's index is stored as "_Mode": Opaque is 0, Cutout 1, Fade 2 and
// Transparent 3. Fade multiplies the source by its alpha while blending; Transparent uses a factor
// of one, which goes with its premultiply keyword. Both leave depth writing off.
constexpr std::array<ModeSetup, 4> MODES{{
    {"Opaque", "", BLEND_ONE, BLEND_ZERO, 1, false, false, false, Material::QUEUE_FROM_SHADER},
    {"Cutout", "TransparentCutout", BLEND_ONE, BLEND_ZERO, 1, true, false, false, RenderQueue::ALPHA_TEST},
    {"Fade", "Transparent", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, 0, false, true, false,
     RenderQueue::TRANSPARENT},
    {"Transparent", "Transparent", BLEND_ONE, BLEND_ONE_MINUS_SRC_ALPHA, 0, false, false, true,
     RenderQueue::TRANSPARENT},
}};

void SetKeyword(Material& m, std::string_view keyword, bool on) {
  if (on)
    m.EnableKeyword(keyword);
  else
    m.DisableKeyword(keyword);
}

void Error(ReadContext& ctx, const std::string& field, std::string message) {
  if (ctx.diagnostics) ctx.diagnostics->Error(ctx.file, field, std::move(message));
}

// Calls `each(key, value)` for an object-valued key, reporting other types.
template <class F>
void ForEachEntry(const json& j, const char* key, ReadContext& ctx, F&& each) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_object()) {
    Error(ctx, key, "expected an object, got " + std::string(it->type_name()));
    return;
  }
  // The third argument is the dotted name for messages, such as "colors._Tint".
  for (auto e = it->begin(); e != it->end(); ++e) each(e.key(), e.value(), std::string(key) + "." + e.key());
}

// Resolves a texture entry to a path. The result is empty for a wrong type, an empty name, an
// absent database or a texture that is not found, and ReadProperties stores that empty path like
// any other.
std::string TexturePath(const json& v, ReadContext& ctx, const std::string& field) {
  if (!v.is_string()) {
    Error(ctx, field, "expected a texture name, got " + std::string(v.type_name()));
    return {};
  }
  const std::string& s = v.get_ref<const std::string&>();
  if (s.empty() || !ctx.assets) return {};
  std::string error;
  // "sprite:hero" drops the 7 characters of the prefix, looks up "hero" and uses the texture that
  // sprite is cut from.
  if (s.rfind("sprite:", 0) == 0) {
    Sprite sprite = ctx.assets->FindSprite(s.substr(7), &error);
    if (!error.empty()) Error(ctx, field, error);
    return sprite.texturePath;
  }
  // The name check runs first, so a name it refuses never reaches PathOf or the file system.
  if (!IsSafeAssetName(s) || !std::filesystem::exists(ctx.assets->PathOf(s))) {
    Error(ctx, field, "no texture '" + s + "'");
    return {};
  }
  return s;
}

// Each entry is checked on its own, so one bad colour or number does not cost the others. Property
// names are passed to the material unchecked against the shader.
void ReadProperties(const json& j, Material& m, ReadContext& ctx) {
  ForEachEntry(j, "colors", ctx, [&](const std::string& k, const json& v, const std::string& f) {
    Color c;
    if (ParseColor(v, c))
      m.SetColor(k, c);
    else
      Error(ctx, f, "expected a colour, got " + v.dump());
  });
  ForEachEntry(j, "floats", ctx, [&](const std::string& k, const json& v, const std::string& f) {
    if (v.is_number())
      m.SetFloat(k, v.get<float>());
    else
      Error(ctx, f, "expected a number, got " + v.dump());
  });
  ForEachEntry(j, "textures", ctx, [&](const std::string& k, const json& v, const std::string& f) {
    m.SetTexture(k, TexturePath(v, ctx, f));
  });
  ForEachEntry(j, "tags", ctx, [&](const std::string& k, const json& v, const std::string& f) {
    if (v.is_string())
      m.SetOverrideTag(k, v.get<std::string>());
    else
      Error(ctx, f, "expected a string, got " + v.dump());
  });
  // Keywords listed here are only switched on; those already enabled by the render mode stay
  // enabled.
  if (auto k = j.find("keywords"); k != j.end()) {
    if (!k->is_array()) {
      Error(ctx, "keywords", "expected a list, got " + std::string(k->type_name()));
    } else {
      for (const json& w : *k) {
        if (w.is_string())
          m.EnableKeyword(w.get<std::string>());
        else
          Error(ctx, "keywords", "expected a keyword name, got " + w.dump());
      }
    }
  }
}

}  // namespace

// The name must match exactly, including case. With an unknown name nothing has been set yet, so
// the material keeps its state and the result is false.
bool ApplyRenderMode(Material& m, std::string_view mode) {
  for (size_t i = 0; i < MODES.size(); ++i) {
    const ModeSetup& s = MODES[i];
    if (s.name != mode) continue;
    m.SetFloat("_Mode", static_cast<float>(i));
    m.SetOverrideTag("RenderType", s.renderType);
    m.SetInt("_SrcBlend", s.srcBlend);
    m.SetInt("_DstBlend", s.dstBlend);
    m.SetInt("_ZWrite", s.zWrite);
    // All three keywords are set on or off each time, so that going from Cutout to Fade also
    // clears the alpha test keyword.
    SetKeyword(m, "_ALPHATEST_ON", s.alphaTest);
    SetKeyword(m, "_ALPHABLEND_ON", s.alphaBlend);
    SetKeyword(m, "_ALPHAPREMULTIPLY_ON", s.alphaPremultiply);
    m.SetRenderQueue(s.renderQueue);
    return true;
  }
  return false;
}

// Returns null only when `j` is not an object; every other fault is reported and leaves a usable
// material with the remaining settings.
std::shared_ptr<Material> ReadMaterial(const json& j, std::string name, ReadContext& ctx) {
  if (!j.is_object()) {
    Error(ctx, "", "expected an object, got " + std::string(j.type_name()));
    return nullptr;
  }
  std::string shader(Shader::STANDARD);
  if (auto s = j.find("shader"); s != j.end()) {
    if (s->is_string())
      shader = s->get<std::string>();
    else
      Error(ctx, "shader", "expected a shader name, got " + s->dump());
    // An unknown name is only a warning, and the material is still created with it. A shader entry
    // that is not a string leaves the Standard default in place.
    if (!Shader::IsKnown(shader) && ctx.diagnostics)
      ctx.diagnostics->Warn(ctx.file, "shader", "unknown shader '" + shader + "', drawn as Standard");
  }
  auto m = std::make_shared<Material>(shader);
  m->SetName(std::move(name));
  // Applied before the properties and the queue, so explicit values come on top: "Transparent"
  // with "renderQueue": 3100 ends up at 3100. The is_string test guards get_ref, which throws on
  // another type.
  if (auto r = j.find("renderMode"); r != j.end()) {
    if (!r->is_string() || !ApplyRenderMode(*m, r->get_ref<const std::string&>()))
      Error(ctx, "renderMode", "expected Opaque, Cutout, Fade or Transparent, got " + r->dump());
  }
  ReadProperties(j, *m, ctx);
  if (auto c = j.find("color"); c != j.end()) {
    Color color;
    if (ParseColor(*c, color))
      m->SetColor(color);
    else
      Error(ctx, "color", "expected a colour, got " + c->dump());
  }
  if (auto q = j.find("renderQueue"); q != j.end()) {
    // Only numbers written as integers pass; 3000.0 is parsed as a float and is reported.
    if (q->is_number_integer())
      m->SetRenderQueue(q->get<int>());
    else
      Error(ctx, "renderQueue", "expected an integer, got " + q->dump());
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // A new key read above must be added here too, with the array size raised, or files using it
    // will get a warning.
    static constexpr std::array<std::string_view, 9> KNOWN{"shader", "color",    "renderMode", "renderQueue", "colors",
                                                           "floats", "textures", "keywords",   "tags"};
    const std::string& key = it.key();
    if (key.rfind("//", 0) != 0 && std::find(KNOWN.begin(), KNOWN.end(), key) == KNOWN.end() && ctx.diagnostics)
      ctx.diagnostics->Warn(ctx.file, key, "unknown key, ignored");
  }
  return m;
}

}  // namespace ml
