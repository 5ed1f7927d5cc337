/*
 * Checks the nesting limit on JSON text: first the depth counter by itself on small cases, then
 * the parser, which reports excess depth or invalid syntax through its error string.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/BoundedJson.h"

namespace ml {
namespace {

std::string NestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJsonTest, CountsOnlyBracketsOutsideStrings) {
  struct Case {
    std::string text;
    size_t limit;
    bool tooDeep;
  };
  // The limit itself is allowed: two levels pass a limit of 2, three do not. In the sixth case the
  // escaped quote keeps its string open and the escaped backslash lets the next one close, so the
  // outer array and [[]] count as 3.
  const Case cases[] = {
      {"[[1]]", 2, false},
      {"[[[1]]]", 2, true},
      {R"({"a": {"b": []}})", 2, true},
      {"[[], [], [[]]]", 3, false},
      {R"(["[[[[", "{{{{"])", 1, false},
      {R"(["\"[[[[", "\\", [[]]])", 2, true},
      {R"(["\"[[[[", "\\"])", 1, false},
      {"]]]][[", 2, false},  // stray closers never lower the count below zero
  };
  for (const Case& c : cases) EXPECT_EQ(JsonNestsDeeperThan(c.text, c.limit), c.tooDeep) << c.text;
}

TEST(BoundedJsonTest, RefusesHostileDepthAndReadsEverythingElse) {
  nlohmann::json j;
  std::string error;
  EXPECT_FALSE(ParseBoundedJson(NestedArrays(60000), j, error));
  EXPECT_EQ(error, "nested deeper than 128 levels");
  EXPECT_TRUE(j.is_discarded());

  nlohmann::ordered_json o;
  ASSERT_TRUE(ParseBoundedJson(NestedArrays(MAX_JSON_DEPTH), o, error));
  EXPECT_TRUE(o.is_array());

  EXPECT_FALSE(ParseBoundedJson("{\"a\": ", o, error));
  EXPECT_EQ(error, "not valid JSON");
}

}  // namespace
}  // namespace ml
