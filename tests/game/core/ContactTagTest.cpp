/*
 * Collects the tag strings found in the JSON files under assets/ and holds the ContactTag enum
 * against them. Each enum entry must turn into its tag name and back and must occur in that
 * content, so a tag renamed on one side only fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/core/ContactTag.h"

namespace ml {
namespace {

// Every tag string of the shipped templates and scenes.
std::set<std::string> ContentTags() {
  const std::regex tag(R"re("tag"\s*:\s*"([^"]*)")re");
  std::set<std::string> tags;
  const auto assets = std::filesystem::path(MONEYLANE_SOURCE_DIR) / "assets";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".json") continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    // The regex iterators point into this string, so it must stay alive and unchanged throughout
    // the loop.
    const std::string s = text.str();
    for (auto m = std::sregex_iterator(s.begin(), s.end(), tag); m != std::sregex_iterator(); ++m)
      tags.insert((*m)[1].str());
  }
  return tags;
}

TEST(ContactTagTest, EachKindIsATagOfTheShippedContentAndOtherTagsAreNoKind) {
  const std::set<std::string> content = ContentTags();
  for (const EnumEntry& e : EnumInfoOf<ContactTag>().Entries()) {
    const auto kind = static_cast<ContactTag>(e.value);
    EXPECT_EQ(ContactTagOf(TagName(kind)), kind) << e.name;
    EXPECT_TRUE(content.count(std::string(TagName(kind)))) << e.name << " is no tag in assets/";
  }
  // Matching is exact: wrong case, a trailing space or a digit must not pass for a kind.
  for (const char* other : {"", "Player", "Untagged", "lottery", "3", "GoalLine "})
    EXPECT_EQ(ContactTagOf(other), std::nullopt) << '"' << other << '"';
}

}  // namespace
}  // namespace ml
