/*
 * Walks an assets folder kind by kind, loads what it finds and gathers the problems into one
 * Diagnostics. Run creates one Assets and one ContentCheck and passes both through all the steps,
 * so later steps see what earlier ones loaded. Each step adds to files_ and reports through check,
 * while scene problems go to assets instead. CheckConfigs and LoadTemplates also record configs,
 * prefabs and scenes in check, which is why the ValidatorRules run after them.
 */
#include "engine/assets/ContentValidator.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SfxPresetFile.h"
#include "engine/assets/ValidatorRules.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Localization.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"

namespace ml {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Files under `dir` with `extension`, as (name without extension, path),
// sorted; `recursive` walks subfolders ("stage/Chip_Gates").
std::vector<std::pair<std::string, fs::path>> FilesIn(const fs::path& dir, std::string_view extension, bool recursive) {
  std::vector<std::pair<std::string, fs::path>> out;
  std::error_code ec;
  // A missing folder gives an empty list, not a fault, so a project may leave out any of the asset
  // folders listed this way.
  if (!fs::is_directory(dir, ec)) return out;
  auto add = [&](const fs::directory_entry& e) {
    if (!e.is_regular_file() || e.path().extension() != extension) return;
    // The name is relative to dir, without extension and with forward slashes on each platform,
    // which is the form the Assets lookups are given.
    fs::path rel = fs::relative(e.path(), dir, ec);
    rel.replace_extension();
    out.emplace_back(rel.generic_string(), e.path());
  };
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) add(e);
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec)) add(e);
  }
  // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// Every "kind:name" string of a configuration file must name an asset.
void CheckAssetStrings(const json& j, const std::string& file, const std::string& field, Assets& assets,
                       ContentCheck& check) {
  // Walks the JSON recursively and builds the field path on the way down:
  // {"waves":[{"enemy":"prefab:X"}]} reports a bad name at "waves[0].enemy". Numbers, booleans and
  // null are passed over.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      CheckAssetStrings(*it, file, field.empty() ? it.key() : field + "." + it.key(), assets, check);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      CheckAssetStrings(j[i], file, field + "[" + std::to_string(i) + "]", assets, check);
  } else if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    const size_t colon = s.find(':');
    // Text without a colon is plain data. Otherwise the first colon splits it, so "sprite:ui/Icon"
    // gives kind "sprite" and name "ui/Icon".
    if (colon == std::string::npos) return;
    const std::string kind = s.substr(0, colon), name = s.substr(colon + 1);
    // The lookups are made for their error text alone. A kind not listed here leaves it empty, so
    // ordinary text such as "Note: hello" passes without a fault.
    std::string error;
    if (kind == "prefab")
      assets.FindPrefab(name, &error);
    else if (kind == "material")
      assets.FindMaterial(name, &error);
    else if (kind == "sprite")
      assets.FindSprite(name, &error);
    else if (kind == "mesh")
      assets.FindMesh(name, &error);
    if (!error.empty()) check.Fault(file, field, error);
  }
}

// Labels fall back to the default font at run time; content should not rely on it.
void CheckLabelFonts(const SceneObject& root, const std::string& file, Assets& assets, ContentCheck& check) {
  // Inactive children are included, so a label that starts hidden is checked too.
  for (const Label* label : root.GetComponentsInChildren<Label>(/*includeInactive=*/true)) {
    const std::string font = FontLibrary::RelativePathOf(label->FontName());
    std::error_code ec;
    if (!fs::is_regular_file(assets.PathOf(font), ec))
      check.Fault(file, "@" + label->GetSceneObject().Name() + "/Label._font",
                  "no font '" + label->FontName() + "' (" + font + ")");
  }
}

}  // namespace

// Later steps depend on earlier ones: the rules need the filled check, and both issue lists are
// read at the very end so that nothing found on the way is lost.
Diagnostics ContentValidator::Run() {
  Diagnostics out;
  // Restarted here so that FilesChecked() covers one run, also when the folder is missing and Run
  // returns early.
  files_ = 0;
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    out.Error(root_.generic_string(), "", "not an assets folder");
    return out;
  }
  Assets assets(root_);
  ContentCheck check(assets);
  CheckConfigs(assets, check);
  for (const auto& [name, path] : FilesIn(root_ / "materials", ".json", true)) {
    ++files_;
    std::string error;
    if (!assets.FindMaterial(name, &error)) check.Fault(assets.RelativeName(path), "", error);
  }
  CheckImages(assets, check);
  CheckFonts(assets, check);
  CheckLocale(assets, check);
  CheckAudio(assets, check);
  LoadTemplates(assets, check);
  ValidatorRules::Run(check);
  out.Append(assets.Issues());
  out.Append(check.Found());
  return out;
}

void ContentValidator::CheckConfigs(Assets& assets, ContentCheck& check) {
  for (const auto& [name, path] : FilesIn(root_ / "config", ".json", false)) {
    ++files_;
    const std::string file = assets.RelativeName(path);
    json j;
    std::string error;
    if (!ReadJsonFile(path, j, error)) {
      check.Fault(file, "", error);
      continue;
    }
    if (!j.is_object()) {
      check.Fault(file, "", "expected an object, got " + std::string(j.type_name()));
      continue;
    }
    // Reached only by files that parsed to an object, so configs_ holds no name of an unreadable
    // file.
    check.configs_.push_back(name);
    CheckAssetStrings(j, file, "", assets, check);
  }
}

// Decoded as the renderer decodes them, so a file that would draw blank fails here.
void ContentValidator::CheckImages(Assets& assets, ContentCheck& check) {
  for (const auto& [name, path] : FilesIn(root_ / "sprites", ".png", true)) {
    ++files_;
    assets.FindSprite(name);
    Texture2D image;
    std::string error;
    if (!Texture2D::Load(path, image, &error)) check.Fault(assets.RelativeName(path), "", error);
  }
}

void ContentValidator::CheckFonts(Assets& assets, ContentCheck& check) {
  for (const auto& [name, path] : FilesIn(root_ / "fonts", ".ttf", false)) {
    ++files_;
    std::string error;
    if (!Font::Load(path, &error)) check.Fault(assets.RelativeName(path), "", error);
  }
}

void ContentValidator::CheckLocale(Assets& assets, ContentCheck& check) {
  std::error_code ec;
  // A project without a locale folder is accepted; one that has the folder must enable at least
  // one language.
  if (!fs::is_directory(root_ / "locale", ec)) return;
  // Counts the language list itself; each enabled language adds one more, so three languages count
  // as four files.
  ++files_;
  Localization locale(root_ / "locale");
  if (locale.EnabledLanguages().empty())
    check.Fault("locale/" + std::string(Localization::LANGUAGES_FILE), "", "no language is enabled");
  for (const std::string& language : locale.EnabledLanguages()) {
    ++files_;
    // Switching to each language in turn makes its table load; the problems are read from locale
    // afterwards, once all have been tried.
    locale.SetCurrentLanguage(language);
  }
  // The first table may have been tried once already, as the game's start does.
  std::set<std::pair<fs::path, std::string>> reported;
  // A repeat is the same file with the same message, so two different problems in one table are
  // both reported.
  for (const Localization::Problem& p : locale.Problems())
    if (reported.insert({p.file, p.message}).second) check.Fault(assets.RelativeName(p.file), "", p.message);
}

void ContentValidator::CheckAudio(Assets& assets, ContentCheck& check) {
  // The presets report into a Diagnostics of their own, and each issue there is then passed on as
  // a fault.
  Diagnostics found;
  files_ += SfxPresetFile::CheckAll(assets, found);
  for (const ContentIssue& issue : found.Issues()) check.Fault(issue.file, issue.field, issue.message);
}

void ContentValidator::LoadTemplates(Assets& assets, ContentCheck& check) {
  for (const auto& [name, path] : FilesIn(root_ / "prefabs", ".json", true)) {
    ++files_;
    Prefab prefab = assets.FindPrefab(name);
    // A prefab without a root is left out of prefabs_, so whatever reads that list gets non-null
    // roots.
    if (SceneObject* root = prefab.Root()) {
      check.prefabs_.push_back({name, assets.RelativeName(path), root});
      CheckLabelFonts(*root, assets.RelativeName(path), assets, check);
    }
  }
  // Scenes are taken from the top folder alone, unlike prefabs, whose names may include
  // subfolders.
  for (const auto& [name, path] : FilesIn(root_ / "scenes", ".json", false)) {
    ++files_;
    SceneFile scene;
    Diagnostics found;
    if (SceneFile::Read(assets, path, scene, found)) {
      // Build adds to the same Diagnostics as Read, so one report covers both stages. The roots
      // are stored in check first and then read back through back() for the font check.
      check.scenes_.push_back({scene.name, scene.file, scene.Build(assets, found, /*asTemplate=*/true)});
      for (SceneObject* root : check.scenes_.back().roots) CheckLabelFonts(*root, scene.file, assets, check);
    }
    // Outside the if, so that the reasons for a failed Read are reported as well.
    assets.Report(found);
  }
}

}  // namespace ml
