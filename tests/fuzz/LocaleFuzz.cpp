// The locale folder with the input in each role: as a language's table
// (listed first, so it is read at start) and as the list of languages over
// the shipped tables. Every enabled language is switched to and asked for a
// term it has and one it lacks.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/Localization.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

namespace fs = std::filesystem;

void UseEveryLanguage(const fs::path& dir) {
  ml::Localization locale(dir);
  const auto languages = locale.EnabledLanguages();
  for (const std::string& name : languages) {
    locale.SetCurrentLanguage(name);
    (void)locale.GetTermTranslation("Generic/Level");
    (void)locale.GetTermTranslation("Fuzz/Missing");
  }
}

void Fill(const fs::path& dir) {
  const fs::path shipped = fs::path(MONEYLANE_SOURCE_DIR) / "assets" / "locale";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(shipped))
    fs::create_symlink(entry.path(), dir / entry.path().filename());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ml::fuzz::QuietPlatform(ml::fuzz::ScratchDir() / "data");
  const fs::path dir = ml::fuzz::ScratchDir() / "locale";

  Fill(dir);
  fs::remove(dir / "Languages.json");
  const std::string list = R"({"languages": ["Fuzz", "English"]})";
  ml::fuzz::WriteBytes(dir / "Languages.json", reinterpret_cast<const uint8_t*>(list.data()), list.size());
  ml::fuzz::WriteBytes(dir / "Fuzz.json", data, size);
  UseEveryLanguage(dir);

  fs::remove(dir / "Languages.json");
  ml::fuzz::WriteBytes(dir / "Languages.json", data, size);
  UseEveryLanguage(dir);
  return 0;
}
