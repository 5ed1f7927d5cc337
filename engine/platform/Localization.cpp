/*
 * Loads the list of languages and then one table of terms at a time from a locale folder, and
 * answers term lookups from that table. File reads go through ReadTable, which records a fault in
 * problems_ and hands back a discarded value, so callers test for that and nothing throws on bad
 * JSON. A switch of language fills local variables first and replaces the current table only once
 * the new one has loaded.
 */
#include "engine/platform/Localization.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SafeAssetName.h"
#include "engine/platform/SaveSerializer.h"

namespace ml {
namespace {

// Falls back to stderr, so messages are still seen when no platform is current.
void Log(LogLevel level, const std::string& message) {
  if (Platform* p = Platform::CurrentOrNull()) {
    p->Log(level, message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

// The parsed file, or a discarded value and what is wrong with it.
nlohmann::json ReadJson(const std::filesystem::path& path, std::string& problem) {
  // An empty optional is reported as a missing file.
  const std::optional<std::string> text = SaveSerializer::ReadFile(path);
  if (!text) {
    problem = "is missing";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // The depth is checked before parsing, since a deeply nested value is costly to the stack once
  // it is built.
  if (JsonNestsDeeperThan(*text)) {
    problem = "is " + TooDeepMessage();
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  // A root such as [1, 2] is valid JSON but is refused too: both the list and the tables are
  // looked up by key.
  if (j.is_discarded() || !j.is_object()) {
    problem = "is not a JSON object";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  return j;
}

}  // namespace

void Localization::Report(const std::filesystem::path& file, const std::string& problem) const {
  Log(LogLevel::Error, "Localization: asset " + file.string() + " " + problem);
  // problems_ is mutable, so the const readers can record what they meet.
  problems_.push_back({file, problem});
}

nlohmann::json Localization::ReadTable(const std::filesystem::path& path) const {
  std::string problem;
  nlohmann::json j = ReadJson(path, problem);
  if (j.is_discarded()) Report(path, problem);
  return j;
}

// Tries the listed languages in order until one loads, so a broken first table falls through to
// the second. If none loads, current_ stays empty and lookups return the terms themselves.
Localization::Localization(std::filesystem::path localeDir) : dir_(std::move(localeDir)) {
  LoadLanguageList();
  for (const std::string& name : languages_) {
    if (SetCurrentLanguage(name)) break;
  }
}

Localization& Localization::Current() {
  static std::unique_ptr<Localization> current;
  const std::filesystem::path dir = Platform::Current().AssetDir() / "locale";
  // A changed folder destroys the old service, along with its LanguageChanged event and any
  // reference returned earlier. Callers must not keep the reference across such a change.
  if (!current || current->dir_ != dir) current = std::make_unique<Localization>(dir);
  return *current;
}

void Localization::LoadLanguageList() {
  const std::filesystem::path path = dir_ / std::string(LANGUAGES_FILE);
  const nlohmann::json j = ReadTable(path);
  if (j.is_discarded()) return;
  const auto list = j.find("languages");
  // Leaves languages_ empty, so SetCurrentLanguage then refuses every name.
  if (list == j.end() || !list->is_array()) {
    Report(path, "has no \"languages\" list");
    return;
  }
  for (const auto& name : *list) {
    // The is_string test must come first, because get_ref throws on a value of another type.
    if (name.is_string() && !IsSafeAssetName(name.get_ref<const std::string&>())) {
      Report(path, "lists " + name.dump() + ", which is not a valid language name");
    } else if (name.is_string() && !IsLanguageEnabled(name.get<std::string>())) {
      // The test runs against the names accepted so far: in ["English", "English"] the second
      // entry is reported and the list keeps one.
      languages_.push_back(name.get<std::string>());
    } else {
      Report(path, "lists a bad or repeated language " + name.dump());
    }
  }
}

bool Localization::IsLanguageEnabled(std::string_view name) const {
  return std::find(languages_.begin(), languages_.end(), name) != languages_.end();
}

// Returns false only when the file or its "terms" object is unusable. A single term that is not a
// text is reported and left out, and the rest of the table still loads.
bool Localization::LoadTable(std::string_view name, std::map<std::string, std::string>& terms,
                             std::string& code) const {
  const std::filesystem::path path = dir_ / (std::string(name) + ".json");
  const nlohmann::json j = ReadTable(path);
  if (j.is_discarded()) return false;
  const auto table = j.find("terms");
  if (table == j.end() || !table->is_object()) {
    Report(path, "has no \"terms\" object");
    return false;
  }
  for (const auto& [term, text] : table->items()) {
    if (text.is_string()) {
      terms[term] = text.get<std::string>();
    } else {
      Report(path, "field terms/" + term + " is not a text");
    }
  }
  const auto c = j.find("code");
  // The code is optional: a missing one, or one that is not a string, becomes empty without a
  // report.
  code = c != j.end() && c->is_string() ? c->get<std::string>() : std::string();
  return true;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
  // The name becomes a file name: one that would leave the locale folder is
  // never enabled, whatever lists it.
  if (!IsSafeAssetName(name) || !IsLanguageEnabled(name)) {
    Log(LogLevel::Warning, "Localization: language \"" + std::string(name) + "\" is not enabled");
    return false;
  }
  // Choosing the current language again succeeds without rereading its file or raising
  // LanguageChanged.
  if (name == current_) return true;
  std::map<std::string, std::string> terms;
  std::string code;
  // Loads into locals, so a failure here leaves the current language, code and terms as they were.
  if (!LoadTable(name, terms, code)) return false;
  current_ = std::string(name);
  code_ = std::move(code);
  terms_ = std::move(terms);
  // The new table may lack other terms, so each gets its one warning again.
  reportedMissing_.clear();
  // Raised last, so that handlers asking for texts already get the new language.
  LanguageChanged.Invoke();
  return true;
}

std::string Localization::GetTermTranslation(std::string_view term) {
  const auto it = terms_.find(std::string(term));
  if (it != terms_.end()) return it->second;
  // insert reports true only for a term not yet in the set, which limits the warning to the first
  // lookup.
  if (reportedMissing_.insert(std::string(term)).second) {
    Log(LogLevel::Warning, "Localization: term \"" + std::string(term) + "\" has no " +
                               (current_.empty() ? std::string("table") : current_ + " text"));
  }
  return std::string(term);
}

}  // namespace ml
