/*
 * Checks colour parsing, hex output, conversion to bytes and to HSV, and arithmetic, mostly
 * through tables of inputs and expected colours. Conversions are also run back the other way, so
 * an error in one direction shows up even where no literal is given.
 */
#include <string>

#include "tests/engine/math/MathTestUtil.h"

namespace ml {
namespace {

// Builds a colour from 0 to 255 channel values, so the tables can be written in bytes.
constexpr Color Rgba8(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

TEST(Color, ParseHtmlStringAcceptsHexAndNames) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Short forms double each digit: "#f80" reads as ff 88 00, that is 255, 136, 0, and a fourth
  // digit gives alpha the same way. "Teal" shows that case does not matter for names.
  const Case cases[] = {
      {"#ff0000", Color::Red()},
      {"#FF8000", Rgba8(255, 128, 0)},
      {"#f80", Rgba8(255, 136, 0)},
      {"#f808", Rgba8(255, 136, 0, 136)},
      {"#11223344", Rgba8(0x11, 0x22, 0x33, 0x44)},
      {"orange", Rgba8(255, 165, 0)},
      {"darkblue", Rgba8(0, 0, 160)},
      {"lightblue", Rgba8(173, 216, 230)},
      {"grey", Rgba8(128, 128, 128)},
      {"yellow", Rgba8(255, 255, 0)},
      {"aqua", Color::Cyan()},
      {"fuchsia", Color::Magenta()},
      {"Teal", Rgba8(0, 128, 128)},
  };
  for (const auto& c : cases) {
    Color out = Color::Clear();
    EXPECT_TRUE(Color::ParseHtmlString(c.text, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST(Color, ParseHtmlStringRejectsMalformedInput) {
  for (const char* bad :
       {"", "#", "ff0000", "#12345", "#1234567", "#ggg", "#12 456", "notacolor", " red", "gray", "#ff00001"}) {
    // An unlikely value, so any write by a failed parse is noticed.
    Color out{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_FALSE(Color::ParseHtmlString(bad, out)) << '"' << bad << '"';
    EXPECT_EQ(out, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << "output untouched for " << bad;
  }
  EXPECT_EQ(Color::FromHex("nope"), Color::Clear());
  EXPECT_EQ(Color::FromHex("red"), Color::Clear()) << "names are for ParseHtmlString only";
  EXPECT_EQ(Color::FromHex("#00ff00"), Color::Green());
}

TEST(Color, HexOutputRoundsClampsAndRoundTrips) {
  // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
  EXPECT_EQ((Color{1, 0.5f, 0, 1}).ToHex(), "#FF8000FF");
  EXPECT_EQ((Color{1, 0.5f, 0, 1}).ToHex(false), "#FF8000");
  // Out-of-range channels clamp to FF and 00; 0.2 * 255 = 51 is 33 in hex.
  EXPECT_EQ((Color{2, -1, 0.2f, 0}).ToHex(), "#FF003300");
  const Color c = Rgba8(0x12, 0xab, 0x7f, 0x3c);
  EXPECT_EQ(c.ToHex(), "#12AB7F3C");
  EXPECT_EQ(Color::FromHex(c.ToHex()), c);
}

TEST(Color, Color32RoundTripsEveryByte) {
  for (int i = 0; i < 256; ++i) {
    const auto b = static_cast<std::uint8_t>(i);
    // Blue runs against the other channels, so mixing it up with one of them shows.
    const Color32 c32{b, b, static_cast<std::uint8_t>(255 - i), b};
    EXPECT_EQ(Color::FromColor32(c32).ToColor32(), c32) << i;
  }
  EXPECT_EQ((Color{1.5f, -0.2f, 0.5f, 1}).ToColor32(), (Color32{255, 0, 128, 255}));
}

TEST(Color, HsvConversions) {
  struct Case {
    Color rgb;
    float h;
    float s;
    float v;
  };
  // In the last row the maximum is 0.4 and the minimum 0.2, so s = 0.2 / 0.4 = 0.5. Green leads,
  // so h = (2 + (0.3 - 0.2) / 0.2) / 6 = 5/12. Greys have no hue and report 0.
  const Case cases[] = {
      {Color::Red(), 0, 1, 1},
      {Color::Green(), 1.0f / 3, 1, 1},
      {Color::Blue(), 2.0f / 3, 1, 1},
      {Color::Magenta(), 5.0f / 6, 1, 1},
      {Color{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
      {Color::Black(), 0, 0, 0},
      {Color{0.2f, 0.4f, 0.3f}, 5.0f / 12, 0.5f, 0.4f},
  };
  for (const auto& c : cases) {
    // Outside the valid range, so an output left unwritten fails the comparison.
    float h = -1;
    float s = -1;
    float v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << testing::PrintToString(c.rgb);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
  }
  EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::Red()) << "hue wraps";
  // Negative hues wrap as well: -1/3 becomes 2/3, which is blue.
  EXPECT_EQ(Color::HSVToRGB(-1.0f / 3, 1, 1), Color::Blue());
}

TEST(Color, ArithmeticAndLerp) {
  const Color a{0.2f, 0.4f, 0.6f, 1};
  const Color b{0.6f, 0.2f, 0.0f, 0.5f};
  // Sums and differences are not clamped: alpha reaches 1.5 here and red falls to -0.4 below.
  EXPECT_EQ(a + b, (Color{0.8f, 0.6f, 0.6f, 1.5f}));
  EXPECT_EQ(a - b, (Color{-0.4f, 0.2f, 0.6f, 0.5f}));
  EXPECT_EQ(a * b, (Color{0.12f, 0.08f, 0.0f, 0.5f}));
  EXPECT_EQ(a * 2.0f, 2.0f * a);
  EXPECT_EQ(Color::Lerp(a, b, 0.5f), (Color{0.4f, 0.3f, 0.3f, 0.75f}));
  // A factor of 3 is clamped to 1 and gives b; the unclamped form runs past it, with red at 0.2 +
  // 2 * 0.4 = 1.0.
  EXPECT_EQ(Color::Lerp(a, b, 3), b);
  EXPECT_EQ(Color::LerpUnclamped(a, b, 2), (Color{1.0f, 0.0f, -0.6f, 0.0f}));
  EXPECT_EQ(Color{}, Color::Black());
  EXPECT_NE(Color::Black(), Color::Clear());
}

}  // namespace
}  // namespace ml
