#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace ml {

class AnimationLibrary;

// Reads a controller:
//   { "parameters": [ { "name": "Running", "type": "Bool", "default": false } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "motion": "Idle", "speed": 1,
//                                 "behaviours": [ { "type": "RandomIntBehaviour", "_animCount": 2 } ],
//                                 "transitions": [ { "to": "Run", "duration": 0.15,
//                                   "conditions": [ { "parameter": "Running", "mode": "If" } ] } ] } ],
//                   "anyState": [ ... ] } ] }
// A file without "layers" gives "states", "defaultState" and "anyState" at
// the top for a single base layer. Motions are clip names resolved through
// `library`. A malformed file fails (false, `error`); a missing clip, an
// unknown behaviour type or a transition that cannot work is a warning and
// the rest of the controller plays.
bool ReadAnimatorController(const nlohmann::json& json, const std::string& file, AnimationLibrary& library,
                            AnimatorController& out, std::string& error, std::vector<std::string>& warnings);
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& path,
                                                                 const std::string& file, std::string name,
                                                                 AnimationLibrary& library, std::string& error,
                                                                 std::vector<std::string>& warnings);

}  // namespace ml
