/*
 * Turns parsed JSON into an AnimatorController in one pass from the root down: parameters, then
 * layers, their states, and each state's behaviours and transitions. A Reader shared by these
 * functions holds the first fault, and the loops test it before going on, so a structural error
 * ends the load early. Lesser problems collect in a separate warnings list and leave the load
 * successful. Prepare runs only after everything has been read, because transitions may name
 * states that appear later in the file.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {

using nlohmann::json;

// The top level has an empty path, so its keys get no leading dot: "" and "states" give "states",
// while "layers[0]" and "states" give "layers[0].states".
std::string Join(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// Typed reads of optional keys; the first fault stops the load.
class Reader {
 public:
  // Keeps a reference to the caller's string, which must be empty at the start and outlive the
  // reader, since Ok treats any text in it as a failure.
  Reader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

  // Later faults are ignored, so the message names the root cause and not a follow-up. The
  // constant false lets callers that return bool write `return r.Fail(...)`.
  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + where + ": " + what;
    return false;
  }
  bool Ok() const { return error_.empty(); }
  const std::string& File() const { return file_; }

  float Number(const json& o, const char* key, float fallback, const std::string& where) {
    // The key is tested first because operator[] on a const json object requires it to exist.
    if (!o.contains(key)) return fallback;
    // The comma operator records the fault and then yields the fallback; the caller carries on
    // with a usable value until its loop next tests Ok.
    if (!o[key].is_number()) return Fail(Join(where, key), "expected a number"), fallback;
    return o[key].get<float>();
  }
  bool Flag(const json& o, const char* key, bool fallback, const std::string& where) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_boolean()) return Fail(Join(where, key), "expected true or false"), fallback;
    return o[key].get<bool>();
  }
  // A missing optional key and an empty string look the same to the caller. With `required`, a
  // missing key is a fault, but an empty string still passes.
  std::string Text(const json& o, const char* key, const std::string& where, bool required = false) {
    if (!o.contains(key)) {
      if (required) Fail(Join(where, key), "missing");
      return {};
    }
    if (!o[key].is_string()) return Fail(Join(where, key), "expected a string"), std::string{};
    return o[key].get<std::string>();
  }
  const json& List(const json& o, const char* key, const std::string& where) {
    // Static because the function returns a reference, which must stay valid after the call when
    // the key is absent or wrong.
    static const json EMPTY = json::array();
    if (!o.contains(key)) return EMPTY;
    if (!o[key].is_array()) return Fail(Join(where, key), "expected a list"), EMPTY;
    return o[key];
  }

 private:
  std::string file_;
  std::string& error_;
};

// Sets a state behaviour's scalar fields from the keys of its entry.
class BehaviourFieldReader final : public FieldVisitor {
 public:
  BehaviourFieldReader(const json& entry, std::string where, std::vector<std::string>& warnings)
      : entry_(entry), where_(std::move(where)), warnings_(warnings) {}

  // Meant to be called with a behaviour's fields one at a time. A key that is absent leaves the
  // field at its default, and a value of the wrong kind only adds a warning.
  void Visit(std::string_view name, FieldValue v) override {
    // Noted before the lookup, so the list holds the visited names whether or not the entry sets
    // them.
    used_.emplace_back(name);
    const std::string key(name);
    if (!entry_.contains(key)) return;
    const json& j = entry_[key];
    bool ok = true;
    // Each case assigns only after the type test passes; the `, true` makes the assignment count
    // as success even when the value itself is 0 or false. Whole-number fields refuse 2.0 because
    // it parses as a float, while Float and Double take 2 as well.
    switch (v.kind) {
      case FieldKind::Bool: ok = j.is_boolean() && (v.As<bool>() = j.get<bool>(), true); break;
      case FieldKind::Int32: ok = j.is_number_integer() && (v.As<int32_t>() = j.get<int32_t>(), true); break;
      case FieldKind::Int64: ok = j.is_number_integer() && (v.As<int64_t>() = j.get<int64_t>(), true); break;
      // A parsed negative number is not unsigned, so -1 ends in the warning below and the field
      // keeps its value.
      case FieldKind::UInt32: ok = j.is_number_unsigned() && (v.As<uint32_t>() = j.get<uint32_t>(), true); break;
      case FieldKind::Float: ok = j.is_number() && (v.As<float>() = j.get<float>(), true); break;
      case FieldKind::Double: ok = j.is_number() && (v.As<double>() = j.get<double>(), true); break;
      case FieldKind::String: ok = j.is_string() && (v.As<std::string>() = j.get<std::string>(), true); break;
      default: warnings_.push_back(where_ + "." + key + ": only numbers, flags and strings can be set here"); return;
    }
    if (!ok) warnings_.push_back(where_ + "." + key + ": value " + j.dump() + " does not fit the field");
  }
  // Call after the fields have been visited; before that, every key but "type" would be reported.
  void ReportUnknown() const {
    for (const auto& [key, value] : entry_.items()) {
      // "type" picks the behaviour class and is not one of its fields.
      if (key == "type") continue;
      if (std::find(used_.begin(), used_.end(), key) == used_.end())
        warnings_.push_back(where_ + ": unknown field \"" + key + "\"");
    }
  }

 private:
  const json& entry_;
  std::string where_;
  std::vector<std::string>& warnings_;
  std::vector<std::string> used_;
};

// Exact, case-sensitive match. JSON that is not a string equals none of the names and gives false,
// with `out` left untouched.
bool ReadParameterType(const json& j, AnimatorParameterType& out) {
  if (j == "Bool")
    out = AnimatorParameterType::Bool;
  else if (j == "Int")
    out = AnimatorParameterType::Int;
  else if (j == "Float")
    out = AnimatorParameterType::Float;
  else if (j == "Trigger")
    out = AnimatorParameterType::Trigger;
  else
    return false;
  return true;
}

bool ReadMode(const json& j, AnimatorConditionMode& out) {
  static const std::pair<const char*, AnimatorConditionMode> MODES[] = {
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
  // As with parameter types, a value of another JSON kind simply matches nothing.
  for (const auto& [name, mode] : MODES)
    if (j == name) return out = mode, true;
  return false;
}

void ReadParameters(Reader& r, const json& root, AnimatorController& c) {
  const json& list = r.List(root, "parameters", "parameters");
  for (size_t i = 0; i < list.size() && r.Ok(); ++i) {
    const std::string where = "parameters[" + std::to_string(i) + "]";
    const json& p = list[i];
    // `void(...)` discards Fail's result so that the fault and the early exit fit in one
    // statement.
    if (!p.is_object()) return void(r.Fail(where, "expected an object"));
    AnimatorControllerParameter param;
    param.name = r.Text(p, "name", where, true);
    if (!p.contains("type") || !ReadParameterType(p["type"], param.type))
      return void(r.Fail(where + ".type", "expected \"Bool\", \"Int\", \"Float\" or \"Trigger\""));
    if (p.contains("default")) {
      const json& d = p["default"];
      // A boolean fills the flag, a number the float and integer forms: 2.5 is kept as 2.5 and as
      // 2.
      if (d.is_boolean())
        param.defaultBool = d.get<bool>();
      else if (d.is_number()) {
        param.defaultFloat = d.get<float>();
        param.defaultInt = d.get<int>();
      } else {
        return void(r.Fail(where + ".default", "expected a number or true/false"));
      }
    }
    c.parameters.push_back(std::move(param));
  }
}

// Serves both a state's "transitions" and a layer's "anyState" list; `key` selects which and also
// goes into the error path. Destinations and parameters stay plain names here and are resolved by
// Prepare.
void ReadTransitions(Reader& r, const json& owner, const char* key, const std::string& where,
                     std::vector<AnimatorTransition>& out) {
  const json& list = r.List(owner, key, where);
  for (size_t i = 0; i < list.size() && r.Ok(); ++i) {
    const std::string at = Join(where, key) + "[" + std::to_string(i) + "]";
    const json& t = list[i];
    if (!t.is_object()) return void(r.Fail(at, "expected an object"));
    AnimatorTransition tr;
    tr.destination = r.Text(t, "to", at, true);
    // Giving "exitTime" alone switches the exit time on; an explicit "hasExitTime": false still
    // turns it off.
    tr.hasExitTime = r.Flag(t, "hasExitTime", t.contains("exitTime"), at);
    tr.exitTime = r.Number(t, "exitTime", 1, at);
    tr.duration = r.Number(t, "duration", 0, at);
    tr.fixedDuration = r.Flag(t, "fixedDuration", true, at);
    tr.offset = r.Number(t, "offset", 0, at);
    tr.canTransitionToSelf = r.Flag(t, "canTransitionToSelf", true, at);
    const json& conds = r.List(t, "conditions", at);
    for (size_t k = 0; k < conds.size() && r.Ok(); ++k) {
      const std::string ck = at + ".conditions[" + std::to_string(k) + "]";
      const json& c = conds[k];
      if (!c.is_object()) return void(r.Fail(ck, "expected an object"));
      AnimatorCondition cond;
      cond.parameter = r.Text(c, "parameter", ck, true);
      if (!c.contains("mode") || !ReadMode(c["mode"], cond.mode))
        return void(r.Fail(ck + ".mode", "expected If, IfNot, Greater, Less, Equals or NotEqual"));
      cond.threshold = r.Number(c, "threshold", 0, ck);
      tr.conditions.push_back(std::move(cond));
    }
    out.push_back(std::move(tr));
  }
}

void ReadBehaviours(Reader& r, const json& s, const std::string& where, AnimatorState& state,
                    std::vector<std::string>& warnings) {
  const json& list = r.List(s, "behaviours", where);
  for (size_t i = 0; i < list.size() && r.Ok(); ++i) {
    // Warnings are pushed directly and so need the file name in the path. Fail adds the file
    // itself, hence the shorter path in the fault below.
    const std::string at = r.File() + ": " + Join(where, "behaviours[" + std::to_string(i) + "]");
    const json& b = list[i];
    if (!b.is_object() || !b.contains("type") || !b["type"].is_string())
      return void(r.Fail(Join(where, "behaviours[" + std::to_string(i) + "]"), "expected an object with a \"type\""));
    const std::string type = b["type"].get<std::string>();
    // Configured once here, then shared by the factory as the source of its copies.
    std::shared_ptr<StateMachineBehaviour> prototype = StateMachineBehaviourRegistry::Make(type);
    // Only this behaviour is skipped; the state and its other behaviours are still read.
    if (!prototype) {
      warnings.push_back(at + ": unknown state behaviour type \"" + type + "\"");
      continue;
    }
    BehaviourFieldReader fields(b, at, warnings);
    prototype->Fields(fields);
    fields.ReportUnknown();
    // Captures the shared pointer by value, which keeps the prototype alive as long as the
    // factory, well past this loop.
    state.behaviours.push_back([type, prototype] { return StateMachineBehaviourRegistry::MakeCopy(type, *prototype); });
  }
}

void ReadLayer(Reader& r, const json& l, const std::string& where, AnimationLibrary& library,
               AnimatorControllerLayer& layer, std::vector<std::string>& warnings) {
  // Guarded so that a layer without the key keeps its preset "Base Layer"; Text would return an
  // empty name.
  if (l.contains("name")) layer.name = r.Text(l, "name", where);
  layer.defaultWeight = r.Number(l, "weight", 1, where);
  layer.defaultState = r.Text(l, "defaultState", where);
  const json& states = r.List(l, "states", where);
  for (size_t i = 0; i < states.size() && r.Ok(); ++i) {
    const std::string at = Join(where, "states[" + std::to_string(i) + "]");
    const json& s = states[i];
    if (!s.is_object()) return void(r.Fail(at, "expected an object"));
    AnimatorState state;
    state.name = r.Text(s, "name", at, true);
    state.tag = r.Text(s, "tag", at);
    state.motion = r.Text(s, "motion", at);
    state.speed = r.Number(s, "speed", 1, at);
    state.speedParameter = r.Text(s, "speedParameter", at);
    state.cycleOffset = r.Number(s, "cycleOffset", 0, at);
    // The clip is not requested once a fault is recorded, since the controller will be rejected
    // anyway.
    if (!state.motion.empty() && r.Ok()) {
      std::string error;
      state.clip = library.Clip(state.motion, &error);
      // The state stays in the layer without a clip, so transitions to it still resolve; it then
      // counts as 1 s long and adds nothing to the pose.
      if (!state.clip) warnings.push_back(r.File() + ": " + layer.name + "/" + state.name + ": motion: " + error);
    }
    ReadBehaviours(r, s, at, state, warnings);
    ReadTransitions(r, s, "transitions", at, state.transitions);
    layer.states.push_back(std::move(state));
  }
  ReadTransitions(r, l, "anyState", where, layer.anyStateTransitions);
}

}  // namespace

// On failure `out` may be partly filled and should be discarded. On success it has already been
// prepared, and the problems found there are passed on as warnings.
bool ReadAnimatorController(const json& root, const std::string& file, AnimationLibrary& library,
                            AnimatorController& out, std::string& error, std::vector<std::string>& warnings) {
  Reader r(file, error);
  if (!root.is_object()) return r.Fail("(file)", "expected an object");
  ReadParameters(r, root, out);
  if (root.contains("layers")) {
    const json& layers = r.List(root, "layers", "layers");
    for (size_t i = 0; i < layers.size() && r.Ok(); ++i) {
      const std::string where = "layers[" + std::to_string(i) + "]";
      if (!layers[i].is_object()) return r.Fail(where, "expected an object");
      // The reference from AddLayer is used only during this call, before the next AddLayer can
      // move the layers.
      ReadLayer(r, layers[i], where, library, out.AddLayer(), warnings);
    }
  } else {
    // The root object itself acts as the layer, and the empty path makes faults read "states[0]"
    // with no layer prefix.
    ReadLayer(r, root, "", library, out.AddLayer(), warnings);
  }
  // The readers return nothing, so this is where a fault recorded in any of them becomes a failed
  // load.
  if (!r.Ok()) return false;
  for (const auto& p : out.Prepare()) warnings.push_back(file + ": " + p);
  return true;
}

// Returns null on failure, with the half-read controller released. The controller's name comes
// from the caller; a "name" at the top of the file can only name a single base layer.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& path,
                                                                 const std::string& file, std::string name,
                                                                 AnimationLibrary& library, std::string& error,
                                                                 std::vector<std::string>& warnings) {
  json j;
  if (!ReadJsonFile(path, file, j, error)) return nullptr;
  auto controller = std::make_shared<AnimatorController>();
  controller->name = std::move(name);
  if (!ReadAnimatorController(j, file, library, *controller, error, warnings)) return nullptr;
  return controller;
}

}  // namespace ml
