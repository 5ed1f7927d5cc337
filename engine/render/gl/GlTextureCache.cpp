/*
 * Turns image files and font atlases into GL textures on first request and hands out their ids
 * from two maps. Asset decodes a file once and remembers the outcome, good or bad; Atlas compares
 * its copy with the font on each call and replaces it when they differ. Both upload through
 * MakeTexture, which leaves the new texture bound. The cache owns the ids and deletes them in its
 * destructor, so the GL context must still be current then.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace ml {
namespace {

// The UI toolkit measures its images under the platform's folder; drawing
// reads them from the same place.
std::filesystem::path AssetRoot() {
  // The platform's folder wins, then the asset store's root, then a relative folder when neither
  // exists.
  if (const Platform* p = Platform::CurrentOrNull()) return p->AssetDir();
  if (const Assets* a = Assets::CurrentOrNull()) return a->Root();
  return "assets";
}

void LogError(const std::string& text) {
  if (Platform* p = Platform::CurrentOrNull()) p->Log(LogLevel::Error, text);
}

}  // namespace

GlTextureCache::GlTextureCache(const GlApi& gl) : gl_(gl) {
  const uint8_t white[4] = {255, 255, 255, 255};
  const uint8_t clear[4] = {0, 0, 0, 0};
  white_ = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, white, GL_REPEAT);
  clear_ = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, clear, GL_REPEAT);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [path, image] : images_)
    if (image.id) gl_.DeleteTextures(1, &image.id);
  for (auto& [font, atlas] : atlases_) gl_.DeleteTextures(1, &atlas.id);
  gl_.DeleteTextures(1, &white_);
  gl_.DeleteTextures(1, &clear_);
}

GLuint GlTextureCache::MakeTexture(int width, int height, GLint internalFormat, GLenum format, const void* pixels,
                                   GLint wrap) {
  GLuint id = 0;
  gl_.GenTextures(1, &id);
  gl_.BindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel atlas 5 wide
  // would be read at 8 bytes a row and come out skewed.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  // No mipmaps are uploaded, and GL's default minifying filter needs them; left at that default
  // the texture would be incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

GLuint GlTextureCache::Asset(const std::string& path, bool repeat) {
  if (auto it = images_.find(path); it != images_.end()) return it->second.id;
  // The entry is made before anything can fail, so a bad path stays cached with id 0: later calls
  // return at the lookup without reading the disk or logging again.
  Image& image = images_[path];
  // Content names come from files; one that climbs out of the assets
  // folder is refused rather than read.
  if (!IsSafeAssetName(path)) {
    LogError("texture asset '" + path + "' is not a path inside the assets folder; drawn untextured");
    return 0;
  }
  Texture2D decoded;
  std::string error;
  if (!Texture2D::Load(AssetRoot() / path, decoded, &error)) {
    LogError("texture asset '" + path + "' could not be loaded; drawn untextured: " + error);
    return 0;
  }
  image.id = MakeTexture(decoded.Width(), decoded.Height(), GL_RGBA8, GL_RGBA, decoded.Pixels().data(),
                         repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return image.id;
}

GLuint GlTextureCache::Atlas(const Font& font) {
  AtlasCopy& a = atlases_[&font];
  // The name guards against a new font taking a freed font's address.
  const bool stale = !a.id || a.revision != font.AtlasRevision() || a.name != font.Name() ||
                     a.width != font.AtlasWidth() || a.height != font.AtlasHeight();
  if (!stale) return a.id;
  // A replaced atlas gets a freshly made texture, so callers should ask for the id at each draw
  // rather than keep it.
  if (a.id) gl_.DeleteTextures(1, &a.id);
  a.id = MakeTexture(font.AtlasWidth(), font.AtlasHeight(), GL_R8, GL_RED, font.AtlasPixels().data(), GL_CLAMP_TO_EDGE);
  a.name = font.Name();
  a.revision = font.AtlasRevision();
  a.width = font.AtlasWidth();
  a.height = font.AtlasHeight();
  return a.id;
}

}  // namespace ml
