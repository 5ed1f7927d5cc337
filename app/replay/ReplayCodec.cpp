/*
 * Turns a Replay into a compact byte string and back. The layout is a header followed by tagged
 * records: frames, screen sizes and checkpoints in playing order, closed by an end record with the
 * last checkpoint. Writer and Reader handle the little-endian values; WriteHeader and
 * Decoder::Header must list the same fields in the same order, as must WriteState and ReadState.
 * The decoder checks ranges as it goes and stops at the first fault with a message; Write and Read
 * add the file access.
 */
#include "app/replay/ReplayCodec.h"

#include <cmath>
#include <cstring>

#include "engine/math/BitCast.h"
#include "engine/platform/SaveSerializer.h"

namespace ml {
namespace {

// These characters are the bytes in the file, so changing one makes existing recordings
// unreadable.
enum Tag : char {
  FRAME = 'F',          // delta time, then the events
  SAME_DT_FRAME = 'R',  // the previous frame's delta time, then the events
  SCREEN = 'S',         // the screen size from the next frame on
  CHECKPOINT = 'H',
  END = 'E',  // the last checkpoint; nothing may follow
};

// Collects the encoded bytes in a string. Integers are split by shifting, so the file is the same
// on machines of either byte order.
class Writer {
 public:
  void U8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) { Le(v, 2); }
  void U32(uint32_t v) { Le(v, 4); }
  void U64(uint64_t v) { Le(v, 8); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  // Stores the bit pattern, so a float comes back exactly, without rounding through text.
  void F32(float v) { U32(bit_cast<uint32_t>(v)); }
  void F64(double v) { U64(bit_cast<uint64_t>(v)); }
  // The byte length goes first, so the text may hold any bytes, zeros included.
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    bytes_ += s;
  }
  void Raw(std::string_view s) { bytes_ += s; }
  // Moves the buffer out, so call it last.
  std::string Take() { return std::move(bytes_); }

 private:
  void Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
  }
  std::string bytes_;
};

// Reads little-endian values; the first read past the end sets the failure
// and every later read returns zero, so a decoder checks once per record.
class Reader {
 public:
  // Holds a view, not a copy: the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
  uint64_t U64() { return Le(8); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() { return bit_cast<float>(U32()); }
  double F64() { return bit_cast<double>(U64()); }
  // Returns a view into the input. On a short input nothing is consumed and the result is empty.
  std::string_view Raw(size_t n) {
    if (!Has(n)) return {};
    const std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }
  bool Truncated() const { return truncated_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  size_t Offset() const { return at_; }
  size_t Size() const { return bytes_.size(); }

 private:
  bool Has(size_t n) {
    // at_ does not pass the size, so the subtraction cannot wrap, whereas at_ + n could with a
    // huge n.
    if (truncated_ || bytes_.size() - at_ < n) {
      truncated_ = true;
      return false;
    }
    return true;
  }
  uint64_t Le(int n) {
    if (!Has(static_cast<size_t>(n))) return 0;
    uint64_t v = 0;
    // The inner cast to uint8_t stops a byte such as 0xff from sign-extending over the higher
    // bytes.
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += static_cast<size_t>(n);
    return v;
  }
  std::string_view bytes_;
  size_t at_ = 0;
  bool truncated_ = false;
};

// Takes 41 bytes: 1 for the flag, 12 for the position, 12 for the three counts and 16 for the
// generator.
void WriteState(Writer& w, const GameStateSample& s) {
  w.U8(s.hasPlayer ? 1 : 0);
  w.F32(s.playerPosition.x);
  w.F32(s.playerPosition.y);
  w.F32(s.playerPosition.z);
  w.I32(s.balance);
  w.I32(s.stack);
  w.I32(s.cleared);
  for (uint32_t v : {s.random.s0, s.random.s1, s.random.s2, s.random.s3}) w.U32(v);
}

GameStateSample ReadState(Reader& r) {
  GameStateSample s;
  s.hasPlayer = r.U8() != 0;
  s.playerPosition.x = r.F32();
  s.playerPosition.y = r.F32();
  s.playerPosition.z = r.F32();
  s.balance = r.I32();
  s.stack = r.I32();
  s.cleared = r.I32();
  // Braces evaluate their items from left to right, which keeps the reads in file order; arguments
  // in parentheses would not promise that.
  s.random = {r.U32(), r.U32(), r.U32(), r.U32()};
  return s;
}

void WriteHeader(Writer& w, const Replay& replay) {
  const ReplayStart& s = replay.start;
  w.Raw(ReplayCodec::MAGIC);
  w.U16(Replay::FORMAT_VERSION);
  w.Text(replay.buildVersion);
  w.U64(replay.contentHash);
  w.U32(s.seed);
  w.U8(s.creative ? 1 : 0);
  for (float v : {s.screen.x, s.screen.y, s.safeArea.x, s.safeArea.y, s.safeArea.width, s.safeArea.height}) w.F32(v);
  w.F64(s.clock.accumulator);
  w.F64(s.clock.time);
  w.F64(s.clock.unscaledTime);
  w.F64(s.clock.fixedTime);
  w.U64(s.clock.frameCount);
  w.F32(s.clock.timeScale);
  w.F32(s.clock.fixedDeltaTime);
  for (uint32_t v : {s.random.s0, s.random.s1, s.random.s2, s.random.s3}) w.U32(v);
  w.I32(s.biome);
  w.Text(s.saveRecord);
}

// Returns false so that a caller can report and leave in one statement. A null error pointer drops
// the message.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Decodes one byte string straight into the caller's Replay, so after a failure that holds
// whatever was read up to then.
class Decoder {
 public:
  Decoder(std::string_view bytes, Replay& out, std::string* error) : r_(bytes), out_(out), error_(error) {}

  bool Run() {
    // Mark and version come before the other fields, since a different version may lay out what
    // follows in another way.
    if (r_.Raw(ReplayCodec::MAGIC.size()) != ReplayCodec::MAGIC)
      return Fail(error_, "not a replay file (no MLREPLAY mark)");
    const uint16_t version = r_.U16();
    if (r_.Truncated()) return Truncated("the header");
    if (version != Replay::FORMAT_VERSION)
      return Fail(error_, "replay format version " + std::to_string(version) +
                              " cannot be played: this build plays version " + std::to_string(Replay::FORMAT_VERSION));
    if (!Header()) return false;
    return Records();
  }

 private:
  bool Truncated(const std::string& where) {
    return Fail(error_,
                "the file is truncated: it ends inside " + where + " (" + std::to_string(r_.Size()) + " bytes)");
  }
  bool Damaged(const std::string& what) {
    // The offset is where reading stopped, so it lies just past the value complained about.
    return Fail(error_, "the file is damaged: " + what + " at byte " + std::to_string(r_.Offset()));
  }

  bool Text(std::string& out, const char* what) {
    const uint32_t n = r_.U32();
    // The length is tested before the bytes are taken, so an overlong text is reported as such and
    // not copied, even if the file holds it.
    if (!r_.Truncated() && n > ReplayCodec::MAX_TEXT_BYTES) return Damaged(std::string(what) + " longer than allowed");
    out = std::string(r_.Raw(n));
    return !r_.Truncated() || Truncated("the header");
  }

  bool Header() {
    ReplayStart& s = out_.start;
    if (!Text(out_.buildVersion, "the build version")) return false;
    out_.contentHash = r_.U64();
    s.seed = r_.U32();
    s.creative = r_.U8() != 0;
    s.screen = {r_.F32(), r_.F32()};
    s.safeArea = {r_.F32(), r_.F32(), r_.F32(), r_.F32()};
    s.clock.accumulator = r_.F64();
    s.clock.time = r_.F64();
    s.clock.unscaledTime = r_.F64();
    s.clock.fixedTime = r_.F64();
    s.clock.frameCount = r_.U64();
    s.clock.timeScale = r_.F32();
    s.clock.fixedDeltaTime = r_.F32();
    s.random = {r_.U32(), r_.U32(), r_.U32(), r_.U32()};
    s.biome = r_.I32();
    // Checked before the save record, so a cut among the numbers is reported once for the whole
    // group.
    if (r_.Truncated()) return Truncated("the header");
    if (!Text(s.saveRecord, "the save record")) return false;
    // The finite test covers what the comparisons miss: an infinite width would pass x >= 1.
    const bool sound = Finite({s.screen.x, s.screen.y, s.safeArea.x, s.safeArea.y, s.safeArea.width, s.safeArea.height,
                               s.clock.accumulator, s.clock.time, s.clock.unscaledTime, s.clock.fixedTime,
                               s.clock.timeScale, s.clock.fixedDeltaTime}) &&
                       s.screen.x >= 1 && s.screen.y >= 1 && s.clock.fixedDeltaTime > 0 && s.clock.timeScale >= 0;
    if (!sound) return Damaged("a screen size or clock value out of range");
    return true;
  }

  // Returns true when the input runs out as well; Frame looks at the reader afterwards and reports
  // the truncation with the frame number.
  bool Events(ReplayFrame& frame) {
    const uint8_t n = r_.U8();
    for (uint8_t i = 0; i < n && !r_.Truncated(); ++i) {
      PointerEvent e;
      const uint8_t type = r_.U8();
      e.position = {r_.F32(), r_.F32()};
      if (r_.Truncated()) break;
      // The number is tested before the cast, so no value above Cancel becomes a PointerEventType.
      if (type > static_cast<uint8_t>(PointerEventType::Cancel)) return Damaged("a pointer event of unknown type");
      if (!Finite({e.position.x, e.position.y})) return Damaged("a pointer position that is not a number");
      e.type = static_cast<PointerEventType>(type);
      frame.events.push_back(e);
    }
    return true;
  }

  bool Frame(bool sameDeltaTime) {
    ReplayFrame frame;
    // A screen record applies to the next frame alone, so the pending size is handed over and
    // cleared.
    frame.screen = pendingScreen_;
    pendingScreen_.reset();
    if (sameDeltaTime) {
      if (out_.frames.empty()) return Damaged("a repeated frame time before any frame");
      // Copies the decoded time of the frame before, so a run of repeats carries the same value
      // along.
      frame.deltaTime = out_.frames.back().deltaTime;
    } else {
      frame.deltaTime = r_.F32();
    }
    // Written as a negated range so that NaN is refused too: both comparisons are false for it.
    if (!r_.Truncated() && !(frame.deltaTime >= 0 && frame.deltaTime <= ReplayCodec::MAX_DELTA_TIME))
      return Damaged("a frame time out of range");
    if (!Events(frame)) return false;
    if (r_.Truncated()) return Truncated("frame " + std::to_string(out_.frames.size()));
    out_.frames.push_back(std::move(frame));
    return true;
  }

  bool Checkpoint() {
    ReplayCheckpoint c;
    c.frame = r_.U32();
    c.state = ReadState(r_);
    if (r_.Truncated()) return Truncated("the checkpoint after frame " + std::to_string(out_.frames.size()));
    // The stored number must equal the frames decoded so far: a checkpoint that says 60 has to
    // follow exactly 60 frame records.
    if (c.frame != out_.frames.size()) return Damaged("a checkpoint out of place");
    if (!Finite({c.state.playerPosition.x, c.state.playerPosition.y, c.state.playerPosition.z}))
      return Damaged("a checkpoint position that is not a number");
    out_.checkpoints.push_back(c);
    return true;
  }

  // Reads records until the end record. Running out of bytes between records is still a
  // truncation, because END is the one way to succeed.
  bool Records() {
    while (!r_.AtEnd()) {
      const char tag = static_cast<char>(r_.U8());
      bool ok = true;
      switch (tag) {
        case FRAME: ok = Frame(false); break;
        case SAME_DT_FRAME: ok = Frame(true); break;
        case SCREEN:
          pendingScreen_ = Vec2{r_.F32(), r_.F32()};
          if (r_.Truncated()) return Truncated("a screen record");
          if (!Finite({pendingScreen_->x, pendingScreen_->y}) || pendingScreen_->x < 1 || pendingScreen_->y < 1)
            return Damaged("a screen size out of range");
          break;
        case CHECKPOINT: ok = Checkpoint(); break;
        case END:
          out_.endsAtLevelLoad = r_.U8() != 0;
          // The end record carries its checkpoint in the same form as the others, after the
          // level-load flag.
          if (!Checkpoint()) return false;
          if (!r_.AtEnd()) return Damaged("bytes after the end record");
          return true;
        default: return Damaged("an unknown record");
      }
      if (!ok) return false;
    }
    return Fail(error_, "the file is truncated: it ends after frame " + std::to_string(out_.frames.size()) +
                            " without its end record (" + std::to_string(r_.Size()) + " bytes)");
  }

  Reader r_;
  Replay& out_;
  std::string* error_;
  std::optional<Vec2> pendingScreen_;
};

}  // namespace

// Writes what Decoder reads. Checkpoints are expected in ascending frame order, since a single
// index walks through them once.
std::string ReplayCodec::Encode(const Replay& replay) {
  Writer w;
  WriteHeader(w, replay);
  size_t nextCheckpoint = 0;
  // The last checkpoint is kept back for the end record: of three, the loop below writes numbers 0
  // and 1. With none, the bound of 0 stops it at once.
  const size_t last = replay.checkpoints.empty() ? 0 : replay.checkpoints.size() - 1;
  auto checkpointsAt = [&](size_t frame) {
    for (; nextCheckpoint < last && replay.checkpoints[nextCheckpoint].frame == frame; ++nextCheckpoint) {
      w.U8(CHECKPOINT);
      w.U32(replay.checkpoints[nextCheckpoint].frame);
      WriteState(w, replay.checkpoints[nextCheckpoint].state);
    }
  };
  for (size_t i = 0; i < replay.frames.size(); ++i) {
    // A checkpoint counts the frames already played, so those numbered i go before the record of
    // frame i.
    checkpointsAt(i);
    const ReplayFrame& f = replay.frames[i];
    // Goes ahead of the frame record, because the decoder attaches a size to the frame that
    // follows.
    if (f.screen) {
      w.U8(SCREEN);
      w.F32(f.screen->x);
      w.F32(f.screen->y);
    }
    // Compared by bits, so the short form stands for exactly the same value. A repeated frame
    // without events takes 2 bytes, tag and event count, instead of 6.
    const bool same = i > 0 && bit_cast<uint32_t>(f.deltaTime) == bit_cast<uint32_t>(replay.frames[i - 1].deltaTime);
    w.U8(same ? SAME_DT_FRAME : FRAME);
    if (!same) w.F32(f.deltaTime);
    // Events beyond the limit are left out, and the count written is the one after the cut, so the
    // decoder stays in step.
    const size_t n = std::min<size_t>(f.events.size(), MAX_EVENTS_PER_FRAME);
    w.U8(static_cast<uint8_t>(n));
    for (size_t e = 0; e < n; ++e) {
      w.U8(static_cast<uint8_t>(f.events[e].type));
      w.F32(f.events[e].position.x);
      w.F32(f.events[e].position.y);
    }
  }
  // Picks up checkpoints taken after the last frame, apart from the very last one.
  checkpointsAt(replay.frames.size());
  w.U8(END);
  w.U8(replay.endsAtLevelLoad ? 1 : 0);
  // The decoder demands a checkpoint in the end record, so a replay without any gets a default
  // sample at its frame count.
  if (replay.checkpoints.empty()) {
    w.U32(static_cast<uint32_t>(replay.frames.size()));
    WriteState(w, GameStateSample{});
  } else {
    w.U32(replay.checkpoints.back().frame);
    WriteState(w, replay.checkpoints.back().state);
  }
  return w.Take();
}

bool ReplayCodec::Decode(std::string_view bytes, Replay& out, std::string* error) {
  // Clears what an earlier decode left, since the decoder appends frames and checkpoints.
  out = Replay{};
  return Decoder(bytes, out, error).Run();
}

bool ReplayCodec::Write(const std::filesystem::path& file, const Replay& replay, std::string* error) {
  if (SaveSerializer::WriteFileAtomically(file, Encode(replay))) return true;
  return Fail(error, "cannot write " + file.string());
}

bool ReplayCodec::Read(const std::filesystem::path& file, Replay& out, std::string* error) {
  const auto bytes = SaveSerializer::ReadFile(file);
  if (!bytes) return Fail(error, "cannot read " + file.string());
  if (!Decode(*bytes, out, error)) {
    // Puts the file name in front of the decoder's message, which knows only the bytes.
    if (error) *error = file.string() + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace ml
