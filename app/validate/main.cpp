// moneylane-validate [--strict] [--quiet] <assets dir>
//
// Loads every configuration record, prefab, scene, material, sprite image,
// font and locale table of the folder with the game's own loaders, resolves
// every reference and runs the content rules. Prints
// each fault as "file: field: message" and exits 1 when there is one
// (with --strict, warnings count as faults too); 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/assets/ContentValidator.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/GameContent.h"

namespace {

int Usage(const char* problem = nullptr) {
  if (problem) std::fprintf(stderr, "moneylane-validate: %s\n", problem);
  std::fprintf(stderr, "usage: moneylane-validate [--strict] [--quiet] <assets dir>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool strict = false, quiet = false;
  const char* dir = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--strict") == 0) {
      strict = true;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage();
      return 0;
    } else if (argv[i][0] == '-') {
      return Usage(("unknown option '" + std::string(argv[i]) + "'").c_str());
    } else if (dir) {
      return Usage(("unexpected argument '" + std::string(argv[i]) + "': one assets folder only").c_str());
    } else {
      dir = argv[i];
    }
  }
  if (!dir) return Usage("no assets folder given");

  ml::HeadlessPlatform platform;
  ml::World world;
  ml::RegisterGameContent();

  ml::ContentValidator validator(dir);
  const ml::Diagnostics issues = validator.Run();
  size_t faults = 0, warnings = 0;
  for (const ml::ContentIssue& issue : issues.Issues()) {
    const bool isError = issue.severity == ml::ContentIssue::Severity::Error;
    const bool fault = isError || strict;
    fault ? ++faults : ++warnings;
    if (fault || !quiet) std::printf("%s\n", issue.ToString().c_str());
  }
  std::printf("%d files checked: %zu fault%s, %zu warning%s\n", validator.FilesChecked(), faults,
              faults == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
  return faults > 0 ? 1 : 0;
}
