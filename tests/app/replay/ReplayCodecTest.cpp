/*
 * Exercises the replay codec in memory, without files or a running game. One hand-made replay is
 * encoded, then decoded whole, cut short, damaged at chosen places and damaged at random. The
 * whole one must come back field by field; a cut or deliberately damaged one must be refused with
 * a message that names the trouble. The damage tests find their places by searching the encoded
 * bytes for values set in the sample, so sample and tests have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "app/replay/ReplayCodec.h"

namespace ml {
namespace {

// Two checkpoints, a screen change, a repeated and a new frame time and every
// kind of pointer event: each record kind of the format once.
Replay SmallReplay() {
  Replay r;
  r.buildVersion = "1.2.3";
  r.contentHash = 0x0123456789abcdefull;
  r.start.seed = 77;
  r.start.creative = true;
  r.start.screen = {1080, 1920};
  r.start.safeArea = {0, 40, 1080, 1800};
  r.start.clock = {0.0123, 95.5, 96.25, 95.48, 5730, 1.f, 0.02f};
  r.start.random = {1, 2, 3, 0xffffffffu};
  r.start.biome = 2;
  // The damage test counts characters of this text: 33 in all, the last 17 of them from
  // "StoredCoin" with its opening quote to the closing brace. Another text needs other offsets
  // there.
  r.start.saveRecord = R"({"ClearCount":4,"StoredCoin":120})";
  for (uint32_t i = 0; i < 130; ++i) {
    ReplayFrame f;
    f.deltaTime = i % 7 == 0 ? 1.f / 30.f : 1.f / 60.f;
    // The first x must stay 540: the damage test searches for its float bytes to find the type
    // byte of this event.
    if (i == 3) f.events = {{PointerEventType::Down, {540, 300}}, {PointerEventType::Up, {540.5f, 301}}};
    if (i == 4) f.events = {{PointerEventType::Move, {10, 20}}, {PointerEventType::Cancel, {11, 21}}};
    if (i == 50) f.screen = Vec2{720, 1280};
    r.frames.push_back(f);
  }
  GameStateSample s;
  s.hasPlayer = true;
  s.playerPosition = {0.25f, 0.f, 131.5f};
  s.balance = 340;
  s.stack = 12;
  s.cleared = 4;
  s.random = {9, 8, 7, 6};
  r.checkpoints = {{60, s}, {120, s}};
  s.balance = 100;
  // This sample lies at 130, the number of frames, and differs from the two before it in its
  // balance.
  r.checkpoints.push_back({130, s});
  r.endsAtLevelLoad = true;
  return r;
}

// The hash says whether two states agree; the difference text is there to name the part that does
// not.
void ExpectSameState(const GameStateSample& a, const GameStateSample& b) {
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_EQ(a.Difference(b), "");
}

TEST(ReplayCodec, EveryRecordComesBackAsItWasWritten) {
  const Replay in = SmallReplay();
  Replay out;
  std::string error;
  ASSERT_TRUE(ReplayCodec::Decode(ReplayCodec::Encode(in), out, &error)) << error;
  EXPECT_EQ(out.buildVersion, in.buildVersion);
  EXPECT_EQ(out.contentHash, in.contentHash);
  EXPECT_EQ(out.start.seed, 77u);
  EXPECT_TRUE(out.start.creative);
  EXPECT_EQ(out.start.safeArea.y, 40.f);
  EXPECT_EQ(out.start.clock.accumulator, 0.0123);
  EXPECT_EQ(out.start.clock.frameCount, 5730u);
  EXPECT_EQ(out.start.random.s3, 0xffffffffu);
  EXPECT_EQ(out.start.biome, 2);
  EXPECT_EQ(out.start.saveRecord, in.start.saveRecord);
  // A wrong size stops the test here, since the loop indexes the decoded frames by the count of
  // the original ones.
  ASSERT_EQ(out.frames.size(), in.frames.size());
  for (size_t i = 0; i < in.frames.size(); ++i) {
    // Compared exactly, not within a tolerance: a frame time that is off by one bit could lead a
    // playback elsewhere.
    EXPECT_EQ(out.frames[i].deltaTime, in.frames[i].deltaTime) << i;
    EXPECT_EQ(out.frames[i].screen, in.frames[i].screen) << i;
    ASSERT_EQ(out.frames[i].events.size(), in.frames[i].events.size()) << i;
    for (size_t e = 0; e < in.frames[i].events.size(); ++e) {
      EXPECT_EQ(out.frames[i].events[e].type, in.frames[i].events[e].type);
      EXPECT_EQ(out.frames[i].events[e].position, in.frames[i].events[e].position);
    }
  }
  ASSERT_EQ(out.checkpoints.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out.checkpoints[i].frame, in.checkpoints[i].frame);
    ExpectSameState(out.checkpoints[i].state, in.checkpoints[i].state);
  }
  EXPECT_TRUE(out.endsAtLevelLoad);
}

// Every cut of a file, whatever byte it falls on, is a clear error.
TEST(ReplayCodec, EveryTruncationIsAnErrorNamingIt) {
  const std::string bytes = ReplayCodec::Encode(SmallReplay());
  // Runs from the empty input to one byte short of the whole, which would decode.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Replay out;
    std::string error;
    ASSERT_FALSE(ReplayCodec::Decode(std::string_view(bytes).substr(0, n), out, &error)) << n;
    // Either wording will do, because a cut inside the opening bytes leaves too little to
    // recognise the file by.
    const bool named = error.find("truncated") != std::string::npos || error.find("not a replay") != std::string::npos;
    EXPECT_TRUE(named) << n << ": " << error;
  }
}

TEST(ReplayCodec, DamagedFilesAreRefusedWithWhatIsWrong) {
  const std::string good = ReplayCodec::Encode(SmallReplay());
  const size_t header = good.find(R"("StoredCoin":120})") + 17;  // the first record follows the save record
  // Overwrites bytes in place and keeps the file's length, so everything behind the damage stays
  // where it was and only the intended check can object. Strings holding a null byte are passed
  // with their length, or they would end at it.
  auto with = [&](size_t at, std::string bytes) {
    std::string b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::string nanBytes(4, '\0');
  std::memcpy(nanBytes.data(), &nan, 4);
  const struct {
    const char* what;
    std::string bytes;
    const char* mentions;
  } cases[] = {
      {"another file", with(0, "PNG\x89"), "not a replay"},
      {"a newer format", with(8, std::string("\x03\x00", 2)), "format version 3"},
      {"the format from before effects had their own random numbers", with(8, std::string("\x01\x00", 2)),
       "format version 1"},
      {"an unknown record", with(header, "Z"), "unknown record"},
      {"a frame time that is not a number", with(header + 1, nanBytes), "frame time"},
      {"a pointer event of no known type", with(good.find(std::string("\x00\x00\x07\x44", 4)) - 1, "\x09"),
       "unknown type"},
      {"bytes after the end", good + "x", "after the end"},
      {"a save record longer than any", with(header - 33 - 4, std::string("\xff\xff\xff\x7f", 4)), "longer"},
  };
  // Offsets used above: the version is two bytes at 8, low byte first; the first record is a kind
  // byte at `header` followed by its four-byte frame time; the save record's length is the four
  // bytes before its 33 characters, here set to 0x7fffffff. The bytes 00 00 07 44 are the float
  // 540, with the event's type one byte before.
  for (const auto& c : cases) {
    Replay out;
    std::string error;
    EXPECT_FALSE(ReplayCodec::Decode(c.bytes, out, &error)) << c.what;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
  }
}

// Random damage never crashes the decoder: it reads or refuses.
TEST(ReplayCodec, RandomDamageIsReadOrRefusedNeverACrash) {
  const std::string good = ReplayCodec::Encode(SmallReplay());
  // The fixed seed gives the same damage on each run, so a failing trial can be repeated.
  std::mt19937 rng(5);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string b = good;
    for (int k = 0; k < 3; ++k) b[rng() % b.size()] = static_cast<char>(rng());
    Replay out;
    std::string error;
    // Damage may hit a value that stays legal, such as a coordinate, so a successful decode is
    // accepted; a refusal must say why.
    if (!ReplayCodec::Decode(b, out, &error)) {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
}  // namespace ml
