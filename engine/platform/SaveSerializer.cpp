#include "engine/platform/SaveSerializer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/Platform.h"

namespace ml {
namespace {

void LogError(const std::string& message) {
  if (Platform* p = Platform::CurrentOrNull()) {
    p->Log(LogLevel::Error, message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

void NotifyStorageWritten() {
  if (Platform* p = Platform::CurrentOrNull()) p->OnStorageWritten();
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; failure here does not undo the write.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// ---- SaveSerializer -----------------------------------------------------------

SaveSerializer::SaveSerializer() : SaveSerializer(Platform::Current().DataDir() / std::string(DEFAULT_FILE_NAME)) {}

SaveSerializer::SaveSerializer(std::filesystem::path file) : file_(std::move(file)) {}

bool SaveSerializer::HasKey(std::string_view key) {
  const std::optional<Json> doc = ReadDocument();
  return doc && doc->contains(std::string(key));
}

bool SaveSerializer::DeleteKey(std::string_view key) {
  std::optional<Json> doc = ReadDocument();
  if (!doc) return false;
  if (!doc->contains(std::string(key))) return true;
  doc->erase(std::string(key));
  return WriteDocument(*doc);
}

bool SaveSerializer::DeleteAll() {
  std::error_code ec;
  std::filesystem::remove(file_, ec);
  if (ec) {
    LogError("Could not delete the save file " + file_.string() + ": " + ec.message());
    return false;
  }
  NotifyStorageWritten();
  return true;
}

bool SaveSerializer::SaveObject(std::string_view key, Json object) {
  std::optional<Json> doc = ReadDocument();
  if (!doc) {
    LogError("Save file " + file_.string() + " cannot be read; key \"" + std::string(key) +
             "\" was not written so that the file is not lost");
    return false;
  }
  (*doc)[std::string(key)] = std::move(object);
  return WriteDocument(*doc);
}

bool SaveSerializer::SaveWith(std::string_view key, const Visit& visit) {
  Json object = Json::object();
  SavePropertyVisitor writer(SavePropertyVisitor::Mode::Write, object);
  visit(writer);
  return SaveObject(key, std::move(object));
}

void SaveSerializer::LoadWith(std::string_view key, const Visit& visit) {
  std::optional<Json> object = LoadObject(key);
  if (!object) return;
  SavePropertyVisitor reader(SavePropertyVisitor::Mode::Read, *object);
  visit(reader);
}

std::optional<SaveSerializer::Json> SaveSerializer::LoadObject(std::string_view key) {
  std::optional<Json> doc = ReadDocument();
  if (!doc) return std::nullopt;
  const auto it = doc->find(std::string(key));
  if (it == doc->end()) return std::nullopt;
  if (!it->is_object()) {
    SetAside(true, "key \"" + std::string(key) + "\" does not hold a record");
    return std::nullopt;
  }
  return *it;
}

std::optional<SaveSerializer::Json> SaveSerializer::ReadDocument() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return Json::object();
  std::optional<std::string> text = ReadFile(file_);
  if (!text) {
    LogError("Save file " + file_.string() + " exists but cannot be read");
    return std::nullopt;
  }
  if (JsonNestsDeeperThan(*text)) {
    SetAside(false, "is " + TooDeepMessage());
    return Json::object();
  }
  Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    SetAside(false, "is not a JSON object");
    return Json::object();
  }
  return doc;
}

bool SaveSerializer::WriteDocument(const Json& document) {
  if (!WriteFileAtomically(file_, document.dump(2))) return false;
  NotifyStorageWritten();
  return true;
}

void SaveSerializer::SetAside(bool keepOriginal, std::string_view reason) {
  const std::filesystem::path backup = BackupPath(file_);
  std::error_code ec;
  if (keepOriginal) {
    std::filesystem::copy_file(file_, backup, ec);
  } else {
    std::filesystem::rename(file_, backup, ec);
  }
  if (ec) {
    LogError("Save file " + file_.string() + " " + std::string(reason) + "; could not keep it as " + backup.string() +
             " (" + ec.message() + "); starting from defaults");
    return;
  }
  LogError("Save file " + file_.string() + " " + std::string(reason) + "; kept it as " + backup.string() +
           " and started from defaults");
}

bool SaveSerializer::WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temp = path.string() + ".tmp";
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogError("Could not write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    LogError("Could not write " + temp.string() + ": " + std::strerror(written ? errno : writeErrno));
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    LogError("Could not replace " + path.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

std::filesystem::path SaveSerializer::BackupPath(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path candidate = path.string() + ".bad";
  for (int i = 1; std::filesystem::exists(candidate, ec); ++i) {
    candidate = path.string() + ".bad." + std::to_string(i);
  }
  return candidate;
}

std::optional<std::string> SaveSerializer::ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

}  // namespace ml
