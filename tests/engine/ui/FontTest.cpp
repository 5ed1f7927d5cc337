/*
 * Loads the default font from the asset directory, checks that it bakes, then damages copies of it
 * in memory and expects each to be refused with an error that carries the font's name. The byte
 * helpers read and patch the big-endian table directory, so a damage step can find a table by tag
 * and spoil one field. The fixture at the end writes a good and a truncated font to a temporary
 * directory and checks that FontLibrary falls back to the default.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <unistd.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes ShippedFont() {
  // A file that can't be opened gives an empty buffer here, not an error; callers notice through
  // their own checks.
  const HeadlessPlatform platform;
  std::ifstream in(platform.AssetDir() / FontLibrary::RelativePathOf(Label::DEFAULT_FONT), std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Read32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
void Write16(Bytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}
void Write32(Bytes& b, size_t at, uint32_t v) {
  Write16(b, at, uint16_t(v >> 16));
  Write16(b, at + 2, uint16_t(v));
}
// Offset of the directory entry of `tag`.
size_t Entry(const Bytes& b, const char* tag) {
  // The directory starts after a 12-byte header and has 16 bytes per entry: tag, checksum, offset
  // at +8 and length at +12.
  for (size_t e = 12; e + 16 <= b.size(); e += 16)
    if (std::memcmp(&b[e], tag, 4) == 0) return e;
  // A non-fatal failure, as the function has to return a value; 12 is the first entry, so callers
  // still get an entry offset.
  ADD_FAILURE() << "no table " << tag;
  return 12;
}
size_t TableAt(const Bytes& b, const char* tag) { return Read32(b, Entry(b, tag) + 8); }

// The first composite glyph (negative contour count), by its offset in the file.
size_t FirstComposite(const Bytes& b, uint16_t& index) {
  const size_t loca = TableAt(b, "loca"), glyf = TableAt(b, "glyf");
  // Low byte of the head field that picks the loca format: 1 means 32-bit offsets, otherwise
  // 16-bit ones stored halved, hence the factor 2 below.
  const bool longOffsets = b[TableAt(b, "head") + 51] == 1;
  // Stops only at a composite glyph, so the font must have one. On return, index is that glyph's
  // number.
  for (index = 0;; ++index) {
    const size_t at =
        longOffsets ? Read32(b, loca + 4 * index) : 2 * (b[loca + 2 * index] << 8 | b[loca + 2 * index + 1]);
    const size_t next =
        longOffsets ? Read32(b, loca + 4 * index + 4) : 2 * (b[loca + 2 * index + 2] << 8 | b[loca + 2 * index + 3]);
    // Equal offsets mean a glyph without an outline, which has no header to read. The top bit of
    // the first byte is the sign of the contour count.
    if (next > at && (b[glyf + at] & 0x80)) return glyf + at;
  }
}

TEST(Font, ShippedFontBakesEveryAsciiGlyph) {
  std::string error;
  auto font = Font::FromMemory("shipped", ShippedFont(), &error);
  ASSERT_TRUE(font) << error;
  EXPECT_GT(font->GetGlyph(U'W').size.x, 10.f);
  EXPECT_GT(font->LineHeight(64), 60.f);
}

// Each of these once reached stb_truetype and read outside the buffer (or
// recursed without end); now each is refused with the reason.
TEST(Font, DamagedFontsAreRefusedBeforeStbReadsThem) {
  const Bytes good = ShippedFont();
  // Stops the test if the font didn't load, before the damage steps index into the buffer.
  ASSERT_GT(good.size(), 100000u);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"header only", [](Bytes& b) { b.resize(12); }},
      {"cut inside the directory", [](Bytes& b) { b.resize(40); }},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"last table cut short",
       [](Bytes& b) {
         // Padding may follow the last table, so the cut is measured from the furthest table end,
         // not from the file size; exactly one byte of a table goes missing.
         size_t end = 0;
         for (size_t e = 12; e < 12 + 16 * size_t(b[4] << 8 | b[5]); e += 16)
           end = std::max<size_t>(end, Read32(b, e + 8) + Read32(b, e + 12));
         b.resize(end - 1);
       }},
      {"glyf moved past the end", [](Bytes& b) { Write32(b, Entry(b, "glyf") + 8, uint32_t(b.size() - 10)); }},
      {"loca points past glyf",
       [](Bytes& b) {
         // Both branches spoil the third loca entry, where glyph 2 starts: byte 8 with 32-bit
         // offsets, byte 4 with 16-bit ones.
         const bool longOffsets = b[TableAt(b, "head") + 51] == 1;
         if (longOffsets)
           Write32(b, TableAt(b, "loca") + 8, 0x7fffffff);
         else
           Write16(b, TableAt(b, "loca") + 4, 0xffff);
       }},
      {"cmap subtables past the table",
       [](Bytes& b) {
         const size_t cmap = TableAt(b, "cmap");
         for (size_t r = 0; r < size_t(b[cmap + 2] << 8 | b[cmap + 3]); ++r) Write32(b, cmap + 8 + 8 * r, 0x00ffffff);
       }},
      {"cmap groups past the table",
       [](Bytes& b) {
         const size_t cmap = TableAt(b, "cmap");
         for (size_t r = 0; r < size_t(b[cmap + 2] << 8 | b[cmap + 3]); ++r) {
           const size_t sub = cmap + Read32(b, cmap + 8 + 8 * r);
           // Only format 12 subtables keep a 32-bit group count at +12; in others the write would
           // hit something else.
           if (b[sub + 1] == 12) Write32(b, sub + 12, 0x00ffffff);
         }
       }},
      {"GPOS lookups past the table",
       [](Bytes& b) {
         const size_t gpos = TableAt(b, "GPOS");
         // The 16-bit value at +8 leads to the lookup list, which opens with its count.
         Write16(b, gpos + (b[gpos + 8] << 8 | b[gpos + 9]), 0xffff);
       }},
      {"kern pairs past the table (no GPOS)",
       [](Bytes& b) {
         // Renaming the tag hides GPOS from a search by name, which leaves kern as the source of
         // kerning.
         std::memcpy(&b[Entry(b, "GPOS")], "XPOS", 4);
         Write16(b, TableAt(b, "kern") + 10, 0xffff);
       }},
      {"composite includes itself",
       [](Bytes& b) {
         uint16_t index = 0;
         const size_t at = FirstComposite(b, index);
         // A 10-byte glyph header and 2 bytes of flags come first, so +12 is the first component's
         // glyph number; it now names the glyph itself.
         Write16(b, at + 12, index);
       }},
      {"too few long metrics", [](Bytes& b) { Write16(b, TableAt(b, "hhea") + 34, 0); }},
      {"noise after the header",
       [](Bytes& b) {
         // The fixed seed gives the same noise on every run, so a failure can be repeated.
         std::mt19937 random(7);
         for (size_t i = 12; i < b.size(); ++i) b[i] = uint8_t(random());
       }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so damage doesn't add up and the move below leaves the good
    // bytes alone.
    Bytes bytes = good;
    c.damage(bytes);
    std::string error;
    EXPECT_EQ(Font::FromMemory("Broken", std::move(bytes), &error), nullptr) << c.name;
    EXPECT_NE(error.find("Broken"), std::string::npos) << c.name << ": " << error;
  }
}

class FontFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    root_ = fs::temp_directory_path() / ("ml-fonts-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "fonts");
    const Bytes good = ShippedFont();
    std::ofstream(root_ / FontLibrary::RelativePathOf(Label::DEFAULT_FONT), std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size()));
    std::ofstream(root_ / "fonts/Truncated.ttf", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size() / 3));
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(FontFallbackTest, BadOrMissingFontsFallBackToTheDefaultAndNameTheFile) {
  UiTestWorld w;
  FontLibrary fonts(root_);
  Font* fallback = fonts.Get(Label::DEFAULT_FONT);
  ASSERT_NE(fallback, nullptr);
  for (const char* name : {"Truncated", "NoSuchFont"}) {
    // Cleared for each name, so the count below covers this font alone.
    w.platform.ClearLog();
    EXPECT_EQ(fonts.Get(name), fallback) << name;
    EXPECT_EQ(fonts.Get(name), fallback) << name;
    int reports = 0;
    for (const auto& line : w.platform.LogLines())
      reports += line.text.find("fonts/" + std::string(name) + ".ttf") != std::string::npos;
    // Two requests but one report: the failed load is remembered, not tried and logged again.
    EXPECT_EQ(reports, 1) << name;
  }
}

}  // namespace
}  // namespace ml::test
