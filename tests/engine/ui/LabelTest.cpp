/*
 * Checks label text from markup to vertices: colour tags split into runs, numbers shortened for
 * display, auto-sizing that keeps text in its box, and glyph quads with their colours and outline.
 * The first two tests call plain functions; the label tests need a UiTestWorld and an Update
 * before they read the draw list.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RichText.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

TEST(RichText, ColorTagsBecomeRuns) {
  const Color base{1, 1, 1, 0.5f};
  const Color blue = Color::FromHex("#0080ff");
  const struct {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"<color=#0080ff>[INFO]</color> saved", {{"[INFO]", {blue.r, blue.g, blue.b, 0.5f}, true}, {" saved", base}}},
      {"a<color=red>b<color=#00ff00>c</color>d</color>e",
       {{"a", base},
        {"b", {1, 0, 0, 0.5f}, true},
        {"c", {0, 1, 0, 0.5f}, true},
        {"d", {1, 0, 0, 0.5f}, true},
        {"e", base}}},
      {"<color=nope>x</color> <b>y", {{"<color=nope>x</color> <b>y", base}}},
      {"1 < 2 <color=\"#fff\">ok", {{"1 < 2 ", base}, {"ok", {1, 1, 1, 0.5f}, true}}},
  };
  // Tagged runs keep the base alpha of 0.5 and carry a true flag. Closing a nested tag returns to
  // the colour around it, so "d" is red again. An unknown colour or tag stays in the text as
  // written, along with its closing tag.
  for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.text, base), c.runs) << c.text;
  EXPECT_EQ(RichText::Strip("<color=yellow>[WARNING]</color> low"), "[WARNING] low");
}

TEST(NumberFormat, GroupsAndAbbreviates) {
  EXPECT_EQ(NumberFormat::Plain(-20), "-20");
  const struct {
    int64_t value;
    const char* grouped;
    const char* abbreviated;
  } cases[] = {{0, "0", "0"},
               {950, "950", "950"},
               {1000, "1,000", "1K"},
               {1250, "1,250", "1.2K"},
               {999999, "999,999", "999.9K"},
               {-2500000, "-2,500,000", "-2.5M"},
               {2147483647, "2,147,483,647", "2.1B"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::Grouped(c.value), c.grouped);
    // Abbreviating cuts digits off rather than rounding: 999999 gives 999.9K, where rounding would
    // give 1000K. A zero decimal is dropped, so 1000 is 1K.
    EXPECT_EQ(NumberFormat::Abbreviated(c.value), c.abbreviated);
  }
}

TEST(Label, AutoSizeKeepsALongNumberInsideItsBox) {
  UiTestWorld w;
  RectTransform& box = UiTestWorld::Centered(w.canvas, "Coins", {}, {240, 80});
  auto* label = box.GetSceneObject().AddComponent<Label>();
  ASSERT_NE(label->GetFont(), nullptr) << "assets/fonts/DejaVuSans-Bold.ttf";
  label->SetAutoSizing(true);
  label->SetFontSizeRange(10, 72);
  label->SetText("12");
  EXPECT_FLOAT_EQ(label->RenderedFontSize(), 72.f);  // short numbers keep the largest size

  label->SetText("2147483647");
  const float size = label->RenderedFontSize();
  EXPECT_LT(size, 72.f);
  EXPECT_TRUE(label->Layout().fits);
  w.ui.Update();
  const Rect screen = w.ScreenRect(box);
  // Without this the loop below would pass on an empty list.
  ASSERT_GT(w.ui.DrawList().QuadCount(), 0u);
  for (const UiVertex& v : w.ui.DrawList().Vertices()) {
    // Half a pixel of slack on both sides; only the width is checked against the box.
    EXPECT_GE(v.position.x, screen.x - 0.5f);
    EXPECT_LE(v.position.x, screen.XMax() + 0.5f);
  }
  // Without auto-size the same text runs out of the box.
  label->SetAutoSizing(false);
  // Back to the size that "12" was drawn at, which is too large for ten digits in a box 240 wide.
  label->SetFontSize(72);
  EXPECT_FALSE(label->Layout().fits);
}

TEST(Label, RichColoursAndOutlineReachTheDrawList) {
  UiTestWorld w;
  RectTransform& box = UiTestWorld::Centered(w.canvas, "Msg", {}, {600, 100});
  auto* label = box.GetSceneObject().AddComponent<Label>();
  label->SetColor({1, 1, 1, 0.5f});
  label->SetText("a<color=#ff0000>b</color>");
  w.ui.Update();
  const auto& v = w.ui.DrawList().Vertices();
  // Two glyphs of four vertices each, as the tags draw nothing; vertex 4 is the first corner of
  // "b".
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(v[4].color, (Color{1, 0, 0, 0.5f}));
  // A batch holds an index into the list's textures, not the texture itself.
  EXPECT_EQ(w.ui.DrawList().Textures()[w.ui.DrawList().Batches()[0].texture].kind, UiTextureKind::GlyphAtlas);

  label->SetOutlineWidth(3);
  w.ui.Update();
  // Nine quads per glyph, the glyph and its eight copies, so 18 for two.
  EXPECT_EQ(w.ui.DrawList().QuadCount(), 2u * 9u);  // eight outline copies under each glyph
}

}  // namespace
}  // namespace ml::test
