// A font file as the label code uses it: loaded (which bakes ASCII), then
// glyphs beyond ASCII baked on demand, metrics and kerning read.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font = ml::Font::FromMemory("fuzz", std::vector<unsigned char>(data, data + size), &error);
  if (!font) {
    ml::fuzz::Require(!error.empty(), "a refused font says why");
    return 0;
  }
  for (const char32_t c : {U'é', U'Ж', U'ğ', U'ß', U'€', U'\u4e00', U'\U0001F600'}) {
    const ml::Font::Glyph& g = font->GetGlyph(c);
    ml::fuzz::Require(g.atlasX >= 0 && g.atlasY >= 0 && g.atlasX + g.size.x <= font->AtlasWidth() &&
                          g.atlasY + g.size.y <= font->AtlasHeight(),
                      "a glyph lies inside the atlas");
  }
  (void)font->Kerning(U'A', U'V');
  (void)font->Kerning(U'T', U'o');
  (void)font->LineHeight(48);
  return 0;
}
