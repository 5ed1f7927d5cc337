/*
 * Checks how JSON is turned into an SfxPreset: one good preset is read and its values compared,
 * then a table of broken ones is refused. Parse returns whether it succeeded, fills the preset it
 * is given and writes its complaints to a Diagnostics under the file name passed in. The JSON is
 * parsed in memory, so that name serves only as a label in the messages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/SfxPresetFile.h"
#include "engine/audio/SfxSynth.h"

namespace ml {
namespace {

using json = nlohmann::json;

TEST(SfxPresetFile, ReadsEveryFieldOfAGoodPreset) {
  const json j = json::parse(R"({"wave": "triangle", "frequency": 523, "slide": -0.5, "slideAccel": 1,
      "minFrequency": 100, "maxFrequency": 4000, "vibratoDepth": 0.5, "vibratoRate": 6, "duty": 0.3,
      "dutySweep": 0.1, "attack": 0.01, "hold": 0.05, "decay": 0.2, "punch": 0.4, "volume": 0.6,
      "lowPass": 3000, "notes": [0, null, 7], "noteSeconds": 0.1, "loop": true, "seed": 9})");
  SfxPreset p;
  Diagnostics d;
  ASSERT_TRUE(SfxPresetFile::Parse(j, "audio/tune.json", p, d)) << d.ToString();
  EXPECT_EQ(p.wave, SfxWave::Triangle);
  EXPECT_FLOAT_EQ(p.frequency, 523.f);
  EXPECT_FLOAT_EQ(p.slide, -0.5f);
  EXPECT_FLOAT_EQ(p.lowPass, 3000.f);
  ASSERT_EQ(p.notes.size(), 3u);
  // A null in the list becomes a note without a value and keeps its place, so the 7 stays at index
  // 2.
  EXPECT_FALSE(p.notes[1].has_value());
  EXPECT_FLOAT_EQ(*p.notes[2], 7.f);
  EXPECT_TRUE(p.loop);
  EXPECT_EQ(p.seed, 9u);
  EXPECT_TRUE(d.Empty());
}

// Each broken preset is refused with its file and the field at fault.
TEST(SfxPresetFile, ABrokenPresetIsALoadErrorNamingFileAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The expected texts may be just the start of a message. Some rows break a rule between fields
  // whose values are fine alone: 900 and 800 are both allowed frequencies, but the minimum exceeds
  // the maximum. Nine notes of 4 seconds make the 36 seconds of the length error. Note indices
  // count from 0, so notes[1] is the 60.
  const Case cases[] = {
      {R"([1, 2])", "audio/x.json: expected an object, got array"},
      {R"({"wave": "pulse"})", "audio/x.json: wave: expected one of"},
      {R"({"frequency": "high"})", "audio/x.json: frequency: expected a number, got string"},
      {R"({"frequency": 20001})", "audio/x.json: frequency: 20001 is outside 20 .. 12000"},
      {R"({"volume": -0.1})", "audio/x.json: volume: -0.1 is outside 0 .. 1"},
      {R"({"loop": 1})", "audio/x.json: loop: expected true or false"},
      {R"({"seed": -3})", "audio/x.json: seed: expected a whole number"},
      {R"({"notes": [0, 60]})", "audio/x.json: notes[1]: expected semitones from -48 to 48"},
      {R"({"notes": 3})", "audio/x.json: notes: expected an array"},
      {R"({"minFrequency": 900, "maxFrequency": 800})", "audio/x.json: minFrequency: is above maxFrequency"},
      {R"({"attack": 0, "hold": 0, "decay": 0})", "audio/x.json: decay: the sound lasts no time"},
      {R"({"notes": [0, 1, 2, 3, 4, 5, 6, 7, 8], "noteSeconds": 4})", "audio/x.json: notes: the sound lasts 36"},
      {R"({"decay": 0.2, "decai": 0.1})", "audio/x.json: decai: unknown field"},
  };
  for (const Case& c : cases) {
    SfxPreset p;
    // A marker value that no row contains. If Parse wrote fields as it read them, instead of only
    // on success, a refused preset could overwrite it.
    p.frequency = 1234;
    Diagnostics d;
    EXPECT_FALSE(SfxPresetFile::Parse(json::parse(c.text), "audio/x.json", p, d)) << c.text;
    EXPECT_TRUE(d.Find(c.expected)) << c.text << " gave:\n" << d.ToString();
    EXPECT_FLOAT_EQ(p.frequency, 1234.f) << "a refused preset leaves the output alone: " << c.text;
  }
}

}  // namespace
}  // namespace ml
