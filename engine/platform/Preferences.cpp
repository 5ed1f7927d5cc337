/*
 * Holds preferences as one JSON object in memory, read once at construction and written back by
 * Save. Setters and DeleteKey only change memory and mark it dirty, so a change is lost unless
 * Save follows. Getters go through Find and check the stored type, falling back to the caller's
 * default. DeleteAll is the exception that touches the disk at once.
 */
#include "engine/platform/Preferences.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveSerializer.h"

namespace ml {
namespace {

void LogError(const std::string& message) {
  if (Platform* p = Platform::CurrentOrNull()) {
    p->Log(LogLevel::Error, message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file)), values_(std::make_unique<Json>(Json::object())) {
  Load();
}

// Defined here and not in the header, because deleting the Json behind the unique_ptr needs its
// complete type.
Preferences::~Preferences() = default;
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;

Preferences& Preferences::Current() {
  static std::unique_ptr<Preferences> current;
  const std::filesystem::path file = Platform::Current().DataDir() / std::string(DEFAULT_FILE_NAME);
  // Replacing the store invalidates references returned earlier and drops changes that were not
  // saved.
  if (!current || current->file_ != file) current = std::make_unique<Preferences>(file);
  return *current;
}

void Preferences::Load() {
  std::error_code ec;
  // No file is the normal first start: the store stays empty and nothing is logged.
  if (!std::filesystem::exists(file_, ec)) return;
  const std::optional<std::string> text = SaveSerializer::ReadFile(file_);
  const bool tooDeep = text && JsonNestsDeeperThan(*text);
  // Text that is unread or too deep becomes a null value, which fails the is_object test below and
  // takes the same path as bad JSON.
  Json parsed = text && !tooDeep ? Json::parse(*text, nullptr, false) : Json(nullptr);
  if (text && !parsed.is_discarded() && parsed.is_object()) {
    *values_ = std::move(parsed);
    return;
  }
  const std::filesystem::path backup = SaveSerializer::BackupPath(file_);
  // Moved aside so that the next Save, which writes to file_, does not replace the old contents.
  std::filesystem::rename(file_, backup, ec);
  LogError("Preferences file " + file_.string() + (tooDeep ? " is " + TooDeepMessage() : " is not a JSON object") +
           "; " + (ec ? "could not move it aside (" + ec.message() + ")" : "kept it as " + backup.string()) +
           " and started empty");
}

// The pointer leads into values_, so it must not be kept across a Set, a delete or a move of the
// store.
const Preferences::Json* Preferences::Find(std::string_view key) const {
  const auto it = values_->find(std::string(key));
  return it == values_->end() ? nullptr : &*it;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const Json* v = Find(key);
  if (!v || !v->is_number_integer()) return defaultValue;
  const auto n = v->get<int64_t>();
  // A stored 3000000000 does not fit an int and reads as the default, not as a wrapped number.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(n);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const Json* v = Find(key);
  // Only a JSON float is accepted, so a value stored by SetInt reads as the default here.
  return v && v->is_number_float() ? v->get<float>() : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const Json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::Set(std::string_view key, Json value) {
  (*values_)[std::string(key)] = std::move(value);
  dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

// Stored as a double so that whole numbers still read back as floats.
void Preferences::SetFloat(std::string_view key, float value) { Set(key, static_cast<double>(value)); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
  // Deleting an absent key leaves the store as it was, so it causes no write.
  if (values_->erase(std::string(key)) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
  *values_ = Json::object();
  // An empty store with no file has nothing to write, so a Save right after returns true at once.
  dirty_ = false;
  std::error_code ec;
  std::filesystem::remove(file_, ec);
  if (ec) LogError("Could not delete the preferences file " + file_.string() + ": " + ec.message());
  if (Platform* p = Platform::CurrentOrNull()) p->OnStorageWritten();
}

bool Preferences::Save() {
  if (!dirty_) return true;
  // On failure dirty_ stays set, so a later Save tries again.
  if (!SaveSerializer::WriteFileAtomically(file_, values_->dump(2))) return false;
  dirty_ = false;
  if (Platform* p = Platform::CurrentOrNull()) p->OnStorageWritten();
  return true;
}

}  // namespace ml
