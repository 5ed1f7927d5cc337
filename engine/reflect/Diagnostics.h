#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ml {

// One content problem, reported as "file: field: message".
struct ContentIssue {
  enum class Severity { Warning, Error };
  Severity severity = Severity::Error;
  std::string file;
  std::string field;  // object path / component / field, "" for the whole file
  std::string message;

  std::string ToString() const;
};

// Collects the problems found while loading content.
class Diagnostics {
 public:
  void Warn(std::string file, std::string field, std::string message);
  void Error(std::string file, std::string field, std::string message);
  void Add(ContentIssue issue) { issues_.push_back(std::move(issue)); }
  void Append(const Diagnostics& other);

  const std::vector<ContentIssue>& Issues() const { return issues_; }
  bool HasErrors() const;
  size_t ErrorCount() const;
  bool Empty() const { return issues_.empty(); }
  void Clear() { issues_.clear(); }
  // First issue whose text contains `needle` (tests and tools), or null.
  const ContentIssue* Find(std::string_view needle) const;
  // Every issue, one per line.
  std::string ToString() const;

 private:
  std::vector<ContentIssue> issues_;
};

}  // namespace ml
