/*
 * Checks a content name segment by segment, without touching the file system.
 */
#include "engine/platform/SafeAssetName.h"

namespace ml {

bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  while (!name.empty()) {
    const size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    // "ui/icon" passes, while "a//b" fails on its empty middle segment and "a/../b" on "..".
    if (part.empty() || part == "." || part == "..") return false;
    name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
  }
  return true;
}

}  // namespace ml
