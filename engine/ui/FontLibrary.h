#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ml {

class Font;

// Fonts by name, loaded once from <assets>/fonts/<name>.ttf. A font that
// cannot be loaded is reported once (naming the file) and reads as the
// default font, so its text still shows; null only when that fails too.
class FontLibrary {
 public:
  static constexpr const char* DEFAULT_FONT = "DejaVuSans-Bold";

  explicit FontLibrary(std::filesystem::path assetsRoot = {});
  ~FontLibrary();
  void SetAssetsRoot(const std::filesystem::path& root);
  Font* Get(std::string_view name);
  // Adds (or replaces) a font made elsewhere.
  void Add(std::string name, std::shared_ptr<Font> font);
  static std::string RelativePathOf(std::string_view name);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts_;
};

}  // namespace ml
