/*
 * Lays out a text with a named font and emits one quad per glyph, plus eight more for an outline.
 * Layout, RenderedFontSize and Populate share the layout cached by LayoutFor, which works again
 * only when the rectangle differs or layoutValid_ has been cleared. Setters that can affect the
 * layout clear that flag through Changed, while the outline setters only mark the vertices dirty.
 * Texture coordinates depend on the atlas height, so NeedsRebuild watches for that height to
 * change.
 */
#include "engine/ui/Label.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"
#include "engine/ui/UiSystem.h"

namespace ml {

void Label::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("_text", _text);
  f("_font", _font);
  f("_fontSize", _fontSize);
  f("_enableAutoSizing", _enableAutoSizing);
  f("_fontSizeMin", _fontSizeMin);
  f("_fontSizeMax", _fontSizeMax);
  f("_alignment", _alignment);
  f("_richText", _richText);
  f("_wordWrapping", _wordWrapping);
  f("_lineSpacing", _lineSpacing);
  f("_outlineColor", _outlineColor);
  f("_outlineWidth", _outlineWidth);
  // The visitor may have written the fields without the setters, so the cached layout can't be
  // kept.
  layoutValid_ = false;
}

void Label::Changed() {
  layoutValid_ = false;
  SetVerticesDirty();
}

void Label::SetText(std::string text) {
  // Unchanged text keeps the layout, so setting the same value again costs only a comparison.
  if (text == _text) return;
  _text = std::move(text);
  Changed();
}

void Label::SetFontName(std::string name) {
  _font = std::move(name);
  Changed();
}

void Label::SetFontSize(float size) {
  _fontSize = size;
  Changed();
}

void Label::SetAutoSizing(bool on) {
  _enableAutoSizing = on;
  Changed();
}

void Label::SetFontSizeRange(float min, float max) {
  _fontSizeMin = min;
  _fontSizeMax = max;
  Changed();
}

void Label::SetAlignment(TextAlignment a) {
  _alignment = a;
  Changed();
}

void Label::SetRichTextEnabled(bool on) {
  _richText = on;
  Changed();
}

void Label::SetWordWrapping(bool on) {
  _wordWrapping = on;
  Changed();
}

void Label::SetLineSpacing(float s) {
  _lineSpacing = s;
  Changed();
}

void Label::SetOutlineColor(Color c) {
  _outlineColor = c;
  SetVerticesDirty();
}

void Label::SetOutlineWidth(float w) {
  _outlineWidth = w;
  SetVerticesDirty();
}

std::vector<TextRun> Label::Runs() const {
  if (_richText) return RichText::Parse(_text, Color::White());
  // Without rich text, tags stay in the text as ordinary characters.
  return {{_text, Color::White()}};
}

Font* Label::GetFont() const {
  UiSystem* ui = UiSystem::CurrentOrNull();
  return ui ? ui->Fonts().Get(_font) : nullptr;
}

const TextLayoutResult& Label::LayoutFor(const Rect& rect) {
  if (layoutValid_ && rect == layoutRect_) return layout_;
  layout_ = {};
  layoutRect_ = rect;
  layoutValid_ = true;
  Font* font = GetFont();
  renderedSize_ = _fontSize;
  if (!font) return layout_;
  const std::vector<TextRun> runs = Runs();
  TextSettings s{_fontSize, _alignment, _wordWrapping, _lineSpacing};
  if (_enableAutoSizing) {
    // Fitting picks the size first; the layout below must then use that size, not _fontSize, or it
    // would disagree with RenderedFontSize.
    renderedSize_ = TextLayout::FitSize(*font, runs, s, rect, _fontSizeMin, _fontSizeMax);
    s.fontSize = renderedSize_;
  }
  layout_ = TextLayout::Layout(*font, runs, s, rect);
  return layout_;
}

const TextLayoutResult& Label::Layout() { return LayoutFor(GetRectTransform().GetRect()); }

float Label::RenderedFontSize() {
  Layout();
  return renderedSize_;
}

Vec2 Label::PreferredSize() {
  Font* font = GetFont();
  if (!font) return {};
  // Measures at _fontSize even when auto-sizing is on, and leaves the cached layout alone.
  const TextSettings s{_fontSize, _alignment, _wordWrapping, _lineSpacing};
  return TextLayout::Measure(*font, Runs(), s, GetRectTransform().GetRect().width);
}

UiTexture Label::MainTexture() const {
  UiTexture t;
  t.kind = UiTextureKind::GlyphAtlas;
  t.font = GetFont();
  return t;
}

bool Label::NeedsRebuild() const {
  const Font* font = GetFont();
  return font && font->AtlasHeight() != atlasHeight_;
}

void Label::Populate(const Rect& rect, UiMesh& mesh) {
  const TextLayoutResult& layout = LayoutFor(rect);
  const Font* font = GetFont();
  if (!font) return;
  // Remembered for NeedsRebuild: the v coordinates below are fractions of this height and go stale
  // when it changes.
  atlasHeight_ = font->AtlasHeight();
  const float aw = float(font->AtlasWidth()), ah = float(font->AtlasHeight());
  // In a 256x128 atlas, a 16x16 glyph at (64, 32) samples from (0.25, 0.375) at its lower left to
  // (0.3125, 0.25) at its upper right.
  auto emit = [&](const PlacedGlyph& g, Vec2 shift, Color color) {
    const Rect box{g.box.x + shift.x, g.box.y + shift.y, g.box.width, g.box.height};
    // Atlas rows run from the top, so the box's lower edge samples the
    // bitmap's last row.
    const Vec2 ll{g.atlasX / aw, (g.atlasY + g.atlasSize.y) / ah};
    const Vec2 ur{(g.atlasX + g.atlasSize.x) / aw, g.atlasY / ah};
    mesh.AddRect(box, ll, ur, color);
  };
  if (_outlineWidth > 0 && _outlineColor.a > 0) {
    const float w = _outlineWidth;
    // These copies enter the mesh before the text's own quads. The diagonal ones shift by w on
    // both axes, so they reach further than the straight ones.
    const Vec2 shifts[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
    Color oc = _outlineColor;
    oc.a *= _color.a;
    for (const Vec2& shift : shifts)
      for (const PlacedGlyph& g : layout.glyphs) emit(g, shift, oc);
  }
  // Markup colours replace the label's colour; its alpha still fades them.
  for (const PlacedGlyph& g : layout.glyphs)
    emit(g, {}, g.tagged ? Color{g.color.r, g.color.g, g.color.b, g.color.a * _color.a} : _color);
}

}  // namespace ml
