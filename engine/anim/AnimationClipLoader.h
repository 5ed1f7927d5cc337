#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace ml {

// Reads a clip:
//   { "length": 0.6, "loop": true, "interpolation": "Smooth",
//     "bones": { "Body/ArmL": { "rotation": [[0, -30, 0, 0], [0.3, 30, 0, 0]] } } }
// Keys are [time, x, y, z]; channels are "position", "rotation" (Euler
// degrees) and "scale". `file` names the asset in messages. False, with
// `error` set, on the first fault.
bool ReadAnimationClip(const nlohmann::json& json, const std::string& file, AnimationClip& clip, std::string& error);
std::shared_ptr<const AnimationClip> LoadAnimationClip(const std::filesystem::path& path, const std::string& file,
                                                       std::string name, std::string& error);

// Reads a JSON file; null with `error` set when missing or malformed.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& file, nlohmann::json& out, std::string& error);

}  // namespace ml
