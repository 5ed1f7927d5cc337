/*
 * Plays one seeded minute of the game with a bot and checks its sound from three sides: the clips
 * the mixer started, the events the game announced and the mixed samples themselves. The minute is
 * played once for the whole suite and the tests only read it, comparing clips and events by frame
 * number and clips and mix by sample position. The last test plays the same minute through the
 * desktop app, with the sound switch on and then off, and compares the recordings with the shared
 * mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/moneylane/DesktopApp.h"
#include "app/sim/BotPlayer.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"
#include "game/config/GameSetting.h"
#include "game/core/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/player/PlayerSounds.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// Seeds the game, the bot and the desktop recordings alike; the sample-for-sample comparison at
// the end depends on all of them using the same value.
constexpr uint32_t SEED = 3;
constexpr int FRAMES = 3600;  // a minute of play
constexpr int SAMPLES_PER_FRAME = HeadlessMixer::MIX_RATE / 60;

// Notes each event with the frame it came in. The bus is given this object's address, so the
// object can't be copied and signs off in its destructor.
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

// The process id keeps test processes running side by side apart, and a folder left by an earlier
// process with the same id is emptied first.
fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("moneylane-sound-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The log is made before the game, so it also hears events raised during boot, and being declared
// earlier it outlives the game on each way out. A failed boot returns an empty Heard, which the
// checks then report as missing sounds.
Heard PlayAMinute(const fs::path& dataDir) {
  Heard heard;
  BusLog log;
  HeadlessMixer* mixer = nullptr;
  std::unique_ptr<BotPlayer> bot;
  HeadlessPlatform::Options o;
  o.dataDir = dataDir;
  GameBootOptions boot;
  boot.seed = SEED;
  // Capture and recording are switched on before launch so that the samples and play records start
  // with the run. The hook writes to locals by reference, so these must stay in scope while the
  // game may call it.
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
  // The results are copied out while the game still runs, because the mixer belongs to its
  // runtime.
  heard.plays = mixer->Records();
  heard.mix = mixer->Captured();
  heard.events = log.seen;
  // The bot was built on the runtime's engine and platform, so it goes before they shut down.
  bot.reset();
  game.Shutdown();
  return heard;
}

// The pointers lead into h.plays: they are good only while that Heard lives and its list is not
// changed.
std::vector<const HeadlessMixer::PlayRecord*> PlaysOf(const Heard& h, std::string_view name) {
  std::vector<const HeadlessMixer::PlayRecord*> out;
  for (const auto& p : h.plays)
    if (p.name == name) out.push_back(&p);
  return out;
}

// Repeats are kept: two events in one frame give that frame twice, so comparing two such lists
// compares counts as well as times.
std::vector<uint64_t> FramesOf(const Heard& h, GameEventType e) {
  std::vector<uint64_t> out;
  for (const auto& [event, frame] : h.events)
    if (event == e) out.push_back(frame);
  return out;
}

std::vector<uint64_t> FramesOf(const std::vector<const HeadlessMixer::PlayRecord*>& plays) {
  std::vector<uint64_t> out;
  for (const auto* p : plays) out.push_back(p->frame);
  return out;
}

// One bot's minute, shared by the checks below: the run is the costly part.
class GameSoundsRun : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The minute's save folder lies inside dir_,
  // beside those of the desktop recordings, so the runs share no save and one removal clears them
  // all.
  static void SetUpTestSuite() {
    dir_ = new fs::path(FreshDir("run"));
    minute_ = new Heard(PlayAMinute(*dir_ / "data"));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete minute_;
    delete dir_;
    GameSetting::Unload();
  }
  // The desktop game's own recording of the same minute.
  static WavData Recorded(const std::string& name, bool soundOn) {
    const fs::path data = *dir_ / name;
    fs::create_directories(data);
    // The save must be there before the app starts. The temporary stream closes at the end of this
    // statement, so the file is complete by then. With sound on no save is written, and the game's
    // default applies.
    if (!soundOn) std::ofstream(data / "save.json") << R"({"SaveData": {"SoundsEnabled": false}})";
    DesktopOptions o;
    o.headless = true;
    o.bot = true;
    o.frames = FRAMES;
    o.seed = SEED;
    o.dataDir = data;
    o.audioOut = *dir_ / (name + ".wav");
    EXPECT_EQ(DesktopApp(o).Run(), 0);
    GameSetting::Unload();
    WavData wav;
    std::string error;
    EXPECT_TRUE(ReadWav(o.audioOut, wav, &error)) << error;
    return wav;
  }
  static Heard* minute_;
  static fs::path* dir_;
};
Heard* GameSoundsRun::minute_ = nullptr;
fs::path* GameSoundsRun::dir_ = nullptr;

// What the bus announces is heard in the frame it is announced.
TEST_F(GameSoundsRun, EveryAnnouncedMomentIsHeardInItsFrame) {
  const std::pair<GameEventType, std::string_view> table[] = {
      {GameEventType::LevelStart, GameSounds::LEVEL_START},
      {GameEventType::CoinPicked, GameSounds::COIN_PICK},
      {GameEventType::PlayerReachGoal, GameSounds::GOAL_LINE},
      {GameEventType::ItemBought, GameSounds::ITEM_BOUGHT},
  };
  for (const auto& [event, clip] : table) {
    const std::vector<uint64_t> announced = FramesOf(*minute_, event);
    EXPECT_FALSE(announced.empty()) << clip << ": the bot's minute should get there";
    // Whole lists are compared, so a missing, late or extra play fails. Events in frames 100, 100
    // and 130 need exactly the plays 100, 100 and 130.
    EXPECT_EQ(FramesOf(PlaysOf(*minute_, clip)), announced) << clip;
  }
}

// Contacts and reactions: each has its sound, in the order play brings them.
TEST_F(GameSoundsRun, ContactsMachinesShopAndResultAreHeard) {
  for (std::string_view clip : {GameSounds::PILE_PICK, GameSounds::MONEY_LOST, GameSounds::SUPPORTER_MET,
                                GameSounds::ENEMY_MET, GameSounds::SHOP_DOOR, GameSounds::GAUGE_TICK,
                                GameSounds::MULTIPLIER_LAND, GameSounds::BUTTON_TAP, GameSounds::MUSIC})
    EXPECT_FALSE(PlaysOf(*minute_, clip).empty()) << clip;
  // A machine's outcome follows its spin once the spin has played.
  std::vector<uint64_t> spins = FramesOf(PlaysOf(*minute_, GameSounds::SLOT_SPIN));
  // Both kinds of machine go into one list. Each clip's frames are in order but the joined list is
  // not, so spins and outcomes are sorted before the i-th of one is matched with the i-th of the
  // other.
  for (uint64_t f : FramesOf(PlaysOf(*minute_, GameSounds::LOTTERY_SPIN))) spins.push_back(f);
  std::vector<uint64_t> outcomes = FramesOf(PlaysOf(*minute_, GameSounds::GAMBLE_WIN));
  for (uint64_t f : FramesOf(PlaysOf(*minute_, GameSounds::GAMBLE_LOSE))) outcomes.push_back(f);
  std::sort(spins.begin(), spins.end());
  std::sort(outcomes.begin(), outcomes.end());
  ASSERT_FALSE(spins.empty());
  ASSERT_EQ(spins.size(), outcomes.size());
  // 36 frames are 0.6 seconds at 60 a second. The subtraction is unsigned: a spin at 500 with its
  // outcome at 536 gives 36, while an outcome before its spin wraps to a huge number and fails
  // too.
  for (size_t i = 0; i < spins.size(); ++i) EXPECT_NEAR(double(outcomes[i] - spins[i]), 36.0, 1.0);
  // The doors open on the way from the goal line into the shop.
  const uint64_t goal = PlaysOf(*minute_, GameSounds::GOAL_LINE).front()->frame;
  const uint64_t door = PlaysOf(*minute_, GameSounds::SHOP_DOOR).front()->frame;
  EXPECT_GE(door, goal);
  EXPECT_LT(door, goal + 120);
  // The earnings count ticks climbing, then the panel lands.
  const auto ticks = PlaysOf(*minute_, GameSounds::GAUGE_TICK);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i]->pitch, ticks[i - 1]->pitch);
  // Takes the run's first landing and its last tick, so this holds for a minute with a single
  // earnings count; a second count would put later ticks after the first landing.
  EXPECT_GT(PlaysOf(*minute_, GameSounds::MULTIPLIER_LAND).front()->frame, ticks.back()->frame);
}

TEST_F(GameSoundsRun, PilesInAQuickSeriesClimbAndAPauseStartsAgain) {
  const auto piles = PlaysOf(*minute_, GameSounds::PILE_PICK);
  ASSERT_GT(piles.size(), 20u);
  // The gap is cut to whole frames, so pauses within one frame of it are judged neither way. If it
  // came to 30, a pause of 32 or more must restart the pitch, 28 or less must climb, and 29 to 31
  // are passed over.
  const uint64_t gapFrames = static_cast<uint64_t>(PlayerSounds::SERIES_GAP_SECONDS * 60.f);
  int restarts = 0, climbs = 0;
  for (size_t i = 1; i < piles.size(); ++i) {
    if (piles[i]->frame - piles[i - 1]->frame > gapFrames + 1) {
      EXPECT_FLOAT_EQ(piles[i]->pitch, 1.f) << "frame " << piles[i]->frame;
      ++restarts;
    } else if (piles[i]->frame - piles[i - 1]->frame < gapFrames - 1) {
      // Each pile raises the previous one's pitch by one step's ratio until the pitch of
      // SERIES_MAX_STEPS, where it stays.
      EXPECT_FLOAT_EQ(piles[i]->pitch, std::min(piles[i - 1]->pitch * PlayerSounds::SeriesPitch(1),
                                                PlayerSounds::SeriesPitch(PlayerSounds::SERIES_MAX_STEPS)))
          << "frame " << piles[i]->frame;
      ++climbs;
    }
  }
  // Without these counts the test could pass on a run whose gaps hardly ever reached either
  // branch.
  EXPECT_GT(restarts, 3);
  EXPECT_GT(climbs, 10);
}

// By the mix itself: sound where piles are picked, true silence where
// nothing plays (so the home music stopped with the start).
TEST_F(GameSoundsRun, TheMixHasSoundAtEveryPickupAndSilenceBetweenSounds) {
  const std::vector<int16_t>& mix = minute_->mix;
  // The mix holds one value per sample time, so a play's sample position serves directly as an
  // index into it. The length may be off by one frame's worth.
  ASSERT_NEAR(double(mix.size()), double(FRAMES) * SAMPLES_PER_FRAME, SAMPLES_PER_FRAME);
  // A twentieth of a second, or three frames.
  const size_t pickWindow = HeadlessMixer::MIX_RATE / 20;
  for (const auto* p : PlaysOf(*minute_, GameSounds::PILE_PICK))
    EXPECT_GT(Rms(mix, p->sample, p->sample + pickWindow), 0.02) << "pile at frame " << p->frame;

  // Between the start and the goal, every stretch longer than the longest
  // clip without a start is silent.
  const uint64_t start = PlaysOf(*minute_, GameSounds::LEVEL_START).front()->sample;
  const uint64_t goal = PlaysOf(*minute_, GameSounds::GOAL_LINE).front()->sample;
  const uint64_t longest = HeadlessMixer::MIX_RATE;  // no effect lasts a second
  int quiet = 0;
  for (size_t i = 1; i < minute_->plays.size(); ++i) {
    // The stretch runs from one second after a play to the next play. Plays at 10.0 and 11.2
    // seconds leave 11.0 to 11.2 to check; with the next at 11.04 the rest is under the window and
    // is skipped. Looking only at the previous record relies on the records being in order of
    // start.
    const uint64_t from = minute_->plays[i - 1].sample + longest, to = minute_->plays[i].sample;
    // Adding the window to from, and not subtracting from from to, keeps the unsigned numbers from
    // wrapping when the next play comes within the second.
    if (from < start || to > goal || to <= from + pickWindow) continue;
    EXPECT_EQ(Rms(mix, from, to), 0.0) << "after frame " << minute_->plays[i - 1].frame;
    ++quiet;
  }
  EXPECT_GT(quiet, 0) << "the minute should have a quiet stretch";
}

// `moneylane --audio-out` writes that same minute, sample for sample; with
// the switch saved off it is silent from the first sample to the last.
TEST_F(GameSoundsRun, TheDesktopRecordingIsTheMixAndSilentWithTheSwitchOff) {
  const WavData on = Recorded("on", true);
  EXPECT_EQ(on.sampleRate, HeadlessMixer::MIX_RATE);
  // Compared inside EXPECT_TRUE so that a failure prints the sample count and not two whole
  // minutes of samples.
  EXPECT_TRUE(on.samples == minute_->mix) << "recorded " << on.samples.size() << " samples";
  const WavData off = Recorded("off", false);
  // The equal length shows that the silent run was recorded in full; an empty file would not count
  // as silence.
  EXPECT_EQ(off.samples.size(), on.samples.size());
  EXPECT_EQ(Rms(off.samples, 0, off.samples.size()), 0.0);
}

}  // namespace
}  // namespace ml
