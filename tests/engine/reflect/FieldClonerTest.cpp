/*
 * Checks that cloned components keep their field values, by writing original and copy as JSON and
 * comparing the two. One helper component lists its fields in several awkward ways, and a visitor
 * fills listed fields with unusual values. Cloned values, filled values and JSON all rest on the
 * component's own Fields listing, so a member missing there goes unnoticed by the comparison. The
 * map from originals to copies is tested alone at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/CloneMap.h"
#include "engine/reflect/TreeCloner.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace ml::test {
namespace {

// Lists fields the ways engine components do: members in place, values
// converted through locals, and a field shown only in one mode.
class Holder : public Component {
 public:
  // Serves visitors that read and visitors that write: each local is loaded from its member, shown
  // to the visitor and stored back. The order matters, because _detailed must be stored before it
  // is tested; a visitor that sets it to 1 then gets _detail in the same pass.
  void Fields(FieldVisitor& f) override {
    f("_sample", _sample);
    SampleRecord converted = _converted;
    f("_converted", converted);
    _converted = converted;
    int detailed = _detailed ? 1 : 0;
    f("_detailed", detailed);
    _detailed = detailed != 0;
    if (_detailed) f("_detail", _detail);
  }

  SampleRecord _sample;
  SampleRecord _converted;
  bool _detailed = false;
  std::vector<Entry> _detail;
};

// Gives every field it reaches a value of its own, far from the defaults.
class Scrambler final : public FieldVisitor {
 public:
  void Visit(std::string_view, FieldValue v) override {
    // Runs through 3, 4, 5, 6, 2 and round again, so fields visited one after another get
    // different numbers, and 0 and 1 do not occur.
    const int n = ++counter_ % 5 + 2;
    switch (v.kind) {
      case FieldKind::Bool: v.As<bool>() = !v.As<bool>(); break;
      case FieldKind::Int32: v.As<int32_t>() = n; break;
      case FieldKind::Int64: v.As<int64_t>() = n; break;
      case FieldKind::UInt32: v.As<uint32_t>() = static_cast<uint32_t>(n); break;
      case FieldKind::Float: v.As<float>() = 0.5f + static_cast<float>(n); break;
      case FieldKind::Double: v.As<double>() = 0.25 + n; break;
      case FieldKind::String: v.As<std::string>() = "s" + std::to_string(n); break;
      // Uses a declared entry, since n need not be a valid value of the enum.
      case FieldKind::Enum: v.Enum().set(v.ptr, v.Enum().info().Entries().back().value); break;
      case FieldKind::Vec2: v.As<Vec2>() = Vec2(n, -n); break;
      case FieldKind::Vec3: v.As<Vec3>() = Vec3(n, -n, 2.f * n); break;
      case FieldKind::Vec4: v.As<Vec4>() = Vec4(n, -n, 2.f * n, 1); break;
      case FieldKind::Quat: v.As<Quat>() = Quat::Euler(10.f * n, 0, 0); break;
      case FieldKind::Color: v.As<Color>() = Color(0.1f * n, 0.2f, 0.3f, 0.4f); break;
      case FieldKind::List:
        v.List().resize(v.ptr, 2);
        // Goes back through Visit, so elements that are records or lists are filled down to their
        // own members.
        for (size_t i = 0; i < 2; ++i) Visit("", v.List().at(v.ptr, i));
        break;
      case FieldKind::Record: v.Record().fields(v.ptr, *this); break;
      default: break;  // references and assets are covered by the loaded sample
    }
  }

 private:
  int counter_ = 0;
};

// Takes a non-const component because Fields can also store values, even though the writer only
// reads them.
nlohmann::json Written(Component& c) {
  const WriteContext context;
  JsonFieldWriter w(context);
  c.Fields(w);
  return w.Result();
}

class FieldClonerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    RegisterComponent<Holder>("TestHolder");
  }
  // Only for a component type the original carries, as the result of GetComponent is dereferenced
  // unchecked.
  template <class T>
  T& CloneOf(SceneObject& original) {
    SceneObject* copy = CloneTree(original, nullptr, /*asTemplate=*/true);
    return *copy->GetComponent<T>();
  }
  // Declared before the assets, so it is built first and destroyed last.
  Runtime runtime_;
  Assets assets_{FixtureDir("content")};
};

TEST_F(FieldClonerTest, CopiesEveryKindWhetherListedInPlaceOrThroughLocals) {
  auto sample = Resources::Load<SampleRecord>("Sample");
  ASSERT_TRUE(sample);
  SceneObject* tmpl = runtime_.GetWorld().CreateTemplateObject("T");
  auto* h = tmpl->AddComponent<Holder>();
  h->_sample = *sample;
  h->_converted = *sample;
  h->_detailed = true;
  h->_detail = {Entry{"x", 4, Flavor::Sour}};

  Holder& copy = CloneOf<Holder>(*tmpl);
  ASSERT_NE(&copy, h);
  EXPECT_EQ(Written(copy), Written(*h));
  Holder defaults;
  // Equal JSON would also result if the sample held nothing but defaults; this shows that real
  // values passed through the local.
  EXPECT_NE(Written(copy)["_converted"], Written(defaults)["_converted"]);
  // Given in visiting order: the mode arrived before its field was listed.
  ASSERT_EQ(copy._detail.size(), 1u);
  EXPECT_EQ(copy._detail[0]._flavor, Flavor::Sour);
}

TEST_F(FieldClonerTest, ParticleSystemsCopyExactlyWhatTheyList) {
  SceneObject* tmpl = runtime_.GetWorld().CreateTemplateObject("Effect");
  auto* ps = tmpl->AddComponent<ParticleSystem>();
  Scrambler scrambler;
  // Filling through Fields changes just what the component lists, and the check against a default
  // system makes sure the later equality means something.
  ps->Fields(scrambler);
  ParticleSystem defaults;
  ASSERT_NE(Written(*ps), Written(defaults));

  EXPECT_EQ(Written(CloneOf<ParticleSystem>(*tmpl)), Written(*ps));
}

TEST(CloneMapTest, FindsEveryEntryPastItsReservedSizeAndPassesOthersThrough) {
  Runtime runtime;
  std::vector<SceneObject*> from, to;
  for (int i = 0; i < 300; ++i) {
    from.push_back(SceneObject::Create("a"));
    to.push_back(SceneObject::Create("b"));
  }
  CloneMap map;
  // Room for 4 and then 300 entries makes the map grow while it is being filled.
  map.Reserve(4);
  for (size_t i = 0; i < from.size(); ++i) map.Add(from[i], to[i]);
  // Adding a known original again changes its copy but not the count, which stays at 300.
  map.Add(from[7], to[8]);  // replaces

  EXPECT_EQ(map.Size(), from.size());
  for (size_t i = 0; i < from.size(); ++i) ASSERT_EQ(map.Find(from[i]), i == 7 ? to[8] : to[i]) << i;
  SceneObject* outside = SceneObject::Create("outside");
  EXPECT_EQ(map.Find(outside), nullptr);
  // Find answers null for an unknown object, while Remap gives the same pointer back, so a
  // reference that leads out of the copied objects keeps its target.
  EXPECT_EQ(map.Remap(outside), outside);
  EXPECT_EQ(map.Remap(from[3]), to[3]);
  EXPECT_EQ(map.Remap(nullptr), nullptr);
  // The same holds for a map that was never reserved or filled.
  EXPECT_EQ(CloneMap{}.Remap(outside), outside);
}

}  // namespace
}  // namespace ml::test
