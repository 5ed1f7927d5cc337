#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/moneylane/BotPlayer.h"
#include "app/moneylane/DesktopApp.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t SEED = 3;
constexpr int FRAMES = 3600;  // a minute of play
constexpr int SAMPLES_PER_FRAME = HeadlessMixer::MIX_RATE / 60;

struct BusLog : IEventSubscribable<GameEventType> {
  std::vector<std::pair<GameEventType, uint64_t>> seen;
  BusLog() { InGameEvents::Subscribe(this); }
  ~BusLog() override { InGameEvents::Dispose(this); }
  BusLog(const BusLog&) = delete;
  BusLog& operator=(const BusLog&) = delete;
  void OnTriggerEvent(GameEventType e) override { seen.emplace_back(e, Time::FrameCount()); }
};

// What a bot's minute of play sounded like, and what the game announced.
struct Heard {
  std::vector<HeadlessMixer::PlayRecord> plays;
  std::vector<int16_t> mix;
  std::vector<std::pair<GameEventType, uint64_t>> events;
};

fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("moneylane-sound-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

Heard PlayAMinute(const fs::path& dataDir) {
  Heard heard;
  BusLog log;
  HeadlessMixer* mixer = nullptr;
  std::unique_ptr<BotPlayer> bot;
  HeadlessPlatform::Options o;
  o.dataDir = dataDir;
  GameBootOptions boot;
  boot.seed = SEED;
  boot.beforeLaunch = [&](Runtime& rt) {
    mixer = dynamic_cast<HeadlessMixer*>(&rt.Audio().Backend());
    mixer->SetCapture(true);
    mixer->SetRecording(true);
    bot = std::make_unique<BotPlayer>(SEED, rt.GetEngine(), rt.GetPlatform());
  };
  GameBoot game(std::make_unique<HeadlessPlatform>(o), std::move(boot));
  EXPECT_TRUE(game.Booted()) << game.Error();
  if (!game.Booted() || !mixer) return heard;
  game.GetRuntime()->RunFrames(FRAMES);
  heard.plays = mixer->Records();
  heard.mix = mixer->Captured();
  heard.events = log.seen;
  bot.reset();
  game.Shutdown();
  return heard;
}

std::vector<const HeadlessMixer::PlayRecord*> PlaysOf(const Heard& h, const std::string& name) {
  std::vector<const HeadlessMixer::PlayRecord*> out;
  for (const auto& p : h.plays)
    if (p.name == name) out.push_back(&p);
  return out;
}

class GameSoundsRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { minute_ = new Heard(PlayAMinute(FreshDir("on"))); }
  static void TearDownTestSuite() {
    delete minute_;
    minute_ = nullptr;
  }
  static Heard* minute_;
};
Heard* GameSoundsRun::minute_ = nullptr;

TEST_F(GameSoundsRun, Debug) {
  std::map<std::string, int> counts;
  for (const auto& p : minute_->plays) {
    counts[p.name]++;
    printf("%llu %s %.2f %d\n", (unsigned long long)p.frame, p.name.c_str(), p.pitch, p.loop);
  }
  for (auto& [k, v] : counts) printf("%s: %d\n", k.c_str(), v);
  for (auto& [e, f] : minute_->events) printf("event %d at %llu\n", (int)e, (unsigned long long)f);
}

}  // namespace
}  // namespace ml
