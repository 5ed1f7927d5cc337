/*
 * Tests reading and writing of PNG images, including input that must be refused. A picture is
 * written to a temporary file and loaded back, and damaged variants of a valid PNG are decoded
 * from memory. Failures are reported by a false return together with a message in the error
 * string, and the tests check both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/render/Texture2D.h"

namespace ml {
namespace {

TEST(Texture2D, PngRoundTripKeepsPixelsAndOrientation) {
  Texture2D img(3, 2, {10, 20, 30, 255});
  // Row 0 is the bottom row. Marking two opposite corners differently exposes a flip on either
  // axis, and alpha 128 shows that transparency survives as well.
  img.SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left
  img.SetPixel(2, 1, {0, 0, 255, 128});  // top-right
  const auto path = std::filesystem::temp_directory_path() / "ml_image_roundtrip.png";
  std::string error;
  ASSERT_TRUE(img.WritePng(path, &error)) << error;

  Texture2D back;
  ASSERT_TRUE(Texture2D::Load(path, back, &error)) << error;
  std::filesystem::remove(path);
  ASSERT_EQ(back.Width(), 3);
  ASSERT_EQ(back.Height(), 2);
  EXPECT_EQ(back.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(back.GetPixel(2, 1), (Color32{0, 0, 255, 128}));
  EXPECT_EQ(back.GetPixel(1, 1), (Color32{10, 20, 30, 255}));
  // Reading outside the 3 x 2 image yields transparent black instead of failing.
  EXPECT_EQ(back.GetPixel(9, 9), (Color32{0, 0, 0, 0}));
}

TEST(Texture2D, FailuresNameTheFile) {
  std::string error;
  Texture2D img(1, 1);
  EXPECT_FALSE(img.WritePng("/nonexistent-dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
  Texture2D none;
  EXPECT_FALSE(Texture2D::Load("/nonexistent-dir/sprite.png", none, &error));
  EXPECT_NE(error.find("sprite.png"), std::string::npos) << error;
  // A default-constructed texture has no pixels, so there is nothing to write.
  EXPECT_FALSE(Texture2D().WritePng("/tmp/empty.png", &error));
}

// A file's header says how much to allocate; hostile ones are refused
// before anything is decoded, and damaged ones fail with a reason.
TEST(Texture2D, HostileImagesAreRefusedWithAReason) {
  const auto path = std::filesystem::temp_directory_path() / "ml_image_hostile.png";
  std::string error;
  ASSERT_TRUE(Texture2D(4, 4, {1, 2, 3, 255}).WritePng(path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // In a PNG the width starts at byte 16 and the height at byte 20, both big-endian: 8 signature
  // bytes, then 4 for the chunk length and 4 for its type. 60000 is stored as 00 00 EA 60.
  auto withSize = [&](uint32_t w, uint32_t h) {
    std::vector<unsigned char> b = png;
    for (int i = 0; i < 4; ++i) {
      b[16 + i] = uint8_t(w >> (24 - 8 * i));
      b[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    return b;
  };
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* says;
  };
  // The first chunk after the header claims nearly 2 GB.
  std::vector<unsigned char> overlong = png;
  // Byte 33 follows the 8-byte signature and the 25-byte header chunk, so it is the top byte of
  // the next chunk's length, which becomes at least 0x7f000000.
  overlong[33] = 0x7f;
  std::vector<unsigned char> noisy = png;
  // The fixed seed gives the same noise on each run, so a failure can be reproduced.
  std::mt19937 random(3);
  for (size_t i = 33; i < noisy.size(); ++i) noisy[i] = uint8_t(random());
  const Case cases[] = {
      {"60000 x 60000 header", withSize(60000, 60000), "60000 x 60000"},
      {"one side past the limit", withSize(Texture2D::MAX_IMAGE_SIDE + 1, 1), "limit"},
      {"truncated", {png.begin(), png.begin() + 40}, ""},
      {"chunk longer than the file", overlong, "past its end"},
      {"noise after the header", noisy, ""},
      {"empty", {}, ""},
      // A readable picture, but not in a format sprites come in.
      {"PNM", {'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 255, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    Texture2D out;
    error.clear();
    EXPECT_FALSE(Texture2D::Decode(c.bytes, out, &error)) << c.name;
    // Searching for an empty string succeeds at position 0, so cases without an expected phrase
    // rest on the next check, that some message was given.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  Texture2D back;
  // The unmodified bytes still decode, so the refusals above come from the edits and not from the
  // source picture.
  EXPECT_TRUE(Texture2D::Decode(png, back, &error)) << error;
  EXPECT_EQ(back.GetPixel(3, 3), (Color32{1, 2, 3, 255}));
}

}  // namespace
}  // namespace ml
