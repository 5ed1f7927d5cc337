/*
 * Splits a run into worlds, plays each as a run of its own and joins their output. Child processes
 * write to files in a scratch folder, and their text is collected as they end. A finished world
 * waits until the worlds before it have been printed, which keeps the output in world order. The
 * total is rebuilt from the level lines as they pass and is printed last. In the Emscripten build
 * the worlds run one by one inside this process instead.
 */
#include "app/sim/WorldRunner.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/sim/LevelReport.h"
#include "app/sim/SimRunner.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace ml {
namespace {

#ifndef __EMSCRIPTEN__
// A file that cannot be opened gives an empty string, so a world without output needs no special
// case.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
#endif

}  // namespace

WorldRunner::WorldRunner(SimOptions options, std::string executable, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), executable_(std::move(executable)), out_(out), err_(err) {}

// 250 levels at 100 per world give 100, 100 and 50. Needs worldLevels above 0 and an index below
// Worlds(); past the end the result would be zero or negative.
int WorldRunner::WorldLevelCount(int index) const {
  const int per = options_.worldLevels;
  return std::min(per, options_.levels - index * per);
}

// The child is told --world-levels 0 so that it does not split again. --jobs and --report stay
// with this process, while --economy is passed on because the report reads those details from the
// children's lines.
std::vector<std::string> WorldRunner::WorldArguments(int index) const {
  std::vector<std::string> a = {"--levels",
                                std::to_string(WorldLevelCount(index)),
                                "--seed",
                                std::to_string(WorldSeed(index)),
                                "--world-levels",
                                "0",
                                "--max-seconds-per-level",
                                std::to_string(options_.maxSecondsPerLevel)};
  if (!options_.assetDir.empty()) a.insert(a.end(), {"--assets", options_.assetDir.string()});
  // Each world saves in a folder named by its seed, so worlds running together do not share a
  // save: with seed 5, world 2 uses "world-7".
  if (!options_.dataDir.empty())
    a.insert(a.end(), {"--data-dir", (options_.dataDir / ("world-" + std::to_string(WorldSeed(index)))).string()});
  if (options_.trace) a.push_back("--trace");
  if (options_.debugMode) a.push_back("--debug-mode");
  if (options_.stats) a.push_back("--stats");
  if (!options_.scene.empty()) a.insert(a.end(), {"--scene", options_.scene});
  if (options_.economy) a.push_back("--economy");
  return a;
}

// With seed 7, {"level":3} becomes {"seed":7,"level":3} and {} becomes {"seed":7} without a comma.
// A line that does not start with a brace is returned unchanged.
std::string WorldRunner::WithSeed(const std::string& line, uint32_t seed) {
  if (line.size() < 2 || line.front() != '{') return line;
  return "{\"seed\":" + std::to_string(seed) + (line[1] == '}' ? "" : ",") + line.substr(1);
}

// At least 1, or the loop in Run could never start a world. Three worlds on eight cores give 3.
int WorldRunner::Concurrency(int worlds, int cores) { return std::max(1, std::min(worlds, cores)); }

// Without processes (the simulator under node), worlds play one after the
// other in this process, each on a freshly started game.
WorldRunner::World WorldRunner::PlayInProcess(int index) const {
  SimOptions o = options_;
  o.levels = WorldLevelCount(index);
  o.seed = WorldSeed(index);
  o.worldLevels = 0;
  o.report.clear();
  if (!options_.dataDir.empty()) o.dataDir = options_.dataDir / ("world-" + std::to_string(o.seed));
  std::ostringstream out, err;
  World w;
  {
    // The inner block destroys the runner before its streams are read, so lines written by its
    // destructor are included.
    SimRunner runner(o, out, err);
    w.exitCode = runner.Run();
  }
  w.out = out.str();
  w.err = err.str();
  return w;
}

bool WorldRunner::Relay(int index, const World& world) {
  const uint32_t seed = WorldSeed(index);
  std::istringstream lines(world.out);
  std::string line;
  while (std::getline(lines, line)) {
    // A world's own summary covers just that world; the one over all worlds is written at the end
    // of Run.
    if (line.rfind("{\"summary\":", 0) == 0) continue;
    LevelReport level;
    // Lines that do not parse as a level, such as bus traffic, are passed on without being
    // counted.
    if (LevelReport::FromJsonLine(line, level)) summary_.Add(level);
    out_ << WithSeed(line, seed) << '\n';
  }
  out_ << std::flush;
  std::istringstream errors(world.err);
  while (std::getline(errors, line)) err_ << "world " << seed << ": " << line << "\n";
  return world.exitCode == 0;
}

int WorldRunner::Run() {
  const int worlds = options_.Worlds();
  std::vector<World> results(static_cast<size_t>(worlds));
  bool ok = true;
  int relayed = 0;
  // Prints the unbroken row of finished worlds from the front: with 0 and 2 done, only 0 goes out
  // and 2 waits for 1.
  auto relayReady = [&](const std::vector<bool>& done) {
    while (relayed < worlds && done[static_cast<size_t>(relayed)]) {
      // Relay stands first so that it still runs after an earlier world has failed.
      ok = Relay(relayed, results[static_cast<size_t>(relayed)]) && ok;
      // Frees the text of a world that has been printed.
      results[static_cast<size_t>(relayed)] = World{};
      ++relayed;
    }
  };
  std::vector<bool> done(static_cast<size_t>(worlds), false);
#ifdef __EMSCRIPTEN__
  for (int i = 0; i < worlds; ++i) {
    results[static_cast<size_t>(i)] = PlayInProcess(i);
    done[static_cast<size_t>(i)] = true;
    relayReady(done);
  }
#else
  // hardware_concurrency may return 0 when the number is unknown.
  const int cores =
      options_.jobs > 0 ? options_.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int jobs = Concurrency(worlds, cores);
  std::error_code ec;
  // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/moneylane-sim-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (!made) {
    err_ << "moneylane-sim: cannot make a temporary folder for the worlds' output\n";
    return 1;
  }
  const std::filesystem::path scratch = made;
  std::map<pid_t, int> running;
  auto file = [&](int i, const char* kind) { return scratch / ("world-" + std::to_string(i) + kind); };
  auto start = [&](int i) {
    std::vector<std::string> args = WorldArguments(i);
    args.insert(args.begin(), executable_);
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must not change from here until the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes, so no child can block on a full pipe while this
    // process waits for another.
    posix_spawn_file_actions_addopen(&actions, 1, file(i, ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, file(i, ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns the error number itself; errno is not used.
    const int rc = posix_spawn(&pid, executable_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      // A world that cannot start counts as finished with exit code 1, so the others still run and
      // its message is relayed in its turn.
      results[static_cast<size_t>(i)] = {"", "cannot start " + executable_ + ": " + std::strerror(rc) + "\n", 1};
      done[static_cast<size_t>(i)] = true;
      return;
    }
    running[pid] = i;
  };
  int next = 0;
  while (relayed < worlds) {
    while (next < worlds && static_cast<int>(running.size()) < jobs) start(next++);
    relayReady(done);
    // Nothing is running when the worlds just started all failed to spawn. waitpid would then
    // report an error and end the loop too early.
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) break;
    const auto it = running.find(pid);
    // A child that was not started here is ignored.
    if (it == running.end()) continue;
    const int i = it->second;
    running.erase(it);
    World& w = results[static_cast<size_t>(i)];
    w.out = ReadAll(file(i, ".out"));
    w.err = ReadAll(file(i, ".err"));
    // A process ended by a signal has no exit code, so it counts as 1.
    w.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (WIFSIGNALED(status)) w.err += "ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
    done[static_cast<size_t>(i)] = true;
  }
  relayReady(done);
  // Passing `ec` keeps a failed clean-up from throwing and costing the run its summary.
  std::filesystem::remove_all(scratch, ec);
  if (relayed < worlds) {
    err_ << "moneylane-sim: lost track of the worlds' processes\n";
    ok = false;
  }
#endif
  out_ << summary_.ToJsonLine() << '\n' << std::flush;
  return ok ? 0 : 1;
}

}  // namespace ml
