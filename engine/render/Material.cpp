/*
 * Keeps a material as short name/value lists that are searched linearly. Constructors and shader
 * switches fill in whichever defaults of the shader are absent, and lookups of an unknown name
 * return a neutral value instead of failing. The property, tag, keyword and queue setters end in
 * Touch(), so a backend that caches state by InstanceId() can tell from Revision() that it is
 * stale. Identities come from one process-wide counter.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>

namespace ml {
namespace {

// Atomic, so materials built on several threads still get distinct ids; counting starts at 1,
// which leaves the field's initial 0 unused.
std::atomic<uint64_t> g_nextInstanceId{1};

// The result points into the vector, so it holds only until an entry is added or removed.
template <class V>
const V* FindProp(const std::vector<std::pair<std::string, V>>& props, std::string_view name) {
  for (const auto& [n, v] : props)
    if (n == name) return &v;
  return nullptr;
}

template <class V>
void SetProp(std::vector<std::pair<std::string, V>>& props, std::string_view name, V value) {
  for (auto& [n, v] : props) {
    if (n == name) {
      v = std::move(value);
      return;
    }
  }
  // New names go at the end, so each name occurs once and FindProp's first match is the only one.
  props.emplace_back(std::string(name), std::move(value));
}

}  // namespace

Material::Material(std::string shaderName) : shader_(std::move(shaderName)), instanceId_(g_nextInstanceId++) {
  AddShaderDefaults(Shader::Find(shader_));
}

// revision_ is not copied and starts at 0: the new id already marks the copy as unseen.
Material::Material(const Material& o)
    : name_(o.name_),
      shader_(o.shader_),
      colors_(o.colors_),
      floats_(o.floats_),
      textures_(o.textures_),
      tags_(o.tags_),
      keywords_(o.keywords_),
      renderQueue_(o.renderQueue_),
      instanceId_(g_nextInstanceId++) {}

Material& Material::operator=(const Material& o) {
  if (this == &o) return *this;
  name_ = o.name_;
  shader_ = o.shader_;
  colors_ = o.colors_;
  floats_ = o.floats_;
  textures_ = o.textures_;
  tags_ = o.tags_;
  keywords_ = o.keywords_;
  renderQueue_ = o.renderQueue_;
  // The id stays and the target's own revision moves on. Copying o's revision instead could
  // reproduce a number a backend has already seen for this id, which would keep its stale state
  // alive.
  Touch();
  return *this;
}

std::shared_ptr<Material> Material::Create(std::string name, ml::Color color, std::string shaderName) {
  auto m = std::make_shared<Material>(std::move(shaderName));
  m->SetName(std::move(name));
  m->SetColor(color);
  return m;
}

std::shared_ptr<Material> Material::Instantiate() const {
  auto m = std::make_shared<Material>(*this);
  // Instantiating an instance appends the suffix again.
  m->SetName(name_ + " (Instance)");
  return m;
}

void Material::AddShaderDefaults(const ShaderInfo& info) {
  for (const auto& [n, v] : info.colors)
    if (!FindProp(colors_, n)) colors_.emplace_back(n, v);
  for (const auto& [n, v] : info.floats)
    if (!FindProp(floats_, n)) floats_.emplace_back(n, v);
  for (const auto& n : info.textures)
    if (!FindProp(textures_, n)) textures_.emplace_back(n, std::string());
}

void Material::SetShader(std::string shaderName) {
  shader_ = std::move(shaderName);
  AddShaderDefaults(Shader::Find(shader_));
  Touch();
}

ml::Color Material::GetColor(std::string_view name) const {
  const ml::Color* c = FindProp(colors_, name);
  return c ? *c : ml::Color::Clear();
}

void Material::SetColor(std::string_view name, ml::Color c) {
  SetProp(colors_, name, c);
  Touch();
}

float Material::GetFloat(std::string_view name) const {
  const float* f = FindProp(floats_, name);
  return f ? *f : 0.f;
}

void Material::SetFloat(std::string_view name, float v) {
  SetProp(floats_, name, v);
  Touch();
}

// The reference points into textures_ or at the shared empty string. Setting textures or switching
// the shader can move or overwrite the entry, so copy the text to keep it.
const std::string& Material::GetTexture(std::string_view name) const {
  static const std::string none;
  const std::string* t = FindProp(textures_, name);
  return t ? *t : none;
}

void Material::SetTexture(std::string_view name, std::string texture) {
  SetProp(textures_, name, std::move(texture));
  Touch();
}

bool Material::HasProperty(std::string_view name) const {
  return FindProp(colors_, name) || FindProp(floats_, name) || FindProp(textures_, name);
}

std::string Material::GetTag(std::string_view tag, bool, std::string_view defaultValue) const {
  // Our shaders declare no tags of their own, so there is nothing to fall
  // back on beyond the overrides.
  const std::string* v = FindProp(tags_, tag);
  return v ? *v : std::string(defaultValue);
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
  if (value.empty()) {
    std::erase_if(tags_, [&](const auto& p) { return p.first == tag; });
  } else {
    SetProp(tags_, tag, std::string(value));
  }
  Touch();
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
  Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase(keywords_, keyword);
  Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

int Material::RenderQueue() const {
  // Looked up at each call, so without an explicit queue a shader switch changes the queue at
  // once.
  return renderQueue_ == QUEUE_FROM_SHADER ? Shader::Find(shader_).renderQueue : renderQueue_;
}

void Material::SetRenderQueue(int queue) {
  // Values below -1 mean the shader's queue too; above 5000 is clamped as
  // the render queue range ends there.
  renderQueue_ = queue < 0 ? QUEUE_FROM_SHADER : std::min(queue, 5000);
  Touch();
}

}  // namespace ml
