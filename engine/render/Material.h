#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec4.h"
#include "engine/render/Shader.h"

namespace ml {

// Surface description of a renderer: a shader name plus named colour,
// float and texture properties, string tags, keywords and a render queue.
// Materials are shared as std::shared_ptr<Material>; copying one makes an
// independent instance. The GL backend reads the blend set-up from the
// properties "_SrcBlend", "_DstBlend", "_ZWrite", "_Cutoff" and the keywords
// "_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON".
class Material {
 public:
  static constexpr std::string_view MAIN_COLOR = "_Color";
  static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
  // The render queue value that means "the shader's own queue".
  static constexpr int QUEUE_FROM_SHADER = -1;

  explicit Material(std::string shaderName = std::string(Shader::STANDARD));
  // A copy is an independent instance with its own identity.
  Material(const Material& other);
  Material& operator=(const Material& other);

  static std::shared_ptr<Material> Create(std::string name, ml::Color color = ml::Color::White(),
                                          std::string shaderName = std::string(Shader::STANDARD));
  // An independent copy named "<name> (Instance)", as renderers make.
  std::shared_ptr<Material> Instantiate() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& ShaderName() const { return shader_; }
  // Switching the shader keeps existing properties and adds the new
  // shader's missing ones; an explicit render queue is kept.
  void SetShader(std::string shaderName);

  // Main colour ("_Color").
  ml::Color Color() const { return GetColor(MAIN_COLOR); }
  void SetColor(ml::Color c) { SetColor(MAIN_COLOR, c); }
  ml::Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, ml::Color c);

  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }

  // Textures are named assets ("sprites/coin.png"); "" means none.
  const std::string& MainTexture() const { return GetTexture(MAIN_TEXTURE); }
  void SetMainTexture(std::string texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
  const std::string& GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::string texture);

  // True for any colour, float or texture property of that name.
  bool HasProperty(std::string_view name) const;

  // Tags ("RenderType"): the override value, or `defaultValue` if none.
  std::string GetTag(std::string_view tag, bool searchFallbacks = false, std::string_view defaultValue = {}) const;
  // An empty value removes the override.
  void SetOverrideTag(std::string_view tag, std::string_view value);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& ShaderKeywords() const { return keywords_; }

  // The queue in effect: the explicit one, or the shader's own queue when
  // the stored value is QUEUE_FROM_SHADER.
  int RenderQueue() const;
  void SetRenderQueue(int queue);
  // The stored value (QUEUE_FROM_SHADER when none was set).
  int RawRenderQueue() const { return renderQueue_; }

  // Bumped by every change; backends compare it to refresh cached state.
  uint64_t Revision() const { return revision_; }
  // Process-unique identity of this instance (copies get a new one).
  uint64_t InstanceId() const { return instanceId_; }

 private:
  template <class V>
  using Props = std::vector<std::pair<std::string, V>>;
  void AddShaderDefaults(const ShaderInfo& info);
  void Touch() { ++revision_; }

  std::string name_;
  std::string shader_;
  Props<ml::Color> colors_;
  Props<float> floats_;
  Props<std::string> textures_;
  Props<std::string> tags_;
  std::vector<std::string> keywords_;
  int renderQueue_ = QUEUE_FROM_SHADER;
  uint64_t revision_ = 0;
  uint64_t instanceId_ = 0;
};

}  // namespace ml
