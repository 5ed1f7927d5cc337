/*
 * Walks a TrueType font's tables the way stb reads them and returns the first problem found, or an
 * empty string. Directory must run first, as it proves the table spans that later steps read;
 * Metrics then sets the glyph count and Locations the offset format that Glyphs depends on. The
 * character map and kerning data are checked along the paths stb takes through them. A failing
 * step stores its reason through Fail, and Run hands it back.
 */
#include "engine/ui/TrueTypeCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ml {
namespace {

// Beyond any real font: stb recurses once per nesting level and copies
// every part's points into the composite.
constexpr uint32_t MAX_COMPOSITE_DEPTH = 8;
constexpr uint64_t MAX_GLYPH_POINTS = 1 << 16;

// A bounded slice of the file: every read is checked, so a walk over it
// can never leave the buffer.
struct Span {
  const unsigned char* data = nullptr;
  uint64_t size = 0;

  // Subtracting after the first test keeps a huge count from wrapping around, which at + count
  // could do.
  bool Has(uint64_t at, uint64_t count) const { return at <= size && count <= size - at; }
  // Reads big-endian and checks nothing itself, so callers need a Has or a minimum table size
  // first; bytes 01 02 give 258.
  uint16_t U16(uint64_t at) const { return uint16_t(data[at] << 8 | data[at + 1]); }
  int16_t S16(uint64_t at) const { return int16_t(U16(at)); }
  uint32_t U32(uint64_t at) const { return uint32_t(U16(at)) << 16 | U16(at + 2); }
  // The result is a view into the same bytes, so the font buffer must outlive it.
  std::optional<Span> Sub(uint64_t at, uint64_t count) const {
    if (!Has(at, count)) return std::nullopt;
    return Span{data + at, count};
  }
  // From `at` to the end of this slice (offsets in a table point forward).
  std::optional<Span> From(uint64_t at) const { return at <= size ? Sub(at, size - at) : std::nullopt; }
};

class Checker {
 public:
  explicit Checker(const std::vector<unsigned char>& ttf) : file_{ttf.data(), ttf.size()} {}

  std::string Run() {
    if (!Directory()) return why_;
    if (!Metrics() || !Locations() || !CharacterMap() || !Glyphs() || !Kerning()) return why_;
    return {};
  }

 private:
  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // The table as stb finds it: the first directory entry with that tag.
  std::optional<Span> Table(std::string_view tag) const {
    // Relies on Directory having checked that the header and all entries lie in the file.
    const uint16_t count = file_.U16(4);
    for (uint16_t i = 0; i < count; ++i) {
      const uint64_t entry = 12 + 16ull * i;
      if (std::string_view(reinterpret_cast<const char*>(file_.data + entry), 4) == tag)
        return file_.Sub(file_.U32(entry + 8), file_.U32(entry + 12));
    }
    return std::nullopt;
  }

  // minSize covers the fixed fields read later without another check, such as the 16-bit value at
  // 50 in 'head' and at 34 in 'hhea'.
  bool Require(std::string_view tag, uint64_t minSize, Span& out) {
    const std::optional<Span> t = Table(tag);
    if (!t) return Fail("no '" + std::string(tag) + "' table inside the file");
    if (t->size < minSize) return Fail("'" + std::string(tag) + "' table is too short");
    out = *t;
    return true;
  }

  bool Directory() {
    if (!file_.Has(0, 12)) return Fail("too short for a font");
    // TrueType outlines only: stb's CFF and collection paths are not checked here.
    const uint32_t version = file_.U32(0);
    if (version != 0x00010000u && version != 0x74727565u /* 'true' */) return Fail("not a TrueType-outline font");
    const uint16_t count = file_.U16(4);
    if (!file_.Has(12, 16ull * count)) return Fail("table directory runs past the end of the file");
    for (uint16_t i = 0; i < count; ++i) {
      const uint64_t entry = 12 + 16ull * i;
      if (!file_.Has(file_.U32(entry + 8), file_.U32(entry + 12)))
        return Fail("table '" + std::string(reinterpret_cast<const char*>(file_.data + entry), 4) +
                    "' lies outside the file");
    }
    return Require("cmap", 4, cmap_) && Require("head", 54, head_) && Require("hhea", 36, hhea_) &&
           Require("maxp", 6, maxp_) && Require("hmtx", 4, hmtx_) && Require("loca", 0, loca_) &&
           Require("glyf", 0, glyf_);
  }

  bool Metrics() {
    glyphCount_ = maxp_.U16(4);
    if (glyphCount_ == 0) return Fail("the font has no glyphs");
    // The pixel scale divides by ascent − descent.
    if (hhea_.S16(4) - hhea_.S16(6) <= 0) return Fail("'hhea' ascent is not above its descent");
    const uint32_t longMetrics = hhea_.U16(34);
    if (longMetrics == 0) return Fail("'hmtx' has no metrics");
    const uint64_t shortMetrics = glyphCount_ > longMetrics ? glyphCount_ - longMetrics : 0;
    // Long metrics take 4 bytes, and glyphs beyond them only 2: 100 glyphs with 40 long metrics
    // need 160 + 120 = 280 bytes.
    const uint64_t need = 4ull * std::min<uint32_t>(longMetrics, glyphCount_) + 2 * shortMetrics;
    if (hmtx_.size < need) return Fail("'hmtx' is too short for its glyphs");
    return true;
  }

  bool Locations() {
    longOffsets_ = head_.S16(50) == 1;
    if (head_.S16(50) != 0 && !longOffsets_) return Fail("'head' has an unknown location format");
    // There is one more offset than glyphs, as the next offset marks a glyph's end; 100 glyphs in
    // the short format need 202 bytes.
    if (loca_.size < uint64_t(glyphCount_ + 1) * (longOffsets_ ? 4 : 2))
      return Fail("'loca' is too short for its glyphs");
    for (uint32_t g = 0; g < glyphCount_; ++g) {
      // Ordered offsets bounded by the table size keep end - start from wrapping in Glyph.
      if (GlyphStart(g) > GlyphStart(g + 1) || GlyphStart(g + 1) > glyf_.size)
        return Fail("glyph " + std::to_string(g) + " lies outside 'glyf'");
    }
    return true;
  }

  // Short offsets are stored halved, so a stored 50 means byte 100.
  uint64_t GlyphStart(uint32_t g) const { return longOffsets_ ? loca_.U32(4ull * g) : 2ull * loca_.U16(2ull * g); }

  // stb keeps the last Unicode encoding record it understands.
  bool CharacterMap() {
    const uint16_t records = cmap_.U16(2);
    if (!cmap_.Has(4, 8ull * records)) return Fail("'cmap' encoding records run past the table");
    std::optional<uint32_t> chosen;
    for (uint16_t i = 0; i < records; ++i) {
      const uint64_t r = 4 + 8ull * i;
      const uint16_t platform = cmap_.U16(r), encoding = cmap_.U16(r + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap_.U32(r + 4);
    }
    if (!chosen) return Fail("'cmap' has no Unicode map");
    const std::optional<Span> sub = cmap_.From(*chosen);
    if (!sub || sub->size < 4) return Fail("'cmap' subtable lies outside the table");
    switch (sub->U16(0)) {
      case 0: return sub->Has(0, 6) && sub->Has(0, sub->U16(2)) ? true : Fail("'cmap' format 0 runs past the table");
      case 6: return sub->Has(0, 10) && sub->Has(10, 2ull * sub->U16(8)) ? true : Fail("'cmap' format 6 is too short");
      case 4: return SegmentMap(*sub);
      case 12:
      case 13:
        // Groups are 12 bytes each; the 64-bit product can't wrap even for the largest 32-bit
        // count.
        return sub->Has(0, 16) && sub->Has(16, 12ull * sub->U32(12)) ? true : Fail("'cmap' groups run past the table");
      default: return Fail("'cmap' uses an unsupported format " + std::to_string(sub->U16(0)));
    }
  }

  // stb's binary search trusts the stored search fields, so they must be
  // the ones the segment count implies; every glyph-array read must land
  // inside the subtable.
  bool SegmentMap(const Span& t) {
    if (!t.Has(0, 14)) return Fail("'cmap' format 4 header is too short");
    const uint32_t segments = t.U16(6) / 2;
    if (segments == 0 || t.U16(6) % 2) return Fail("'cmap' format 4 has a bad segment count");
    uint32_t power = 1, log = 0;
    while (power * 2 <= segments) power *= 2, ++log;
    // With 39 segments the largest power of two is 32 and its log 5, so the fields must be 64, 5
    // and 78 - 64 = 14.
    if (t.U16(8) != 2 * power || t.U16(10) != log || t.U16(12) != 2 * segments - 2 * power)
      return Fail("'cmap' format 4 search fields do not match its segments");
    // Two padding bytes follow the end codes, and the start codes and deltas together take 4 bytes
    // a segment. For 39 segments the arrays begin at 14, 94 and 250.
    const uint64_t ends = 14, starts = ends + 2ull * segments + 2, rangeOffsets = starts + 4ull * segments;
    if (!t.Has(rangeOffsets, 2ull * segments)) return Fail("'cmap' format 4 segments run past the table");
    for (uint32_t i = 0; i < segments; ++i) {
      const uint16_t start = t.U16(starts + 2 * i), end = t.U16(ends + 2 * i), offset = t.U16(rangeOffsets + 2 * i);
      // Offset 0 means the glyph comes from the delta alone, and a reversed segment covers no
      // characters, so neither reads the array.
      if (offset == 0 || end < start) continue;
      // The offset counts from its own field. A segment from 65 to 90 reads 26 entries, so 2 * 25
      // + 2 = 52 bytes must be there.
      if (!t.Has(rangeOffsets + 2ull * i + offset, 2ull * (end - start) + 2))
        return Fail("'cmap' format 4 glyph array runs past the table");
    }
    return true;
  }

  bool Glyphs() {
    state_.assign(glyphCount_, State::Unseen);
    shape_.assign(glyphCount_, {});
    for (uint32_t g = 0; g < glyphCount_; ++g)
      if (!Glyph(g, 0)) return false;
    return true;
  }

  // Each glyph is walked once; a part met again while its own walk is still
  // open is a cycle, which would send stb's recursion on forever.
  bool Glyph(uint32_t g, uint32_t level) {
    if (state_[g] == State::Checked) return true;
    if (state_[g] == State::Open) return Fail("composite glyph " + std::to_string(g) + " includes itself");
    // Bounds this walk's own recursion; CompositeGlyph also tests the stored depth, because parts
    // that are already checked return without descending.
    if (level > MAX_COMPOSITE_DEPTH) return Fail("composite glyph " + std::to_string(g) + " nests too deep");
    state_[g] = State::Open;
    const uint64_t start = GlyphStart(g), end = GlyphStart(g + 1);
    const Span outline{glyf_.data + start, end - start};
    bool ok = true;
    // Equal offsets mark a glyph with no outline, such as a space; its shape stays at zero points.
    if (start != end) {
      if (outline.size < 10) return Fail("glyph " + std::to_string(g) + " is too short");
      const int16_t contours = outline.S16(0);
      if (contours > 0) ok = SimpleGlyph(g, outline, uint32_t(contours));
      if (contours < 0) ok = CompositeGlyph(g, outline, level);
    }
    state_[g] = State::Checked;
    return ok;
  }

  // The same walk as stb's point loader: end points, instructions, flags
  // (with repeats), then x and y deltas.
  bool SimpleGlyph(uint32_t g, const Span& o, uint32_t contours) {
    const std::string name = "glyph " + std::to_string(g);
    if (!o.Has(10, 2ull * contours + 2)) return Fail(name + " contours run past its data");
    uint32_t previous = 0;
    for (uint32_t c = 0; c < contours; ++c) {
      const uint32_t endPoint = o.U16(10 + 2ull * c);
      if (c > 0 && endPoint <= previous) return Fail(name + " contour ends are out of order");
      previous = endPoint;
    }
    // End points are indices, so contours ending at 3 and 7 make 8 points.
    const uint32_t points = previous + 1;
    shape_[g].points = points;
    uint64_t at = 10 + 2ull * contours;
    // This may step past the data; the Has in the flag loop catches it, and points is at least 1,
    // so that loop runs.
    at += 2 + o.U16(at);
    std::vector<uint8_t> flags(points);
    for (uint32_t i = 0; i < points;) {
      if (!o.Has(at, 1)) return Fail(name + " flags run past its data");
      const uint8_t flag = o.data[at++];
      uint32_t repeat = 1;
      if (flag & 8) {
        if (!o.Has(at, 1)) return Fail(name + " flags run past its data");
        // The byte counts extra copies, so 3 gives this flag to four points.
        repeat += o.data[at++];
      }
      for (; repeat > 0 && i < points; --repeat) flags[i++] = flag;
    }
    uint64_t need = 0;
    // Bits 2 and 4 mark one-byte x and y deltas; without them, bits 16 and 32 mean no bytes and
    // otherwise two. Flag 0x22 thus needs 1 byte, flag 0 needs 4.
    for (uint8_t f : flags) need += (f & 2 ? 1 : f & 16 ? 0 : 2) + (f & 4 ? 1 : f & 32 ? 0 : 2);
    if (!o.Has(at, need)) return Fail(name + " coordinates run past its data");
    return true;
  }

  bool CompositeGlyph(uint32_t g, const Span& o, uint32_t level) {
    const std::string name = "composite glyph " + std::to_string(g);
    uint64_t at = 10;
    for (bool more = true; more;) {
      if (!o.Has(at, 4)) return Fail(name + " runs past its data");
      const uint16_t flags = o.U16(at), part = o.U16(at + 2);
      at += 4;
      // stb asserts on point-matched placement and reads the index as signed.
      if (!(flags & 2)) return Fail(name + " places a part by matching points");
      if (part >= glyphCount_ || part >= 0x8000) return Fail(name + " names a glyph the font does not have");
      // Bit 1 selects 16-bit offsets over 8-bit ones; the next line skips a single scale, two
      // scales or a 2 by 2 matrix.
      at += flags & 1 ? 4 : 2;
      at += flags & 8 ? 2 : flags & 64 ? 4 : flags & 128 ? 8 : 0;
      if (!o.Has(0, at)) return Fail(name + " runs past its data");
      // The part must be walked before its depth and points are read; until then they are
      // incomplete.
      if (!Glyph(part, level + 1)) return false;
      Shape& shape = shape_[g];
      shape.depth = std::max(shape.depth, shape_[part].depth + 1);
      shape.points += shape_[part].points;
      // If each glyph includes the one before it, the level never passes 1, but the tenth glyph
      // reaches depth 9 and fails here.
      if (shape.depth > MAX_COMPOSITE_DEPTH) return Fail(name + " nests too deep");
      if (shape.points > MAX_GLYPH_POINTS) return Fail(name + " has too many points");
      more = flags & 32;
    }
    return true;
  }

  // stb reads GPOS pair lookups when the font has GPOS, else kern.
  bool Kerning() {
    if (const std::optional<Span> gpos = Table("GPOS")) return Positioning(*gpos);
    const std::optional<Span> kern = Table("kern");
    if (!kern) return true;
    if (kern->size < 4) return Fail("'kern' is too short");
    if (kern->U16(2) < 1) return true;
    if (kern->size < 12) return Fail("'kern' is too short");
    if (kern->U16(8) != 1) return true;  // stb reads only a horizontal first table
    // Pairs are 6 bytes each from byte 18, so 100 of them need 618 bytes.
    return kern->Has(18, 6ull * kern->U16(10)) ? true : Fail("'kern' pairs run past the table");
  }

  bool Positioning(const Span& gpos) {
    if (gpos.size < 4) return Fail("'GPOS' header is too short");
    if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return true;  // stb skips other versions
    if (gpos.size < 10) return Fail("'GPOS' header is too short");
    const std::optional<Span> list = gpos.From(gpos.U16(8));
    if (!list || !list->Has(0, 2) || !list->Has(2, 2ull * list->U16(0)))
      return Fail("'GPOS' lookup list lies outside the table");
    for (uint32_t i = 0; i < list->U16(0); ++i) {
      // Offsets count from the start of the enclosing structure: lookups from the list, subtables
      // from their lookup.
      const std::optional<Span> lookup = list->From(list->U16(2 + 2 * i));
      if (!lookup || !lookup->Has(0, 6)) return Fail("'GPOS' lookup lies outside the table");
      if (lookup->U16(0) != 2) continue;
      if (!lookup->Has(6, 2ull * lookup->U16(4))) return Fail("'GPOS' subtables run past the table");
      for (uint32_t s = 0; s < lookup->U16(4); ++s) {
        const std::optional<Span> pair = lookup->From(lookup->U16(6 + 2 * s));
        // PairAdjustment leaves its own reason in why_; it is empty here only if the offset itself
        // was out of range.
        if (!pair || !PairAdjustment(*pair)) return why_.empty() ? Fail("'GPOS' subtable lies outside") : false;
      }
    }
    return true;
  }

  bool PairAdjustment(const Span& t) {
    if (!t.Has(0, 8)) return Fail("'GPOS' pair subtable is too short");
    uint32_t coverageEnd = 0;
    const std::optional<Span> coverage = t.From(t.U16(2));
    if (!coverage || !Coverage(*coverage, coverageEnd)) return Fail("'GPOS' coverage lies outside the table");
    // stb reads only x advances of the first glyph.
    if (t.U16(4) != 4 || t.U16(6) != 0) return true;
    if (t.U16(0) == 1) {
      if (!t.Has(8, 2) || !t.Has(10, 2ull * t.U16(8))) return Fail("'GPOS' pair sets run past the table");
      // stb reads the pair set's offset before it compares the index with the count.
      if (coverageEnd > t.U16(8)) return Fail("'GPOS' coverage names more pair sets than there are");
      // Given the value formats tested above, a pair record is a second glyph and one advance, 4
      // bytes in all.
      for (uint32_t i = 0; i < t.U16(8); ++i) {
        const std::optional<Span> set = t.From(t.U16(10 + 2 * i));
        if (!set || !set->Has(0, 2) || !set->Has(2, 4ull * set->U16(0))) return Fail("'GPOS' pair set lies outside");
      }
    } else if (t.U16(0) == 2) {
      // One 2-byte advance for each pair of classes: 10 by 20 classes take 400 bytes after the
      // 16-byte header.
      if (!t.Has(0, 16) || !t.Has(16, 2ull * t.U16(12) * t.U16(14))) return Fail("'GPOS' class pairs run past");
      for (uint64_t at : {8, 10}) {
        const std::optional<Span> classes = t.From(t.U16(at));
        if (!classes || !ClassDefinition(*classes)) return Fail("'GPOS' class definition lies outside the table");
      }
    }
    return true;
  }

  // `end` is one past the largest coverage index the table can give.
  static bool Coverage(const Span& c, uint32_t& end) {
    if (!c.Has(0, 4)) return false;
    const uint16_t format = c.U16(0), count = c.U16(2);
    if (format == 1) {
      end = count;
      return c.Has(4, 2ull * count);
    }
    if (format != 2) return true;
    if (!c.Has(4, 6ull * count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t r = 4 + 6ull * i;
      // Glyphs 40 to 49 starting at index 5 reach index 14, so end becomes 15; reversed ranges are
      // skipped.
      if (c.U16(r + 2) >= c.U16(r)) end = std::max<uint32_t>(end, c.U16(r + 4) + c.U16(r + 2) - c.U16(r) + 1u);
    }
    return true;
  }

  static bool ClassDefinition(const Span& c) {
    if (!c.Has(0, 4)) return false;
    // Format 1 lists one class per consecutive glyph; format 2 has 6-byte ranges of first glyph,
    // last glyph and class.
    if (c.U16(0) == 1) return c.Has(0, 6) && c.Has(6, 2ull * c.U16(4));
    if (c.U16(0) == 2) return c.Has(4, 6ull * c.U16(2));
    return true;
  }

  enum class State : uint8_t { Unseen, Open, Checked };
  // What a checked glyph costs once expanded: the nesting levels below it, and its points with
  // those of its parts.
  struct Shape {
    uint32_t depth = 0;
    uint64_t points = 0;
  };

  Span file_;
  Span cmap_, head_, hhea_, maxp_, hmtx_, loca_, glyf_;
  uint32_t glyphCount_ = 0;
  bool longOffsets_ = false;
  std::vector<State> state_;
  std::vector<Shape> shape_;
  // Stays empty until Fail is called; Positioning relies on that.
  std::string why_;
};

}  // namespace

std::string TrueTypeCheck::Problem(const std::vector<unsigned char>& ttf) { return Checker(ttf).Run(); }

}  // namespace ml
