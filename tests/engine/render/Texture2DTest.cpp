#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Texture2D.h"

namespace ml {
namespace {

TEST(Texture2D, PngRoundTripKeepsPixelsAndOrientation) {
  Texture2D img(3, 2, {10, 20, 30, 255});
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
  EXPECT_FALSE(Texture2D().WritePng("/tmp/empty.png", &error));
}

}  // namespace
}  // namespace ml
