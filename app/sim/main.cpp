// moneylane-sim: plays levels headless with the built-in bot. See
// SimOptions.h for the command line.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/HeadlessReplay.h"
#include "app/sim/EconomyReport.h"
#include "app/sim/SimRunner.h"
#include "app/sim/WorldRunner.h"

namespace {

// Lines go to the terminal as they come and, for the report, to its script.
class TeeBuffer : public std::streambuf {
 public:
  TeeBuffer(std::streambuf* out, std::streambuf& copy) : out_(out), copy_(copy) {}

 protected:
  // No put area is set, so single characters arrive here one by one. EOF carries no character, and
  // the 0 returned for it means success. Only the result of `out_` is reported, so a failing copy
  // does not stop the output.
  int overflow(int c) override {
    if (c == EOF) return 0;
    copy_.sputc(static_cast<char>(c));
    return out_->sputc(static_cast<char>(c));
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    copy_.sputn(s, n);
    return out_->sputn(s, n);
  }
  // Passes the flush after a line on to both buffers.
  int sync() override {
    copy_.pubsync();
    return out_->pubsync();
  }

 private:
  std::streambuf* out_;
  std::streambuf& copy_;
};

// The children are spawned by path with no search of PATH, so the link to the running program is
// preferred over argv0.
std::string SelfPath(const char* argv0) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : self.string();
}

int Play(const ml::SimOptions& options, const char* argv0, std::ostream& out) {
  if (options.Worlds() > 1) return ml::WorldRunner(options, SelfPath(argv0), out, std::cerr).Run();
  ml::SimRunner runner(options, out, std::cerr);
  return runner.Run();
}

}  // namespace

int main(int argc, char** argv) {
  ml::SimOptions options;
  std::string error;
  // Exit code 2 marks a bad command line, apart from the 1 of a failed run.
  if (!ml::SimOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, &error)) {
    std::fprintf(stderr, "moneylane-sim: %s\n%s", error.c_str(), ml::SimOptions::USAGE);
    return 2;
  }
  if (options.help) {
    std::printf("%s", ml::SimOptions::USAGE);
    return 0;
  }
  // Has to come before the first output on the standard streams.
  std::ios::sync_with_stdio(false);
  if (!options.replay.empty())
    return ml::PlayReplayHeadless(
        options.replay, options.assetDir, std::cout, std::cerr,
        options.allowOtherContent ? ml::ReplayPlayer::ContentCheck::Note : ml::ReplayPlayer::ContentCheck::Refuse);
  if (options.report.empty()) return Play(options, argv[0], std::cout);
  ml::EconomyReport report(options.report, std::cerr);
  if (!report.Start()) return 1;
  // Uses buffers of `report` and std::cout without owning them, so `report` is declared first and
  // outlives it.
  TeeBuffer tee(std::cout.rdbuf(), report.Lines());
  std::ostream out(&tee);
  const int code = Play(options, argv[0], out);
  // The report needs the last lines before Finish.
  out.flush();
  if (!report.Finish()) return 1;
  std::cerr << "moneylane-sim: report written to " << options.report.string() << "\n";
  // A failed run still gets its report, and its exit code is kept.
  return code;
}
