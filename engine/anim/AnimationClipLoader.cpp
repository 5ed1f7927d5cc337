/*
 * Reads animation clips from JSON and stops at the first fault, with a message that names the file
 * and the place in it. LoadAnimationClip parses the file with ReadJsonFile and passes the result
 * to ReadAnimationClip, which takes the clip's settings, then the keys of each bone, and prepares
 * the clip last. A failed load returns null, whereas a direct caller of ReadAnimationClip may be
 * left with a partly filled clip.
 */
#include "engine/anim/AnimationClipLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/BoundedJson.h"

namespace ml {
namespace {

using nlohmann::json;

bool ReadKeys(const json& keys, const std::string& where, float length, Vec3Curve& curve, std::string& error) {
  if (!keys.is_array()) {
    error = where + ": expected a list of [time, x, y, z] keys";
    return false;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    const json& k = keys[i];
    // Gives places such as "bones.Body/ArmL.rotation[1]", counted from 0.
    const std::string at = where + "[" + std::to_string(i) + "]";
    // The size is tested before the elements, because indexing a const array past its end is
    // undefined.
    if (!k.is_array() || k.size() != 4 || !k[0].is_number() || !k[1].is_number() || !k[2].is_number() ||
        !k[3].is_number()) {
      error = at + ": expected [time, x, y, z]";
      return false;
    }
    const float t = k[0].get<float>();
    // The small tolerance allows for rounding: in a clip of 0.6 seconds a key at 0.60005 passes
    // and one at 0.61 does not. Order is not checked, as Prepare sorts the keys.
    if (t < 0 || t > length + 1e-4f) {
      error = at + ": key time " + k[0].dump() + " lies outside the clip's length";
      return false;
    }
    curve.AddKey(t, {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
  }
  return true;
}

}  // namespace

bool ReadJsonFile(const std::filesystem::path& path, const std::string& file, json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = file + ": not found";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  if (!ParseBoundedJson(text.str(), out, why)) {
    error = file + ": " + why;
    return false;
  }
  return true;
}

// Settings absent from the JSON keep the values `clip` came with; for a new clip these are one
// second, looping and Smooth.
bool ReadAnimationClip(const json& j, const std::string& file, AnimationClip& clip, std::string& error) {
  if (!j.is_object()) {
    error = file + ": expected an object";
    return false;
  }
  if (j.contains("length")) {
    // Tested after conversion to float, so a positive number too small for a float becomes 0 and
    // is refused.
    if (!j["length"].is_number() || !(j["length"].get<float>() > 0)) {
      error = file + ": length: expected a positive number of seconds";
      return false;
    }
    clip.length = j["length"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) {
      error = file + ": loop: expected true or false";
      return false;
    }
    clip.loop = j["loop"].get<bool>();
  }
  if (j.contains("interpolation")) {
    const json& m = j["interpolation"];
    // A JSON value of another type compares unequal to a string, so a number here ends in the
    // error branch.
    if (m == "Smooth")
      clip.interpolation = CurveInterpolation::Smooth;
    else if (m == "Linear")
      clip.interpolation = CurveInterpolation::Linear;
    else if (m == "Step")
      clip.interpolation = CurveInterpolation::Step;
    else {
      error = file + ": interpolation: expected \"Smooth\", \"Linear\" or \"Step\"";
      return false;
    }
  }
  // A clip without "bones" is accepted and simply has no tracks.
  const json& bones = j.contains("bones") ? j["bones"] : json::object();
  if (!bones.is_object()) {
    error = file + ": bones: expected an object of bone paths";
    return false;
  }
  for (const auto& [path, channels] : bones.items()) {
    const std::string where = file + ": bones." + path;
    if (!channels.is_object()) {
      error = where + ": expected an object of channels";
      return false;
    }
    BoneTrack& track = clip.Track(path);
    for (const auto& [channel, keys] : channels.items()) {
      Vec3Curve* curve = channel == "position"   ? &track.position
                         : channel == "rotation" ? &track.rotation
                         : channel == "scale"    ? &track.scale
                                                 : nullptr;
      if (!curve) {
        error = where + ": unknown channel \"" + channel + "\" (position, rotation or scale)";
        return false;
      }
      // Key times are checked against the clip's length, which is why the length is read before
      // the bones.
      if (!ReadKeys(keys, where + "." + channel, clip.length, *curve, error)) return false;
    }
  }
  // Runs once all channels are in, since tangents depend on neighbouring keys.
  clip.Prepare();
  return true;
}

std::shared_ptr<const AnimationClip> LoadAnimationClip(const std::filesystem::path& path, const std::string& file,
                                                       std::string name, std::string& error) {
  json j;
  if (!ReadJsonFile(path, file, j, error)) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  if (!ReadAnimationClip(j, file, *clip, error)) return nullptr;
  return clip;
}

}  // namespace ml
