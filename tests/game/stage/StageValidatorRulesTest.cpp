/*
 * Runs the content validator over a small generated project of stage prefabs and level settings
 * and checks which issues it reports. SetUp writes a project that passes; a test then overwrites
 * or adds a file and calls Validate, which opens the content again and runs a new validator. The
 * JSON is put together by pasting text: Piece wraps a chip component and a list of children, and
 * Shop is a piece with one more child that holds an item key. Issues are looked up by part of
 * their message and then compared by file, field or severity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ContentValidator.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/runtime/Runtime.h"
#include "game/stage/ShopComponents.h"
#include "game/stage/StageValidatorRules.h"
#include "tests/game/stage/StageTestSupport.h"

namespace ml {
namespace {

// Stands in for whatever shop component carries an item key.
class KeyedItem : public Component {
 public:
  // The name passed here is the JSON key that Shop writes, and it is also the last part of the
  // path expected in the issue, "@Item.KeyedItem._itemID".
  void Fields(FieldVisitor& f) override { f("_itemID", _itemID); }
  std::string _itemID;
};

// A comma-separated run of siblings without the enclosing brackets, which Piece adds. Taken as
// unit cubes scaled by their transforms, the floor spans x -3.5 to 3.5 with its top at y = 0
// (-0.25 + 0.25), and the walls' inner faces lie at 3.75 - 0.25 = 3.5 on either side. All three
// run from z = 0 to 20, the distance from Entrance to Exit, so moving one part means moving the
// others.
constexpr const char* SOUND_CHILDREN =
    R"({"name":"Entrance"},{"name":"Exit","transform":{"position":[0,0,20]}},)"
    R"({"name":"Floor","layer":"GROUND","transform":{"position":[0,-0.25,10],"scale":[7,0.5,20]},)"
    R"("components":[{"type":"BoxCollider"}]},)"
    R"({"name":"WallL","layer":"GROUND","transform":{"position":[-3.75,0.25,10],"scale":[0.5,1,20]},)"
    R"("components":[{"type":"BoxCollider"}]},)"
    R"({"name":"WallR","layer":"GROUND","transform":{"position":[3.75,0.25,10],"scale":[0.5,1,20]},)"
    R"("components":[{"type":"BoxCollider"}]})";

// All arguments are pasted in unescaped, so they must already be valid JSON fragments. An empty
// chip is allowed and gives an empty component list.
std::string Piece(const std::string& chip, const std::string& children = SOUND_CHILDREN,
                  const std::string& rootPos = "[0,0,0]") {
  return R"({"name":"P","transform":{"position":)" + rootPos + R"(},"components":[)" + chip + R"(],"children":[)" +
         children + "]}";
}

const std::string SOUND_CHIP = R"({"type":"StageChip","_entrancePoint":"@Entrance","_exitPoint":"@Exit"})";

// The key lands between quotes as it is, so a quote or backslash in it would break the prefab. The
// extra child starts with a comma because it follows the last sound sibling.
std::string Shop(const std::string& key) {
  return Piece(SOUND_CHIP, std::string(SOUND_CHILDREN) +
                               R"(,{"name":"Item","components":[{"type":"KeyedItem","_itemID":")" + key + "\"}]}");
}

class StageValidatorRulesTest : public ::testing::Test {
 protected:
  // The component types and the rules are registered before a test can call Validate. Shop_A and
  // Shop_B carry different keys because LevelSetting lists both, and a shared key would be an
  // error in every test.
  void SetUp() override {
    RegisterComponent<KeyedItem>("KeyedItem");
    RegisterShopComponents();
    RegisterStageValidatorRules();
    content_.Prefab("stage/Start", Piece(SOUND_CHIP));
    content_.Prefab("stage/Chip", Piece(SOUND_CHIP));
    content_.Prefab("stage/Shop_A", Shop("car_red"));
    content_.Prefab("stage/Shop_B", Shop("gem_blue"));
    // Building blocks below stage/ are not pieces.
    content_.Prefab("stage/parts/Block", R"({"name":"Block"})");
    Level("LevelSetting", {"Shop_A", "Shop_B"});
    Level("LevelSettingCreative", {"Shop_A"});
  }

  // The separator depends on whether the list is still empty, so two shops give
  // "prefab:stage/Shop_A","prefab:stage/Shop_B" with no stray comma. No shops at all would give an
  // empty array.
  void Level(const std::string& name, const std::vector<std::string>& shops) {
    std::string list;
    for (const auto& s : shops) list += (list.empty() ? "\"prefab:stage/" : ",\"prefab:stage/") + s + "\"";
    content_.Config(name, R"({"_stageStartArea":"prefab:stage/Start","_stageChips":["prefab:stage/Chip"],)"
                          R"("_shopAreas":[)" +
                              list + "]}");
  }

  // A failed Open is recorded but does not stop the run, so the issues found afterwards still show
  // up in the test's output.
  Diagnostics Validate() {
    EXPECT_TRUE(content_.Open());
    return ContentValidator(content_.Root()).Run();
  }

  Runtime runtime_;
  test::StageContent content_;
};

TEST_F(StageValidatorRulesTest, SoundPiecesPass) {
  const Diagnostics found = Validate();
  EXPECT_TRUE(found.Empty()) << found.ToString();
}

TEST_F(StageValidatorRulesTest, NamesEachFaultOfAPiece) {
  // The kerb spans y 0 to 0.2 on the left and the trigger spans y 0 to 1 on the right. Each side
  // therefore has a box in the right place that must still not count as a wall.
  const std::string noWalls =
      R"({"name":"Entrance"},{"name":"Exit","transform":{"position":[0,0,20]}},)"
      R"({"name":"Floor","layer":"GROUND","transform":{"position":[0,-0.25,10],"scale":[7,0.5,20]},)"
      R"("components":[{"type":"BoxCollider"}]},)"
      // Too low for the side rays, and a trigger does not stop anyone.
      R"({"name":"Kerb","layer":"GROUND","transform":{"position":[-3.75,0.1,10],"scale":[0.5,0.2,20]},)"
      R"("components":[{"type":"BoxCollider"}]},)"
      R"({"name":"Ghost","layer":"GROUND","transform":{"position":[3.75,0.5,10],"scale":[0.5,1,20]},)"
      R"("components":[{"type":"BoxCollider","isTrigger":true}]})";
  struct Case {
    std::string json;
    const char* field;
    const char* message;
  };
  // The bare "@" names the piece's own root, which is not accepted as an exit. Putting the
  // entrance on @Exit moves it to z = 20, away from the root. The piece without walls appears
  // twice because each row looks up one message, and the left and the right side are reported
  // separately.
  const Case cases[] = {
      {Piece(""), "components", "needs a StageChip"},
      {Piece(R"({"type":"StageChip","_entrancePoint":"@Entrance"})"), "StageChip._exitPoint", "not set"},
      {Piece(R"({"type":"StageChip","_entrancePoint":"@Entrance","_exitPoint":"@"})"), "StageChip._exitPoint",
       "below the piece's root"},
      {Piece(R"({"type":"StageChip","_entrancePoint":"@Exit","_exitPoint":"@Exit"})"), "StageChip._entrancePoint",
       "must sit at the piece's root"},
      {Piece(SOUND_CHIP, noWalls), "children", "wall left of the course"},
      {Piece(SOUND_CHIP, noWalls), "children", "wall right of the course"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each row replaces the same prefab, so faults do not pile up from one row to the next. Both
    // level settings list this chip.
    content_.Prefab("stage/Chip", c.json);
    const Diagnostics found = Validate();
    const ContentIssue* issue = found.Find(c.message);
    ASSERT_TRUE(issue) << found.ToString();
    EXPECT_EQ(issue->severity, ContentIssue::Severity::Error);
    EXPECT_EQ(issue->file, "prefabs/stage/Chip.json");
    EXPECT_EQ(issue->field, c.field);
  }
}

// The whole piece moves by 5 along z while its children keep their local positions. That no error
// appears shows that the entrance and exit checks do not depend on where the root stands.
TEST_F(StageValidatorRulesTest, ARootOffTheOriginIsAWarning) {
  content_.Prefab("stage/Chip", Piece(SOUND_CHIP, SOUND_CHILDREN, "[0,0,5]"));
  const Diagnostics found = Validate();
  const ContentIssue* issue = found.Find("not at the origin");
  ASSERT_TRUE(issue) << found.ToString();
  EXPECT_EQ(issue->severity, ContentIssue::Severity::Warning);
  EXPECT_FALSE(found.HasErrors()) << found.ToString();
}

TEST_F(StageValidatorRulesTest, ItemKeysMustBeUniqueOverTheShopAreasOfALevelSetting) {
  // Shop_B now repeats Shop_A's key. LevelSetting lists both shops and yields the one error,
  // reported at the later shop; LevelSettingCreative lists Shop_A alone, so a count of 2 would
  // mean that keys were compared across settings.
  content_.Prefab("stage/Shop_B", Shop("car_red"));
  const Diagnostics found = Validate();
  const ContentIssue* issue = found.Find("item key 'car_red' is used again");
  ASSERT_TRUE(issue) << found.ToString();
  EXPECT_EQ(issue->file, "prefabs/stage/Shop_B.json");
  EXPECT_EQ(issue->field, "@Item.KeyedItem._itemID");
  EXPECT_EQ(found.ErrorCount(), 1u) << "the creative setting lists only one of them: " << found.ToString();

  content_.Prefab("stage/Shop_B", Shop(""));
  EXPECT_TRUE(Validate().Find("empty item key"));
}

TEST_F(StageValidatorRulesTest, ALevelSettingNeedsAStartChipsAndShops) {
  content_.Config("LevelSettingCreative", "{}");
  const Diagnostics found = Validate();
  // Find matches on message text, while this test cares about the file and the field, so it goes
  // through all issues itself. Each of the three missing fields must be named on its own.
  for (const char* field : {"_stageStartArea", "_stageChips", "_shopAreas"}) {
    bool named = false;
    for (const ContentIssue& i : found.Issues())
      named = named || (i.file == "config/LevelSettingCreative.json" && i.field == field);
    EXPECT_TRUE(named) << field << "\n" << found.ToString();
  }
}

TEST_F(StageValidatorRulesTest, GoalLinesAndShopItemsNeedATriggerWithTheirContactTag) {
  // The trigger flag is passed as text because it is pasted in as a bare JSON boolean.
  auto goal = [](const std::string& tag, const std::string& trigger) {
    return R"({"name":"Goal","children":[{"name":"Line","tag":")" + tag +
           R"(","components":[{"type":"BoxCollider","isTrigger":)" + trigger +
           R"(},{"type":"GoalLine","_collider":"@Line"}]}]})";
  };
  // The collider sits on a child while the component that refers to it sits on the root. The issue
  // is expected at the component, hence the path "@.ShoppingItem._collider" with nothing between
  // the "@" and the dot.
  auto item = [](const std::string& tag) {
    return R"({"name":"Item","components":[{"type":"ShoppingItem","_itemID":"x","_collider":"@Contact"}],)"
           R"("children":[{"name":"Contact","tag":")" +
           tag + R"(","components":[{"type":"BoxCollider","isTrigger":true}]}]})";
  };
  struct Case {
    std::string json;
    const char* field;  // null: sound
  };
  const Case cases[] = {
      {goal("GoalLine", "true"), nullptr},
      {goal("Goal", "true"), "@Line.GoalLine._collider"},
      {goal("GoalLine", "false"), "@Line.GoalLine._collider"},
      {item("ShoppingItem"), nullptr},
      {item("ShopItem"), "@.ShoppingItem._collider"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // This prefab lies outside stage/ and no level setting lists it, yet its issues are expected
    // all the same.
    content_.Prefab("shop/Contact", c.json);
    const Diagnostics found = Validate();
    const ContentIssue* issue = found.Find("must be a trigger collider tagged");
    // A sound row rules out this one message and no others.
    if (!c.field) {
      EXPECT_EQ(issue, nullptr) << found.ToString();
      continue;
    }
    ASSERT_TRUE(issue) << found.ToString();
    EXPECT_EQ(issue->file, "prefabs/shop/Contact.json");
    EXPECT_EQ(issue->field, c.field);
  }
}

}  // namespace
}  // namespace ml
