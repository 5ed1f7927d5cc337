#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>

namespace ml {

// Hands the simulator's lines to tools/economy-report (Python with
// matplotlib) as they are printed, and the script draws the charts and
// writes one self-contained HTML page once they end. It starts with the
// run, so python's start-up and the reading of the lines overlap the
// levels instead of following them. The script and the paths go to python3
// as separate arguments, never through a shell.
class EconomyReport {
 public:
  EconomyReport(std::filesystem::path report, std::ostream& err);
  // A report not finished is abandoned: the script ends without a page.
  ~EconomyReport();
  EconomyReport(const EconomyReport&) = delete;
  EconomyReport& operator=(const EconomyReport&) = delete;

  // Starts the script; false after writing why to `err`.
  bool Start();
  // Where the lines go, once started.
  std::streambuf& Lines();
  // Ends the lines and waits for the page; false after writing why to `err`.
  bool Finish();

  // Where the script is: tools/economy-report in the source tree.
  static std::filesystem::path Script();

 private:
  class Pipe;
  std::filesystem::path report_;
  std::ostream& err_;
  std::unique_ptr<Pipe> pipe_;
  int pid_ = -1;
};

}  // namespace ml
