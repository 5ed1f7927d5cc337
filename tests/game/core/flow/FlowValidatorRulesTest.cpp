/*
 * Runs ContentValidator over copies of the shipped assets, first intact and then with one fault
 * planted at a time. SetUp makes a pristine copy in the temp folder. Each case then works on a
 * second copy made from that one, breaks it, validates it and looks for the expected messages. The
 * shipped folder itself is only read, and faults of different cases cannot add up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <unistd.h>

#include "engine/assets/ContentValidator.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// Each case breaks one thing in a copy of the shipped content that the game
// would then fail on; the validator must name it.
class ShippedContentFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameContent();
    // The process id keeps test processes that run at the same time out of each other's folders.
    copy_ = fs::temp_directory_path() / ("ml-shipped-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same id has to go, because fs::copy reports an
    // error when a target file already exists.
    fs::remove_all(copy_);
    fs::copy(runtime_.GetAssets().Root(), copy_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(copy_); }

  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  // Cuts the file to half its length, so its beginning is intact and the rest is missing.
  static void Truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }
  static void Noise(const fs::path& file) {
    std::string bytes(fs::file_size(file), '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    // The fixed seed yields the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(11);
    // The first 40 bytes stay as they were, so the file still begins like its format and the
    // damage lies further in. The length does not change either.
    for (size_t i = 40; i < bytes.size(); ++i) bytes[i] = char(random());
    Write(file, bytes);
  }

  Runtime runtime_;
  fs::path copy_;
};

TEST_F(ShippedContentFaultTest, ShippedContentIsClean) {
  // This is the baseline for the cases below: an error here means the content was faulty before a
  // case touched it.
  const Diagnostics d = ContentValidator(copy_).Run();
  EXPECT_FALSE(d.HasErrors()) << d.ToString();
}

TEST_F(ShippedContentFaultTest, EachBreakageIsNamed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> breakIt;
    // Each text listed must be found in the diagnostics. Further messages do not fail the case, as
    // one fault may cause several.
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no launch scene",
       [](const fs::path& d) { fs::remove(d / "scenes/Launch.json"); },
       {"scenes/Launch.json: missing or does not load"}},
      {"locale table not JSON",
       [](const fs::path& d) { Write(d / "locale/French.json", "{\"terms\": "); },
       {"locale/French.json: is not a JSON object"}},
      {"locale term not a text",
       [](const fs::path& d) { Write(d / "locale/German.json", R"({"code": "de", "terms": {"Generic/Level": 3}})"); },
       {"locale/German.json: field terms/Generic/Level is not a text"}},
      {"no language list",
       [](const fs::path& d) { fs::remove(d / "locale/Languages.json"); },
       {"locale/Languages.json: is missing", "locale/Languages.json: missing: the game reads this file at start"}},
      {"truncated image",
       [](const fs::path& d) { Truncate(d / "sprites/ui/header.png"); },
       {"sprites/ui/header.png: cannot load image"}},
      {"noisy image",
       [](const fs::path& d) { Noise(d / "sprites/ui/ribbon.png"); },
       {"sprites/ui/ribbon.png: cannot load image"}},
      {"truncated font",
       [](const fs::path& d) { Truncate(d / "fonts/DejaVuSans.ttf"); },
       {"fonts/DejaVuSans.ttf: not a usable TrueType font"}},
      {"noisy default font",
       [](const fs::path& d) { Noise(d / "fonts/DejaVuSans-Bold.ttf"); },
       {"fonts/DejaVuSans-Bold.ttf: not a usable TrueType font"}},
      {"label names a font that is not there",
       [](const fs::path& d) {
         const fs::path file = d / "prefabs/ui/RiseText.json";
         std::ifstream in(file);
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         in.close();
         const size_t at = text.find("\"type\": \"Label\"");
         // Without this check, a prefab that no longer holds the text would make the insert
         // position meaningless.
         ASSERT_NE(at, std::string::npos);
         // 15 is the length of "type": "Label" with its quotes, colon and space, so the new field
         // lands right behind that value and the JSON stays well formed.
         text.insert(at + 15, ", \"_font\": \"NoSuchFont\"");
         Write(file, text);
       },
       {"prefabs/ui/RiseText.json: @", "no font 'NoSuchFont' (fonts/NoSuchFont.ttf)"}},
      {"prefab inclusion cycle",
       [](const fs::path& d) {
         // Each prefab includes the other, so following CycleA leads to CycleB and back, which is
         // the path the message must spell out.
         Write(d / "prefabs/CycleA.json", R"({"name": "CycleA", "children": [{"prefab": "CycleB"}]})");
         Write(d / "prefabs/CycleB.json", R"({"name": "CycleB", "children": [{"prefab": "CycleA"}]})");
       },
       {"prefabs/CycleA.json: prefab inclusion cycle: CycleA > CycleB > CycleA"}},
      {"audio preset out of range",
       [](const fs::path& d) { Write(d / "audio/coin_pick.json", R"({"wave": "square", "decay": -1})"); },
       {"audio/coin_pick.json: decay: -1 is outside 0 .. 10"}},
      {"sound the game plays left out",
       [](const fs::path& d) { fs::remove(d / "audio/shop_door.json"); },
       {"audio/shop_door.json: warning: missing: the game plays this sound"}},
  };
  for (const Case& c : cases) {
    // The suffix puts the folder beside copy_, not inside it, so the copy does not contain itself.
    const fs::path dir = copy_.string() + "-case";
    fs::remove_all(dir);
    fs::copy(copy_, dir, fs::copy_options::recursive);
    c.breakIt(dir);
    const Diagnostics d = ContentValidator(dir).Run();
    for (const std::string& expected : c.expected)
      EXPECT_TRUE(d.Find(expected)) << c.name << ": missing \"" << expected << "\"\n" << d.ToString();
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace ml
