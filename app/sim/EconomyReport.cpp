#include "app/sim/EconomyReport.h"

#include <cstring>
#include <fstream>
#include <ostream>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace ml {

std::filesystem::path EconomyReportScript() {
#ifdef MONEYLANE_SOURCE_DIR
  return std::filesystem::path(MONEYLANE_SOURCE_DIR) / "tools" / "economy-report";
#else
  return "tools/economy-report";
#endif
}

bool WriteEconomyReport(const std::string& lines, const std::filesystem::path& report, std::ostream& err) {
#ifdef __EMSCRIPTEN__
  (void)lines;
  err << "moneylane-sim: --report needs the native simulator (it runs python3); " << report.string()
      << " was not written\n";
  return false;
#else
  char pattern[] = "/tmp/moneylane-report-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd < 0) {
    err << "moneylane-sim: cannot make a temporary file for the report's input\n";
    return false;
  }
  ::close(fd);
  const std::filesystem::path input = pattern;
  {
    std::ofstream f(input, std::ios::binary);
    f << lines;
  }
  // Debian's python3 is the one its matplotlib package serves; a python3
  // first on PATH (a pyenv) may lack it.
  std::error_code exists;
  const std::string python = std::filesystem::exists("/usr/bin/python3", exists) ? "/usr/bin/python3" : "python3";
  std::vector<std::string> args = {python, EconomyReportScript().string(), input.string(), "--out", report.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ);
  int status = 0;
  const bool ran = rc == 0 && ::waitpid(pid, &status, 0) == pid;
  std::error_code ec;
  std::filesystem::remove(input, ec);
  if (!ran) {
    err << "moneylane-sim: cannot run python3 for the report: " << std::strerror(rc ? rc : errno)
        << " (scripts/install-deps installs it)\n";
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    err << "moneylane-sim: " << EconomyReportScript().string() << " failed; " << report.string()
        << " was not written\n";
    return false;
  }
  return true;
#endif
}

}  // namespace ml
