#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace ml {

class Font;

// Text in a rectangle: font by name (a TrueType file under assets/fonts/),
// size, alignment, colour, <color=…> rich text, an optional outline, and
// auto-sizing between a minimum and a maximum size so that a number never
// runs out of its box. Labels take no pointer hits unless told to.
class Label : public Graphic {
 public:
  static constexpr const char* DEFAULT_FONT = FontLibrary::DEFAULT_FONT;

  Label() : Graphic(false) {}

  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  const std::string& FontName() const { return _font; }
  void SetFontName(std::string name);
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  bool AutoSizing() const { return _enableAutoSizing; }
  void SetAutoSizing(bool on);
  float FontSizeMin() const { return _fontSizeMin; }
  float FontSizeMax() const { return _fontSizeMax; }
  void SetFontSizeRange(float min, float max);
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment a);
  bool RichTextEnabled() const { return _richText; }
  void SetRichTextEnabled(bool on);
  bool WordWrapping() const { return _wordWrapping; }
  void SetWordWrapping(bool on);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float s);
  Color OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(Color c);
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float w);

  // The coloured runs of the text (markup parsed when rich text is on).
  std::vector<TextRun> Runs() const;
  // The font, loaded through the UI system (null when it cannot be).
  Font* GetFont() const;
  // Size used for drawing: the auto-size result, or FontSize().
  float RenderedFontSize();
  // The laid-out text for the current rectangle.
  const TextLayoutResult& Layout();
  // Size the text wants at FontSize() (width unbounded unless wrapping in
  // the current width).
  Vec2 PreferredSize();

  UiTexture MainTexture() const override;
  void Fields(FieldVisitor& f) override;

 protected:
  void Populate(const Rect& rect, UiMesh& mesh) override;
  bool NeedsRebuild() const override;

 private:
  void Changed();
  const TextLayoutResult& LayoutFor(const Rect& rect);

  std::string _text;
  std::string _font = DEFAULT_FONT;
  float _fontSize = 36.f;
  bool _enableAutoSizing = false;
  float _fontSizeMin = 18.f;
  float _fontSizeMax = 72.f;
  TextAlignment _alignment = TextAlignment::MiddleCenter;
  bool _richText = true;
  bool _wordWrapping = false;
  float _lineSpacing = 1.f;
  Color _outlineColor = Color::Black();
  float _outlineWidth = 0.f;

  TextLayoutResult layout_;
  Rect layoutRect_;
  float renderedSize_ = 0;
  bool layoutValid_ = false;
  int atlasHeight_ = 0;
};

}  // namespace ml
