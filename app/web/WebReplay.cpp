/*
 * Fetches a replay file from the page's site and plays it in the running game. The constructor
 * starts the fetch, and Ready() is polled until it has either built the player or kept a failure.
 * After that come CheckCompatible, Attach, and one Frame call per animation frame until the player
 * is done and the verdict is announced. The page's script and this class share state through
 * fields on Module, and the page can ask for the status at any stage.
 */
#include "app/web/WebReplay.h"

#include <emscripten/emscripten.h>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/replay/ReplayCodec.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"

extern "C" {
// Reached from the page through Module.mlReplayStatus.
EMSCRIPTEN_KEEPALIVE const char* ml_replay_status(ml::WebReplay* replay) {
  // Static, so the returned pointer stays valid after the call; the next call overwrites the text,
  // so the page must copy it first.
  static std::string text;
  text = replay->StatusJson();
  return text.c_str();
}
}

namespace ml {
namespace {

constexpr const char* REPLAY_FILE = "/replay.mlreplay";

// clang-format off
// Module.mlReplayFetch: 0 while under way, 1 when the file is in place,
// -1 when it could not be fetched (the reason in mlReplayFetchError).
EM_JS(void, FetchReplay, (const char* name, const char* target), {
  const path = UTF8ToString(target);
  const url = UTF8ToString(name);
  Module.mlReplayFetch = 0;
  fetch(url, {credentials: 'same-origin'})
      .then(function(r) {
        // fetch() resolves for a 404 as well, so the throw is what sends HTTP errors to the catch
        // below.
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      })
      .then(function(bytes) {
        // The file must be written before the flag turns 1, because Ready() opens it as soon as it
        // sees that value.
        FS.writeFile(path, new Uint8Array(bytes));
        Module.mlReplayFetch = 1;
      })
      .catch(function(e) {
        Module.mlReplayFetchError = 'cannot fetch ' + url + ': ' + (e && e.message ? e.message : e);
        Module.mlReplayFetch = -1;
      });
});
// clang-format on

std::string FetchError() {
  const int length = EM_ASM_INT({ return lengthBytesUTF8(Module.mlReplayFetchError || ""); });
  std::string error(static_cast<size_t>(length), '\0');
  EM_ASM({ stringToUTF8(Module.mlReplayFetchError || "", $0, $1); }, error.data(), length + 1);
  return error;
}

const char* StatusName(ReplayPlayer::Status status) {
  switch (status) {
    case ReplayPlayer::Status::Booting:
    case ReplayPlayer::Status::Playing: return "playing";
    case ReplayPlayer::Status::Matched: return "matched";
    case ReplayPlayer::Status::Diverged: return "diverged";
    case ReplayPlayer::Status::Failed: return "failed";
  }
  // A status without a case above counts as failed.
  return "failed";
}

}  // namespace

WebReplay::WebReplay(std::string name, bool fast, bool otherContent)
    : name_(std::move(name)), fast_(fast), otherContent_(otherContent) {
  // Uses name_ because the parameter has been moved from. The page also gets the address of this
  // object below, so it must outlive the page's calls to mlReplayStatus.
  FetchReplay(name_.c_str(), REPLAY_FILE);
  EM_ASM(
      {
        const replay = $0;
        Module.mlReplayStatus = function() { return JSON.parse(UTF8ToString(Module._ml_replay_status(replay))); };
      },
      this);
}

// Defined here, where ReplayPlayer is a complete type, as deleting it through player_ requires.
WebReplay::~WebReplay() = default;

// False with error left untouched means still fetching, so the caller should pass in an empty
// string. False with a text is final: the failure is kept and given again on later calls.
bool WebReplay::Ready(std::string* error) {
  if (player_) return true;
  if (!failure_.empty()) {
    if (error) *error = failure_;
    return false;
  }
  const int fetched = EM_ASM_INT({ return Module.mlReplayFetch; });
  if (fetched == 0) return false;
  if (fetched < 0) {
    failure_ = FetchError();
  } else {
    Replay replay;
    std::string why;
    if (ReplayCodec::Read(REPLAY_FILE, replay, &why))
      player_ = std::make_unique<ReplayPlayer>(std::move(replay));
    else
      failure_ = "replay refused: " + why;
    // The file is no longer needed once read, whether accepted or refused. The error code overload
    // keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove(REPLAY_FILE, ec);
  }
  if (error) *error = failure_;
  return player_ != nullptr;
}

// Valid only after Ready() has returned true, since there is no player before that.
const Replay& WebReplay::GetReplay() const { return player_->GetReplay(); }

bool WebReplay::CheckCompatible(const Platform& platform, std::string* error) const {
  std::string why, note;
  // With Note, differing content is reported in the note and logged instead of refusing the
  // replay.
  const auto check = otherContent_ ? ReplayPlayer::ContentCheck::Note : ReplayPlayer::ContentCheck::Refuse;
  if (!ReplayPlayer::CheckCompatible(GetReplay(), platform.AssetDir(), &why, check, &note)) {
    if (error) *error = "replay refused: " + name_ + ": " + why;
    return false;
  }
  if (!note.empty())
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "replay %s: %s; played on, every state checked", name_.c_str(),
                   note.c_str());
  // A different canvas size only warns, and the replay still plays.
  const Vec2 screen = platform.ScreenSize();
  const Vec2 recorded = GetReplay().start.screen;
  if (screen != recorded)
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN,
                   "replay %s: the canvas is %dx%d pixels, the replay was recorded at %dx%d: it may not play back "
                   "exactly",
                   name_.c_str(), static_cast<int>(screen.x), static_cast<int>(screen.y), static_cast<int>(recorded.x),
                   static_cast<int>(recorded.y));
  return true;
}

void WebReplay::Attach(Runtime& runtime) { player_->Attach(runtime); }

bool WebReplay::Done() const { return player_ && player_->Done(); }

// The player supplies the frame's length before the game runs it, and looks at the result
// afterwards; the order matters.
void WebReplay::Step(Runtime& runtime) {
  runtime.Frame(player_->NextFrameSeconds());
  player_->AfterFrame();
}

// In fast mode, undrawn frames run until the time budget is used up, then drawing is switched back
// on and one more step shows the progress. The check on entry ignores calls after the end, so the
// verdict is announced once.
void WebReplay::Frame(Runtime& runtime, const std::function<void(bool)>& setDrawing) {
  if (!player_ || player_->Done()) return;
  if (fast_) {
    const double start = emscripten_get_now();
    setDrawing(false);
    while (!player_->Done() && emscripten_get_now() - start < FAST_BUDGET_MS) Step(runtime);
    setDrawing(true);
  }
  if (!player_->Done()) Step(runtime);
  if (player_->Done()) Announce();
}

// The game stays where the replay ended, the finger still ignored.
void WebReplay::Announce() {
  const bool matched = player_->GetStatus() == ReplayPlayer::Status::Matched;
  const std::string line = "replay " + name_ + ": " + player_->Verdict();
  // The line goes through "%s" so that a percent sign in it is not taken as a format.
  emscripten_log(EM_LOG_CONSOLE | (matched ? EM_LOG_INFO : EM_LOG_ERROR), "%s", line.c_str());
  EM_ASM(
      {
        if (Module.mlReplayDone) Module.mlReplayDone(UTF8ToString($0), $1 != 0);
      },
      line.c_str(), matched);
}

// A kept failure comes first, then "fetching" while there is no player; only a player adds the
// frame counts.
std::string WebReplay::StatusJson() const {
  nlohmann::ordered_json j;
  if (!failure_.empty()) {
    j["status"] = "failed";
    j["verdict"] = failure_;
    return j.dump();
  }
  if (!player_) {
    j["status"] = "fetching";
    return j.dump();
  }
  j["status"] = StatusName(player_->GetStatus());
  j["frames"] = player_->FramesPlayed();
  j["of"] = player_->GetReplay().frames.size();
  j["verdict"] = player_->Verdict();
  return j.dump();
}

}  // namespace ml
