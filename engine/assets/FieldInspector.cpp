/*
 * Shows and edits component fields as JSON by way of the component's own Fields() walk.
 * InspectFields runs a Lister that turns each field into text, and SetField runs a Setter that
 * looks for one name and reads the value into it. Both use the current Assets, which may be null.
 */
#include "engine/assets/FieldInspector.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/core/SceneObject.h"

namespace ml {
namespace {

const SceneObject& RootOf(const Component& c) {
  const Transform* t = &c.GetTransform();
  while (t->Parent()) t = t->Parent();
  return t->GetSceneObject();
}

class Lister final : public FieldVisitor {
 public:
  explicit Lister(const WriteContext& ctx) : ctx_(ctx) {}
  // A group name applies to the fields visited after it, until the next Group call.
  void Group(std::string_view name) override { group_ = std::string(name); }
  void Visit(std::string_view name, FieldValue value) override {
    entries.push_back({group_, std::string(name), value.kind, WriteJsonValue(value, ctx_).dump()});
  }
  std::vector<FieldEntry> entries;

 private:
  const WriteContext& ctx_;
  std::string group_;
};

class Setter final : public FieldVisitor {
 public:
  Setter(std::string_view name, const nlohmann::json& value, ReadContext& ctx)
      : name_(name), value_(value), ctx_(ctx) {}
  void Visit(std::string_view name, FieldValue value) override {
    // The walk can't be stopped early, so later fields are ignored once one has matched; with
    // duplicate names the first wins.
    if (found || name != name_) return;
    found = true;
    if (value.kind == FieldKind::Ref) {
      if (ctx_.diagnostics) ctx_.diagnostics->Error(ctx_.file, std::string(name), "references cannot be set from text");
      // Leaves found true and ok false, so SetField fails without also reporting "no such field".
      return;
    }
    ok = ReadJsonValue(value_, value, ctx_, std::string(name));
  }
  bool found = false;
  bool ok = false;

 private:
  std::string_view name_;
  const nlohmann::json& value_;
  ReadContext& ctx_;
};

}  // namespace

std::vector<FieldEntry> InspectFields(Component& component) {
  WriteContext ctx{Assets::CurrentOrNull(), &RootOf(component), true};
  Lister lister(ctx);
  component.Fields(lister);
  // A member of a local object is not moved implicitly, so std::move saves copying the list.
  return std::move(lister.entries);
}

bool SetField(Component& component, std::string_view name, const nlohmann::json& value, Diagnostics* issues) {
  Diagnostics local;
  // The object's name takes the place of a file name in messages. The local Diagnostics stands in
  // when the caller passes none, so ctx.diagnostics is never null below.
  ReadContext ctx{component.GetSceneObject().Name(), issues ? issues : &local, Assets::CurrentOrNull(), nullptr};
  Setter setter(name, value, ctx);
  component.Fields(setter);
  if (!setter.found) ctx.diagnostics->Error(ctx.file, std::string(name), "no such field");
  return setter.found && setter.ok;
}

}  // namespace ml
