#pragma once
#include <nlohmann/json.hpp>

#include "engine/reflect/FieldVisitor.h"

namespace ml {

class Assets;
class SceneObject;

// How references are written: "@path" relative to `root` for objects
// inside it; anything else as null (or, with `describeOutside`, as the
// target's name in angle brackets, for display).
struct WriteContext {
  const Assets* assets = nullptr;
  const SceneObject* root = nullptr;
  bool describeOutside = false;
};

// The JSON form of one value, in the forms the reader accepts: enums by
// name, colours and vectors as arrays, rotations as Euler degrees, assets
// as "kind:name".
nlohmann::json WriteJsonValue(FieldValue value, const WriteContext& context);

// Writes every field it visits into one JSON object.
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(const WriteContext& context) : context_(context) {}
  // The writer keeps the context: a temporary one would dangle.
  explicit JsonFieldWriter(const WriteContext&&) = delete;
  void Visit(std::string_view name, FieldValue value) override {
    out_[std::string(name)] = WriteJsonValue(value, context_);
  }
  const nlohmann::json& Result() const { return out_; }

  template <class T>
  static nlohmann::json WriteRecord(T& record, const WriteContext& context = {}) {
    JsonFieldWriter w(context);
    record.Fields(w);
    return w.out_;
  }

 private:
  const WriteContext& context_;
  nlohmann::json out_ = nlohmann::json::object();
};

// The '/'-separated path from `root` to `o` ("" for root itself); false
// when `o` is not in root's tree.
bool PathFromRoot(const SceneObject& root, const SceneObject& o, std::string& path);

}  // namespace ml
