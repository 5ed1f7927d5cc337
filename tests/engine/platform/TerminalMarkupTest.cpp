/*
 * Renders each markup text twice, with colour off and on, and compares the exact output.
 */
#include <gtest/gtest.h>

#include "engine/platform/TerminalMarkup.h"

namespace ml {
namespace {

TEST(TerminalMarkup, ColoursOnATerminalPlainTextElsewhere) {
  const struct {
    const char* markup;
    const char* plain;
    // Closing an inner colour sends the outer one again, as red after yellow; the reset comes with
    // the outermost close or at the end of the text. Tags that are not understood stay as text.
    const char* coloured;
  } cases[] = {
      {"<color=#0080ff>[INFO]</color> hi", "[INFO] hi", "\x1b[38;2;0;128;255m[INFO]\x1b[0m hi"},
      {"<color=red>a<color=yellow>b</color>c</color>", "abc",
       "\x1b[38;2;255;0;0ma\x1b[38;2;255;255;0mb\x1b[38;2;255;0;0mc\x1b[0m"},
      {"<color=red>left open", "left open", "\x1b[38;2;255;0;0mleft open\x1b[0m"},
      {"<b>kept</b> </color> <color=nocolour>x", "<b>kept</b> </color> <color=nocolour>x",
       "<b>kept</b> </color> <color=nocolour>x"},
      {"a < b", "a < b", "a < b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalMarkup::Render(c.markup, false), c.plain) << c.markup;
    EXPECT_EQ(TerminalMarkup::Render(c.markup, true), c.coloured) << c.markup;
  }
}

}  // namespace
}  // namespace ml
