#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/assets/JsonFieldReader.h"

namespace ml {

class Material;

// Builds a material from its file (assets/materials/<name>.json):
//
//   { "shader": "Standard", "color": "#f2c230ff", "renderMode": "Fade",
//     "renderQueue": 3000, "colors": { "_EmissionColor": [0, 0, 0, 1] },
//     "floats": { "_Glossiness": 0.1 }, "textures": { "_MainTex": "sprite:coin" },
//     "keywords": ["_EMISSION"], "tags": { "RenderType": "Transparent" } }
//
// Every key is optional. "renderMode" (Opaque, Cutout, Fade, Transparent)
// sets the blend state of that mode; explicit keys after it refine it.
std::shared_ptr<Material> ReadMaterial(const nlohmann::json& json, std::string name, ReadContext& context);

// The blend set-up of a standard render mode; false for an unknown mode.
bool ApplyRenderMode(Material& material, std::string_view mode);

}  // namespace ml
