/*
 * Keeps keyed records in one JSON file by reading, changing and rewriting the whole document. Each
 * key operation starts at ReadDocument, which returns the cached document while the file's time
 * and size match the stamp, and parses again otherwise. Changes are made in that cached document,
 * and WriteDocument then dumps it through WriteFileAtomically and takes a new stamp. Records pass
 * through SavePropertyVisitor, into a fresh object on saving and out of a copy on loading. Content
 * that cannot be used goes through SetAside, which keeps the file under a free backup name.
 */
#include "engine/platform/SaveSerializer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/Platform.h"

namespace ml {
namespace {

// Works with no platform set too: the message then goes to stderr.
void LogError(const std::string& message) {
  if (Platform* p = Platform::CurrentOrNull()) {
    p->Log(LogLevel::Error, message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

void ReportFailure(const std::string& message) {
  if (Platform* p = Platform::CurrentOrNull()) {
    p->ReportStorageFailure(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

// Gives an errno value that the next write must fail with, or 0 for a normal write; without a
// platform it is 0.
int InjectedFault() {
  const Platform* p = Platform::CurrentOrNull();
  return p ? p->InjectedStorageFault() : 0;
}

void NotifyStorageWritten() {
  if (Platform* p = Platform::CurrentOrNull()) p->OnStorageWritten();
}

// A file in a scratch data folder goes with the process, so a crash cannot
// leave it for anyone to read: syncing it would only wait for the disk.
bool NeedsSync(const std::filesystem::path& path) {
  const Platform* p = Platform::CurrentOrNull();
  if (!p || !p->DataDirIsScratch()) return true;
  // With data folder /tmp/x, the path /tmp/x/save.json becomes "save.json" and needs no sync,
  // while /home/a/save.json starts with ".." and does. An empty result means the two paths cannot
  // be related, which counts as outside.
  const std::filesystem::path inside = path.lexically_relative(p->DataDir());
  return inside.empty() || *inside.begin() == "..";
}

// One write call may take only part of the bytes, so the loop goes on from where it stopped. On
// false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0) {
      // A signal interrupted the call before any byte was written, so the same range is tried
      // again.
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

// The destructor and the moves are defined here because the header only forward-declares Json, and
// unique_ptr needs the complete type to delete it.
SaveSerializer::~SaveSerializer() = default;
SaveSerializer::SaveSerializer(SaveSerializer&&) noexcept = default;
SaveSerializer& SaveSerializer::operator=(SaveSerializer&&) noexcept = default;

// Also false when the file exists but cannot be read.
bool SaveSerializer::HasKey(std::string_view key) {
  const Json* doc = ReadDocument();
  return doc && doc->contains(std::string(key));
}

bool SaveSerializer::DeleteKey(std::string_view key) {
  Json* doc = ReadDocument();
  if (!doc) return false;
  // A key that is already absent counts as deleted, and the file is not rewritten.
  if (!doc->contains(std::string(key))) return true;
  doc->erase(std::string(key));
  return WriteDocument();
}

bool SaveSerializer::DeleteAll() {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so deleting an empty store succeeds.
  std::filesystem::remove(file_, ec);
  document_.reset();
  if (ec) {
    ReportFailure("Could not delete the save file " + file_.string() + ": " + ec.message());
    return false;
  }
  NotifyStorageWritten();
  return true;
}

bool SaveSerializer::DropUnknownKeys(std::initializer_list<std::string_view> known) {
  const std::optional<Stamp> stamp = CurrentStamp();
  // A file of exactly 1048576 bytes is still left alone; only a larger one is searched.
  if (!stamp || stamp->size <= MAX_UNKNOWN_KEYS_FILE_BYTES) return false;
  Json* doc = ReadDocument();
  if (!doc) return false;
  // The names are gathered first because erasing inside the loop would invalidate its iterators.
  std::vector<std::string> unknown;
  for (const auto& item : doc->items())
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) unknown.push_back(item.key());
  if (unknown.empty()) return false;
  SetAside(true,
           "is " + std::to_string(stamp->size) + " bytes, with " + std::to_string(unknown.size()) +
               " keys the game does not use",
           "dropped those keys");
  // Only the cached document changes. The file and its stamp stay as they are, so ReadDocument
  // keeps returning this trimmed document and the next successful write stores it.
  for (const std::string& key : unknown) doc->erase(key);
  return true;
}

// Replaces the whole value under the key, so properties of the old record that the new object
// lacks are gone.
bool SaveSerializer::SaveObject(std::string_view key, Json object) {
  Json* doc = ReadDocument();
  if (!doc) {
    ReportFailure("Save file " + file_.string() + " cannot be read; key \"" + std::string(key) +
                  "\" was not written so that the file is not lost");
    return false;
  }
  (*doc)[std::string(key)] = std::move(object);
  return WriteDocument();
}

bool SaveSerializer::SaveWith(std::string_view key, const Visit& visit) {
  Json object = Json::object();
  SavePropertyVisitor writer(SavePropertyVisitor::Mode::Write, object);
  visit(writer);
  return SaveObject(key, std::move(object));
}

void SaveSerializer::LoadWith(std::string_view key, const Visit& visit) {
  // This is a copy, so the reader never works on the cached document.
  std::optional<Json> object = LoadObject(key);
  if (!object) return;
  std::vector<std::string> unusable;
  SavePropertyVisitor reader(SavePropertyVisitor::Mode::Read, *object, &unusable);
  visit(reader);
  if (unusable.empty()) return;
  std::string names;
  for (const std::string& name : unusable) names += (names.empty() ? "" : ", ") + name;
  // The next write replaces these values: the copy is all that keeps them.
  SetAside(true, "key \"" + std::string(key) + "\" holds values the game cannot use (" + names + ")",
           "loaded their defaults");
}

std::optional<SaveSerializer::Json> SaveSerializer::LoadObject(std::string_view key) {
  const Json* doc = ReadDocument();
  if (!doc) return std::nullopt;
  const auto it = doc->find(std::string(key));
  if (it == doc->end()) return std::nullopt;
  if (!it->is_object()) {
    // The file is copied, not moved, since its other keys are still in use.
    SetAside(true, "key \"" + std::string(key) + "\" does not hold a record");
    return std::nullopt;
  }
  return *it;
}

// Gives nullopt when either the time or the size cannot be read, which makes ReadDocument parse
// the file again.
std::optional<SaveSerializer::Stamp> SaveSerializer::CurrentStamp() const {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(file_, ec);
  if (ec) return std::nullopt;
  const uintmax_t size = std::filesystem::file_size(file_, ec);
  if (ec) return std::nullopt;
  return Stamp{time, size};
}

// A missing file gives an empty object, so the first save can create it. A file that cannot be
// read gives null instead, and callers must then not write.
SaveSerializer::Json* SaveSerializer::ReadDocument() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    document_ = std::make_unique<Json>(Json::object());
    documentStamp_.reset();
    return document_.get();
  }
  const std::optional<Stamp> stamp = CurrentStamp();
  // Both the document and a matching stamp are needed. After a failed write or DeleteAll the
  // document is null, so an old stamp alone cannot match.
  if (document_ && stamp && stamp == documentStamp_) return document_.get();
  document_.reset();
  std::optional<std::string> text = ReadFile(file_);
  if (!text) {
    LogError("Save file " + file_.string() + " exists but cannot be read");
    return nullptr;
  }
  Json doc = Json::object();
  // The depth is checked on the raw text, so text that nests too deeply never reaches the parser.
  if (JsonNestsDeeperThan(*text)) {
    SetAside(false, "is " + TooDeepMessage());
  } else {
    doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value. Valid JSON such as [1,
    // 2] is turned down as well, because keys need an object at the top.
    if (doc.is_discarded() || !doc.is_object()) {
      SetAside(false, "is not a JSON object");
      doc = Json::object();
    }
  }
  document_ = std::make_unique<Json>(std::move(doc));
  // Taken again because SetAside may have moved the file away, in which case there is no stamp to
  // keep.
  documentStamp_ = CurrentStamp();
  return document_.get();
}

// Call only after ReadDocument has returned non-null, as document_ is used unchecked.
bool SaveSerializer::WriteDocument() {
  if (!WriteFileAtomically(file_, document_->dump(2))) {
    // The parsed file no longer matches storage: read it again next time.
    document_.reset();
    return false;
  }
  documentStamp_ = CurrentStamp();
  NotifyStorageWritten();
  return true;
}

// With keepOriginal the file is copied and stays in use; without it the file is renamed, which
// frees its name for a new one. The result only reaches the log, so callers carry on either way.
void SaveSerializer::SetAside(bool keepOriginal, std::string_view reason, std::string_view outcome) {
  const std::filesystem::path backup = BackupPath(file_);
  std::error_code ec;
  if (keepOriginal) {
    std::filesystem::copy_file(file_, backup, ec);
  } else {
    std::filesystem::rename(file_, backup, ec);
  }
  if (ec) {
    LogError("Save file " + file_.string() + " " + std::string(reason) + "; could not keep it as " + backup.string() +
             " (" + ec.message() + "); " + std::string(outcome));
    return;
  }
  LogError("Save file " + file_.string() + " " + std::string(reason) + "; kept it as " + backup.string() + " and " +
           std::string(outcome));
}

bool SaveSerializer::WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  // The temporary file lies in the same folder because a rename can only replace a file within one
  // file system.
  const std::filesystem::path temp = path.string() + ".tmp";
  std::error_code ec;
  // An error here is not checked, as the open below then fails and reports it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const int fault = InjectedFault();
  const int fd = fault ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Setting errno lets an injected fault take the same reporting path as a real failed open.
  if (fault) errno = fault;
  if (fd < 0) {
    ReportFailure("Could not write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool sync = NeedsSync(path);
  const bool written = WriteAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
  // Saved at once because close may change errno before the message is built.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  // A failed close can be the first sign of a write error, so it also stops the rename and the old
  // file stays.
  if (!written || !closed) {
    ReportFailure("Could not write " + temp.string() + ": " + std::strerror(written ? errno : writeErrno));
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    ReportFailure("Could not replace " + path.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (sync) SyncFolder(path.parent_path());
  return true;
}

std::filesystem::path SaveSerializer::BackupPath(const std::filesystem::path& path) {
  std::error_code ec;
  // For save.json the names tried are save.json.bad, save.json.bad.1, save.json.bad.2 and so on,
  // until one is free.
  std::filesystem::path candidate = path.string() + ".bad";
  for (int i = 1; std::filesystem::exists(candidate, ec); ++i) {
    candidate = path.string() + ".bad." + std::to_string(i);
  }
  return candidate;
}

std::optional<std::string> SaveSerializer::ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Refuses folders, pipes and devices before opening; a missing path fails here too.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  // An empty file yields an empty string rather than nullopt, and ReadDocument then sets it aside
  // as not being JSON.
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

}  // namespace ml
