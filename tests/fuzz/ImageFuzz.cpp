// An image file decoded as sprites are: either refused with a reason, or a
// picture within the size limit whose pixels fill exactly its size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ml::Texture2D texture;
  std::string error;
  if (!ml::Texture2D::Decode(std::vector<unsigned char>(data, data + size), texture, &error)) {
    ml::fuzz::Require(!error.empty(), "a refused image says why");
    return 0;
  }
  const int w = texture.Width(), h = texture.Height();
  ml::fuzz::Require(w > 0 && h > 0 && w <= ml::Texture2D::MAX_IMAGE_SIDE && h <= ml::Texture2D::MAX_IMAGE_SIDE,
                    "a decoded image is within the size limit");
  ml::fuzz::Require(texture.Pixels().size() == size_t(w) * size_t(h) * 4, "the pixels fill the image");
  return 0;
}
