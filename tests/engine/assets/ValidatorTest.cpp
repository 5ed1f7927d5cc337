/*
 * Runs the ContentValidator over whole content folders and checks the faults it reports. The clean
 * fixture must give none and the faulty one a known list. Other tests break a scratch copy of the
 * clean folder with Replace, so that the fixture itself stays untouched. Extra rules go into the
 * shared ValidatorRules registry, and the fixture takes them out again after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/assets/ContentValidator.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/ValidatorRules.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace ml::test {
namespace {

namespace fs = std::filesystem;

class ValidatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    RegisterTestComponents();
  }
  // Rules are registered globally rather than with one validator, so a rule left behind would also
  // run in later tests. The folder is removed only if a test made a copy.
  void TearDown() override {
    for (const std::string& name : added_) ValidatorRules::Remove(name);
    if (!copy_.empty()) fs::remove_all(copy_);
  }
  // A scratch copy of the clean content, to break one thing in.
  fs::path CopyOfContent() {
    // The process id and the fixture's address keep test runs that go on at the same time out of
    // each other's folders.
    copy_ = fs::temp_directory_path() /
            ("ml-validate-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    // Without an overwrite option fs::copy fails on files that already exist, so remains of an
    // earlier run must go first.
    fs::remove_all(copy_);
    fs::copy(FixtureDir("content"), copy_, fs::copy_options::recursive);
    return copy_;
  }
  static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    // The input stream is a temporary that closes at the end of this statement, before the same
    // file is opened for writing below.
    text << std::ifstream(file).rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    // If the fixture no longer holds the text, this fails here instead of letting a test run on
    // unbroken content. The assertion leaves only Replace, not the calling test. Only the first
    // match is replaced.
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(file) << s;
  }
  void AddRule(const std::string& name, ValidatorRules::Rule rule) {
    ValidatorRules::Add(name, std::move(rule));
    added_.push_back(name);
  }

  Runtime runtime_;
  fs::path copy_;
  std::vector<std::string> added_;
};

TEST_F(ValidatorTest, CleanContentPasses) {
  ContentValidator v(FixtureDir("content"));
  const Diagnostics d = v.Run();
  EXPECT_TRUE(d.Empty()) << d.ToString();
  EXPECT_EQ(v.FilesChecked(), 9);  // config, material, sprite, 3 prefabs, 2 scenes, audio preset
}

TEST_F(ValidatorTest, NamesTheFileAndFieldOfABrokenReference) {
  const fs::path dir = CopyOfContent();
  // Three kinds of reference are broken, each in its own file: an object path, a material name and
  // a prefab name. All three must turn up in a single run.
  Replace(dir / "prefabs/Gate.json", "\"_target\": \"@Exit\"", "\"_target\": \"@Exitt\"");
  Replace(dir / "config/Sample.json", "material:Red", "material:Blue");
  Replace(dir / "scenes/Alpha.json", "stage/Course\"}", "stage/Coarse\"}");
  const Diagnostics d = ContentValidator(dir).Run();
  for (const char* expected : {
           "prefabs/Gate.json: Gate:TestMarker._target: no object at '@Exitt'",
           "config/Sample.json: _material: no material 'Blue'",
           "scenes/Alpha.json: GameObject.prefab: no prefab 'stage/Coarse'",
       }) {
    EXPECT_TRUE(d.Find(expected)) << "missing: " << expected << "\n" << d.ToString();
  }
  EXPECT_TRUE(d.HasErrors());
}

TEST_F(ValidatorTest, ReportsEveryFaultOfTheFaultySet) {
  // One fault must not hide the next: audio/Broken.json alone has four entries in the list, and a
  // file that is not even valid JSON does not end the run.
  const Diagnostics d = ContentValidator(FixtureDir("faulty")).Run();
  for (const char* expected : {
           "config/Malformed.json: parse error at line 4",
           "config/NotObject.json: expected an object, got array",
           "config/Typed.json: _piece: no prefab 'Nowhere'",
           "prefabs/Broken.json: Broken:TestMarker._target: no object at '@Nope'",
           "prefabs/Loop.json: prefab 'Loop' contains an instance of itself",
           "scenes/Bad.json: A:TestMarker._target: no object at '@B/C'",
           "audio/Broken.json: wave: expected one of square, saw, sine, triangle, noise; got \"sawtooth\"",
           "audio/Broken.json: frequency: 5 is outside 20 .. 12000",
           "audio/Broken.json: notes[1]: expected semitones from -48 to 48 or null, got \"high\"",
           "audio/Broken.json: volumme: unknown field",
       }) {
    EXPECT_TRUE(d.Find(expected)) << "missing: " << expected << "\n" << d.ToString();
  }
}

TEST_F(ValidatorTest, RulesSeeTheLoadedContentAndAddFaults) {
  AddRule("every prefab root has a marker", [](ContentCheck& check) {
    for (const auto& p : check.Prefabs())
      if (!p.root->GetComponent<Marker>()) check.Fault(p.file, p.root->Name(), "needs a TestMarker");
  });
  AddRule("scenes are seen", [](ContentCheck& check) {
    if (check.Scenes().size() != 2) check.Fault("scenes", "", "expected two scenes");
    for (const auto& s : check.Scenes())
      for (SceneObject* root : s.roots)
        if (!root->IsTemplate()) check.Fault(s.file, root->Name(), "validation must not wake scenes");
  });
  // These calls bypass AddRule, so their names are noted by hand for TearDown, as "record "
  // followed by the asset name.
  ValidatorRules::AddRecord<SampleRecord>("Sample");
  added_.push_back("record Sample");
  ValidatorRules::AddRecord<SampleRecord>("Absent");
  added_.push_back("record Absent");

  const fs::path dir = CopyOfContent();
  // Pile loses its marker and gets a Light instead, which breaks the first rule and nothing else.
  Replace(dir / "prefabs/Pile.json", "{\"type\": \"TestMarker\", \"_value\": 1}", "{\"type\": \"Light\"}");
  const Diagnostics d = ContentValidator(dir).Run();
  EXPECT_TRUE(d.Find("prefabs/Pile.json: Pile: needs a TestMarker")) << d.ToString();
  EXPECT_TRUE(d.Find("config/Absent.json: missing configuration asset")) << d.ToString();
  // The exact count shows that the other rules stayed quiet: one fault comes from Pile and one
  // from the Absent record, none from the scene rule or the Sample record.
  EXPECT_EQ(d.ErrorCount(), 2u) << d.ToString();
}

}  // namespace
}  // namespace ml::test
