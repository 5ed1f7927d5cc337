#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace ml {

// Translated texts by term. The locale folder holds "Languages.json" (the
// enabled languages, in order: {"languages": ["English", ...]}) and one table
// per language, "<Language>.json": {"code": "en", "terms": {"Generic/Level": "Level"}}.
// The first enabled language is current at start.
class Localization {
 public:
  static constexpr std::string_view LANGUAGES_FILE = "Languages.json";

  explicit Localization(std::filesystem::path localeDir);

  // The service for the current platform's asset folder (assets/locale);
  // made again when that folder changes.
  static Localization& Current();

  const std::string& CurrentLanguage() const { return current_; }
  // ISO code of the current language ("en"), empty if the table gives none.
  const std::string& CurrentLanguageCode() const { return code_; }
  // Switches to an enabled language by name; an unknown name or an
  // unreadable table keeps the current language and logs why.
  bool SetCurrentLanguage(std::string_view name);
  const std::vector<std::string>& EnabledLanguages() const { return languages_; }
  bool IsLanguageEnabled(std::string_view name) const;

  // The current language's text for `term`; a term the table lacks comes
  // back as itself, and is logged once per language.
  std::string GetTermTranslation(std::string_view term);
  bool HasTerm(std::string_view term) const { return terms_.count(std::string(term)) > 0; }

  // Raised after the current language changed, so that texts refresh.
  Event<> LanguageChanged;

  const std::filesystem::path& LocaleDir() const { return dir_; }
  // Every fault met reading the list and the tables so far, each also
  // logged as an error (the validator reports them).
  struct Problem {
    std::filesystem::path file;
    std::string message;
  };
  const std::vector<Problem>& Problems() const { return problems_; }

 private:
  void Report(const std::filesystem::path& file, const std::string& problem) const;
  nlohmann::json ReadTable(const std::filesystem::path& path) const;
  void LoadLanguageList();
  bool LoadTable(std::string_view name, std::map<std::string, std::string>& terms, std::string& code) const;

  std::filesystem::path dir_;
  std::vector<std::string> languages_;
  std::string current_;
  std::string code_;
  std::map<std::string, std::string> terms_;
  std::set<std::string> reportedMissing_;
  mutable std::vector<Problem> problems_;
};

}  // namespace ml
