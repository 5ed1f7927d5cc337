/*
 * Checks on small temporary folders that the content hash changes with a file's text, and that a
 * folder carrying a well-formed stated hash reports that one instead of a hash of its own files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/replay/ContentHash.h"
#include "tests/app/TempFolder.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(ContentHash, FollowsEveryEditAndAPackedFolderGivesTheHashItWasPackedFrom) {
  TempFolder source("content-hash");
  Put(source.path / "config" / "a.json", "{\"price\": 10}");
  Put(source.path / "b.png", "png");
  const uint64_t original = ContentHash(source.path);
  EXPECT_NE(original, 0u);
  Put(source.path / "config" / "a.json", "{\"price\": 11}");
  EXPECT_NE(ContentHash(source.path), original);

  // What scripts/pack-web-content writes beside the packed files.
  TempFolder packed("content-hash-packed");
  // The spacing differs from the source's file and b.png is absent, so the equality below can only
  // come from the stated hash.
  Put(packed.path / "config" / "a.json", "{\"price\":11}");
  // Sixteen hex digits and the terminating null.
  char stated[17];
  std::snprintf(stated, sizeof stated, "%016llx", static_cast<unsigned long long>(ContentHash(source.path)));
  Put(packed.path / PACKED_HASH_FILE, std::string(stated) + "\n");
  EXPECT_EQ(ContentHash(packed.path), ContentHash(source.path));

  // A damaged statement is just a file of the folder.
  Put(packed.path / PACKED_HASH_FILE, "not a hash\n");
  EXPECT_NE(ContentHash(packed.path), ContentHash(source.path));
  EXPECT_NE(ContentHash(packed.path), 0u);
}

}  // namespace
}  // namespace ml
