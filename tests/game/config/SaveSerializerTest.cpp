/*
 * Exercises SaveSerializer without the manager: a record is saved under a key in save.json and
 * loaded over a default that the caller passes in. Probe and Entry list their properties once, in
 * SaveProperties, and that one list serves writing and reading, so its order is the order in the
 * file. The fixture's store takes its path from the platform, which must exist first. Tests of bad
 * input write the file by hand, load it, then look at the returned value, the log and the .bad
 * copies beside the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/SaveSerializer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

using test::ReadText;
using test::WriteText;

// The nested record. When one of its values cannot be used, the defaults here stand in for it.
struct Entry {
  float Weight = 1.f;
  Color Tint = Color::White();
  void SaveProperties(SavePropertyVisitor& p) {
    p("Weight", Weight);
    p("Tint", Tint);
  }
  // Memberwise and exact for floats, so the round trip test demands that 0.1f comes back from the
  // text unchanged.
  bool operator==(const Entry&) const = default;
};

// Has one property of each kind the tests cover: integer, text, flag, list and map of records. The
// scalar and list defaults are not zero or empty, so a property that kept its default can be told
// from one that was merely cleared.
struct Probe {
  int32_t Count = 7;
  std::string Name = "none";
  bool Flag = true;
  std::vector<int32_t> Ids{0};
  std::map<std::string, Entry> Entries;
  void SaveProperties(SavePropertyVisitor& p) {
    p("Count", Count);
    p("Name", Name);
    p("Flag", Flag);
    p("Ids", Ids);
    p("Entries", Entries);
  }
  bool operator==(const Probe&) const = default;
};

class SaveSerializerTest : public ::testing::Test {
 protected:
  // Must stay above store: members are built in order of declaration, and the store's default path
  // lies in this platform's data folder.
  HeadlessPlatform platform;
  SaveSerializer store;
  std::filesystem::path File() const { return store.File(); }
};

TEST_F(SaveSerializerTest, DefaultFileLivesInTheDataFolder) { EXPECT_EQ(File(), platform.DataDir() / "save.json"); }

TEST_F(SaveSerializerTest, RoundTripsNestedRecordsAndKeepsOtherKeys) {
  Probe a;
  a.Count = -3;
  // A letter outside ASCII shows that text survives as UTF-8.
  a.Name = "Über";
  a.Flag = false;
  a.Ids = {0, 4, 2147483647};
  a.Entries["Night"] = Entry{0.25f, Color(0.1f, 0.2f, 0.3f, 0.4f)};
  Probe b;
  b.Count = 99;
  ASSERT_TRUE(store.Save("A", a));
  // The second save goes into the same file and must leave the record under A in place.
  ASSERT_TRUE(store.Save("B", b));

  EXPECT_EQ(store.Load("A", Probe{}), a);
  EXPECT_EQ(store.Load("B", Probe{}), b);
  EXPECT_TRUE(store.HasKey("A"));
  EXPECT_FALSE(store.HasKey("C"));
  EXPECT_EQ(store.Load("C", Probe{}), Probe{}) << "a missing key yields the default";
}

TEST_F(SaveSerializerTest, WritesPropertiesInDeclaredOrder) {
  ASSERT_TRUE(store.Save("A", Probe{}));
  const std::string text = ReadText(File());
  const size_t count = text.find("\"Count\""), name = text.find("\"Name\""), flag = text.find("\"Flag\""),
               ids = text.find("\"Ids\"");
  // Checking the last name is enough. npos is the largest size_t, so a missing earlier name would
  // fail the comparison with its successor.
  ASSERT_NE(ids, std::string::npos);
  EXPECT_LT(count, name);
  EXPECT_LT(name, flag);
  EXPECT_LT(flag, ids);
}

// Each stored object is read over a default Probe; only the named
// differences from the default are expected.
TEST_F(SaveSerializerTest, ReadingAssignsOnlyKnownWellTypedProperties) {
  struct Case {
    const char* what;
    const char* stored;
    Probe expected;
  };
  // Many rows put a good value next to the bad one, to show that reading goes on after a rejected
  // property.
  Probe renamed;
  renamed.Name = "kept";
  Probe counted;
  counted.Count = 12;
  Probe large;
  large.Count = 2147483647;
  Probe withEntry;
  withEntry.Entries["ok"] = Entry{2.f, Color(1, 0, 0, 1)};
  // Nothing is converted to make it fit: 12.5 does not become 12, and 4294967296, which is 2^32,
  // does not shrink to 0. One text element rejects the whole list, so Ids stays {0} and not {1}. A
  // map loses just the bad entry. A colour without "a" gets alpha 1.
  const Case cases[] = {
      {"unknown name skipped", R"({"Name":"kept","Colour":"red"})", renamed},
      {"missing keeps default", R"({})", Probe{}},
      {"string for int", R"({"Count":"12","Name":"kept"})", renamed},
      {"float for int", R"({"Count":12.5,"Name":"kept"})", renamed},
      {"int beyond 32 bits", R"({"Count":4294967296,"Name":"kept"})", renamed},
      {"int32 max", R"({"Count":2147483647})", large},
      {"number for bool", R"({"Flag":0,"Count":12})", counted},
      {"list with a text element", R"({"Ids":[1,"2"],"Count":12})", counted},
      {"list is null", R"({"Ids":null,"Count":12})", counted},
      {"entry not an object dropped", R"({"Entries":{"bad":3,"ok":{"Weight":2,"Tint":{"r":1,"g":0,"b":0}}}})",
       withEntry},
      // A float would read as infinity, which the next write cannot store.
      {"number beyond float range", R"({"Entries":{"ok":{"Weight":1e39,"Tint":{"r":1,"g":0,"b":0}}}})",
       [] {
         // 1e39 is past the float maximum of about 3.4e38, so Weight keeps the entry's default 1,
         // while the Tint beside it is still read.
         Probe p;
         p.Entries["ok"] = Entry{1.f, Color(1, 0, 0, 1)};
         return p;
       }()},
      {"colour channel beyond float range", R"({"Entries":{"ok":{"Weight":2,"Tint":{"r":1,"g":0,"b":0,"a":-1e300}}}})",
       [] {
         // One channel out of range rejects the whole colour, so Tint is white and not red with
         // another alpha. Weight is still read as 2.
         Probe p;
         p.Entries["ok"] = Entry{2.f, Color::White()};
         return p;
       }()},
  };
  for (const Case& c : cases) {
    WriteText(File(), std::string(R"({"P":)") + c.stored + "}");
    EXPECT_EQ(store.Load("P", Probe{}), c.expected) << c.what;
  }
}

TEST_F(SaveSerializerTest, RecordWithUnusableValuesIsCopiedAsideOnceNamingThem) {
  struct Case {
    const char* stored;
    const char* named;
  };
  // Names come in the order SaveProperties visits them, not the order in the file: Ids is stored
  // before Flag, yet "Flag, Ids" is expected. A dropped map entry is named with its map, as
  // Entries/bad, and 3.5e38 lies just past the float maximum.
  const Case cases[] = {
      {R"({"Count":"12"})", "Count"},
      {R"({"Entries":{"bad":3}})", "Entries/bad"},
      {R"({"Entries":[1]})", "Entries"},
      {R"({"Ids":[1,"2"],"Flag":0})", "Flag, Ids"},
      {R"({"Entries":{"e":{"Weight":3.5e38}}})", "Weight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Removes the copy of the previous row too, so that .bad is free again.
    std::filesystem::remove_all(File().parent_path());
    const std::string original = std::string(R"({"P":)") + c.stored + "}";
    WriteText(File(), original);
    // All rows share the fixture's platform, and its log would otherwise still hold their lines.
    platform.ClearLog();
    store.Load("P", Probe{});
    EXPECT_EQ(ReadText(File().string() + ".bad"), original);
    // The parentheses make the search match the complete list, so an extra name would fail the
    // row.
    EXPECT_EQ(test::CountLogLines(platform, std::string("(") + c.named + ")"), 1);
  }
}

TEST_F(SaveSerializerTest, DeleteKeyKeepsTheOtherKeysAndDeleteAllRemovesTheFile) {
  ASSERT_TRUE(store.Save("A", Probe{}));
  ASSERT_TRUE(store.Save("B", Probe{}));
  EXPECT_TRUE(store.DeleteKey("A"));
  // Deleting a key that is not there counts as success, because the outcome is the same.
  EXPECT_TRUE(store.DeleteKey("never there"));
  EXPECT_FALSE(store.HasKey("A"));
  EXPECT_TRUE(store.HasKey("B"));

  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(store.HasKey("B"));
}

TEST_F(SaveSerializerTest, FailedTemporaryWriteLeavesThePreviousFileIntact) {
  Probe first;
  first.Count = 1;
  ASSERT_TRUE(store.Save("A", first));
  const std::string before = ReadText(File());

  // A folder where the temporary file must go makes the write fail before the rename.
  std::filesystem::create_directory(File().string() + ".tmp");
  Probe second;
  second.Count = 2;
  EXPECT_FALSE(store.Save("A", second));

  // Checked as raw text and then through the store, so the refused value 2 is neither in the file
  // nor answered from memory.
  EXPECT_EQ(ReadText(File()), before);
  EXPECT_EQ(store.Load("A", Probe{}).Count, 1);
  EXPECT_GE(test::CountLogLines(platform, ".tmp"), 1);
}

TEST_F(SaveSerializerTest, CorruptFileIsMovedAsideNeverOverwrittenAndLoadingStartsFresh) {
  WriteText(File(), "{ this is not json");
  EXPECT_EQ(store.Load("A", Probe{}), Probe{});
  const std::filesystem::path backup = File().string() + ".bad";
  EXPECT_EQ(ReadText(backup), "{ this is not json");
  // A file that does not parse is moved, not copied, so nothing is left under its name. A file
  // that parses but holds a bad record is copied and stays in use.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(test::CountLogLines(platform, backup.string()), 1) << "one error line says where the file went";

  // A second broken file gets its own backup name.
  WriteText(File(), "[1, 2]");
  // "[1, 2]" is valid JSON, but its top level is not an object, so it counts as broken too. HasKey
  // alone is enough to set it aside.
  EXPECT_FALSE(store.HasKey("A"));
  EXPECT_EQ(ReadText(backup), "{ this is not json");
  EXPECT_EQ(ReadText(File().string() + ".bad.1"), "[1, 2]");

  Probe saved;
  saved.Count = 5;
  ASSERT_TRUE(store.Save("A", saved));
  EXPECT_EQ(store.Load("A", Probe{}).Count, 5);
}

TEST_F(SaveSerializerTest, RecordThatIsNotAnObjectLoadsAsDefaultAfterTheFileIsCopiedAside) {
  const std::string original = R"({"A": 42, "B": {"Count": 3}})";
  WriteText(File(), original);
  EXPECT_EQ(store.Load("A", Probe{}), Probe{});
  EXPECT_EQ(ReadText(File().string() + ".bad"), original);
  EXPECT_EQ(store.Load("B", Probe{}).Count, 3) << "the other keys stay readable";
}

TEST_F(SaveSerializerTest, UnreadableFileIsNotReplaced) {
  // A folder in place of the file cannot be read; writing must not destroy it.
  std::filesystem::create_directory(File());
  // Reading fails here, which is not the same as finding no file: treated as missing, the store
  // would start afresh and write over it.
  EXPECT_FALSE(store.Save("A", Probe{}));
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

}  // namespace
}  // namespace ml
