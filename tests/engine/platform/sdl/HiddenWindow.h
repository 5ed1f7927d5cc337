#pragma once
#include <filesystem>
#include <memory>

#include "engine/platform/sdl/SdlPlatform.h"

namespace ml::test {

// A hidden window of the given size without vsync, its data in a folder of
// the system's temp folder. Callers skip when it did not open (no display
// or no GL): `IsOpen()` and `Error()` say so.
inline std::unique_ptr<SdlPlatform> OpenHiddenWindow(int width, int height, const char* dataFolder) {
  SdlPlatform::Options o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  o.dataDir = std::filesystem::temp_directory_path() / dataFolder;
  return std::make_unique<SdlPlatform>(o);
}

}  // namespace ml::test
