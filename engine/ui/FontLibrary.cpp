/*
 * Loads fonts on first request and keeps them by name in a map of shared pointers; Get hands out
 * raw pointers, so a root change or a replacing Add can leave them dangling unless someone else
 * shares the font.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Font.h"

namespace ml {

FontLibrary::FontLibrary(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}
FontLibrary::~FontLibrary() = default;

void FontLibrary::SetAssetsRoot(const std::filesystem::path& root) {
  // Same text first: path == compares element by element, and this runs each frame.
  if (root.native() == root_.native() || root == root_) return;
  root_ = root;
  fonts_.clear();
}

std::string FontLibrary::RelativePathOf(std::string_view name) { return "fonts/" + std::string(name) + ".ttf"; }

Font* FontLibrary::Get(std::string_view name) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
  const std::string relative = RelativePathOf(name);
  std::string error;
  std::shared_ptr<Font> font = Font::Load(root_ / relative, &error);
  if (!font) {
    const bool fallback = name != DEFAULT_FONT;
    const std::string message = "UI: font asset '" + relative + "' could not be loaded: " + error +
                                (fallback ? std::string("; using ") + DEFAULT_FONT : std::string());
    if (Platform* p = Platform::CurrentOrNull()) p->Log(LogLevel::Error, message);
    // The nested call has fallback false, so it goes no deeper; sharing its entry gives both names
    // one atlas.
    if (fallback && Get(DEFAULT_FONT)) font = fonts_.find(std::string_view(DEFAULT_FONT))->second;
  }
  Font* raw = font.get();
  // A null result is stored too, so a failed load is neither retried nor logged again on the next
  // request.
  fonts_.emplace(std::string(name), std::move(font));
  return raw;
}

void FontLibrary::Add(std::string name, std::shared_ptr<Font> font) { fonts_[std::move(name)] = std::move(font); }

}  // namespace ml
