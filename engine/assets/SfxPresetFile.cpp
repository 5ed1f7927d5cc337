/*
 * Reads sound effect presets from JSON, checks them strictly and renders the good ones into audio
 * clips. Parse runs one Reader over the object; the Reader notes each fault and carries on, so a
 * file's faults are reported together, but a single one rejects the whole preset. LoadAll and
 * CheckAll share the same file list and the same Load, so a check applies the rules that loading
 * does, without rendering.
 */
#include "engine/assets/SfxPresetFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SfxSynth.h"

namespace ml {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr size_t MAX_NOTES = 1024;

// "%g" keeps six significant digits, so a float limit such as 0.95f prints as 0.95 and not with
// its rounding error.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Each method leaves its target untouched when the key is missing, so the preset's default stands.
// `ok` only ever goes from true to false. The references are borrowed and must outlive the Reader.
struct Reader {
  const json& j;
  const std::string& file;
  Diagnostics& issues;
  bool ok = true;

  void Fault(const std::string& field, const std::string& message) {
    issues.Error(file, field, message);
    ok = false;
  }

  void Number(const char* field, float& out, float lo, float hi) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_number()) return Fault(field, "expected a number, got " + std::string(it->type_name()));
    const double v = it->get<double>();
    // Checked as a double before narrowing, so a huge value is refused and not cast to float. A
    // frequency of 15000 gives "15000 is outside 20 .. 12000".
    if (!std::isfinite(v) || v < lo || v > hi) return Fault(field, Range(v, lo, hi));
    out = static_cast<float>(v);
  }

  static std::string Range(double v, float lo, float hi) {
    return Num(v) + " is outside " + Num(lo) + " .. " + Num(hi);
  }

  void Flag(const char* field, bool& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_boolean()) return Fault(field, "expected true or false, got " + std::string(it->type_name()));
    out = it->get<bool>();
  }

  void Seed(uint32_t& out) {
    const auto it = j.find("seed");
    if (it == j.end()) return;
    // A number too large for int64_t turns negative in the conversion and is caught by the first
    // comparison. 1.0 is refused too, as it is not stored as an integer.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 0xffffffffLL)
      return Fault("seed", "expected a whole number from 0 to 4294967295");
    out = static_cast<uint32_t>(it->get<int64_t>());
  }

  void Wave(SfxWave& out) {
    static const std::pair<const char*, SfxWave> WAVES[] = {{"square", SfxWave::Square},
                                                            {"saw", SfxWave::Saw},
                                                            {"sine", SfxWave::Sine},
                                                            {"triangle", SfxWave::Triangle},
                                                            {"noise", SfxWave::Noise}};
    const auto it = j.find("wave");
    if (it == j.end()) return;
    if (it->is_string())
      for (const auto& [name, wave] : WAVES)
        if (it->get<std::string>() == name) {
          out = wave;
          return;
        }
    // Reached both by a value that is not a string and by an unknown name. The match is exact, so
    // "Square" ends here.
    Fault("wave", "expected one of square, saw, sine, triangle, noise; got " + it->dump());
  }

  void Notes(std::vector<std::optional<float>>& out) {
    const auto it = j.find("notes");
    if (it == j.end()) return;
    if (!it->is_array()) return Fault("notes", "expected an array of semitones (null for a rest)");
    if (it->size() > MAX_NOTES) return Fault("notes", "more than " + std::to_string(MAX_NOTES) + " notes");
    // The file's list replaces the default one. An empty list thus gives a preset without notes,
    // whose length Parse takes from attack, hold and decay.
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
      const json& n = (*it)[i];
      const std::string field = "notes[" + std::to_string(i) + "]";
      if (n.is_null()) {
        // An empty optional is a rest. It still takes up a place in the list and so counts towards
        // the length.
        out.emplace_back();
      } else if (!n.is_number() || std::fabs(n.get<double>()) > 48.0) {
        return Fault(field, "expected semitones from -48 to 48 or null, got " + n.dump());
      } else {
        out.emplace_back(n.get<float>());
      }
    }
  }
};

// Must name each key that Parse reads, or a file using that key is rejected.
const char* const KNOWN[] = {"wave",         "frequency",    "slide",       "slideAccel", "minFrequency",
                             "maxFrequency", "vibratoDepth", "vibratoRate", "duty",       "dutySweep",
                             "attack",       "hold",         "decay",       "punch",      "volume",
                             "lowPass",      "notes",        "noteSeconds", "loop",       "seed"};

}  // namespace

bool SfxPresetFile::Parse(const json& j, const std::string& file, SfxPreset& out, Diagnostics& issues) {
  if (!j.is_object()) {
    issues.Error(file, "", "expected an object, got " + std::string(j.type_name()));
    return false;
  }
  Reader r{j, file, issues};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // An unknown key is a fault here, not a warning as in scene files, and "//" keys are no
    // exception.
    if (std::none_of(std::begin(KNOWN), std::end(KNOWN), [&key](const char* k) { return key == k; }))
      r.Fault(key, "unknown field");
  }
  // Filled apart from `out`, which is replaced only when the whole file passes.
  SfxPreset p;
  r.Wave(p.wave);
  r.Number("frequency", p.frequency, 20.f, 12000.f);
  r.Number("slide", p.slide, -20.f, 20.f);
  r.Number("slideAccel", p.slideAccel, -200.f, 200.f);
  r.Number("minFrequency", p.minFrequency, 20.f, 12000.f);
  r.Number("maxFrequency", p.maxFrequency, 20.f, 12000.f);
  r.Number("vibratoDepth", p.vibratoDepth, 0.f, 24.f);
  r.Number("vibratoRate", p.vibratoRate, 0.f, 60.f);
  r.Number("duty", p.duty, 0.05f, 0.95f);
  r.Number("dutySweep", p.dutySweep, -10.f, 10.f);
  r.Number("attack", p.attack, 0.f, 10.f);
  r.Number("hold", p.hold, 0.f, 10.f);
  r.Number("decay", p.decay, 0.f, 10.f);
  r.Number("punch", p.punch, 0.f, 1.f);
  r.Number("volume", p.volume, 0.f, 1.f);
  r.Number("lowPass", p.lowPass, 0.f, 20000.f);
  r.Number("noteSeconds", p.noteSeconds, 0.01f, 4.f);
  r.Notes(p.notes);
  r.Flag("loop", p.loop);
  r.Seed(p.seed);
  // Compares the final values, so a file that sets only one of the two is held against the default
  // of the other.
  if (p.minFrequency > p.maxFrequency) r.Fault("minFrequency", "is above maxFrequency");
  // With notes, the count times noteSeconds: 8 notes of 0.25 s last 2 s. Without them, the sum of
  // the envelope: 0.01 + 0.1 + 0.3 gives 0.41 s.
  const double seconds = p.notes.empty() ? static_cast<double>(p.attack) + p.hold + p.decay
                                         : static_cast<double>(p.noteSeconds) * p.notes.size();
  // Checked before rendering, which would cut a longer sound short.
  if (r.ok && seconds <= 0) r.Fault(p.notes.empty() ? "decay" : "notes", "the sound lasts no time");
  // Tested only while no fault is known, since a rejected number leaves its default in `p` and the
  // length would not be that of the file.
  if (r.ok && seconds > SfxSynth::MAX_SECONDS)
    r.Fault(p.notes.empty() ? "decay" : "notes",
            "the sound lasts " + Num(seconds) + " s, more than " + Num(SfxSynth::MAX_SECONDS));
  if (r.ok) out = std::move(p);
  return r.ok;
}

// `path` is the file opened; `file` is only the name used in messages.
bool SfxPresetFile::Load(const fs::path& path, const std::string& file, SfxPreset& out, Diagnostics& issues) {
  json j;
  std::string error;
  if (!ReadJsonFile(path, j, error)) {
    issues.Error(file, "", error);
    return false;
  }
  return Parse(j, file, out, issues);
}

namespace {

std::vector<std::pair<std::string, fs::path>> PresetFiles(Assets& assets) {
  std::vector<std::pair<std::string, fs::path>> out;
  std::error_code ec;
  const fs::path dir = assets.PathOf(SfxPresetFile::FOLDER);
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.emplace_back(e.path().stem().string(), e.path());
  // Sorted by name, as directory order is unspecified. Subfolders are not searched, and a missing
  // folder gives an empty list.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int SfxPresetFile::LoadAll(Assets& assets, AudioSystem& audio) {
  Diagnostics issues;
  int loaded = 0;
  for (const auto& [name, path] : PresetFiles(assets)) {
    SfxPreset preset;
    // A faulty file is skipped with its issues kept, and the rest still load. The clip takes its
    // name from the file name without the extension.
    if (!Load(path, assets.RelativeName(path), preset, issues)) continue;
    audio.AddClip(SfxSynth::Render(preset, name));
    ++loaded;
  }
  if (!issues.Empty()) assets.Report(issues);
  return loaded;
}

// Returns the number of files looked at, not of those that passed; the caller finds the faults in
// `issues`.
int SfxPresetFile::CheckAll(Assets& assets, Diagnostics& issues) {
  int files = 0;
  for (const auto& [name, path] : PresetFiles(assets)) {
    ++files;
    SfxPreset preset;
    Load(path, assets.RelativeName(path), preset, issues);
  }
  return files;
}

}  // namespace ml
