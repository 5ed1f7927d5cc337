/*
 * Checks how JSON text becomes typed field values and how those values are written back.
 * Resources::Load is not told which Assets to use, so a test that calls it first constructs an
 * Assets on a fixture set and keeps it alive. Faults do not stop a record from loading: they
 * gather in the Diagnostics of that Assets, or in the one passed through a ReadContext. A config
 * that is missing or cannot be parsed yields no record and fills the error string instead.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace ml::test {
namespace {

using nlohmann::json;

class FieldReaderTest : public ::testing::Test {
 protected:
  // As a fixture member it exists before the Assets a test body creates and is destroyed after it.
  Runtime runtime_;
};

TEST_F(FieldReaderTest, ReadsEveryFieldKindFromAConfigFile) {
  Assets assets(FixtureDir("content"));
  std::string error;
  auto r = Resources::Load<SampleRecord>("Sample", &error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(assets.Issues().Empty()) << assets.Issues().ToString();

  EXPECT_TRUE(r->_flag);
  EXPECT_EQ(r->_count, -12);
  // Above the int32 maximum of 2147483647, so a reader that went through a signed 32-bit value
  // would fail here. The next value does not fit into 32 bits at all.
  EXPECT_EQ(r->_mask, 4000000000u);
  EXPECT_EQ(r->_big, 9000000000);
  EXPECT_FLOAT_EQ(r->_speed, 8.5f);
  EXPECT_DOUBLE_EQ(r->_ratio, 0.125);
  EXPECT_EQ(r->_label, "hello");
  EXPECT_EQ(r->_flavor, Flavor::Sour);
  EXPECT_EQ(r->_size, Vec2(2, 3));
  EXPECT_EQ(r->_offset, Vec3(1, 2, 3));
  EXPECT_NEAR(r->_turn.EulerAngles().y, 90.f, 1e-3f);
  // A channel byte of 128 becomes 128/255, about 0.502. The tolerance is tight enough to tell that
  // from 0.5.
  EXPECT_NEAR(r->_tint.g, 128.f / 255.f, 1e-6f);
  EXPECT_NEAR(r->_tint.a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(r->_numbers, (std::vector<int32_t>{3, 1, 2}));
  ASSERT_EQ(r->_entries.size(), 2u);
  EXPECT_EQ(r->_entries[0]._name, "a");
  EXPECT_EQ(r->_entries[0]._flavor, Flavor::Sweet);  // by number
  EXPECT_EQ(r->_entries[1]._count, 1);               // missing: default kept
  EXPECT_EQ(r->_main._name, "main");
  EXPECT_EQ(r->_piece.Name(), "Pile");
  ASSERT_EQ(r->_pieces.size(), 2u);
  EXPECT_EQ(r->_pieces[1].Name(), "stage/Course");
  EXPECT_EQ(r->_icon.texturePath, "sprites/coin.png");
  EXPECT_EQ(r->_icon.border, Vec4(1, 0, 1, 0));
  EXPECT_FLOAT_EQ(r->_icon.pixelsPerUnit, 50.f);
  ASSERT_TRUE(r->_material);
  EXPECT_EQ(r->_material->Name(), "Red");
  EXPECT_EQ(r->_material->RenderQueue(), 3000);  // renderMode Fade
  EXPECT_TRUE(r->_material->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_TRUE(r->_material->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(r->_material->MainTexture(), "sprites/coin.png");
  // Compares pointers: the field must share the mesh that Primitive hands out for this name, not
  // hold an equal copy.
  EXPECT_EQ(r->_mesh, Mesh::Primitive("box"));

  // Cached: a second load hands out the same record and material.
  EXPECT_EQ(Resources::Load<SampleRecord>("Sample"), r);
  EXPECT_EQ(assets.FindMaterial("Red"), r->_material);
}

TEST_F(FieldReaderTest, WrongTypedValuesKeepTheirDefaultAndAreNamed) {
  Assets assets(FixtureDir("faulty"));
  auto r = Resources::Load<SampleRecord>("Typed");
  ASSERT_TRUE(r) << "a record with bad fields still loads";
  // A fresh record supplies the expected values, so these checks still hold when a default in
  // SampleRecord changes.
  const SampleRecord defaults;
  EXPECT_EQ(r->_count, defaults._count);
  EXPECT_FLOAT_EQ(r->_speed, 3.f);  // an integer is a fine float
  EXPECT_EQ(r->_flavor, defaults._flavor);
  EXPECT_EQ(r->_mask, defaults._mask);
  EXPECT_EQ(r->_tint.r, defaults._tint.r);
  // The faulty middle element becomes 0 but keeps its place, so the 3 after it stays at index 2.
  EXPECT_EQ(r->_numbers, (std::vector<int32_t>{1, 0, 3}));
  ASSERT_EQ(r->_entries.size(), 1u);
  // A bad _name costs neither the entry nor its other fields: _count still reads as 4.
  EXPECT_EQ(r->_entries[0]._name, "");
  EXPECT_EQ(r->_entries[0]._count, 4);
  EXPECT_TRUE(r->_piece.IsNone());
  EXPECT_FALSE(r->_material);

  const Diagnostics& d = assets.Issues();
  // Each text gives the file, the path to the field and the fault. List elements are named by
  // index, so "_entries[0]._name" points at a single value.
  for (const char* expected : {
           "config/Typed.json: _count: expected int, got string",
           "config/Typed.json: _flavor: 'Bitter' is not a member of Flavor",
           "config/Typed.json: _mask: -1 is out of range for uint",
           "config/Typed.json: _tint: expected colour",
           "config/Typed.json: _numbers[1]: expected int, got string",
           "config/Typed.json: _entries[0]._name: expected string, got number",
           "config/Typed.json: _piece: no prefab 'Nowhere'",
           "config/Typed.json: _material: 'sprite:coin' is not a material reference",
           "config/Typed.json: _unknown: warning: unknown field, ignored",
       }) {
    EXPECT_TRUE(d.Find(expected)) << "missing: " << expected << "\n" << d.ToString();
  }
  // One issue for each text above, the unknown-field warning included. A second message about the
  // same fault would fail here.
  EXPECT_EQ(d.Issues().size(), 9u) << d.ToString();
}

TEST_F(FieldReaderTest, MissingOrMalformedConfigIsAClearErrorNotACrash) {
  Assets assets(FixtureDir("faulty"));
  struct Case {
    const char* name;
    const char* message;
  };
  // The last case is refused for the form of its name, so its message speaks of the name and not
  // of a file that was not found.
  for (const Case& c : {
           Case{"Absent", "config/Absent.json: file not found"},
           Case{"Malformed", "config/Malformed.json: parse error at line 4"},
           Case{"NotObject", "config/NotObject.json: expected an object, got array"},
           Case{"../Escape", "is not a valid resource name"},
       }) {
    std::string error;
    EXPECT_FALSE(Resources::Load<SampleRecord>(c.name, &error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("configuration asset"), std::string::npos) << error;
  }
  // The failure must reach the runtime's log as well as the error string, since a caller may leave
  // the string out.
  const auto& log = runtime_.Headless()->LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().level, LogLevel::Error);
}

TEST_F(FieldReaderTest, AcceptsEachWrittenFormOfVectorsColoursAndRotations) {
  struct Case {
    const char* json;
    Color color;
  };
  // Eight hex digits carry alpha last: 80 is 128, which gives 128/255. With six digits or three
  // numbers alpha is 1.
  for (const Case& c : {
           Case{R"("#ff000080")", Color(1, 0, 0, 128.f / 255.f)},
           Case{R"("#00FF00")", Color(0, 1, 0, 1)},
           Case{R"([0, 0, 1])", Color(0, 0, 1, 1)},
           Case{R"([0.5, 0.5, 0.5, 0.25])", Color(0.5f, 0.5f, 0.5f, 0.25f)},
           Case{R"({"r": 1, "g": 1, "b": 0, "a": 0.5})", Color(1, 1, 0, 0.5f)},
       }) {
    Color out;
    ASSERT_TRUE(ParseColor(json::parse(c.json), out)) << c.json;
    EXPECT_NEAR(out.r, c.color.r, 1e-6f) << c.json;
    EXPECT_NEAR(out.g, c.color.g, 1e-6f) << c.json;
    EXPECT_NEAR(out.b, c.color.b, 1e-6f) << c.json;
    EXPECT_NEAR(out.a, c.color.a, 1e-6f) << c.json;
  }
  // In order: no leading #, a wrong number of digits, digits that are not hex, too few channels,
  // and a JSON type that cannot be a colour.
  for (const char* bad : {R"("ff0000")", R"("#12")", R"("#gg0000")", R"([1, 2])", R"(true)"}) {
    Color out;
    EXPECT_FALSE(ParseColor(json::parse(bad), out)) << bad;
  }

  Diagnostics d;
  // No Assets is given here, as none of the values read below refers to content.
  ReadContext ctx{"inline", &d};
  // Three spellings of one turn. Three numbers are Euler angles in degrees, four are a quaternion
  // in x, y, z, w order: for 90 degrees about y, sin 45 and cos 45 are both about 0.70710678.
  for (const char* form : {R"([0, 90, 0])", R"({"x": 0, "y": 90, "z": 0})", R"([0, 0.70710678, 0, 0.70710678])"}) {
    Quat q;
    ASSERT_TRUE(ReadJsonValue(json::parse(form), FieldValue::Of(q), ctx, "q")) << form;
    // The dot product of equal unit quaternions is 1. The same rotation with all signs flipped
    // would give -1, so the sign is checked too.
    EXPECT_NEAR(Quat::Dot(q, Quat::Euler(0, 90, 0)), 1.f, 1e-5f) << form;
  }
  Vec3 v;
  EXPECT_TRUE(ReadJsonValue(json::parse(R"({"x": 1, "y": 2, "z": 3})"), FieldValue::Of(v), ctx, "v"));
  EXPECT_EQ(v, Vec3(1, 2, 3));
  // A failed read must not touch its target, so v still holds the values of the read before.
  EXPECT_FALSE(ReadJsonValue(json::parse("[1, 2]"), FieldValue::Of(v), ctx, "v"));
  EXPECT_EQ(v, Vec3(1, 2, 3));
  EXPECT_TRUE(d.Find("inline: v: expected [x, y, z], got array"));
}

TEST_F(FieldReaderTest, WriterOutputReadsBackToTheSameRecord) {
  Assets assets(FixtureDir("content"));
  auto loaded = Resources::Load<SampleRecord>("Sample");
  ASSERT_TRUE(loaded);
  // Works on a copy, because the loaded record is the one the cache hands to every other caller.
  SampleRecord original = *loaded;
  const WriteContext wctx{&assets};
  const json written = JsonFieldWriter::WriteRecord(original, wctx);
  EXPECT_EQ(written["_flavor"], "Sour");
  EXPECT_EQ(written["_piece"], "prefab:Pile");
  EXPECT_EQ(written["_material"], "material:Red");
  EXPECT_EQ(written["_mesh"], "mesh:box");
  EXPECT_EQ(written["_icon"], "sprite:coin");
  // 8.5 is exact in both float and double, so the float field can be compared with a double
  // without a tolerance.
  EXPECT_EQ(written["_speed"], 8.5);

  SampleRecord again;
  Diagnostics d;
  ReadContext rctx{"written", &d, &assets};
  JsonFieldReader::ReadRecord(written, again, rctx);
  EXPECT_TRUE(d.Empty()) << d.ToString();
  // Compares the two written forms, which covers all fields at once. A field lost on the way back
  // would return as its default and differ here, as long as the fixture's value is not that
  // default.
  EXPECT_EQ(JsonFieldWriter::WriteRecord(again, wctx), written);
}

}  // namespace
}  // namespace ml::test
