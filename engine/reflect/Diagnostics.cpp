/*
 * Gathers content problems in the order they were reported and turns them into text. Warnings and
 * errors share one list, so the error queries count through it by severity, and both the search
 * and the full listing build on the text of the single issue.
 */
#include "engine/reflect/Diagnostics.h"

#include <algorithm>

namespace ml {

std::string ContentIssue::ToString() const {
  std::string s = file;
  s += ": ";
  // A whole-file issue has no field and reads "file: message"; only a warning carries a severity
  // marker.
  if (!field.empty()) {
    s += field;
    s += ": ";
  }
  if (severity == Severity::Warning) s += "warning: ";
  s += message;
  return s;
}

void Diagnostics::Warn(std::string file, std::string field, std::string message) {
  issues_.push_back({ContentIssue::Severity::Warning, std::move(file), std::move(field), std::move(message)});
}

void Diagnostics::Error(std::string file, std::string field, std::string message) {
  issues_.push_back({ContentIssue::Severity::Error, std::move(file), std::move(field), std::move(message)});
}

void Diagnostics::Append(const Diagnostics& other) {
  issues_.insert(issues_.end(), other.issues_.begin(), other.issues_.end());
}

bool Diagnostics::HasErrors() const { return ErrorCount() > 0; }

size_t Diagnostics::ErrorCount() const {
  return static_cast<size_t>(std::count_if(issues_.begin(), issues_.end(), [](const ContentIssue& i) {
    return i.severity == ContentIssue::Severity::Error;
  }));
}

// Searches the formatted text, so a needle may span file, field and message; the pointer is into
// issues_ and lasts until that list changes.
const ContentIssue* Diagnostics::Find(std::string_view needle) const {
  for (const ContentIssue& i : issues_)
    if (i.ToString().find(needle) != std::string::npos) return &i;
  return nullptr;
}

std::string Diagnostics::ToString() const {
  std::string s;
  for (const ContentIssue& i : issues_) {
    s += i.ToString();
    s += '\n';
  }
  return s;
}

}  // namespace ml
