#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/platform/SaveSerializer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/config/SaveData.h"
#include "game/config/SaveDataManager.h"

extern char** environ;

namespace ml {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct SimRun {
  std::vector<int> levelsPrinted;
  Clock::duration took{};
};

// The simulator on `data`, killed with SIGKILL `after` its start (or left
// to finish when that comes first); the level numbers of the lines it
// printed in full.
SimRun RunSim(const fs::path& data, int seed, Clock::duration after) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string seedText = std::to_string(seed), dataText = data.string();
  const char* argv[] = {MONEYLANE_SIM_EXE, "--levels",       "2",    "--seed", seedText.c_str(),
                        "--data-dir",      dataText.c_str(), nullptr};
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, MONEYLANE_SIM_EXE, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  SimRun run;
  if (spawned != 0) {
    ::close(out[0]);
    return run;
  }
  std::string text;
  bool killed = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start + after - Clock::now());
    pollfd p{out[0], POLLIN, 0};
    const int ready = killed ? 1 : ::poll(&p, 1, std::max<int>(0, int(left.count())));
    if (ready == 0) {
      ::kill(pid, SIGKILL);
      killed = true;
      continue;
    }
    char buffer[4096];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, size_t(n));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.took = Clock::now() - start;
  // A line cut off by the kill has no newline yet and does not count.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const auto j = nlohmann::json::parse(text.substr(at, end - at), nullptr, false);
    if (j.is_object() && j.contains("level")) run.levelsPrinted.push_back(j["level"].get<int>());
  }
  return run;
}

// Under the sanitizers a run is about twenty times slower: fewer kills keep
// `make test-asan` within its time, `make test` does the full count.
#if defined(__SANITIZE_ADDRESS__)
constexpr int KILLS = 12;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int KILLS = 12;
#else
constexpr int KILLS = 50;
#endif
#else
constexpr int KILLS = 50;
#endif

bool AnythingSetAside(const fs::path& data) {
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().find(".bad") != std::string::npos) return true;
  return false;
}

// Killed at random moments, again and again on one data folder: the save
// always loads as it is, and holds every level the runs printed as done.
TEST(SimKill, SaveSurvivesKillsAndNeverFallsBehindAPrintedLevel) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("kill moments from seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const fs::path data = fs::temp_directory_path() / ("moneylane-sim-kill-" + std::to_string(seed));
  fs::create_directories(data);

  // A whole run sets how late a kill may come.
  const SimRun whole = RunSim(data, 1, std::chrono::minutes(2));
  ASSERT_EQ(whole.levelsPrinted, (std::vector<int>{1, 2}));
  std::uniform_int_distribution<long> moment(0,
                                             std::chrono::duration_cast<std::chrono::microseconds>(whole.took).count());

  int printed = 2, saved = 2;
  for (int kill = 0; kill < KILLS; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const SimRun run = RunSim(data, kill + 2, std::chrono::microseconds(moment(random)));
    for (int level : run.levelsPrinted) {
      EXPECT_GT(level, printed) << "levels go on from the save";
      printed = std::max(printed, level);
    }
    HeadlessPlatform::Options options;
    options.dataDir = data;
    HeadlessPlatform platform(options);
    SaveSerializer store(data / std::string(SaveSerializer::DEFAULT_FILE_NAME));
    const SaveData progress = store.Load(SaveDataManager::SaveDataKey, SaveData{});
    ASSERT_FALSE(AnythingSetAside(data)) << "the save file was not whole";
    ASSERT_GE(progress.ClearCount, printed) << "a level printed as finished was lost";
    EXPECT_GE(progress.ClearCount, saved);
    saved = progress.ClearCount;
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}

}  // namespace
}  // namespace ml
